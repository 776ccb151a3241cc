// The sky's directions and the reflecting ground against analytic results:
// a random black canopy of spherical leaves intercepts 1 - exp(-G L / mu)
// of the light coming in at mu = cos(theta), so a sky of weight w(mu)
// intercepts the integral of that against w.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/tracing/TracingTestSupport.h"
#include "tracing/rays/DiffuseSky.h"
#include "tracing/rays/LightTracer.h"
#include "validation/RandomCanopy.h"

namespace {

const double kSide = 40, kTop = 12;  // cm: the box, and the plane the lattices start from
const double kFacetArea = 0.2;       // cm2
const int kFacets = 16000;           // leaf area index 16000 x 0.2 / 1600 = 2

// The validation page's random canopy: black equilateral leaves of random
// centre and of orientation uniform on the sphere (G = 0.5), the same every
// time.
void addSphericalCanopy(Scene& scene) {
  RandomCanopyPlan plan;
  plan.side = kSide;
  plan.height = kTop;
  plan.lai = kFacets * kFacetArea / (kSide * kSide);
  plan.leafArea = kFacetArea;
  plan.seed = 42;
  scene.facets = randomCanopy(plan);
  scene.build(Point3D(0, 0, 0), Point3D(kSide, kSide, kTop), 1e-12, 1);
}

// The share of a diffuse lattice under `sky` that the canopy intercepts.
double intercepted(Sky sky) {
  Scene scene;
  addSphericalCanopy(scene);
  LightBudget budget;
  budget.hours.resize(1);
  scene.tracer->set_budget(&budget);
  scene.tracer->set_sky(sky);
  const double flux = 1;
  const long rays = scene.tracer->traceDiffuseLattice(RayLattice{0, kSide, 0, kSide, kTop, 0.2}, flux, 0);
  return budget.hours[0].absorbedDiffuse / (rays * flux);
}

// The integral over mu of (1 - exp(-G L / mu)) w(mu), w normalised.
double analytic(double (*weight)(double)) {
  const int n = 20000;
  double sum = 0, norm = 0;
  for (int k = 0; k < n; ++k) {
    const double mu = (k + 0.5) / n;
    sum += (1 - std::exp(-0.5 * 2 / mu)) * weight(mu);
    norm += weight(mu);
  }
  return sum / norm;
}

double uniformWeight(double) { return 1; }
double isotropicWeight(double mu) { return mu; }
double overcastWeight(double mu) { return mu * (1 + 2 * mu); }

}  // namespace

TEST(SkyAndSoil, EachSkyIsInterceptedAsItsWeightPredicts) {
  EXPECT_NEAR(analytic(isotropicWeight), 0.7806, 5e-4);  // the published self-test value
  const struct {
    const char* name;
    Sky sky;
    double (*weight)(double);
  } skies[] = {{"uniform", Sky::Uniform, uniformWeight},
               {"isotropic", Sky::Isotropic, isotropicWeight},
               {"overcast", Sky::Overcast, overcastWeight}};
  for (const auto& s : skies) {
    const double expected = analytic(s.weight);
    const double got = intercepted(s.sky);
    EXPECT_NEAR(got, expected, 0.02 * expected) << s.name << ": intercepted " << got << ", analytic " << expected;
  }
}

TEST(SkyAndSoil, SkyDirectionsPointDownWithTheirMeanCosine) {
  // Mean cos(theta): 1/2 uniform, 2/3 isotropic, 11/14 overcast
  // (the weights' moments: 1/2, (1/3)/(1/2), (1/3 + 1/2)/(1/2 + 2/3)).
  const struct {
    Sky sky;
    double meanCosine;
  } cases[] = {{Sky::Uniform, 0.5}, {Sky::Isotropic, 2.0 / 3}, {Sky::Overcast, (1.0 / 3 + 0.5) / (0.5 + 2.0 / 3)}};
  for (const auto& c : cases) {
    RandomSequence random(5);
    const int n = 100000;
    double sum = 0;
    for (int k = 0; k < n; ++k) {
      const Vector3D d = drawDiffuseDirection(random, c.sky);
      ASSERT_LT(d.z, 0.0);
      ASSERT_NEAR(d.length(), 1.0, 1e-12);
      sum += -d.z;
    }
    EXPECT_NEAR(sum / n, c.meanCosine, 0.005);
  }
}

TEST(SkyAndSoil, ANearlyBareGroundSendsBackItsReflectanceAndTheBudgetCloses) {
  // One small facet in a box of 100 cm2: a vertical lattice reaches the
  // ground almost whole; the ground's 0.2 goes up and out through the top.
  Scene s;
  s.add(Point3D(4.9, 4.9, 5), Point3D(5.1, 4.9, 5), Point3D(4.9, 5.1, 5));
  s.build(Point3D(0, 0, 0), Point3D(10, 10, 10), 1e-4, 1);
  LightBudget budget;
  budget.hours.resize(1);
  s.tracer->set_budget(&budget);
  s.tracer->set_soil_reflectance(0.2);
  const double flux = 0.1;  // far above the cut-off of 1e-4
  const long rays = s.tracer->traceDirectLattice(RayLattice{0, 10, 0, 10, 10, 0.1}, Vector3D(0, 0, -1), flux, 0);
  HourBudget& b = budget.hours[0];
  b.directIncident = rays * flux;
  EXPECT_NEAR(b.leftTop / b.incident(), 0.2, 0.02 * 0.2);
  EXPECT_NEAR(b.soilReflected / b.incident(), 0.2, 0.02 * 0.2);
  EXPECT_NEAR(b.incident() - b.accounted(), 0, 1e-9 * b.incident());
}
