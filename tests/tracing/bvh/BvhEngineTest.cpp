// The BVH engine against the grid's walk, ray by ray: the same facet, the
// same distance, the same face and the same wraps, on canopies that put it
// to the test (leaves meeting at shared edges, rays along those edges, a box
// far from the origin, near-horizontal rays that wrap many times), and the
// same ends for rays that meet nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "geometry/Triangle.h"
#include "shared/RandomSequence.h"
#include "tracing/bvh/BvhEngine.h"
#include "tracing/grid/Grid.h"
#include "validation/RandomCanopy.h"

namespace {

Vector3D unit(double x, double y, double z) { return Vector3D(x, y, z).hat(); }

// Both engines over the same facets and box.
struct Engines {
  std::vector<Triangle> facets;
  Point3D p0, p1;
  std::unique_ptr<Grid> grid;
  std::unique_ptr<RayEngine> bvh;

  void build() {
    grid = std::make_unique<Grid>(facets, p0, p1);
    bvh = makeBvhEngine(facets, p0, p1, 3);
  }
};

// How one ray's two walks compare.
struct Walks {
  RayEngine::RayEnd gridEnd, bvhEnd;
  RayEngine::Hit gridHit, bvhHit;
  Ray gridRay, bvhRay;
  bool sameFacet() const {
    return gridEnd == bvhEnd && (gridEnd != RayEngine::RayEnd::Hit || gridHit.facet == bvhHit.facet);
  }
  bool sameInEveryBit() const {
    return sameFacet() && gridHit.t == bvhHit.t && gridHit.face == bvhHit.face &&
           gridRay.origin.x == bvhRay.origin.x && gridRay.origin.y == bvhRay.origin.y;
  }
};

Walks walkBoth(const Engines& e, const Ray& ray) {
  Walks w;
  w.gridRay = ray;
  w.bvhRay = ray;
  w.gridEnd = e.grid->walk(w.gridRay, w.gridHit);
  w.bvhEnd = e.bvh->walk(w.bvhRay, w.bvhHit);
  return w;
}

// A leaf sheet over [x0, x0 + n d] x [y0, y0 + n d] at height z: squares of
// side d, each two facets sharing its diagonal, every facet sharing its
// edges with its neighbours.
void addTiledSheet(std::vector<Triangle>& facets, double x0, double y0, double z, int n, double d) {
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const Point3D a(x0 + i * d, y0 + j * d, z), b(x0 + (i + 1) * d, y0 + j * d, z);
      const Point3D c(x0 + (i + 1) * d, y0 + (j + 1) * d, z), q(x0 + i * d, y0 + (j + 1) * d, z);
      facets.emplace_back(a, b, c);
      facets.emplace_back(a, c, q);
    }
  }
  for (Triangle& t : facets) t.leafID = 1;
}

class BvhEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (bvhEngineBuilt()) return;
    if (std::getenv("CI") != nullptr) FAIL() << "CI must build the BVH engine (Embree 3)";
    GTEST_SKIP() << "this build has no BVH engine (Embree 3 was not found)";
  }
};

}  // namespace

TEST_F(BvhEngineTest, BooksTheGridsFacetOnLatticeAndScatteredRays) {
  // Leaves at random (about 12,000), and below them a tiled sheet whose
  // shared edges and vertices the lattice's rays meet exactly; rays from the
  // top along several suns and from inside the box in random directions,
  // up and down, so that many wrap through the sides. The same box also
  // placed a million cm from the origin, where single precision keeps only
  // about a tenth of a millimetre.
  for (const double offset : {0.0, 1e6}) {
    RandomCanopyPlan plan;
    plan.side = 20;
    plan.height = 10;
    plan.lai = 3;
    plan.seed = 3;
    Engines e;
    e.facets = randomCanopy(plan);
    addTiledSheet(e.facets, 0, 0, 0.5, 40, 0.5);
    for (Triangle& t : e.facets) {
      for (Point3D* p : {&t.vertex1, &t.vertex2, &t.vertex3}) p->x += offset, p->y += offset;
      t.compute_normal();
    }
    e.p0 = Point3D(offset, offset, 0);
    e.p1 = Point3D(offset + 20, offset + 20, 10);
    e.build();

    long rays = 0, sameFacet = 0, sameBits = 0, hits = 0;
    auto count = [&](const Ray& ray) {
      const Walks w = walkBoth(e, ray);
      ++rays;
      sameFacet += w.sameFacet();
      sameBits += w.sameInEveryBit();
      hits += w.gridEnd == RayEngine::RayEnd::Hit;
    };
    for (const Vector3D& sun : {unit(0, 0, -1), unit(0.3, -0.2, -1), unit(-2, 1.5, -1), unit(4, 3, -0.5)}) {
      for (int i = 0; i < 80; ++i) {
        for (int j = 0; j < 80; ++j) count(Ray(Point3D(offset + i * 0.25, offset + j * 0.25, 10), sun, 1));
      }
    }
    RandomSequence random(9);
    for (int k = 0; k < 30000; ++k) {
      const double x = offset + 10 + 10 * random.nextSigned(), y = offset + 10 + 10 * random.nextSigned();
      const double z = 5 + 5 * random.nextSigned();
      Vector3D d(random.nextSigned(), random.nextSigned(), random.nextSigned());
      // Near-horizontal rays wrap thousands of times: the case below has one.
      if (std::fabs(d.z) < 0.05 * d.length()) continue;
      count(Ray(Point3D(x, y, z), d.hat(), 1));
    }
    ASSERT_GT(hits, rays / 2) << offset;
    RecordProperty(offset == 0 ? "differentFacetNearOrigin" : "differentFacetFarFromOrigin",
                   std::to_string(rays - sameFacet) + " of " + std::to_string(rays));
    EXPECT_GE(static_cast<double>(sameFacet), 0.9999 * rays) << offset << ": " << rays - sameFacet << " of " << rays;
    EXPECT_GE(static_cast<double>(sameBits), 0.9999 * rays) << offset << ": " << rays - sameBits << " of " << rays;
  }
}

TEST_F(BvhEngineTest, EndsEveryRayTheWayTheGridDoes) {
  // A sheet over a quarter of the box at z = 5, one over all of it at z = 2,
  // and a facet sticking out of the box, which neither engine holds.
  Engines e;
  addTiledSheet(e.facets, 0, 0, 5, 4, 1.25);
  addTiledSheet(e.facets, 0, 0, 2, 8, 1.25);
  e.facets.emplace_back(Point3D(8, 8, 9), Point3D(12, 8, 9), Point3D(8, 9, 9));
  e.p0 = Point3D(0, 0, 0);
  e.p1 = Point3D(10, 10, 10);
  e.build();
  struct Case {
    const char* what;
    Ray ray;
    RayEngine::RayEnd end;
  };
  const Case cases[] = {
      {"down onto the upper sheet", Ray(Point3D(2, 2, 10), unit(0, 0, -1), 1), RayEngine::RayEnd::Hit},
      {"down beside it onto the lower one", Ray(Point3D(7, 7, 10), unit(0, 0, -1), 1), RayEngine::RayEnd::Hit},
      {"down from below both", Ray(Point3D(7, 7, 1), unit(0, 0, -1), 1), RayEngine::RayEnd::Bottom},
      {"up onto the upper sheet's back", Ray(Point3D(2, 2, 3), unit(0.1, 0.2, 1), 1), RayEngine::RayEnd::Hit},
      {"up from above it", Ray(Point3D(2, 2, 6), unit(0.1, 0.2, 1), 1), RayEngine::RayEnd::Top},
      {"onto the facet out of the box", Ray(Point3D(9, 8.2, 10), unit(0, 0, -1), 1), RayEngine::RayEnd::Hit},
      {"horizontal", Ray(Point3D(2, 2, 6), Vector3D(1, 0, 0), 1), RayEngine::RayEnd::Horizontal},
      {"beside the box, along its side", Ray(Point3D(15, 2, 20), unit(0, 0, 1), 1), RayEngine::RayEnd::Missed},
      {"near horizontal, past the wrap limit", Ray(Point3D(7, 7, 6), unit(1, 0.3, -1e-6), 1),
       RayEngine::RayEnd::WrapLimit},
      {"near horizontal, within it", Ray(Point3D(7, 7, 2.5), unit(1, 0.3, -2e-4), 1), RayEngine::RayEnd::Hit},
  };
  for (const Case& c : cases) {
    const Walks w = walkBoth(e, c.ray);
    EXPECT_EQ(w.gridEnd, c.end) << c.what;
    EXPECT_TRUE(w.sameInEveryBit()) << c.what;
    // The facet out of the box is held by neither.
    if (w.gridEnd == RayEngine::RayEnd::Hit) {
      EXPECT_NE(w.gridHit.facet, e.facets.size() - 1) << c.what;
    }
  }
}

TEST_F(BvhEngineTest, HandsOverTheOpticsOfTheFacetMetWithSliversAmongTheFacets) {
  // Slivers too thin to enlarge, which the engine keeps apart from its
  // triangles, first in the canopy and among the sheet's facets, and every
  // facet with optics of its own: the facet met is the grid's, and the
  // optics handed over with it are that facet's.
  Engines e;
  for (int k = 0; k < 6; ++k) {
    e.facets.emplace_back(Point3D(1 + k, 1, 3), Point3D(1.5 + k, 1, 3), Point3D(1.25 + k, 1 + 2e-5, 3));
  }
  addTiledSheet(e.facets, 0, 0, 2, 8, 1.25);
  for (int k = 0; k < 4; ++k) {
    e.facets.emplace_back(Point3D(2 + k, 6, 4), Point3D(2 + k, 6 + 1e-5, 4), Point3D(2 + k, 6.5, 4.5));
  }
  for (std::size_t k = 0; k < e.facets.size(); ++k) {
    e.facets[k].leafID = 1;
    e.facets[k].Kr = 0.001 * static_cast<double>(k);
    e.facets[k].Kt = 0.5 - 0.001 * static_cast<double>(k);
  }
  e.p0 = Point3D(0, 0, 0);
  e.p1 = Point3D(10, 10, 10);
  e.build();
  // Handed over as the optics of these very facets, and no others'.
  EXPECT_EQ(e.bvh->opticsSource(), &e.facets);
  EXPECT_EQ(e.grid->opticsSource(), nullptr);
  long hits = 0;
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j < 40; ++j) {
      const Walks w = walkBoth(e, Ray(Point3D(0.1 + i * 0.25, 0.1 + j * 0.25, 10), unit(0.2, -0.1, -1), 1));
      ASSERT_TRUE(w.sameInEveryBit()) << i << ", " << j;
      if (w.gridEnd != RayEngine::RayEnd::Hit) continue;
      ++hits;
      EXPECT_EQ(w.gridHit.optics, nullptr);
      ASSERT_NE(w.bvhHit.optics, nullptr);
      const Triangle& met = e.facets[w.bvhHit.facet];
      EXPECT_EQ(w.bvhHit.optics->Kr, met.Kr);
      EXPECT_EQ(w.bvhHit.optics->Kt, met.Kt);
      EXPECT_EQ(w.bvhHit.optics->normal.x, met.normal.x);
      EXPECT_EQ(w.bvhHit.optics->normal.y, met.normal.y);
      EXPECT_EQ(w.bvhHit.optics->normal.z, met.normal.z);
    }
  }
  EXPECT_EQ(hits, 40 * 40);
}
