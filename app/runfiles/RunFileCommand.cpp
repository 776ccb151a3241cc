/*
 * Turns a run's settings into the words of its positional command, and those words into one line
 * for sh. The positional part has a fixed order and carries no names, so a word added, dropped or
 * moved there shifts the meaning of what follows; the named options come after it. Day-dependent
 * canopy values come from canopyOfDay, while the input and output files come from the caller's
 * arguments rather than from the run file's own lists. Quoting happens only when the line is put
 * together, so the word list holds the raw values.
 */
#include "app/runfiles/RunFileCommand.h"

#include "app/runfiles/DayCanopy.h"
#include "app/settings/ExactNumber.h"

namespace {

const char* flag(bool on) { return on ? "1" : "0"; }

// An empty value drops the option's name too, so the name cannot take the next word as its value.
void addOption(std::vector<std::string>& words, const char* option, const std::string& value) {
  if (value.empty()) return;
  words.push_back(option);
  words.push_back(value);
}

}  // namespace

std::vector<std::string> positionalWords(const RunFile& f, int day, const std::string& parameterFile,
                                         const std::string& weatherFile, const RunOutputs& o) {
  // A single hour of 9.5 gives start 9.5, end 9.5 and interval 1.
  const double start = f.singleHour ? f.hour : f.startHour;
  const double end = f.singleHour ? f.hour : f.endHour;
  const double interval = f.singleHour ? 1.0 : f.intervalHour;
  // The day's canopy and its box (canopy.by_day), or the one of every day.
  const DayCanopy canopy = canopyOfDay(f, day);
  std::vector<std::string> w = {std::to_string(day), exactNumber(start)};
  for (double bound : canopy.box) w.push_back(exactNumber(bound));
  w.push_back(exactNumber(f.nd));
  w.push_back(canopy.file);
  // The curves mode writes no table: position 11 is still a word, never opened.
  w.push_back(o.table.empty() ? std::string("none") : o.table);
  w.push_back(exactNumber(f.leafTransmittance));
  w.push_back(exactNumber(f.leafReflectance));
  w.push_back(std::to_string(f.layout));
  w.push_back(flag(!f.singleHour));
  w.push_back(exactNumber(start));
  w.push_back(exactNumber(end));
  w.push_back(exactNumber(interval));
  w.push_back(flag(f.silence));
  w.push_back(parameterFile);
  w.push_back(flag(f.nitrogenProfile));
  w.push_back(flag(f.knProfile));
  // Positions 23 and 24: without a weather file they are 0 and "none", which keeps the later
  // positions in place.
  w.push_back(flag(!weatherFile.empty()));
  w.push_back(weatherFile.empty() ? std::string("none") : weatherFile);
  w.push_back(flag(f.energyBalance));
  w.push_back(flag(f.thermal));
  w.push_back(flag(f.stomata));
  w.push_back(flag(!o.curves.empty()));
  // Position 29 exists only when position 28 is 1.
  if (!o.curves.empty()) w.push_back(o.curves);

  addOption(w, "--budget", o.budget);
  addOption(w, "--spread", o.spread);
  addOption(w, "--long", o.longTable);
  addOption(w, "--totals", o.totals);
  addOption(w, "--leaves", o.leaves);
  addOption(w, "--plants", o.plants);
  addOption(w, "--profile", o.profile);
  if (!o.profile.empty()) {
    if (f.profileLayersGiven) addOption(w, "--layers", std::to_string(f.profileLayers));
    if (f.layerThickness > 0) addOption(w, "--layer-thickness", exactNumber(f.layerThickness));
    if (f.laiStepGiven) addOption(w, "--lai-step", exactNumber(f.laiStep));
  }
  addOption(w, "--plant-file", canopy.plantFile);
  if (f.stream) addOption(w, "--random", "stream");
  if (f.seedGiven) addOption(w, "--seed", std::to_string(f.seed));
  // From here several values are left out when they equal the defaults in RunFile, so both must
  // change together: 0.25 writes nothing, 0.3 writes the option. The seed goes by seedGiven
  // instead, so a given seed of 1 is still written.
  if (f.threads != 1) addOption(w, "--threads", std::to_string(f.threads));
  if (f.repeats != 1) addOption(w, "--repeats", std::to_string(f.repeats));
  if (!f.engine.empty()) addOption(w, "--engine", f.engine);
  if (f.sky != "uniform") addOption(w, "--sky", f.sky);
  if (f.soilReflectance != 0) addOption(w, "--soil-reflectance", exactNumber(f.soilReflectance));
  if (f.nirBand) addOption(w, "--bands", "par,nir");
  if (f.soilNirReflectance != 0.25) addOption(w, "--soil-nir-reflectance", exactNumber(f.soilNirReflectance));
  addOption(w, "--air-temperature", f.airTemperature);
  if (f.progress) w.push_back("--progress");
  return w;
}

std::string shellWord(const std::string& word) {
  // An empty word must be quoted as '' or sh would lose it and shift the positions.
  bool safe = !word.empty();
  for (char c : word) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain && std::string("_./:=+,-").find(c) == std::string::npos) safe = false;
  }
  if (safe) return word;
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // reopens them: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string shellLine(const std::string& program, const std::vector<std::string>& words) {
  std::string line = shellWord(program);
  for (const std::string& w : words) line += " " + shellWord(w);
  return line;
}
