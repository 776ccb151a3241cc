// canopyps_validate DOCS: checks the light model against analytic results on
// random canopies and writes DOCS/validation.md with its figures in
// DOCS/validation/. Each check has a tolerance and says whether it holds;
// the exit status is 1 when any does not.

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/FacetResults.h"
#include "shared/Log.h"
#include "shared/RandomSequence.h"
#include "tracing/rays/DiffuseSky.h"
#include "tracing/grid/Grid.h"
#include "tracing/rays/LightTracer.h"
#include "tracing/hours/StreamLattice.h"
#include "validation/PlantLattice.h"
#include "tracing/rays/SunlitShare.h"
#include "validation/NirShare.h"
#include "validation/RandomCanopy.h"
#include "validation/SvgPlot.h"

namespace {

const double kG = 0.5;      // projection of spherical leaves
// Over the 40 cm box this makes some 200 rays a side, each standing for 0.04 cm2 of ground, a
// fifth of a leaf's area.
const double kNd = 0.2;     // cm between lattice rays
const double kFlux = 1.0;   // umol s-1 a ray: far above the cut-off
// cm between the rays that measure sunlit shares: a leaf of 0.2 cm2 shows
// the beam some 0.1 cm2, which these rays meet some 40 times. The sum of the
// shares does not depend on the spacing (0.2 cm gives the same to 1.5 %),
// but leaves edge-on to the beam, which a coarse lattice meets seldom and
// then with a large share, make it noisier.
const double kSunlitNd = 0.05;

// What trace() keeps of a run. Both are ratios to the incident light, so checks on canopies of any
// leaf area compare directly.
struct Traced {
  double absorbed = 0;  // share of the incident light the leaves kept
  double closure = 0;   // |incident - accounted| / incident
};

// One lattice over a random canopy: the direct lattice along `sun`, or the
// diffuse lattice under `sky`; rand() draws, or the stream of `seed`.
Traced trace(const RandomCanopyPlan& plan, bool direct, const Vector3D& sun, Sky sky, bool stream = false,
             std::uint32_t seed = 1) {
  // The canopy is made again from plan.seed at each call. Calls with the same plan thus meet the
  // same leaves, and `seed` changes only the rays of stream mode.
  const std::vector<Triangle> leaves = randomCanopy(plan);
  const Grid grid(leaves, Point3D(0, 0, 0), Point3D(plan.side, plan.side, plan.height));
  FacetResults results(leaves.size(), 1);
  RandomSequence random;
  std::ostringstream quiet;
  Log log(quiet, quiet, true);
  // In m2, from a spacing in cm: 0.2 x 0.2 x 1e-4 = 4e-6.
  const double rayArea = kNd * kNd * 1e-4;
  LightTracer tracer(grid, leaves, results, random, rayArea, log);
  tracer.set_sky(sky);
  LightBudget budget;
  budget.hours.resize(1);
  // The tracer books into the budget only once it has been given it, so this comes before either
  // lattice is traced. The stream branch hands the same budget over itself and does not use this
  // tracer.
  tracer.set_budget(&budget);
  const RayLattice lattice{0, plan.side, 0, plan.side, plan.height, kNd};
  double incident = 0;
  if (stream) {
    std::uint64_t traced = 0;
    incident = traceLatticeInStreams(grid, leaves, results, budget, lattice,
                                     direct ? LightType::Direct : LightType::Diffuse, sun, kFlux, 0, 0,
                                     StreamTracing{seed, 4, rayArea, sky, 0}, traced, log)
                   .incident;
  } else {
    // These calls return the number of rays, not their light, so the incident light is the count
    // times the flux of one ray.
    const long rays =
        direct ? tracer.traceDirectLattice(lattice, sun, kFlux, 0) : tracer.traceDiffuseLattice(lattice, kFlux, 0);
    incident = rays * kFlux;
  }
  // The incident light is entered under the kind that was traced, and before the shares are
  // formed, because both divide by b.incident().
  HourBudget& b = budget.hours[0];
  (direct ? b.directIncident : b.diffuseIncident) = incident;
  Traced t;
  // Light caught after scattering counts too. For black leaves, which absorb whatever they meet,
  // this share is also the share intercepted, and that is what the Beer-Lambert and sky formulas
  // give.
  t.absorbed = (b.absorbedDirect + b.absorbedDiffuse + b.absorbedScattered) / b.incident();
  t.closure = std::fabs(b.incident() - b.accounted()) / b.incident();
  return t;
}

// The sunlit leaf area index of a random canopy under the direct lattice
// along `sun` at spacing `nd`: each leaf's sunlit share times its area, over
// the ground.
double sunlitLai(const RandomCanopyPlan& plan, const Vector3D& sun, double nd) {
  const std::vector<Triangle> leaves = randomCanopy(plan);
  const Grid grid(leaves, Point3D(0, 0, 0), Point3D(plan.side, plan.side, plan.height));
  FacetResults results(leaves.size(), 1);
  RandomSequence random;
  std::ostringstream quiet;
  Log log(quiet, quiet, true);
  const double rayArea = nd * nd * 1e-4;
  LightTracer tracer(grid, leaves, results, random, rayArea, log);
  // No budget is attached here: the sunlit shares are worked out from the leaves' own results.
  tracer.traceDirectLattice(RayLattice{0, plan.side, 0, plan.side, plan.height, nd}, sun, kFlux, 0);
  double sunlit = 0;
  for (std::size_t f = 0; f < leaves.size(); ++f) {
    // kFlux / rayArea is the horizontal PPFD the lattice stands for: at 0.05 cm, 1 / 2.5e-7 = 4e6
    // umol m-2 s-1. It must match the flux and spacing traced above, or each share would be off by
    // the same factor. The flux itself cancels out.
    sunlit += sunlitShare(leaves[f], results, results.at(f, 0), sun, kFlux / rayArea) * leaves[f].area;
  }
  // cm2 of leaf over cm2 of ground: 1600 cm2 for the default side of 40 cm.
  return sunlit / (plan.side * plan.side);
}

// The direction the light travels in, not the direction to the sun, so z is negative: 0 degrees
// gives (0, 0, -1), 30 degrees (0.5, 0, -0.866). sunlitShare returns 0 for a direction whose z is
// not below 0, so the angle has to stay under 90.
Vector3D sunAtZenith(double degrees) {
  const double z = degrees * M_PI / 180;
  return Vector3D(std::sin(z), 0, -std::cos(z));
}

// The integral over mu of (1 - exp(-G L / mu)) w(mu), w normalised.
double skyInterception(Sky sky, double lai) {
  // Midpoint rule over mu from 0 to 1. The midpoints keep mu off 0, where the exponent would
  // divide by it: the first is 0.5 / 20000 = 2.5e-5.
  const int n = 20000;
  double sum = 0, norm = 0;
  for (int k = 0; k < n; ++k) {
    const double mu = (k + 0.5) / n;
    // Only the shape of the weight matters, since the sum is divided by the sum of the weights.
    // They stand for equal light per solid angle, light weighted by the cosine, and a sky brighter
    // towards the zenith.
    const double w = sky == Sky::Uniform ? 1 : sky == Sky::Isotropic ? mu : mu * (1 + 2 * mu);
    sum += (1 - std::exp(-kG * lai / mu)) * w;
    norm += w;
  }
  return sum / norm;
}

// Goudriaan's approximation for the direct beam absorbed by a canopy of
// scattering leaves over a black ground: (1 - rho_cb)(1 - exp(-k' L)),
// k' = k sqrt(1 - sigma), rho_cb = 1 - exp(-2 rho_h k / (1 + k)),
// rho_h = (1 - sqrt(1 - sigma)) / (1 + sqrt(1 - sigma)).
double goudriaanAbsorbed(double sigma, double k, double lai) {
  // With sigma = 0 this gives s = 1 and no reflection, leaving Beer-Lambert. For sigma 0.15, k
  // 0.577 and LAI 2: s = 0.922, rhoH = 0.041, rhoCb = 0.029, and the result is 0.971 x 0.655 =
  // 0.636, against 0.685 for black leaves.
  const double s = std::sqrt(1 - sigma);
  const double rhoH = (1 - s) / (1 + s);
  const double rhoCb = 1 - std::exp(-2 * rhoH * k / (1 + k));
  return (1 - rhoCb) * (1 - std::exp(-k * s * lai));
}

// Goudriaan's curve drawn dashed over leaf area indices 0 to 4.
PlotSeries goudriaanCurve(const std::string& colour, double sigma, double k) {
  PlotSeries curve{"Goudriaan", colour, true, {}, {}};
  for (int j = 0; j <= 40; ++j) {
    curve.x.push_back(0.1 * j);
    curve.y.push_back(goudriaanAbsorbed(sigma, k, 0.1 * j));
  }
  return curve;
}

// One line of the page's table. The tolerance is a plain difference, so a check meant to hold to
// some percent multiplies by the expected value before it is stored here.
struct Check {
  std::string what;
  double simulated, expected, tolerance;  // absolute
  // The bound itself still holds. A result that is not a number compares false, and so counts as
  // failing.
  bool holds() const { return std::fabs(simulated - expected) <= tolerance; }
};

// The cells must keep the order and number of the table header that main writes before the rows.
// Numbers are cut to four significant digits here, while holds() compares the full values.
std::string row(const Check& c) {
  std::ostringstream s;
  s.precision(4);
  s << "| " << c.what << " | " << c.simulated << " | " << c.expected << " | " << c.tolerance << " | "
    << (c.holds() ? "holds" : "**fails**") << " |\n";
  return s.str();
}

}  // namespace

// The analytic sections run alike: trace canopies of rising leaf area, store a Check for each, and
// draw the simulated dots with the analytic curve. The stream and plant sections compare the model
// with itself. The page comes last, since its table and closing lines need the outcome of every
// section.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: canopyps_validate DOCS_FOLDER PLANT_CANOPY PLANT_BOX" << std::endl;
    return 1;
  }
  const std::string docs = argv[1];
  // Must come before the first figure: opening a file for writing does not create its folder.
  std::filesystem::create_directories(docs + "/validation");
  std::vector<Check> checks;
  // Raised by the direct, diffuse, scattering and near-infrared loops. It is not a row of the
  // table but is tested on its own for the exit status.
  double worstClosure = 0;
  const char* colours[] = {"#1f77b4", "#d62728", "#2ca02c"};
  // The largest value is also the right end of the figures' axis, passed to svgPlot as 4.
  const std::vector<double> lais = {0.5, 1, 2, 3, 4};

  // Direct light on black leaves: Beer-Lambert, 1 - exp(-G L / cos(zenith)).
  std::vector<PlotSeries> direct;
  const double zeniths[] = {0, 30, 60};
  for (int z = 0; z < 3; ++z) {
    PlotSeries sim{"simulated, zenith " + std::to_string(static_cast<int>(zeniths[z])), colours[z], false, {}, {}};
    PlotSeries curve{"Beer-Lambert", colours[z], true, {}, {}};
    for (double lai : lais) {
      RandomCanopyPlan plan;
      plan.lai = lai;
      // One seed for each zenith. The leaves are drawn one after another, so at the same seed a
      // thinner canopy is the first part of a denser one: the 8000 leaves of LAI 1 are the first
      // half of the 16000 of LAI 2. The points of one curve are therefore not independent samples.
      plan.seed = 11 + z;
      const Traced t = trace(plan, true, sunAtZenith(zeniths[z]), Sky::Uniform);
      // At LAI 2 the exponent is 1 for an overhead sun, giving 0.632, and 2 at 60 degrees, where
      // the cosine is 0.5, giving 0.865.
      const double expected = 1 - std::exp(-kG * lai / std::cos(zeniths[z] * M_PI / 180));
      // to_string writes six decimals, and the first three characters are enough for these values:
      // 0.500000 becomes 0.5, and 1.000000 becomes 1.0.
      checks.push_back({"direct, black, LAI " + std::to_string(lai).substr(0, 3) + ", zenith " +
                            std::to_string(static_cast<int>(zeniths[z])),
                        t.absorbed, expected, 0.02});
      worstClosure = std::max(worstClosure, t.closure);
      sim.x.push_back(lai);
      sim.y.push_back(t.absorbed);
    }
    for (int k = 0; k <= 40; ++k) {
      const double lai = 0.1 * k;
      curve.x.push_back(lai);
      curve.y.push_back(1 - std::exp(-kG * lai / std::cos(zeniths[z] * M_PI / 180)));
    }
    // Dots before their curve, which keeps the two next to each other in the legend and paints the
    // line over the dots.
    direct.push_back(sim);
    direct.push_back(curve);
  }
  // The stream is a temporary, so the figure is written out and closed at the end of the
  // statement.
  std::ofstream(docs + "/validation/direct.svg")
      << svgPlot("Direct light intercepted by black spherical canopies", "leaf area index",
                 "share of the beam intercepted", direct, 4, 1);

  // Diffuse light on black leaves under each sky: the sky-weighted integral.
  std::vector<PlotSeries> diffuse;
  const struct {
    const char* name;
    Sky sky;
  } skies[] = {{"uniform", Sky::Uniform}, {"isotropic", Sky::Isotropic}, {"overcast", Sky::Overcast}};
  for (int k = 0; k < 3; ++k) {
    PlotSeries sim{std::string("simulated, ") + skies[k].name, colours[k], false, {}, {}};
    PlotSeries curve{std::string("analytic, ") + skies[k].name, colours[k], true, {}, {}};
    for (double lai : lais) {
      RandomCanopyPlan plan;
      plan.lai = lai;
      plan.seed = 21 + k;
      // The empty vector only fills the place of the sun, which the diffuse lattice is not given.
      const Traced t = trace(plan, false, Vector3D(), skies[k].sky);
      const double expected = skyInterception(skies[k].sky, lai);
      // Relative, unlike the direct check: under the uniform sky LAI 0.5 expects 0.482 and so
      // allows 0.0096.
      checks.push_back({std::string("diffuse, black, ") + skies[k].name + " sky, LAI " + std::to_string(lai).substr(0, 3),
                        t.absorbed, expected, 0.02 * expected});
      worstClosure = std::max(worstClosure, t.closure);
      sim.x.push_back(lai);
      sim.y.push_back(t.absorbed);
    }
    for (int j = 1; j <= 40; ++j) {
      curve.x.push_back(0.1 * j);
      curve.y.push_back(skyInterception(skies[k].sky, 0.1 * j));
    }
    diffuse.push_back(sim);
    diffuse.push_back(curve);
  }
  std::ofstream(docs + "/validation/diffuse.svg")
      << svgPlot("Diffuse light intercepted under each sky", "leaf area index", "share of the diffuse light intercepted",
                 diffuse, 4, 1);

  // Scattering leaves (Kr 0.10, Kt 0.05: sigma 0.15), sun at 30 degrees.
  std::vector<PlotSeries> scattering;
  PlotSeries sim{"simulated", colours[0], false, {}, {}};
  // k is the extinction of black leaves, 0.5 / 0.866 = 0.577. The near-infrared section uses it
  // again, so the sun's angle there has to stay at 30 degrees as well. sigma must equal the Kr +
  // Kt set in the loop.
  const double sigma = 0.15, k = kG / std::cos(30 * M_PI / 180);
  for (double lai : lais) {
    RandomCanopyPlan plan;
    plan.lai = lai;
    plan.Kr = 0.10;
    plan.Kt = 0.05;
    plan.seed = 31;
    const Traced t = trace(plan, true, sunAtZenith(30), Sky::Uniform);
    checks.push_back({"direct, scattering, LAI " + std::to_string(lai).substr(0, 3), t.absorbed,
                      goudriaanAbsorbed(sigma, k, lai), 0.03});
    worstClosure = std::max(worstClosure, t.closure);
    sim.x.push_back(lai);
    sim.y.push_back(t.absorbed);
  }
  scattering = {sim, goudriaanCurve(colours[0], sigma, k)};
  std::ofstream(docs + "/validation/scattering.svg")
      << svgPlot("Direct light absorbed by scattering leaves (sigma 0.15, zenith 30)", "leaf area index",
                 "share of the beam absorbed", scattering, 4, 1);

  // The near-infrared: leaves of the band's green-leaf optics (Kr 0.43,
  // Kt 0.42: sigma 0.85), traced as the band is, sun at 30 degrees.
  PlotSeries nirSim{"simulated", colours[1], false, {}, {}};
  const double nirSigma = 0.85;
  double worstNirCutOff = 0, raysPerLatticeRay = 0;
  for (double lai : {1.0, 2.0, 3.0, 4.0}) {
    RandomCanopyPlan plan;
    plan.lai = lai;
    plan.Kr = 0.43;
    plan.Kt = 0.42;
    plan.seed = 51;
    // Same spacing as the other canopies, with stream seed 1 on 4 threads. The leaves themselves
    // come from plan.seed.
    const NirShare t = traceNirShare(plan, sunAtZenith(30), kNd, 1, 4);
    // At LAI 2 the formula gives 0.261, so the tolerance of 0.05 is near a fifth of the value,
    // much wider than for the weakly scattering leaves.
    checks.push_back({"near-infrared, sigma 0.85, LAI " + std::to_string(lai).substr(0, 3), t.absorbed,
                      goudriaanAbsorbed(nirSigma, k, lai), 0.05});
    worstClosure = std::max(worstClosure, t.closure);
    // This and the ray count are only reported on the page. No check depends on them.
    worstNirCutOff = std::max(worstNirCutOff, t.cutOff);
    raysPerLatticeRay = std::max(raysPerLatticeRay, t.raysPerLatticeRay);
    nirSim.x.push_back(lai);
    nirSim.y.push_back(t.absorbed);
  }
  std::ofstream(docs + "/validation/nir.svg")
      << svgPlot("Near-infrared absorbed (sigma 0.85, zenith 30)", "leaf area index",
                 "share of the beam absorbed", {nirSim, goudriaanCurve(colours[1], nirSigma, k)}, 4, 1);

  // Sunlit leaf area on black leaves: (1 - exp(-k L)) / k, k = G / cos(zenith).
  std::vector<PlotSeries> sunlit;
  for (int z = 0; z < 3; ++z) {
    // Hides the k of the sections above, because here it changes with the zenith: 0.5, 0.577 and
    // 1.
    const double k = kG / std::cos(zeniths[z] * M_PI / 180);
    PlotSeries simulated{"simulated, zenith " + std::to_string(static_cast<int>(zeniths[z])), colours[z], false, {}, {}};
    PlotSeries analytic{"(1 - exp(-k L)) / k", colours[z], true, {}, {}};
    for (double lai : {1.0, 2.0, 4.0}) {
      RandomCanopyPlan plan;
      plan.lai = lai;
      plan.seed = 11 + z;  // the canopies of the Beer-Lambert check above
      const double value = sunlitLai(plan, sunAtZenith(zeniths[z]), kSunlitNd);
      // Levels off at 1 / k as leaves are added. For LAI 4 an overhead sun gives (1 - exp(-2)) /
      // 0.5 = 1.73, the largest value plotted and the reason an axis to 2 is enough; at 60 degrees
      // it is 0.98.
      const double expected = (1 - std::exp(-k * lai)) / k;
      checks.push_back({"sunlit LAI, black, LAI " + std::to_string(lai).substr(0, 3) + ", zenith " +
                            std::to_string(static_cast<int>(zeniths[z])),
                        value, expected, 0.03 * expected});
      simulated.x.push_back(lai);
      simulated.y.push_back(value);
    }
    for (int j = 0; j <= 40; ++j) {
      analytic.x.push_back(0.1 * j);
      analytic.y.push_back((1 - std::exp(-k * 0.1 * j)) / k);
    }
    sunlit.push_back(simulated);
    sunlit.push_back(analytic);
  }
  std::ofstream(docs + "/validation/sunlit.svg")
      << svgPlot("Sunlit leaf area of black spherical canopies", "leaf area index", "sunlit leaf area index", sunlit,
                 4, 2);

  // Stream mode against rand mode: the same canopy, ten seeds.
  RandomCanopyPlan plan;
  plan.lai = 2;
  plan.seed = 41;
  // A single run in rand mode. Its own chance error is unknown, and the tolerance below allows for
  // it.
  const double randShare = trace(plan, false, Vector3D(), Sky::Uniform).absorbed;
  const int seeds = 10;
  double mean = 0, squares = 0;
  std::vector<double> shares;
  // s picks the rays' streams only. The canopy keeps plan.seed, so the spread of the shares comes
  // from the rays and not from the leaves.
  for (int s = 1; s <= seeds; ++s) shares.push_back(trace(plan, false, Vector3D(), Sky::Uniform, true, s).absorbed);
  for (double v : shares) mean += v / seeds;
  for (double v : shares) squares += (v - mean) * (v - mean);
  // Divided by one less than the count because the mean was taken from the same values.
  const double sd = std::sqrt(squares / (seeds - 1));
  // The difference has the variance of one run plus that of a mean of ten, sd^2 x (1 + 1/10), so
  // the tolerance is 4 x 1.049 = 4.2 sd. This takes a rand run to scatter as a stream run does.
  checks.push_back({"stream mode (mean of 10 seeds) against rand mode, diffuse LAI 2", mean, randShare,
                    4 * sd * std::sqrt(1 + 1.0 / seeds)});

  // The mesh example's plant at noon: the stratified lattice's mean over 32
  // seeds at three box tops, the fixed lattice's light at each, and the
  // spread of repeats against the scatter of independent runs.
  Plant plant;
  // The plant is read only now, so a wrong path ends the program after the five figures above have
  // been written, and before validation.md is touched.
  if (!readPlant(argv[2], argv[3], plant)) {
    std::cerr << "canopyps_validate: cannot read the plant " << argv[2] << " and its box " << argv[3] << std::endl;
    return 1;
  }
  Vector3D noon(0.15, 0.3, -1);
  // The tracing takes a unit direction. The length before is 1.055, which leaves z at -0.948.
  noon.normalize();
  // The middle top is used again below for the repeats, by its index 1.
  const double tops[] = {1, 12, 450};
  const int plantSeeds = 32;
  double topMean[3], topError[3], fixedLight[3];
  std::vector<double> firstSeeds;
  for (int t = 0; t < 3; ++t) {
    // Seed 0 selects the fixed lattice, which is why the seeds below begin at 1.
    fixedLight[t] = plantDirectLight(plant, noon, tops[t], 0);
    double m = 0, q = 0;
    std::vector<double> v;
    for (int seed = 1; seed <= plantSeeds; ++seed) v.push_back(plantDirectLight(plant, noon, tops[t], seed));
    for (double x : v) m += x / plantSeeds;
    for (double x : v) q += (x - m) * (x - m);
    topMean[t] = m;
    // The standard error of the mean, not the deviation of one seed: the variance over 31, divided
    // again by the 32 seeds.
    topError[t] = std::sqrt(q / (plantSeeds - 1) / plantSeeds);
    // Kept for the figure of the spread, whose runs of repeats use this same top.
    if (t == 1) firstSeeds = v;
  }
  // Each pair of tops once: 1 with 12, 1 with 450 and 12 with 450.
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 3; ++b) {
      // The expected difference is 0. The errors of the two means add as squares, and three of the
      // combined standard errors are allowed.
      checks.push_back({"plant at noon, stratified: mean at top +" + std::to_string(static_cast<int>(tops[b])) +
                            " cm less mean at +" + std::to_string(static_cast<int>(tops[a])) + " cm (umol s-1)",
                        topMean[b] - topMean[a], 0,
                        3 * std::sqrt(topError[a] * topError[a] + topError[b] * topError[b])});
    }
  }
  // Sixteen runs of eight repeats each (seeds 1-128): the scatter of their
  // means against the standard error each run's spread gives.
  const int groups = 16, perGroup = 8;
  double groupMean = 0, groupSquares = 0, errorSquares = 0;
  std::vector<double> means;
  for (int g = 0; g < groups; ++g) {
    double m = 0, e = 0;
    // Starting seeds step by the number of repeats, 1, 9, 17 up to 121, so that no two runs share
    // a seed. Shared seeds would tie the means together and make their scatter too small.
    plantDirectLightRepeated(plant, noon, tops[1], static_cast<std::uint32_t>(1 + g * perGroup), perGroup, m, e);
    means.push_back(m);
    // Variances are averaged and the root is taken afterwards, which gives the root mean square
    // and not the plain mean of the errors.
    errorSquares += e * e / groups;
  }
  for (double m : means) groupMean += m / groups;
  for (double m : means) groupSquares += (m - groupMean) * (m - groupMean);
  const double scatter = std::sqrt(groupSquares / (groups - 1)), spread = std::sqrt(errorSquares);
  // A ratio from 0.65 to 1.35 holds. A standard deviation from 16 normal values is itself
  // uncertain by about 1 / sqrt(2 x 15) = 18 %, so the tolerance is near two of those.
  checks.push_back({"plant at noon: scatter of 16 runs' means over their spread (8 repeats each)", scatter / spread, 1,
                    0.35});
  // The spread against repeats: the standard error a run of K repeats
  // gives, and the seeds' standard deviation over the square root of K.
  std::vector<PlotSeries> repeatsPlot;
  PlotSeries spreadDots{"spread of a run of K repeats (seeds 1 to K)", colours[0], false, {}, {}};
  PlotSeries expectedCurve{"standard deviation of 32 seeds / sqrt(K)", colours[1], true, {}, {}};
  double seedMean = 0, seedSquares = 0;
  for (double x : firstSeeds) seedMean += x / plantSeeds;
  for (double x : firstSeeds) seedSquares += (x - seedMean) * (x - seedMean);
  const double seedDeviation = std::sqrt(seedSquares / (plantSeeds - 1));
  double largest = 0;
  // From 2 upwards, as a single repeat has no spread to measure.
  for (int K : {2, 4, 8, 16, 32}) {
    double m = 0, e = 0;
    plantDirectLightRepeated(plant, noon, tops[1], 1, K, m, e);
    spreadDots.x.push_back(K);
    spreadDots.y.push_back(e);
    largest = std::max(largest, e);
  }
  for (int K = 2; K <= 32; ++K) {
    expectedCurve.x.push_back(K);
    expectedCurve.y.push_back(seedDeviation / std::sqrt(K));
  }
  // The curve falls with K, so its highest point is at K = 2. With the dots' maximum this sets the
  // y axis, and the factor 1.2 below leaves room above.
  largest = std::max(largest, seedDeviation / std::sqrt(2.0));
  repeatsPlot = {spreadDots, expectedCurve};
  std::ofstream(docs + "/validation/plant_spread.svg")
      << svgPlot("The plant's noon direct light: its standard error against repeats", "repeats K",
                 "standard error, umol s-1", repeatsPlot, 32, 1.2 * largest);

  // gmtime gives UTC, as the format's text says. The twenty characters and their closing null fit
  // the buffer.
  std::time_t now = std::time(nullptr);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  int failed = 0;
  std::ostringstream md;
  // The spacings, tolerances, seeds and optics in this text are written out by hand; of the
  // settings only kSunlitNd is put in from the code. A change to a constant or tolerance above
  // needs the same change here, and so do remarks on the results, such as the 0.04 of the
  // near-infrared section.
  md << "# Validation: the light model against analytic results\n\n"
     << "Made by `make validate` on " << date << " (it writes this page and its figures again). Random canopies of "
     << "small equilateral leaves with centres uniform in a 40 × 40 × 12 cm box and orientations uniform on the "
     << "sphere (projection G = 0.5), traced with lattices of 0.2 cm; every share is of the light that entered.\n\n"
     << "## Direct light, black leaves\n\nBeer-Lambert: 1 − exp(−G L / cos θ). Tolerance 0.02.\n\n"
     << "![direct](validation/direct.svg)\n\n"
     << "## Diffuse light, black leaves, each sky\n\nThe sky-weighted integral ∫ (1 − exp(−G L / μ)) w(μ) dμ over "
     << "μ = cos θ, with w = 1 (uniform in solid angle, the reference), μ (isotropic) and μ (1 + 2μ) (standard "
     << "overcast). Tolerance 2 % of the value.\n\n![diffuse](validation/diffuse.svg)\n\n"
     << "## Scattering leaves\n\nDirect light absorbed by leaves of reflectance 0.10 and transmittance 0.05 "
     << "(scattering coefficient σ = 0.15), sun 30° from the zenith, black ground, against Goudriaan's "
     << "approximation (1 − ρ_cb)(1 − exp(−k √(1 − σ) L)), ρ_cb = 1 − exp(−2 ρ_h k / (1 + k)), ρ_h = (1 − √(1 − σ)) / "
     << "(1 + √(1 − σ)), k = G / cos θ (Goudriaan 1977; as used by de Pury and Farquhar 1997). The approximation "
     << "treats scattering as isotropic and the canopy as a turbid medium; it is good to a few hundredths for "
     << "σ this small. Tolerance 0.03.\n\n![scattering](validation/scattering.svg)\n\n"
     << "## The near-infrared band\n\nThe same approximation for leaves of the band's green-leaf optics "
     << "(reflectance 0.43, transmittance 0.42: σ = 0.85), traced as `--bands par,nir` traces the band: streams of "
     << "its own, and Russian roulette below a quarter of the lattice ray's flux in place of the cut-off, at LAI 1 to "
     << "4. Tolerance 0.05: the approximation's isotropic scattering in a turbid medium is rougher when most of the "
     << "light is scattered, and its canopy reflection is a deep canopy's, while over the black ground of these "
     << "canopies the light their lower leaves scatter down is lost: the simulated shares lie some 0.04 below it, "
     << "closest to the tolerance at LAI 2. The roulette's net (what it ended less what its survivors gained, the budget's "
     << "below_cutoff) is at most " << worstNirCutOff << " of the incident light here, with at most "
     << raysPerLatticeRay << " rays traced for each lattice ray.\n\n![near-infrared](validation/nir.svg)\n\n"
     << "## Sunlit leaf area, black leaves\n\nThe sunlit leaf area index, each leaf's sunlit share (the direct "
     << "light it absorbed over what it would absorb unshaded) times its area over the ground, against "
     << "(1 − exp(−k L)) / k with k = G / cos θ, on the canopies of the Beer-Lambert check, with a lattice of "
     << kSunlitNd << " cm. Tolerance 3 % of the value.\n\n![sunlit](validation/sunlit.svg)\n\n"
     << "## Stream mode against rand mode\n\nThe mean of ten stream seeds against the rand mode on the same canopy "
     << "(diffuse light, LAI 2); tolerance four standard deviations of the difference.\n\n"
     << "## A plant at noon: the lattice's own error\n\nThe mesh example's plant (examples/mesh, imported as "
     << "`make run` imports it) in a tile of its own size, direct light of 1000 µmol m⁻² s⁻¹ along the sun "
     << "(0.15, 0.3, −1), lattices of 0.5 cm whose top lies 1, 12 and 450 cm above the plant. The reference's "
     << "fixed lattice puts its rays where the top puts them, and the light the plant absorbs moves with it; "
     << "stream mode's stratified lattice draws each ray's origin within its own cell, so its mean over seeds "
     << "does not depend on the top, and the spread of repeats holds the lattice's error.\n\n"
     << "| Top above the plant | Fixed lattice (µmol s⁻¹) | Stratified, mean of 32 seeds ± standard error |\n"
     << "|---|---|---|\n";
  for (int t = 0; t < 3; ++t) {
    // A stream for each row, so that the change of precision stays out of the page's own stream:
    // five significant digits for the light, two for the error.
    std::ostringstream r;
    r.precision(5);
    r << "| " << tops[t] << " cm | " << fixedLight[t] << " | " << topMean[t] << " ± ";
    r.precision(2);
    r << topError[t] << " |\n";
    md << r.str();
  }
  md << "\nSixteen runs of eight repeats (seeds 1 to 128): the standard deviation of their means is " << scatter
     << " µmol s⁻¹, the root mean square of the standard errors their spreads give " << spread << ".\n\n"
     << "![plant spread](validation/plant_spread.svg)\n\n"
     << "## Every check\n\n| Check | Simulated | Expected | Tolerance | |\n|---|---|---|---|---|\n";
  for (const Check& c : checks) {
    md << row(c);
    // Counted while the rows are written, so this loop must run before the closing sentence and
    // the exit status, which both use the count.
    failed += c.holds() ? 0 : 1;
  }
  md << "\n## The light budget\n\nIn every run above the light budget closes: the largest |incident − accounted| "
     << "is " << worstClosure << " of the incident light.\n\n"
     << (failed == 0 ? "Every check holds.\n" : std::to_string(failed) + " checks do not hold.\n");
  // Written in one go at the end, so a run that stops early leaves the former page in place.
  std::ofstream(docs + "/validation.md") << md.str();
  std::cout << "canopyps_validate: " << checks.size() << " checks, " << failed << " not holding; wrote " << docs
            << "/validation.md" << std::endl;
  // A budget that does not close to 1e-9 also gives status 1, even if each row of the table holds.
  return failed == 0 && worstClosure < 1e-9 ? 0 : 1;
}
