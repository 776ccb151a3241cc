/*
 * Traces an hour's lattices once per repeat, each time into a fresh table and budget, and feeds
 * the outcome to running means. After the last repeat the means go to the run's results and
 * budget, and the standard errors stay in this object. Each repeat differs from the others only in
 * its seed.
 */
#include "tracing/hours/StreamRepeats.h"

#include <cmath>

#include "tracing/rays/FacetLight.h"
#include "tracing/hours/StreamLattice.h"

namespace {

// Welford's running mean and sum of squared deviations: one pass over the
// repeats, without the cancellation of summing squares.
struct Running {
  double mean = 0, m2 = 0;
  // n counts the values including x, so it starts at 1. Adding 2 and then 4 gives mean 3 and m2 =
  // 2 * 1 = 2, hence a standard error of sqrt(2 / 1 / 2) = 1.
  void add(double x, int n) {
    const double d = x - mean;
    mean += d / n;
    m2 += d * (x - mean);
  }
  double standardError(int n) const { return n > 1 ? std::sqrt(m2 / (n - 1) / n) : 0.0; }
};

// The order must be the one budgetParts fills, since traceHour averages the parts by index alone.
void setParts(HourBudget& h, const double (&v)[kBudgetPartCount]) {
  h.directIncident = v[0];
  h.diffuseIncident = v[1];
  h.absorbedDirect = v[2];
  h.absorbedDiffuse = v[3];
  h.absorbedScattered = v[4];
  h.leftTop = v[5];
  h.leftBottom = v[6];
  h.belowCutoff = v[7];
  h.tracingBound = v[8];
}

}  // namespace

StreamRepeats::StreamRepeats(const RayEngine& engine, const std::vector<Triangle>& facets, FacetResults& results,
                             LightBudget& budget, const LightTracing& how, Log& log)
    : ppfdError(results.facets() * results.hours(), 0.0),
      budgetError(results.hours()),
      engine_(engine),
      facets_(facets),
      results_(results),
      budget_(budget),
      how_(how),
      log_(log) {}

long StreamRepeats::traceHour(int i, const Vector3D& sun, double directPPFD, double diffusePPFD) {
  const std::size_t hour = static_cast<std::size_t>(i);
  const std::size_t n = facets_.size();
  std::vector<Running> light(n * kLightSeriesCount), ppfd(n);
  Running parts[kBudgetPartCount];
  long rays = 0;
  for (int r = 0; r < how_.repeats; ++r) {
    // A table of one hour: the lattices book at slot 0, and a series is read below by facet number
    // alone.
    FacetResults one(n, 1);
    LightBudget b;
    // The tracing indexes the budget by the real hour, so the records before it exist but stay
    // unused.
    b.hours.resize(hour + 1);
    const StreamTracing streams{how_.seed + static_cast<unsigned>(r), how_.threads, how_.rayArea(), how_.sky,
                                how_.soilReflectance, how_.band, how_.rouletteShare};
    // Reset for each repeat, so the return value counts one repeat, while tracedRays grows over
    // all of them.
    rays = 0;
    const double directFlux = how_.rayFlux(directPPFD);
    if (directFlux > 0) {
      const LatticeLight direct = traceLatticeInStreams(engine_, facets_, one, b, how_.lattice, LightType::Direct, sun,
                                                directFlux, i, 0, streams, tracedRays, log_);
      // The tracing adds only what became of the light to the budget; the incident flux comes back
      // separately and is entered here.
      b.hours[hour].directIncident = direct.incident;
      rays += direct.rays;
    }
    const double diffuseFlux = how_.rayFlux(diffusePPFD);
    if (diffuseFlux > 0) {
      const LatticeLight diffuse = traceLatticeInStreams(engine_, facets_, one, b, how_.lattice, LightType::Diffuse,
                                                 Vector3D(), diffuseFlux, i, 0, streams, tracedRays, log_);
      b.hours[hour].diffuseIncident = diffuse.incident;
      rays += diffuse.rays;
    }
    for (std::size_t f = 0; f < n; ++f) {
      for (std::uint32_t k = 0; k < kLightSeriesCount; ++k) {
        light[f * kLightSeriesCount + k].add(lightSeries(one, k)[f], r + 1);
      }
      // PPFD has a running mean of its own because the series of one repeat vary together, so its
      // error cannot be had from theirs.
      ppfd[f].add(one.tablePPFD(f, facets_[f].area), r + 1);
    }
    double v[kBudgetPartCount];
    budgetParts(b.hours[hour], v);
    for (int k = 0; k < kBudgetPartCount; ++k) parts[k].add(v[k], r + 1);
  }
  // The hour's light is the repeats' mean, booked on the hour's entries,
  // which nothing has booked on before.
  for (std::size_t f = 0; f < n; ++f) {
    for (std::uint32_t k = 0; k < kLightSeriesCount; ++k) {
      // This adds to the entry, so tracing the same hour twice would sum two means, whereas
      // setParts below overwrites.
      bookAbsorbed(results_, f, k, hour, light[f * kLightSeriesCount + k].mean);
    }
    ppfdError[results_.at(f, hour)] = ppfd[f].standardError(how_.repeats);
  }
  double mean[kBudgetPartCount];
  for (int k = 0; k < kBudgetPartCount; ++k) {
    mean[k] = parts[k].mean;
    budgetError[hour][static_cast<std::size_t>(k)] = parts[k].standardError(how_.repeats);
  }
  setParts(budget_.hours[hour], mean);
  return rays;
}
