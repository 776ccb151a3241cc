/*
 * Sums facet results into one HourTotals per simulated hour, integrates those over time and writes
 * both as tab-separated text. canopyTotals weights each facet's rates by its area and divides by
 * the ground area; dailyIntegrals works on its output. Undefined values travel as NaN or as a
 * false `defined` and become NA only when written.
 */
#include "viewer/tables/CanopyTotals.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

namespace viewer {

namespace {

constexpr double kCm2ToM2 = 1e-4;
constexpr double kSecondsPerHour = 3600;
constexpr double kMolPerUmol = 1e-6;

// Six significant digits whatever the caller's stream is set to.
void writeValue(std::ostream& out, double v) {
  // Catches infinities as well as NaN, such as those from dividing by a zero ground area.
  if (!std::isfinite(v)) {
    out << "NA";
    return;
  }
  std::ostringstream text;
  text << std::setprecision(6) << v;
  out << text.str();
}

}  // namespace

std::vector<HourTotals> canopyTotals(const FacetTable& table, const GroundBox& box) {
  const double ground = box.groundArea();  // m2
  std::vector<HourTotals> totals;
  for (std::size_t h = 0; h < table.hours.size(); ++h) {
    double photons = 0;      // umol s-1
    double carbon = 0;       // umol s-1
    double rubisco = 0;      // m2
    double light = 0;        // m2
    double temperature = 0;  // degrees C × m2
    for (const FacetRecord& f : table.facets) {
      const double area = f.facetS * kCm2ToM2;
      // Each facet must hold one result per table hour, in the same order. A table without hours
      // never gets here and gives empty totals.
      const HourResult& r = f.hours[h];
      // Every facet absorbs light; only leaves run the leaf model.
      photons += r.PPFD * area;
      if (!f.isLeaf()) continue;
      carbon += r.A * area;
      (r.RbcLim == 1 ? rubisco : light) += area;
      temperature += r.Tleaf * area;
    }
    HourTotals t;
    t.hour = table.hours[h];
    t.label = table.hourLabels[h];
    t.absorbedPPFD = photons / ground;
    t.netAssimilation = carbon / ground;
    t.rubiscoLimitedArea = rubisco;
    t.lightLimitedArea = light;
    // RbcLim 1 went to one sum and any other value to the other, so each leaf was counted once and
    // the two add up to the whole leaf area.
    const double leafArea = rubisco + light;
    t.meanTleaf = leafArea > 0 ? temperature / leafArea : std::numeric_limits<double>::quiet_NaN();
    totals.push_back(t);
  }
  return totals;
}

DailyIntegrals dailyIntegrals(const std::vector<HourTotals>& totals) {
  DailyIntegrals daily;
  // A single hour spans no time, so `defined` stays false and the zeros are not results.
  if (totals.size() < 2) return daily;
  daily.defined = true;
  for (std::size_t i = 0; i + 1 < totals.size(); ++i) {
    // Hours 10 and 12 with 100 and 300 umol m-2 s-1 make a step of 7200 s that adds 0.5 × 400 ×
    // 7200 = 1440000 umol, or 1.44 mol after the scaling below. Steps may differ in length.
    const double seconds = (totals[i + 1].hour - totals[i].hour) * kSecondsPerHour;
    daily.absorbedPhotons += 0.5 * (totals[i].absorbedPPFD + totals[i + 1].absorbedPPFD) * seconds;
    daily.netAssimilation += 0.5 * (totals[i].netAssimilation + totals[i + 1].netAssimilation) * seconds;
  }
  daily.absorbedPhotons *= kMolPerUmol;
  daily.netAssimilation *= kMolPerUmol;
  return daily;
}

void writeHourTotals(std::ostream& out, const std::vector<HourTotals>& totals) {
  out << "hour\tabsorbed_PPFD_umol_m-2_s-1\tnet_A_umol_m-2_s-1\tRubisco_limited_leaf_area_m2\t"
         "light_limited_leaf_area_m2\tmean_Tleaf_C\n";
  for (const HourTotals& t : totals) {
    out << t.label;
    for (double v : {t.absorbedPPFD, t.netAssimilation, t.rubiscoLimitedArea, t.lightLimitedArea, t.meanTleaf}) {
      out << '\t';
      writeValue(out, v);
    }
    out << '\n';
  }
}

void writeDailyIntegrals(std::ostream& out, const std::vector<HourTotals>& totals, const DailyIntegrals& daily) {
  out << "first_hour\tlast_hour\trule\tabsorbed_photons_mol_m-2_d-1\tnet_A_mol_m-2_d-1\n";
  out << (totals.empty() ? "NA" : totals.front().label) << '\t' << (totals.empty() ? "NA" : totals.back().label)
      << '\t' << (daily.defined ? "trapezoid" : "none") << '\t';
  const double nan = std::numeric_limits<double>::quiet_NaN();
  writeValue(out, daily.defined ? daily.absorbedPhotons : nan);
  out << '\t';
  writeValue(out, daily.defined ? daily.netAssimilation : nan);
  out << '\n';
}

}  // namespace viewer
