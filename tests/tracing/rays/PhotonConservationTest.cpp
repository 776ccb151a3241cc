#include <gtest/gtest.h>

#include <random>

#include "shared/Constants.h"
#include "tests/tracing/TracingTestSupport.h"
#include "tracing/rays/DiffuseSky.h"
#include "tracing/rays/LightTracer.h"

// A small random canopy under whole lattices of rays: light is booked on
// facets or leaves the box, and scattering never makes light.

namespace {

const double kSpacing = 0.5;                          // cm between lattice rays
const double kRayArea = kSpacing * kSpacing * 1e-4;   // m2 per ray
const double kPPFD = 1500;                            // umol m-2 s-1
const double kFlux = kPPFD * kRayArea;                // umol s-1 per ray

// 40 facets of about 1 cm in a 10 cm box, the same every time.
void addRandomCanopy(Scene& scene, double Kr, double Kt) {
  std::mt19937 gen(2024);
  std::uniform_real_distribution<double> centre(1.5, 8.5), offset(-1.4, 1.4);
  for (int k = 0; k < 40; ++k) {
    const Point3D c(centre(gen), centre(gen), centre(gen));
    Point3D v[3];
    for (Point3D& p : v) p = Point3D(c.x + offset(gen), c.y + offset(gen), c.z + offset(gen));
    scene.add(v[0], v[1], v[2], Kr, Kt);
  }
  scene.build(Point3D(0, 0, 0), Point3D(10, 10, 10), kRayArea);
}

struct LatticeResult {
  double total = 0;   // flux sent down
  double missed = 0;  // flux of rays that met no facet
  double booked = 0;  // flux booked on all facets
  double bookedDirect = 0;
};

// One lattice of 20 x 20 rays from the top of the box; diffuse light gives
// each ray a fresh random downward direction.
LatticeResult traceLattice(Scene& s, const Vector3D& direction, LightType type) {
  LatticeResult r;
  for (int i = 0; i < 20; ++i) {
    for (int j = 0; j < 20; ++j) {
      const Vector3D d = (type == LightType::Diffuse) ? drawDiffuseDirection(s.random) : direction;
      r.total += kFlux;
      if (!s.trace(Ray(Point3D((i + 0.5) * kSpacing, (j + 0.5) * kSpacing, 10), d, kFlux), type)) r.missed += kFlux;
    }
  }
  const FacetResults& f = s.results;
  for (std::size_t k = 0; k < s.facets.size(); ++k) {
    r.booked += s.booked(k);
    r.bookedDirect += f.directFront[k] + f.directBack[k] + f.diffuseFront[k] + f.diffuseBack[k];
  }
  return r;
}

struct Lattice { const char* name; Vector3D direction; LightType type; };
const Lattice kLattices[] = {{"vertical", Vector3D(0, 0, -1), LightType::Direct},
                             {"sloping", Vector3D(0.6, 0.4, -1).hat(), LightType::Direct},
                             {"diffuse", Vector3D(0, 0, -1), LightType::Diffuse}};

}  // namespace

TEST(PhotonConservation, BlackCanopyBooksEveryPhotonThatDoesNotLeave) {
  for (const Lattice& l : kLattices) {
    Scene s;
    addRandomCanopy(s, 0, 0);
    const LatticeResult r = traceLattice(s, l.direction, l.type);
    EXPECT_GT(r.missed, 0.0) << l.name;
    EXPECT_GT(r.booked, 0.0) << l.name;
    EXPECT_NEAR(r.booked + r.missed, r.total, 1e-12 * r.total) << l.name;
  }
}

TEST(PhotonConservation, ScatteringCanopyNeverBooksMoreThanTheLatticeCarries) {
  for (const Lattice& l : kLattices) {
    Scene s;
    addRandomCanopy(s, 0.1, 0.05);
    const LatticeResult r = traceLattice(s, l.direction, l.type);
    const double intercepted = r.total - r.missed;
    // First hits keep 0.85 of what they intercept; scattered light adds at
    // most the remaining 0.15.
    EXPECT_NEAR(r.bookedDirect, 0.85 * intercepted, 1e-12 * r.total) << l.name;
    EXPECT_GT(r.booked, r.bookedDirect) << l.name;
    EXPECT_LE(r.booked, intercepted * (1 + 1e-12)) << l.name;
    EXPECT_LE(r.booked + r.missed, r.total * (1 + 1e-12)) << l.name;
  }
}
