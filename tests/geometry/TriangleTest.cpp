#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "shared/Constants.h"
#include "geometry/Ray.h"
#include "geometry/Triangle.h"

namespace {

// The unit right triangle in the plane z = 0, counter-clockwise seen from
// above: (0,0,0), (1,0,0), (0,1,0). All the arithmetic below is exact.
Triangle unitFacet() {
  return Triangle(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), 1, 0, 0, 0, 0, 0, 0, 12, 12, 1);
}

Ray down(double x, double y, double z) { return Ray(Point3D(x, y, z), Vector3D(0, 0, -1), 1); }

}  // namespace

TEST(Triangle, RaysOnEdgesAndVerticesHit) {
  struct Case { const char* where; double x, y; };
  const Case cases[] = {{"edge v1-v2 (gamma 0)", 0.5, 0},   {"edge v1-v3 (beta 0)", 0, 0.5},
                        {"edge v2-v3 (beta + gamma 1)", 0.5, 0.5}, {"vertex v1", 0, 0},
                        {"vertex v2", 1, 0},                 {"vertex v3", 0, 1}};
  for (const Case& c : cases) {
    Triangle facet = unitFacet();
    double t = kHugeValue;
    EXPECT_TRUE(facet.hit(down(c.x, c.y, 2), t)) << c.where;
    EXPECT_EQ(t, 2.0) << c.where;
    EXPECT_EQ(facet.hitPoint.x, c.x) << c.where;
    EXPECT_EQ(facet.hitPoint.y, c.y) << c.where;
    EXPECT_EQ(facet.hitPoint.z, 0.0) << c.where;
  }
}

TEST(Triangle, DistanceOfExactlyKEpsilonHitsAndJustBelowDoesNot) {
  Triangle facet = unitFacet();
  double t = kHugeValue;
  EXPECT_TRUE(facet.hit(down(0.25, 0.25, kEpsilon), t));
  EXPECT_EQ(t, kEpsilon);

  t = kHugeValue;
  EXPECT_FALSE(facet.hit(down(0.25, 0.25, std::nextafter(kEpsilon, 0.0)), t));
  EXPECT_EQ(t, kHugeValue);
}

TEST(Triangle, RayStartingOnTheFacetDoesNotMeetIt) {
  // Every scattered ray starts on the facet it leaves.
  for (double dz : {1.0, -1.0}) {
    Triangle facet = unitFacet();
    double t = kHugeValue;
    EXPECT_FALSE(facet.hit(Ray(Point3D(0.25, 0.25, 0), Vector3D(0, 0, dz), 1), t)) << dz;
  }
}

TEST(Triangle, FailedTestChangesNeitherDistanceNorHitPoint) {
  struct Case { const char* why; Ray ray; };
  const Case cases[] = {
      {"beta < 0", down(-0.1, 0.5, 2)},
      {"gamma < 0", down(0.5, -0.1, 2)},
      {"beta + gamma > 1", down(0.6, 0.6, 2)},
      {"behind the origin", down(0.25, 0.25, -2)},
      {"parallel to the plane", Ray(Point3D(0.25, 0.25, 1), Vector3D(1, 0, 0), 1)},
  };
  for (const Case& c : cases) {
    Triangle facet = unitFacet();
    facet.hitPoint = Point3D(7, 8, 9);
    double t = 42;
    EXPECT_FALSE(facet.hit(c.ray, t)) << c.why;
    EXPECT_EQ(t, 42) << c.why;
    EXPECT_EQ(facet.hitPoint.x, 7) << c.why;
    EXPECT_EQ(facet.hitPoint.y, 8) << c.why;
    EXPECT_EQ(facet.hitPoint.z, 9) << c.why;
  }
}

TEST(Triangle, SeriesHaveOneEntryPerHourOfTheRun) {
  struct Case { double start, end, interval; std::size_t entries; };
  const Case cases[] = {{6, 18, 0.5, 25}, {6, 18, 5, 3}, {12, 12, 1, 1}, {18, 6, 1, 0}};
  for (const Case& c : cases) {
    Triangle facet(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), 1, 0, 0, 0, 0, 0, 0, c.start, c.end,
                   c.interval);
    for (const HourSeries<double>* s :
         {&facet.directFront, &facet.directBack, &facet.diffuseFront, &facet.diffuseBack, &facet.scatteredFront,
          &facet.scatteredBack, &facet.Tleaf, &facet.gs, &facet.Ci, &facet.Isat, &facet.A}) {
      EXPECT_EQ(s->size(), c.entries) << c.start << ".." << c.end << " by " << c.interval;
      for (double v : *s) EXPECT_EQ(v, 0.0);
    }
    EXPECT_EQ(facet.RbcLim.size(), c.entries);
  }
}

TEST(Triangle, HorizontalFacetHasABox2e6Thick) {
  Triangle facet = unitFacet();
  const BBox box = facet.get_bounding_box();
  EXPECT_EQ(box.z0, -1e-6);
  EXPECT_EQ(box.z1, 1e-6);
  EXPECT_EQ(box.x0, -1e-6);
  EXPECT_EQ(box.x1, 1 + 1e-6);
}

TEST(Triangle, ClockwiseVerticesGiveADownwardNormal) {
  Triangle facet(Point3D(0, 0, 0), Point3D(0, 1, 0), Point3D(1, 0, 0), 1, 0, 0, 0, 0, 0, 0, 12, 12, 1);
  EXPECT_EQ(facet.normal.x, 0.0);
  EXPECT_EQ(facet.normal.y, 0.0);
  EXPECT_EQ(facet.normal.z, -1.0);
  EXPECT_EQ(facet.area, 0.5);
  EXPECT_EQ(unitFacet().normal.z, 1.0);
}

TEST(Triangle, ConstructorTakesKtBeforeKr) {
  Triangle facet(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), 3, 4, 5, 6, 0.05, 0.1, 7, 12, 12, 1);
  EXPECT_EQ(facet.Kt, 0.05);
  EXPECT_EQ(facet.Kr, 0.1);
  EXPECT_EQ(facet.leafID, 3);
  EXPECT_EQ(facet.leafL, 4);
  EXPECT_EQ(facet.pos, 5);
  EXPECT_EQ(facet.depth, 6);
  EXPECT_EQ(facet.NpArea, 7);
}

TEST(Triangle, CopyHasItsOwnHourSeriesWithTheSameEntries) {
  Triangle original(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), 1, 0, 0, 0, 0, 0, 0, 6, 8, 1);
  original.directFront[2] = 1.5;
  original.A[0] = -1;
  original.RbcLim[1] = 1;

  Triangle copy(original);
  original.directFront[2] = 7;
  EXPECT_EQ(copy.directFront, (std::vector<double>{0, 0, 1.5}));
  EXPECT_EQ(copy.A, (std::vector<double>{-1, 0, 0}));
  EXPECT_EQ(copy.RbcLim, (std::vector<int>{0, 1, 0}));

  // Assigned from a facet of another hour range: the series take its length.
  Triangle longer(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), 1, 0, 0, 0, 0, 0, 0, 6, 18, 1);
  longer = copy;
  EXPECT_EQ(longer.scatteredBack.size(), 3u);
  EXPECT_EQ(longer.directFront, copy.directFront);
  EXPECT_EQ(longer.RbcLim, copy.RbcLim);
  longer.RbcLim[1] = 0;
  EXPECT_EQ(copy.RbcLim[1], 1);
}

TEST(Triangle, EverySeriesHasEntriesOfItsOwn) {
  // The twelve series share one block: a value written to one entry of one
  // series must show there only, in the facet and in a copy on the heap.
  Triangle facet(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), 1, 0, 0, 0, 0, 0, 0, 6, 18, 1);
  HourSeries<double>* const series[] = {&facet.directFront, &facet.directBack, &facet.diffuseFront,
                                        &facet.diffuseBack, &facet.scatteredFront, &facet.scatteredBack,
                                        &facet.Tleaf, &facet.gs, &facet.Ci, &facet.Isat, &facet.A};
  const std::size_t hours = facet.RbcLim.size();
  for (std::size_t k = 0; k < 11; ++k) {
    for (std::size_t i = 0; i < hours; ++i) (*series[k])[i] = 100.0 * k + i;
  }
  for (std::size_t i = 0; i < hours; ++i) facet.RbcLim[i] = static_cast<int>(i % 2);

  const std::unique_ptr<Triangle> copy(new Triangle(facet));
  for (const Triangle* t : {&facet, copy.get()}) {
    const HourSeries<double>* const read[] = {&t->directFront, &t->directBack, &t->diffuseFront, &t->diffuseBack,
                                              &t->scatteredFront, &t->scatteredBack, &t->Tleaf, &t->gs,
                                              &t->Ci, &t->Isat, &t->A};
    for (std::size_t k = 0; k < 11; ++k) {
      ASSERT_EQ(read[k]->size(), hours);
      for (std::size_t i = 0; i < hours; ++i) EXPECT_EQ((*read[k])[i], 100.0 * k + i) << "series " << k;
    }
    for (std::size_t i = 0; i < hours; ++i) EXPECT_EQ(t->RbcLim[i], static_cast<int>(i % 2));
  }
}
