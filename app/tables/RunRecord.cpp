#include "app/tables/RunRecord.h"

#include <fstream>
#include <ostream>
#include <sys/stat.h>

#include "app/tables/BudgetWriter.h"
#include "app/tables/NirTables.h"
#include "app/tables/FileDigest.h"
#include "app/tables/RunIdentity.h"
#include "app/settings/ExactNumber.h"
#include "app/outputs/OutputFile.h"
#include "app/settings/RunFailure.h"
#include "app/tables/TotalsTable.h"

// The build gives the program's version (the project's version in
// CMakeLists.txt). Builds that compile this file outside the app library,
// such as the fuzzers', know none.
#ifndef CANOPYPS_VERSION
#define CANOPYPS_VERSION "unknown"
#endif

namespace {

// One line of the record: its key and its value, a text value (a path, the
// command line) escaped only as it is written.
struct RecordLine {
  std::string key;
  std::string value;
  bool text = false;
};

// The budget's parts summed over the hours, umol s-1, in the table's order.
void budgetTotals(const LightBudget& budget, double (&totals)[kBudgetPartCount]) {
  for (double& t : totals) t = 0;
  for (const HourBudget& h : budget.hours) {
    double parts[kBudgetPartCount];
    budgetParts(h, parts);
    for (int k = 0; k < kBudgetPartCount; ++k) totals[k] += parts[k];
  }
}

// Whether the path names a regular file itself, not through a link: a table
// the run wrote through its temporary file.
bool isOwnRegularFile(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// What ran: the program, the command, the day and hours, the box and
// lattice, the inputs with their checksums, the switches, the light's
// settings, the run's identity and its counts.
std::vector<RecordLine> whatRan(const RunSettings& s, const RunSummary& summary) {
  const bool hourlyAir = leafTakesHourlyAir(s);
  const std::string identity = runIdentity(s, summary.inputs);
  std::vector<RecordLine> lines = {
      {"program", std::string("canopyps ") + CANOPYPS_VERSION},
      {"command", s.commandLine, true},
      {"day", std::to_string(s.d)},
      {"hours", exactNumbers({s.startHour, s.endHour, s.intervalHour})},
      {"hour_count", std::to_string(summary.hours)},
      {"box_cm", exactNumbers({s.min_x, s.max_x, s.min_y, s.max_y, s.min_z, s.max_z})},
      {"nd_cm", exactNumber(s.nd)},
      {"canopy", s.Model, true},
      {"canopy_fnv1a64", summary.inputs.canopy},
      {"layout", std::to_string(s.modelType)},
      {"leaf_t", exactNumber(s.leaf_t)},
      {"r", exactNumber(s.r)},
      {"plant_file", summary.plantFile.empty() ? std::string("none: one plant") : summary.plantFile,
       !summary.plantFile.empty()},
      {"parameter_file", s.ParameterFile, true},
      {"parameter_file_fnv1a64", summary.inputs.parameters},
      {"useWeatherDatafile", std::to_string(s.useWeatherDatafile)},
      {"climate", s.useWeatherDatafile == 1 ? s.weatherFile : std::string("computed"), s.useWeatherDatafile == 1},
      {"climate_fnv1a64", s.useWeatherDatafile == 1 ? summary.inputs.climate : std::string()},
      {"air_temperature", hourlyAir ? "hourly" : "parameter"},
      {"useN_profile_Vcmax_Jmax", std::to_string(s.useN_profile_Vcmax_Jmax)},
      {"useKn_profile", std::to_string(s.useKn_profile)},
      {"useEnergyBalanceModel", std::to_string(s.useEnergyBalanceModel)},
      {"useThermalModel", std::to_string(s.useThermalModel)},
      {"useStomataModel", std::to_string(s.useStomataModel)},
      {"sky", s.sky},
      {"soil_reflectance", exactNumber(s.soilReflectance)}};
  if (s.nirBand) {
    lines.push_back({"bands", "par,nir"});
    lines.push_back({"soil_nir_reflectance", exactNumber(s.soilNirReflectance)});
    lines.push_back({"nir_incident", summary.nirSource, true});
    lines.push_back({"nir_optics", summary.nirOptics, true});
  }
  lines.push_back({"random", s.streamRandom ? "stream" : "rand"});
  if (s.streamRandom) {
    lines.push_back({"seed", std::to_string(s.seed)});
    lines.push_back({"repeats", std::to_string(s.repeats)});
    lines.push_back({"threads", std::to_string(s.threads)});
    lines.push_back({"engine", s.engine});
  }
  const std::vector<RecordLine> counts = {{"identity_fnv1a64", identity},
                                          {"facets", std::to_string(summary.facets)},
                                          {"leaf_area_index", exactNumber(summary.leafAreaIndex)},
                                          {"cells", std::to_string(summary.cells)},
                                          {"lattice_rays", std::to_string(summary.latticeRays)},
                                          {"traced_rays", std::to_string(summary.tracedRays)},
                                          {"unused_parameters", summary.unusedValues, true}};
  lines.insert(lines.end(), counts.begin(), counts.end());
  return lines;
}

// The table the record describes, and the run's other outputs by name,
// empty when not written; the daily files lie beside the hourly ones.
std::vector<RecordLine> tablesWritten(const RunSettings& s, const FileDigest& table) {
  const std::string dailyTotals = s.totalsFile.empty() ? std::string() : dailyTotalsPath(s.totalsFile);
  const std::string dailyLeaves = s.leavesFile.empty() ? std::string() : dailyTotalsPath(s.leavesFile);
  const std::string dailyPlants = s.plantsFile.empty() ? std::string() : dailyTotalsPath(s.plantsFile);
  std::vector<RecordLine> lines = {{"table", s.out, true},
                                   {"table_bytes", std::to_string(table.bytes)},
                                   {"table_fnv1a64", hex64(table.checksum)},
                                   {"budget_table", s.budgetFile, true}};
  if (s.nirBand && !s.budgetFile.empty()) lines.push_back({"nir_budget_table", nirBudgetPath(s.budgetFile), true});
  const std::vector<RecordLine> others = {{"long_table", s.longFile, true},
                                          {"totals_table", s.totalsFile, true},
                                          {"daily_totals_table", dailyTotals, true},
                                          {"leaves_table", s.leavesFile, true},
                                          {"daily_leaves_table", dailyLeaves, true},
                                          {"plants_table", s.plantsFile, true},
                                          {"daily_plants_table", dailyPlants, true},
                                          {"profile_table", s.profileFile, true}};
  lines.insert(lines.end(), others.begin(), others.end());
  if (!s.profileFile.empty()) {
    lines.push_back({"profile_cut", s.layerThickness > 0 ? "thickness_cm " + exactNumber(s.layerThickness)
                                                         : "layers " + std::to_string(s.profileLayers)});
    lines.push_back({"profile_lai_step", exactNumber(s.laiStep)});
  }
  return lines;
}

// The day's totals of the budget, umol s-1 summed over the hours, and the
// same per ground area of the box (umol m-2 s-1), as the budget table does.
std::vector<RecordLine> budgetLines(const RunSettings& s, const LightBudget& budget) {
  double totals[kBudgetPartCount];
  budgetTotals(budget, totals);
  const double ground = (s.max_x - s.min_x) * (s.max_y - s.min_y) * 1e-4;  // cm2 -> m2
  std::vector<RecordLine> lines;
  for (const bool perGround : {false, true}) {
    for (int k = 0; k < kBudgetPartCount; ++k) {
      lines.push_back({std::string(kBudgetPartNames[k]) + (perGround ? "_umol_m-2_s-1" : "_umol_s-1"),
                       exactNumber(perGround ? totals[k] / ground : totals[k])});
    }
  }
  return lines;
}

// The sun's direction (x y z of each hour in turn) and the direct and
// diffuse PPFD above the canopy, hour by hour.
std::vector<RecordLine> incidentLines(const std::vector<IncidentLight>& incident) {
  std::vector<double> sun, direct, diffuse;
  for (const IncidentLight& hour : incident) {
    sun.insert(sun.end(), {hour.sun.x, hour.sun.y, hour.sun.z});
    direct.push_back(hour.directPPFD);
    diffuse.push_back(hour.diffusePPFD);
  }
  return {{"sun_direction", exactNumbers(sun)},
          {"direct_ppfd_umol_m-2_s-1", exactNumbers(direct)},
          {"diffuse_ppfd_umol_m-2_s-1", exactNumbers(diffuse)}};
}

}  // namespace

std::string runRecordPath(const std::string& tablePath) { return tablePath + ".run"; }

std::string recordText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\t': escaped += "\\t"; break;
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

void writeRunRecordText(std::ostream& out, const RunSettings& s, const RunSummary& summary,
                        const LightBudget& budget, const std::string& writtenTable,
                        const std::vector<IncidentLight>& incident) {
  FileDigest table;
  if (!digestFile(writtenTable, table)) {
    throw RunFailure(kExitBadFile, "could not write run record '" + runRecordPath(s.out) + "': the result file '" +
                                       s.out + "' cannot be read back");
  }
  writeRunRecordText(out, s, summary, budget, table, incident);
}

void writeRunRecordText(std::ostream& out, const RunSettings& s, const RunSummary& summary,
                        const LightBudget& budget, const FileDigest& table,
                        const std::vector<IncidentLight>& incident) {
  std::vector<RecordLine> lines = whatRan(s, summary);
  for (const std::vector<RecordLine>& more :
       {tablesWritten(s, table), budgetLines(s, budget), incident.empty() ? std::vector<RecordLine>()
                                                                          : incidentLines(incident)}) {
    lines.insert(lines.end(), more.begin(), more.end());
  }
  out << kRunRecordFormatLine << '\n';
  for (const RecordLine& l : lines) out << l.key << '\t' << (l.text ? recordText(l.value) : l.value) << '\n';
}

void writeRunRecord(const RunSettings& s, const RunSummary& summary, const LightBudget& budget) {
  if (!isOwnRegularFile(s.out)) return;
  const std::string path = runRecordPath(s.out);
  OutputFile file(path);
  if (!file.is_open()) throw RunFailure(kExitBadFile, cannotOpenMessage("run record", path, file.reason()));
  writeRunRecordText(file.stream(), s, summary, budget, s.out);
  if (!file.commit()) throw RunFailure(kExitBadFile, "could not write run record '" + path + "': " + file.reason());
}
