/*
 * Reduces a run's settings and the content of its input files to a fixed text of key and value
 * lines, and that text to one checksum by which runs are compared. The input digests come first,
 * by one of two ways: a strict read that throws when a file cannot be read, or a cached read that
 * throws no RunFailure here and keeps whatever checksum it got. Both leave the climate digest
 * empty when no weather file is used.
 */
#include "app/tables/RunIdentity.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "app/settings/ExactNumber.h"
#include "app/settings/RunFailure.h"
#include "app/tables/FileDigest.h"

namespace {

bool readsWeather(const RunSettings& s) { return s.useWeatherDatafile == 1; }

// Which outputs the run writes: a season that now asks for the long table
// (or no longer does) plans other runs than the ones that ran.
std::string outputsAsked(const RunSettings& s) {
  std::string asked;
  const std::pair<const char*, bool> outputs[] = {{"table", s.writesTable},       {"curves", s.useLeafCurves == 1},
                                                  {"budget", !s.budgetFile.empty()}, {"spread", !s.spreadFile.empty()},
                                                  {"long", !s.longFile.empty()},     {"totals", !s.totalsFile.empty()}};
  // The array's order fixes the order of the names, so equal choices give equal text: table and
  // budget give "table budget", and no output gives an empty string.
  for (const auto& o : outputs) {
    if (o.second) asked += (asked.empty() ? "" : " ") + std::string(o.first);
  }
  return asked;
}

}  // namespace

std::string inputChecksum(const std::string& path) {
  FileDigest digest;
  // Cleared so that an error left by an earlier call is not reported as the reason; if it is still
  // 0 after a failure, the message says "read error".
  errno = 0;
  if (!digestFile(path, digest)) {
    throw RunFailure(kExitBadFile, "cannot read '" + path + "' again for the run record: " +
                                       (errno ? std::strerror(errno) : "read error"));
  }
  return hex64(digest.checksum);
}

InputDigests readInputsAgain(const RunSettings& s) {
  InputDigests d;
  d.parameters = inputChecksum(s.ParameterFile);
  if (readsWeather(s)) d.climate = inputChecksum(s.weatherFile);
  d.canopy = inputChecksum(s.Model);
  return d;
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
  // An unreadable file's empty checksum is kept too, so this cache does not try that path again.
  // The returned reference stays valid as more paths are added, since map insertions do not move
  // entries.
  return checksums_.emplace(path, fileChecksum(path)).first->second;
}

std::string runIdentityText(const RunSettings& s, const InputDigests& inputs) {
  const bool weather = readsWeather(s);
  const std::string outputs = outputsAsked(s);
  // Keys, order and number format all enter the checksum, so changing any of them changes the
  // identity of every run.
  std::vector<std::pair<const char*, std::string>> lines = {
      {"canopy_fnv1a64", inputs.canopy},
      {"parameter_file_fnv1a64", inputs.parameters},
      {"climate_fnv1a64", weather ? inputs.climate : std::string("computed")},
      {"day", std::to_string(s.d)},
      {"whole_day", std::to_string(s.isWholeDay != 0)},
      {"hours", exactNumbers({s.startHour, s.endHour, s.intervalHour})},
      {"box_cm", exactNumbers({s.min_x, s.max_x, s.min_y, s.max_y, s.min_z, s.max_z})},
      {"nd_cm", exactNumber(s.nd)},
      {"layout", std::to_string(s.modelType)},
      {"leaf_t", exactNumber(s.leaf_t)},
      {"r", exactNumber(s.r)},
      {"switches", std::to_string(s.useN_profile_Vcmax_Jmax) + " " + std::to_string(s.useKn_profile) + " " +
                       std::to_string(s.useEnergyBalanceModel) + " " + std::to_string(s.useThermalModel) + " " +
                       std::to_string(s.useStomataModel)},
      {"sky", s.sky},
      {"soil_reflectance", exactNumber(s.soilReflectance)}};
  // Only a run with the near-infrared has these lines: the identities of
  // runs without it stay as they were.
  if (s.nirBand) lines.push_back({"bands", "par,nir " + exactNumber(s.soilNirReflectance)});
  // Seed 7 with 3 repeats gives "random stream 7 3"; in rand mode neither value affects the
  // identity.
  lines.push_back(
      {"random", s.streamRandom ? "stream " + std::to_string(s.seed) + " " + std::to_string(s.repeats) : "rand"});
  // Stream mode's ray engine draws other rays (the rand mode walks the grid).
  if (s.streamRandom) lines.push_back({"engine", s.engine});
  lines.push_back({"outputs", outputs});
  std::string text;
  for (const auto& l : lines) text += std::string(l.first) + ' ' + l.second + '\n';
  return text;
}

std::string runIdentity(const RunSettings& s, const InputDigests& inputs) {
  return hex64(digestText(runIdentityText(s, inputs)).checksum);
}
