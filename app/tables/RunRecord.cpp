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

std::string exactNumbers(std::initializer_list<double> values) {
  std::string text;
  for (double v : values) text += (text.empty() ? "" : " ") + exactNumber(v);
  return text;
}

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

void line(std::ostream& out, const char* key, const std::string& value) { out << key << '\t' << value << '\n'; }

void writeWhatRan(std::ostream& out, const RunSettings& s, const RunSummary& summary) {
  line(out, "program", std::string("canopyps ") + CANOPYPS_VERSION);
  line(out, "command", recordText(s.commandLine));
  line(out, "day", std::to_string(s.d));
  line(out, "hours", exactNumbers({s.startHour, s.endHour, s.intervalHour}));
  line(out, "hour_count", std::to_string(summary.hours));
  line(out, "box_cm", exactNumbers({s.min_x, s.max_x, s.min_y, s.max_y, s.min_z, s.max_z}));
  line(out, "nd_cm", exactNumber(s.nd));
  line(out, "canopy", recordText(s.Model));
  line(out, "canopy_fnv1a64", summary.inputs.canopy);
  line(out, "layout", std::to_string(s.modelType));
  line(out, "leaf_t", exactNumber(s.leaf_t));
  line(out, "r", exactNumber(s.r));
  line(out, "plant_file", summary.plantFile.empty() ? std::string("none: one plant") : recordText(summary.plantFile));
  line(out, "parameter_file", recordText(s.ParameterFile));
  line(out, "parameter_file_fnv1a64", summary.inputs.parameters);
  line(out, "useWeatherDatafile", std::to_string(s.useWeatherDatafile));
  line(out, "climate", s.useWeatherDatafile == 1 ? recordText(s.weatherFile) : std::string("computed"));
  line(out, "climate_fnv1a64", s.useWeatherDatafile == 1 ? summary.inputs.climate : std::string());
  line(out, "air_temperature", leafTakesHourlyAir(s) ? "hourly" : "parameter");
  line(out, "useN_profile_Vcmax_Jmax", std::to_string(s.useN_profile_Vcmax_Jmax));
  line(out, "useKn_profile", std::to_string(s.useKn_profile));
  line(out, "useEnergyBalanceModel", std::to_string(s.useEnergyBalanceModel));
  line(out, "useThermalModel", std::to_string(s.useThermalModel));
  line(out, "useStomataModel", std::to_string(s.useStomataModel));
  line(out, "sky", s.sky);
  line(out, "soil_reflectance", exactNumber(s.soilReflectance));
  if (s.nirBand) {
    line(out, "bands", "par,nir");
    line(out, "soil_nir_reflectance", exactNumber(s.soilNirReflectance));
    line(out, "nir_incident", recordText(summary.nirSource));
    line(out, "nir_optics", recordText(summary.nirOptics));
  }
  line(out, "random", s.streamRandom ? "stream" : "rand");
  if (s.streamRandom) {
    line(out, "seed", std::to_string(s.seed));
    line(out, "repeats", std::to_string(s.repeats));
    line(out, "threads", std::to_string(s.threads));
    line(out, "engine", s.engine);
  }
  line(out, "identity_fnv1a64", runIdentity(s, summary.inputs));
  line(out, "facets", std::to_string(summary.facets));
  line(out, "leaf_area_index", exactNumber(summary.leafAreaIndex));
  line(out, "cells", std::to_string(summary.cells));
  line(out, "lattice_rays", std::to_string(summary.latticeRays));
  line(out, "traced_rays", std::to_string(summary.tracedRays));
  line(out, "unused_parameters", recordText(summary.unusedValues));
}

void writeTables(std::ostream& out, const RunSettings& s, const FileDigest& table) {
  line(out, "table", recordText(s.out));
  line(out, "table_bytes", std::to_string(table.bytes));
  line(out, "table_fnv1a64", hex64(table.checksum));
  line(out, "budget_table", recordText(s.budgetFile));
  if (s.nirBand && !s.budgetFile.empty()) line(out, "nir_budget_table", recordText(nirBudgetPath(s.budgetFile)));
  // The run's other outputs by name, empty when not written; the daily
  // files lie beside the hourly ones.
  line(out, "long_table", recordText(s.longFile));
  line(out, "totals_table", recordText(s.totalsFile));
  line(out, "daily_totals_table", s.totalsFile.empty() ? std::string() : recordText(dailyTotalsPath(s.totalsFile)));
  line(out, "leaves_table", recordText(s.leavesFile));
  line(out, "daily_leaves_table", s.leavesFile.empty() ? std::string() : recordText(dailyTotalsPath(s.leavesFile)));
  line(out, "plants_table", recordText(s.plantsFile));
  line(out, "daily_plants_table", s.plantsFile.empty() ? std::string() : recordText(dailyTotalsPath(s.plantsFile)));
  line(out, "profile_table", recordText(s.profileFile));
  if (!s.profileFile.empty()) {
    line(out, "profile_cut", s.layerThickness > 0 ? "thickness_cm " + exactNumber(s.layerThickness)
                                                   : "layers " + std::to_string(s.profileLayers));
    line(out, "profile_lai_step", exactNumber(s.laiStep));
  }
}

// The day's totals of the budget, umol s-1 summed over the hours, and the
// same per ground area of the box (umol m-2 s-1), as the budget table does.
void writeBudgetTotals(std::ostream& out, const RunSettings& s, const LightBudget& budget) {
  double totals[kBudgetPartCount];
  budgetTotals(budget, totals);
  const double ground = (s.max_x - s.min_x) * (s.max_y - s.min_y) * 1e-4;  // cm2 -> m2
  for (int k = 0; k < kBudgetPartCount; ++k) {
    line(out, (std::string(kBudgetPartNames[k]) + "_umol_s-1").c_str(), exactNumber(totals[k]));
  }
  for (int k = 0; k < kBudgetPartCount; ++k) {
    line(out, (std::string(kBudgetPartNames[k]) + "_umol_m-2_s-1").c_str(), exactNumber(totals[k] / ground));
  }
}

// The sun's direction (x y z of each hour in turn) and the direct and
// diffuse PPFD above the canopy, hour by hour.
void writeIncidentLight(std::ostream& out, const std::vector<IncidentLight>& incident) {
  std::string sun, direct, diffuse;
  for (const IncidentLight& hour : incident) {
    const char* gap = sun.empty() ? "" : " ";
    sun += gap + exactNumbers({hour.sun.x, hour.sun.y, hour.sun.z});
    direct += gap + exactNumber(hour.directPPFD);
    diffuse += gap + exactNumber(hour.diffusePPFD);
  }
  line(out, "sun_direction", sun);
  line(out, "direct_ppfd_umol_m-2_s-1", direct);
  line(out, "diffuse_ppfd_umol_m-2_s-1", diffuse);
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
  out << kRunRecordFormatLine << '\n';
  writeWhatRan(out, s, summary);
  writeTables(out, s, table);
  writeBudgetTotals(out, s, budget);
  if (!incident.empty()) writeIncidentLight(out, incident);
}

void writeRunRecord(const RunSettings& s, const RunSummary& summary, const LightBudget& budget) {
  if (!isOwnRegularFile(s.out)) return;
  const std::string path = runRecordPath(s.out);
  OutputFile file(path);
  if (!file.is_open()) throw RunFailure(kExitBadFile, cannotOpenMessage("run record", path, file.reason()));
  writeRunRecordText(file.stream(), s, summary, budget, s.out);
  if (!file.commit()) throw RunFailure(kExitBadFile, "could not write run record '" + path + "': " + file.reason());
}
