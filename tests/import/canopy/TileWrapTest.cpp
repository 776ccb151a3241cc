// Facets wrapped into the repeating tile: a triangle crossing a side is cut
// along it into triangles whose pieces outside move in by a period, with
// the area, the front face and the leaf columns kept, every corner strictly
// inside the box once written with the canopy file's ten digits; facets
// inside stay as they are, and wrapping a wrapped canopy changes nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "import/canopy/TileWrap.h"

using namespace canopyimport;

namespace {

CanopyFacet facet(Vec3 a, Vec3 b, Vec3 c) {
  CanopyFacet f;
  f.v[0] = a;
  f.v[1] = b;
  f.v[2] = c;
  f.leaf = 7;
  f.plant = 3;
  f.leafL = 12.5;
  f.pos = 0.4;
  f.optics = {0.06, 0.11, 1.3};
  return f;
}

double printed(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", v);
  return std::strtod(text, nullptr);
}

double areaOf(const std::vector<CanopyFacet>& facets) {
  double a = 0;
  for (const CanopyFacet& f : facets) a += f.area();
  return a;
}

bool strictlyInside(const CanopyFacet& f, const SimulationBox& b) {
  for (const Vec3& v : f.v) {
    const double x = printed(v.x), y = printed(v.y);
    if (!(b.minX < x && x < b.maxX && b.minY < y && y < b.maxY)) return false;
  }
  return true;
}

const SimulationBox kBox{-6.67635, 8.32365, 0, 10, 0, 50};  // 15 by 10 cm

}  // namespace

TEST(TileWrap, CutsWhatCrossesASideAndMovesItInKeepingAreaFaceAndLeaf) {
  const struct Case {
    const char* name;
    CanopyFacet f;
    std::size_t pieces;  // triangles after wrapping
  } cases[] = {
      {"inside", facet({0, 1, 5}, {3, 1, 6}, {0, 4, 7}), 1},
      {"across max_x", facet({6, 2, 5}, {12, 3, 6}, {7, 6, 9}), 3},
      {"across min_y", facet({0, -2, 5}, {3, 1, 5}, {0, 4, 7}), 3},
      {"across a corner", facet({7, 8, 5}, {11, 9, 5}, {8, 13, 6}), 9},
      {"wider than two periods", facet({-20, 2, 5}, {22, 3, 5}, {0, 6, 30}), 5},
      {"wholly outside", facet({20, 2, 5}, {21, 2, 5}, {20, 3, 5}), 1},
      {"a corner on the side", facet({8.32365, 2, 5}, {12, 2, 5}, {8.32365, 5, 5}), 1},
      {"standing upright across a side", facet({5, 5, 0}, {12, 5, 0}, {5, 5, 10}), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CanopyFacet> facets = {c.f};
    const WrapCounts counts = wrapIntoBox(facets, kBox);
    EXPECT_EQ(facets.size(), c.pieces);
    EXPECT_NEAR(areaOf(facets), c.f.area(), 1e-12 * c.f.area());
    const Vec3 n = cross(c.f.v[1] - c.f.v[0], c.f.v[2] - c.f.v[0]);
    for (const CanopyFacet& p : facets) {
      EXPECT_TRUE(strictlyInside(p, kBox)) << p.v[0].x << " " << p.v[1].x << " " << p.v[2].x;
      const Vec3 m = cross(p.v[1] - p.v[0], p.v[2] - p.v[0]);
      EXPECT_GT(m.x * n.x + m.y * n.y + m.z * n.z, 0) << "the front face stays the front";
      EXPECT_EQ(p.leaf, 7);
      EXPECT_EQ(p.plant, 3);
      EXPECT_EQ(p.leafL, 12.5);
      EXPECT_EQ(p.pos, 0.4);
      EXPECT_EQ(p.optics.Kr, 0.11);
      EXPECT_EQ(p.optics.NpArea, 1.3);
    }
    EXPECT_EQ(counts.crossing, c.pieces > 1 ? 1u : 0u);
    EXPECT_EQ(counts.pieces, c.pieces > 1 ? c.pieces : 0u);
    // Wrapped once, wrapped for good.
    std::vector<CanopyFacet> again = facets;
    const WrapCounts none = wrapIntoBox(again, kBox);
    EXPECT_EQ(none.crossing + none.moved, 0u);
    ASSERT_EQ(again.size(), facets.size());
    for (std::size_t k = 0; k < again.size(); ++k) EXPECT_EQ(again[k].v[2].x, facets[k].v[2].x);
  }
}

TEST(TileWrap, FacetsInsideStayWhereTheyAreInTheirOrder) {
  std::vector<CanopyFacet> facets = {facet({0, 1, 5}, {3, 1, 6}, {0, 4, 7}), facet({6, 2, 5}, {12, 3, 6}, {7, 6, 9}),
                                     facet({1, 1, 1}, {2, 1, 1}, {1, 2, 1})};
  const std::vector<CanopyFacet> before = facets;
  wrapIntoBox(facets, kBox);
  ASSERT_EQ(facets.size(), 5u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(facets.front().v[k].x, before[0].v[k].x);
    EXPECT_EQ(facets.back().v[k].y, before[2].v[k].y);
  }
}

TEST(TileWrap, ThePiecesMovedBackMakeTheTriangleAgain) {
  // Each piece, moved back by whole periods, lies in the triangle: its
  // centre is inside it (to the few tenths of a micrometre by which a
  // piece's move falls short of a period).
  const CanopyFacet f = facet({-20, 2, 5}, {22, 3, 5}, {0, 16, 30});
  std::vector<CanopyFacet> facets = {f};
  wrapIntoBox(facets, kBox);
  const double width[2] = {kBox.maxX - kBox.minX, kBox.maxY - kBox.minY};
  const Vec3 n = cross(f.v[1] - f.v[0], f.v[2] - f.v[0]);
  for (const CanopyFacet& p : facets) {
    const Vec3 c = (1.0 / 3.0) * (p.v[0] + p.v[1] + p.v[2]);
    bool found = false;
    for (int i = -4; i <= 4 && !found; ++i) {
      for (int j = -4; j <= 4 && !found; ++j) {
        const Vec3 back = {c.x + i * width[0], c.y + j * width[1], c.z};
        bool in = true;
        for (int k = 0; k < 3; ++k) {
          const Vec3 e = cross(f.v[(k + 1) % 3] - f.v[k], back - f.v[k]);
          in = in && (e.x * n.x + e.y * n.y + e.z * n.z) / length(n) > -1e-3;
        }
        // On the triangle's plane too.
        const Vec3 d = back - f.v[0];
        found = in && std::fabs(d.x * n.x + d.y * n.y + d.z * n.z) < 1e-3 * length(n);
      }
    }
    EXPECT_TRUE(found) << c.x << " " << c.y << " " << c.z;
  }
}

TEST(TileWrap, TheBoxIsTheOneTheModelReadsFromItsPrintedNumbers) {
  const SimulationBox b = boxAsPrinted({-6.676350000000001, 8.3236499999999999, 1.0 / 3.0, 10, 0, 49});
  EXPECT_EQ(b.minX, -6.67635);
  EXPECT_EQ(b.maxX, 8.32365);
  EXPECT_EQ(b.minY, 0.3333333333);
  EXPECT_EQ(b.maxZ, 49);
}
