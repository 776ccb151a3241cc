#include <gtest/gtest.h>

#include <random>

#include "shared/Constants.h"
#include "geometry/Random.h"
#include "tests/tracing/TracingTestSupport.h"
#include "tracing/Grid.h"

// A small random canopy under whole lattices of rays: light is booked on
// facets or leaves the box, and scattering never makes light.

namespace {

const double kSpacing = 0.5;                          // cm between lattice rays
const double kRayArea = kSpacing * kSpacing * 1e-4;   // m2 per ray
const double kPPFD = 1500;                            // umol m-2 s-1
const double kFlux = kPPFD * kRayArea;                // umol s-1 per ray

// 40 facets of about 1 cm in a 10 cm box, the same every time.
void addRandomCanopy(Grid& grid, double Kr, double Kt) {
  std::mt19937 gen(2024);
  std::uniform_real_distribution<double> centre(1.5, 8.5), offset(-1.4, 1.4);
  for (int k = 0; k < 40; ++k) {
    const Point3D c(centre(gen), centre(gen), centre(gen));
    Point3D v[3];
    for (Point3D& p : v) p = Point3D(c.x + offset(gen), c.y + offset(gen), c.z + offset(gen));
    grid.add_triangle(makeFacet(v[0], v[1], v[2], Kr, Kt));
  }
  grid.setup_cells(Point3D(0, 0, 0), Point3D(10, 10, 10));
}

struct LatticeResult {
  double total = 0;   // flux sent down
  double missed = 0;  // flux of rays that met no facet
  double booked = 0;  // flux booked on all facets
  double bookedDirect = 0;
};

// One lattice of 20 x 20 rays from the top of the box; lightType 2 gives
// each ray a fresh random downward direction.
LatticeResult traceLattice(const Grid& grid, const Vector3D& direction, int lightType) {
  LatticeResult r;
  for (int i = 0; i < 20; ++i) {
    for (int j = 0; j < 20; ++j) {
      const Vector3D d = (lightType == 2) ? Vector3D(true) : direction;
      Ray ray(Point3D((i + 0.5) * kSpacing, (j + 0.5) * kSpacing, 10), d, kFlux);
      double tmin = kHugeValue;
      r.total += kFlux;
      if (!grid.hit(ray, tmin, 0, lightType)) r.missed += kFlux;
    }
  }
  for (const Triangle* t : grid.get_triangles()) {
    r.booked += bookedFlux(*t);
    r.bookedDirect += t->directFront[0] + t->directBack[0] + t->diffuseFront[0] + t->diffuseBack[0];
  }
  return r;
}

struct Lattice { const char* name; Vector3D direction; int lightType; };
const Lattice kLattices[] = {{"vertical", Vector3D(0, 0, -1), 1},
                             {"sloping", Vector3D(0.6, 0.4, -1).hat(), 1},
                             {"diffuse", Vector3D(0, 0, -1), 2}};

}  // namespace

TEST(PhotonConservation, BlackCanopyBooksEveryPhotonThatDoesNotLeave) {
  for (const Lattice& l : kLattices) {
    Grid grid(kRayArea);
    addRandomCanopy(grid, 0, 0);
    seedRandom(1);
    const LatticeResult r = traceLattice(grid, l.direction, l.lightType);
    EXPECT_GT(r.missed, 0.0) << l.name;
    EXPECT_GT(r.booked, 0.0) << l.name;
    EXPECT_NEAR(r.booked + r.missed, r.total, 1e-12 * r.total) << l.name;
  }
}

TEST(PhotonConservation, ScatteringCanopyNeverBooksMoreThanTheLatticeCarries) {
  for (const Lattice& l : kLattices) {
    Grid grid(kRayArea);
    addRandomCanopy(grid, 0.1, 0.05);
    seedRandom(1);
    const LatticeResult r = traceLattice(grid, l.direction, l.lightType);
    const double intercepted = r.total - r.missed;
    // First hits keep 0.85 of what they intercept; scattered light adds at
    // most the remaining 0.15.
    EXPECT_NEAR(r.bookedDirect, 0.85 * intercepted, 1e-12 * r.total) << l.name;
    EXPECT_GT(r.booked, r.bookedDirect) << l.name;
    EXPECT_LE(r.booked, intercepted * (1 + 1e-12)) << l.name;
    EXPECT_LE(r.booked + r.missed, r.total * (1 + 1e-12)) << l.name;
  }
}
