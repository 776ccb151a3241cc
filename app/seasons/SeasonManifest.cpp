/*
 * Writes a season's runs to runs.csv and reads them back as ListedRun. When reading, the header
 * decides between six columns and the older five, and each row is then held to that count. One bad
 * row refuses the whole list, since a run dropped quietly would go unreported when the season is
 * collected.
 */
#include "app/seasons/SeasonManifest.h"

#include <fstream>

#include "app/seasons/CsvText.h"
#include "app/outputs/OutputFile.h"
#include "app/settings/RunFailure.h"
#include "inputs/TextInput.h"
#include "shared/TextWords.h"

namespace {

const char* const kHeader = "id,day,scenario,parameter_file,weather_file,identity_fnv1a64";
// The list as seasons wrote it before runs had an identity: read, with no
// identity to check.
const char* const kHeaderWithoutIdentity = "id,day,scenario,parameter_file,weather_file";

// 64 bits in hexadecimal: exactly 16 digits, with the letters in lower case only.
bool isIdentity(const std::string& field) {
  if (field.size() != 16) return false;
  for (char c : field) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::string manifestPath(const std::string& folder) { return folder + "runs.csv"; }

void writeManifest(const std::string& folder, const std::vector<PlannedRun>& runs) {
  const std::string path = manifestPath(folder);
  OutputFile file(path);
  if (!file.is_open()) throw RunFailure(kExitBadFile, cannotOpenMessage("season list", path, file.reason()));
  std::ofstream& out = file.stream();
  out << kHeader << "\n";
  // Rows keep the order of `runs`, which chooseRuns relies on when it pairs the two by position.
  for (const PlannedRun& r : runs) {
    out << csvField(r.id) << ',' << r.day << ',' << csvField(r.scenario.name) << ','
        << csvField(r.scenario.parameterFile) << ',' << csvField(r.scenario.weatherFile) << ',' << r.identity << "\n";
  }
  if (!file.commit()) throw RunFailure(kExitBadFile, "could not write season list '" + path + "': " + file.reason());
}

std::vector<ListedRun> readManifest(const std::string& folder) {
  const std::string path = manifestPath(folder);
  std::ifstream in;
  std::string reason;
  if (!openTextFile(path, in, reason)) {
    throw RunFailure(kExitBadFile, "cannot open season list '" + path + "': " + reason +
                                       " (canopyps run and canopyps run --plan write it in a season's folder)");
  }
  std::string line;
  // An empty file leaves an empty header, which is then refused like a wrong one.
  if (!std::getline(in, line)) line.clear();
  const bool identified = csvFields(line) == csvFields(kHeader);
  if (!identified && csvFields(line) != csvFields(kHeaderWithoutIdentity)) {
    throw RunFailure(kExitBadFile, path + ":1: not a season list: the header must be " + std::string(kHeader));
  }
  const std::size_t columns = identified ? 6 : 5;
  std::vector<ListedRun> runs;
  for (int number = 2; std::getline(in, line); ++number) {
    const std::vector<std::string> f = csvFields(line);
    double day = 0;
    // The column count is tested first because the later tests index f[0], f[1] and f[5]; f[5] is
    // read only when the header has an identity column. A blank line has too few fields and is
    // refused too.
    if (f.size() != columns || f[0].empty() || f[0].find('/') != std::string::npos || !parseFiniteReal(f[1], day) ||
        day < 1 || day > 366 || (identified && !isIdentity(f[5]))) {
      throw RunFailure(kExitBadFile, path + ":" + std::to_string(number) + ": not a row of the season list (" +
                                         std::string(kHeader) + ")");
    }
    ListedRun run;
    run.id = f[0];
    run.day = static_cast<int>(day);
    run.scenario = f[2];
    if (identified) run.identity = f[5];
    runs.push_back(run);
  }
  // getline stops in the same way at the end of the file and on a read error; without this test a
  // broken read would pass for a shorter season.
  if (in.bad()) throw RunFailure(kExitBadFile, path + ": read error");
  return runs;
}
