/*
 * Reduces a run's facet results to canopy totals in two stages and writes each as CSV. Hourly sums
 * over the table's facets become rates per ground area, areas and means; the daily stage then
 * integrates those hourly rates over time. Undefined values travel as NaN up to the writers. The
 * optional near-infrared values are matched to the hourly rows by position, so both must follow
 * the same hour order.
 */
#include "app/tables/TotalsTable.h"

#include <cmath>
#include <limits>

#include "app/settings/ExactNumber.h"
#include "app/tables/LeafSums.h"
#include "app/tables/NirTables.h"

namespace {

constexpr double kCm2ToM2 = 1e-4;
constexpr double kSecondsPerHour = 3600;
constexpr double kMolPerUmol = 1e-6;
constexpr double kMolPerMmol = 1e-3;
constexpr double kMmolPerMol = 1e3;

}  // namespace

std::vector<HourlyTotals> hourlyTotals(const std::vector<Triangle>& facets, const FacetResults& results,
                                       const TableFrame& table) {
  // Ground is in m2, so facet areas are converted from cm2 before they weight anything.
  const double ground = table.groundArea;
  std::vector<HourlyTotals> totals;
  for (std::size_t h = 0; h < results.hours(); ++h) {
    double photons = 0, carbon = 0, rubisco = 0, light = 0, temperature = 0;
    LeafSums leaves;  // the sums the new columns take, beside the ones above as they always were
    for (std::size_t f : table.facets) {
      const Triangle& facet = facets[f];
      const std::size_t k = results.at(f, h);
      // Results are per facet area, so each is weighted by area before summing. Two facets of 0.01
      // m2 absorbing 500 give 10 umol s-1; over 0.02 m2 of ground that is 500 again.
      const double area = facet.area * kCm2ToM2;
      // Every facet absorbs light; only leaves run the leaf model.
      photons += results.tablePPFD(k, facet.area) * area;
      if (facet.leafID <= 0) continue;
      carbon += results.A[k] * area;
      (results.RbcLim[k] == 1 ? rubisco : light) += area;
      temperature += results.Tleaf[k] * area;
      leaves.add(facet, results, f, h, table);
    }
    HourlyTotals t;
    t.hour = table.hours[h];
    t.label = table.hourLabels[h];
    t.absorbedPPFD = photons / ground;
    t.netAssimilation = carbon / ground;
    t.rubiscoLimitedArea = rubisco;
    t.lightLimitedArea = light;
    // Each leaf facet went into exactly one of the two areas, so their sum is the whole leaf area
    // and the right divisor for the temperature sum.
    const double leafArea = rubisco + light;
    t.meanTleaf = leafArea > 0 ? temperature / leafArea : std::numeric_limits<double>::quiet_NaN();
    t.transpiration = leaves.water / ground;
    t.sunlitArea = leaves.sunlitArea;
    t.shadedArea = leaves.shadedArea();
    t.sunlitPPFD = leaves.sunlitPPFD();
    t.shadedPPFD = leaves.shadedPPFD();
    t.sunlitA = leaves.sunlitA();
    t.shadedA = leaves.shadedA();
    totals.push_back(t);
  }
  return totals;
}

double trapezoidIntegral(const std::vector<double>& hours, const std::vector<double>& rates) {
  double integral = 0;
  // Written as i + 1 < size because size() - 1 would wrap round for an empty vector.
  for (std::size_t i = 0; i + 1 < hours.size(); ++i) {
    // Taken per pair, so the hours need not be evenly spaced. Rates of 10 and 20 one hour apart
    // give 15 x 3600 = 54000.
    const double seconds = (hours[i + 1] - hours[i]) * kSecondsPerHour;
    integral += 0.5 * (rates[i] + rates[i + 1]) * seconds;
  }
  return integral;
}

DailyTotals dailyTotals(const std::vector<HourlyTotals>& hourly) {
  DailyTotals daily;
  // A single hour spans no time. The zeros returned here mean "not defined", which is why the
  // writer checks the flag before printing them.
  if (hourly.size() < 2) return daily;
  daily.defined = true;
  std::vector<double> hours, photons, carbon, water;
  for (const HourlyTotals& t : hourly) {
    hours.push_back(t.hour);
    photons.push_back(t.absorbedPPFD);
    carbon.push_back(t.netAssimilation);
    water.push_back(t.transpiration);
  }
  // Photons and carbon are in umol but water is in mmol, hence the different factor for
  // transpiration: 54000 umol becomes 0.054 mol, 54000 mmol becomes 54 mol.
  daily.absorbedPhotons = trapezoidIntegral(hours, photons) * kMolPerUmol;
  daily.netAssimilation = trapezoidIntegral(hours, carbon) * kMolPerUmol;
  daily.transpiration = trapezoidIntegral(hours, water) * kMolPerMmol;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Only the divisor is tested: a day of net carbon loss keeps its negative efficiency.
  daily.lightUse = daily.absorbedPhotons > 0 ? daily.netAssimilation / daily.absorbedPhotons : nan;
  daily.waterUse = daily.transpiration > 0 ? daily.netAssimilation * kMmolPerMol / daily.transpiration : nan;
  return daily;
}

void writeHourlyTotalsCsv(std::ostream& out, const std::vector<HourlyTotals>& hourly, const NirTotals* nir) {
  out << "hour,absorbed_PPFD_umol_m2_s,net_A_umol_m2_s,rubisco_limited_leaf_area_m2,light_limited_leaf_area_m2,"
         "mean_Tleaf_C,E_mmol_m2_s,sunlit_leaf_area_m2,shaded_leaf_area_m2,sunlit_PPFD_umol_m2_s,"
         "shaded_PPFD_umol_m2_s,sunlit_A_umol_m2_s,shaded_A_umol_m2_s"
      << (nir ? ",absorbed_NIR_W_m2" : "") << "\n";
  std::size_t h = 0;
  for (const HourlyTotals& t : hourly) {
    out << t.label;
    // The order here must match the header's column names, since nothing else ties a value to its
    // column.
    for (double v : {t.absorbedPPFD, t.netAssimilation, t.rubiscoLimitedArea, t.lightLimitedArea, t.meanTleaf,
                     t.transpiration, t.sunlitArea, t.shadedArea, t.sunlitPPFD, t.shadedPPFD, t.sunlitA,
                     t.shadedA}) {
      out << ',' << csvNumber(v);
    }
    if (nir) out << ',' << csvNumber(nir->hourly[h]);
    ++h;
    out << '\n';
  }
}

void writeDailyTotalsCsv(std::ostream& out, int day, const std::vector<HourlyTotals>& hourly,
                         const DailyTotals& daily, const NirTotals* nir) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  out << "day,first_hour,last_hour,rule,absorbed_photons_mol_m2_d,net_A_mol_m2_d,E_mol_m2_d,LUE_mol_mol,"
         "WUE_mmol_mol"
      << (nir ? ",absorbed_NIR_MJ_m2_d" : "") << "\n";
  out << day << ',' << (hourly.empty() ? "NA" : hourly.front().label) << ','
      << (hourly.empty() ? "NA" : hourly.back().label) << ',' << (daily.defined ? "trapezoid" : "none") << ','
      << csvNumber(daily.defined ? daily.absorbedPhotons : nan) << ','
      << csvNumber(daily.defined ? daily.netAssimilation : nan) << ','
      << csvNumber(daily.defined ? daily.transpiration : nan) << ',' << csvNumber(daily.defined ? daily.lightUse : nan)
      << ',' << csvNumber(daily.defined ? daily.waterUse : nan);
  // The band's daily value follows the same flag as the other integrals, so a one-hour run prints
  // NA in all of them.
  if (nir) out << ',' << csvNumber(daily.defined ? nir->daily : nan);
  out << '\n';
}

std::string dailyTotalsPath(const std::string& totalsPath) {
  const std::string csv = ".csv";
  // The name must be longer than the suffix, so a bare ".csv" becomes ".csv.daily.csv". The match
  // is case-sensitive.
  const bool endsCsv = totalsPath.size() > csv.size() && totalsPath.compare(totalsPath.size() - 4, 4, csv) == 0;
  return (endsCsv ? totalsPath.substr(0, totalsPath.size() - 4) : totalsPath) + ".daily.csv";
}
