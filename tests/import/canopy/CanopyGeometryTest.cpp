// The geometry on the way from the file to the canopy: floats widened to
// the decimals the file wrote, the frame turned for y-up files, facets that
// cannot be kept left out, facets turned face up, and the box that holds it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "import/canopy/CanopyBox.h"
#include "import/canopy/CanopyBuilder.h"
#include "import/meshfiles/FloatWidening.h"

using namespace canopyimport;

TEST(FloatWidening, FloatsComeBackAsTheDecimalsTheFileWrote) {
  const struct {
    float f;
    double expected;
  } cases[] = {{0.1f, 0.1}, {5.8424997f, 5.8425}, {23.8737f, 23.8737}, {-1234.5f, -1234.5}, {3e-7f, 3e-7},
               {16777216.0f, 16777220.0}};
  for (const auto& c : cases) EXPECT_EQ(widenFloat(c.f), c.expected) << c.f;
  EXPECT_TRUE(std::isnan(widenFloat(std::numeric_limits<float>::quiet_NaN())));
}

TEST(CanopyFrame, YUpTurnsAQuarterTurnAboutXAndUnitsScale) {
  const Vec3 p{1, 2, 3};
  const struct {
    LengthUnit unit;
    UpAxis up;
    Vec3 expected;
  } cases[] = {{LengthUnit::Centimetre, UpAxis::Z, {1, 2, 3}},
               {LengthUnit::Metre, UpAxis::Z, {100, 200, 300}},
               {LengthUnit::Millimetre, UpAxis::Y, {0.1, -0.3, 0.2}},
               {LengthUnit::Centimetre, UpAxis::Y, {1, -3, 2}}};
  for (const auto& c : cases) {
    const Vec3 q = toCanopyFrame(p, c.unit, c.up);
    EXPECT_DOUBLE_EQ(q.x, c.expected.x);
    EXPECT_DOUBLE_EQ(q.y, c.expected.y);
    EXPECT_DOUBLE_EQ(q.z, c.expected.z);
  }
  // The turn keeps the frame right-handed: the file's up normal is +z.
  const Vec3 a = toCanopyFrame({0, 0, 0}, LengthUnit::Centimetre, UpAxis::Y);
  const Vec3 b = toCanopyFrame({0, 0, 1}, LengthUnit::Centimetre, UpAxis::Y);
  const Vec3 c = toCanopyFrame({1, 0, 0}, LengthUnit::Centimetre, UpAxis::Y);
  EXPECT_GT(cross(b - a, c - a).z, 0);
}

TEST(CanopyBuilder, FacetsWithoutAreaOrFiniteCoordinatesAreDroppedAndCounted) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  MeshSource s;
  s.parts.emplace_back();
  auto add = [&](Vec3 a, Vec3 b, Vec3 c) {
    MeshTriangle t;
    t.v[0] = a;
    t.v[1] = b;
    t.v[2] = c;
    s.triangles.push_back(t);
  };
  add({0, 0, 0}, {1, 0, 0}, {0, 1, 0});        // kept, face up
  add({0, 0, 0}, {0, 1, 0}, {1, 0, 0});        // kept, face down
  add({0, 0, 0}, {1, 0, 0}, {2, 0, 0});        // on a line
  add({0, 0, 0}, {1, 0, 0}, {1e-7, 1e-7, 0});  // a sliver a millionth of its length wide
  add({0, 0, 0}, {nan, 0, 0}, {0, 1, 0});
  add({0, 0, 0}, {1e200, 0, 0}, {0, 1e200, 0});  // an area beyond a double
  LeafNumbering numbering;
  numbering.parts = {{true, 4}};
  BuildSettings settings;
  settings.faceUp = true;
  const BuiltCanopy built = buildCanopy(s, numbering, settings, "plant.obj");
  ASSERT_EQ(built.facets.size(), 2u);
  EXPECT_EQ(built.counts.degenerate, 2u);
  EXPECT_EQ(built.counts.nonFinite, 2u);
  EXPECT_EQ(built.counts.flipped, 1u);
  for (const CanopyFacet& f : built.facets) {
    EXPECT_GT(cross(f.v[1] - f.v[0], f.v[2] - f.v[0]).z, 0);
    EXPECT_EQ(f.leaf, 4);
  }
  // Without --face-up the facet facing down stays as the file has it.
  settings.faceUp = false;
  const BuiltCanopy asIs = buildCanopy(s, numbering, settings, "plant.obj");
  EXPECT_LT(cross(asIs.facets[1].v[1] - asIs.facets[1].v[0], asIs.facets[1].v[2] - asIs.facets[1].v[0]).z, 0);
}

TEST(CanopyBox, HoldsTheCanopyStrictlyInsideOrSpansThePeriod) {
  CanopyFacet f;
  f.v[0] = {2, 3, 0};
  f.v[1] = {10.5, 3, 0};
  f.v[2] = {2, 7, 44.2};
  const std::vector<CanopyFacet> facets = {f};
  const Extent e = extentOf(facets);
  const SimulationBox b = boxHolding(e, std::nullopt, std::nullopt);
  EXPECT_EQ(b.minX, 1);
  EXPECT_EQ(b.maxX, 12);
  EXPECT_EQ(b.minY, 2);
  EXPECT_EQ(b.maxY, 8);
  EXPECT_EQ(b.minZ, 0);
  EXPECT_EQ(b.maxZ, 46);
  EXPECT_EQ(facetsOutside(facets, b), 0u);
  const SimulationBox row = boxHolding(e, 38.0, 5.0);
  EXPECT_EQ(row.minX, 6.25 - 19);
  EXPECT_EQ(row.maxX, 6.25 + 19);
  EXPECT_EQ(row.minY, 2.5);
  EXPECT_EQ(row.maxY, 7.5);
  EXPECT_EQ(facetsOutside(facets, row), 0u);
  EXPECT_EQ(facetsOutside(facets, boxHolding(e, 38.0, 4.0)), 1u);  // the period is the canopy's width
}
