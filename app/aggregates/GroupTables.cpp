/*
 * Writes groups of leaf facets as CSV, either a row per hour or a row per day. Both writers take
 * groups whose hour slots line up with the table's hours and labels, and both serve leaves and
 * plants: the leaves flag switches the header and the row head together, so the columns stay
 * aligned. The daily writer integrates each quantity over the hours and converts the units on the
 * way out.
 */
#include "app/aggregates/GroupTables.h"

#include <limits>
#include <string>

#include "app/settings/ExactNumber.h"
#include "app/tables/TotalsTable.h"

namespace {

constexpr double kM2ToCm2 = 1e4;
constexpr double kMolPerUmol = 1e-6;
constexpr double kMolPerMmol = 1e-3;
constexpr double kSecondsPerHour = 3600;

// The trailing comma lets callers append the next field directly: plant 2, leaf 5 gives "2,5,",
// and the plant table gives "2,".
std::string groupHead(const LeafGroup& g, bool leaves) {
  return std::to_string(g.plant) + (leaves ? "," + std::to_string(g.leaf) : std::string()) + ",";
}

// The leaf area of a group: its facets' area, the same every hour.
double areaCm2(const LeafGroup& g) { return g.hours.empty() ? 0 : g.hours.front().area * kM2ToCm2; }

}  // namespace

void writeHourlyGroupsCsv(std::ostream& out, const std::vector<LeafGroup>& groups, const TableFrame& table,
                          bool leaves) {
  out << "hour,plant," << (leaves ? "leaf," : "")
      << "leaf_area_cm2,absorbed_umol_s,net_A_umol_s,E_mmol_s,mean_PPFD_umol_m2_s,mean_Tleaf_C\n";
  for (const LeafGroup& g : groups) {
    const std::string head = groupHead(g, leaves);
    for (std::size_t h = 0; h < g.hours.size(); ++h) {
      const LeafSums& s = g.hours[h];
      // The slot index h is shared by the group and the labels, so the table needs a label for
      // each slot of the group.
      out << table.hourLabels[h] << ',' << head << csvNumber(s.area * kM2ToCm2);
      for (double v : {s.absorbed, s.carbon, s.water, s.meanPPFD(), s.meanTleaf()}) out << ',' << csvNumber(v);
      out << '\n';
    }
  }
}

void writeDailyGroupsCsv(std::ostream& out, int day, const std::vector<LeafGroup>& groups, const TableFrame& table,
                         bool leaves) {
  out << "day,plant," << (leaves ? "leaf," : "")
      << "first_hour,last_hour,rule,leaf_area_cm2,absorbed_photons_mol_d,net_A_mol_d,E_mol_d,mean_PPFD_umol_m2_s,"
         "mean_Tleaf_C\n";
  const std::vector<double>& hours = table.hours;
  // The trapezoid rule needs an interval, hence two hours or more.
  const bool defined = hours.size() >= 2;
  // The day's time means: the integrals over the seconds from the first hour to the last.
  const double seconds = defined ? (hours.back() - hours.front()) * kSecondsPerHour : 0;
  const std::string span = hours.empty() ? std::string("NA,NA,")
                                         : table.hourLabels.front() + "," + table.hourLabels.back() + ",";
  for (const LeafGroup& g : groups) {
    // One series per quantity, in slot order, to pair with the hours in the integrals below.
    std::vector<double> photons, carbon, water, ppfd, tleaf;
    for (const LeafSums& s : g.hours) {
      photons.push_back(s.absorbed);
      carbon.push_back(s.carbon);
      water.push_back(s.water);
      ppfd.push_back(s.meanPPFD());
      tleaf.push_back(s.meanTleaf());
    }
    out << day << ',' << groupHead(g, leaves) << span << (defined ? "trapezoid" : "none") << ','
        << csvNumber(areaCm2(g));
    // NaN marks an undefined value, which the table shows as NA.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Guards the divisions below against a first and last hour that coincide.
    const bool spanned = defined && seconds > 0;
    // The integrals run over seconds: a steady 100 umol/s from hour 10 to 12 gives 100 * 7200 *
    // 1e-6 = 0.72 mol. The means divide by the same 7200 s, so a steady value comes back
    // unchanged.
    for (double v : {defined ? trapezoidIntegral(hours, photons) * kMolPerUmol : nan,
                     defined ? trapezoidIntegral(hours, carbon) * kMolPerUmol : nan,
                     defined ? trapezoidIntegral(hours, water) * kMolPerMmol : nan,
                     spanned ? trapezoidIntegral(hours, ppfd) / seconds : nan,
                     spanned ? trapezoidIntegral(hours, tleaf) / seconds : nan}) {
      out << ',' << csvNumber(v);
    }
    out << '\n';
  }
}
