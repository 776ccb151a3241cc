#include "app/tables/RunIdentity.h"

#include <cerrno>
#include <cstring>

#include "app/settings/ExactNumber.h"
#include "app/settings/RunFailure.h"
#include "app/tables/FileDigest.h"

namespace {

bool readsWeather(const RunSettings& s) { return s.useWeatherDatafile == 1; }

std::string numbers(std::initializer_list<double> values) {
  std::string text;
  for (double v : values) text += (text.empty() ? "" : " ") + exactNumber(v);
  return text;
}

void line(std::string& text, const char* key, const std::string& value) { text += std::string(key) + ' ' + value + '\n'; }

// Which outputs the run writes: a season that now asks for the long table
// (or no longer does) plans other runs than the ones that ran.
std::string outputsAsked(const RunSettings& s) {
  std::string asked;
  const std::pair<const char*, bool> outputs[] = {{"table", s.writesTable},       {"curves", s.useLeafCurves == 1},
                                                  {"budget", !s.budgetFile.empty()}, {"spread", !s.spreadFile.empty()},
                                                  {"long", !s.longFile.empty()},     {"totals", !s.totalsFile.empty()}};
  for (const auto& o : outputs) {
    if (o.second) asked += (asked.empty() ? "" : " ") + std::string(o.first);
  }
  return asked;
}

}  // namespace

std::string inputChecksum(const std::string& path) {
  FileDigest digest;
  errno = 0;
  if (!digestFile(path, digest)) {
    throw RunFailure(kExitBadFile, "cannot read '" + path + "' again for the run record: " +
                                       (errno ? std::strerror(errno) : "read error"));
  }
  return hex64(digest.checksum);
}

InputDigests digestInputs(const RunSettings& s) {
  InputDigestCache cache;
  return cache.digestsOf(s);
}

InputDigests InputDigestCache::digestsOf(const RunSettings& s) {
  InputDigests d;
  d.canopy = checksumOf(s.Model);
  d.parameters = checksumOf(s.ParameterFile);
  if (readsWeather(s)) d.climate = checksumOf(s.weatherFile);
  return d;
}

const std::string& InputDigestCache::checksumOf(const std::string& path) {
  const auto found = checksums_.find(path);
  if (found != checksums_.end()) return found->second;
  return checksums_.emplace(path, fileChecksum(path)).first->second;
}

std::string runIdentityText(const RunSettings& s, const InputDigests& inputs) {
  std::string text;
  line(text, "canopy_fnv1a64", inputs.canopy);
  line(text, "parameter_file_fnv1a64", inputs.parameters);
  line(text, "climate_fnv1a64", readsWeather(s) ? inputs.climate : std::string("computed"));
  line(text, "day", std::to_string(s.d));
  line(text, "whole_day", std::to_string(s.isWholeDay != 0));
  line(text, "hours", numbers({s.startHour, s.endHour, s.intervalHour}));
  line(text, "box_cm", numbers({s.min_x, s.max_x, s.min_y, s.max_y, s.min_z, s.max_z}));
  line(text, "nd_cm", exactNumber(s.nd));
  line(text, "layout", std::to_string(s.modelType));
  line(text, "leaf_t", exactNumber(s.leaf_t));
  line(text, "r", exactNumber(s.r));
  line(text, "switches", std::to_string(s.useN_profile_Vcmax_Jmax) + " " + std::to_string(s.useKn_profile) + " " +
                             std::to_string(s.useEnergyBalanceModel) + " " + std::to_string(s.useThermalModel) + " " +
                             std::to_string(s.useStomataModel));
  line(text, "sky", s.sky);
  line(text, "soil_reflectance", exactNumber(s.soilReflectance));
  // Only a run with the near-infrared has these lines: the identities of
  // runs without it stay as they were.
  if (s.nirBand) line(text, "bands", "par,nir " + exactNumber(s.soilNirReflectance));
  line(text, "random", s.streamRandom ? "stream " + std::to_string(s.seed) + " " + std::to_string(s.repeats) : "rand");
  // Stream mode's ray engine draws other rays (the rand mode walks the grid).
  if (s.streamRandom) line(text, "engine", s.engine);
  line(text, "outputs", outputsAsked(s));
  return text;
}

std::string runIdentity(const RunSettings& s, const InputDigests& inputs) {
  return hex64(digestText(runIdentityText(s, inputs)).checksum);
}
