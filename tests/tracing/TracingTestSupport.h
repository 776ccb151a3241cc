#pragma once
// A small scene for the tracing tests: facets added one by one, then the
// grid over a box and a light tracer booking on results of a few hours, with
// a random sequence of the test's own and a log the test can read.

#include <memory>
#include <sstream>
#include <vector>

#include "geometry/FacetResults.h"
#include "geometry/Point3D.h"
#include "geometry/Triangle.h"
#include "shared/Log.h"
#include "shared/RandomSequence.h"
#include "tracing/grid/Grid.h"
#include "tracing/rays/LightTracer.h"

struct Scene {
  std::vector<Triangle> facets;
  std::unique_ptr<Grid> grid;
  FacetResults results;
  RandomSequence random;
  std::ostringstream out, err;
  Log log{out, err, true};
  std::unique_ptr<LightTracer> tracer;

  // A facet with its optics; returns its position.
  std::size_t add(const Point3D& a, const Point3D& b, const Point3D& c, double Kr = 0, double Kt = 0) {
    Triangle facet(a, b, c);
    facet.leafID = 1;
    facet.Kr = Kr;
    facet.Kt = Kt;
    facets.push_back(facet);
    return facets.size() - 1;
  }

  // Two facets covering [x0, x1] x [y0, y1] at height z, normal up or down.
  // Returns the position of the first; the second comes right after it.
  std::size_t addSheet(double x0, double x1, double y0, double y1, double z, bool normalUp, double Kr = 0,
                       double Kt = 0) {
    const Point3D a(x0, y0, z), b(x1, y0, z), c(x1, y1, z), d(x0, y1, z);
    const std::size_t first = normalUp ? add(a, b, c, Kr, Kt) : add(a, c, b, Kr, Kt);
    if (normalUp) {
      add(a, c, d, Kr, Kt);
    } else {
      add(a, d, c, Kr, Kt);
    }
    return first;
  }

  // The grid over p0..p1 and a tracer whose scattered rays are cut off at
  // `rayArea`; results of `hours` hours.
  void build(const Point3D& p0, const Point3D& p1, double rayArea = 1, std::size_t hours = 1) {
    grid = std::make_unique<Grid>(facets, p0, p1);
    results = FacetResults(facets.size(), hours);
    tracer = std::make_unique<LightTracer>(*grid, facets, results, random, rayArea, log);
  }

  bool trace(const Ray& ray, LightType type = LightType::Direct, int hour = 0) {
    return tracer->trace(ray, hour, type);
  }

  // All the flux booked on facet f at hour index i, every light type and face.
  double booked(std::size_t f, std::size_t i = 0) const { return results.absorbedFlux(results.at(f, i)); }
  // The same on a sheet's two facets.
  double bookedOnSheet(std::size_t first, std::size_t i = 0) const { return booked(first, i) + booked(first + 1, i); }
  // One series' entry.
  double entry(const std::vector<double>& series, std::size_t f, std::size_t i = 0) const {
    return series[results.at(f, i)];
  }
};

// The number of draws of a sequence since seed(seed), given the value that
// the next draw returned.
inline int drawsSince(unsigned seed, int nextValue) {
  RandomSequence replay(seed);
  for (int k = 0; k < 10000000; ++k) {
    if (replay.next() == nextValue) return k;
  }
  return -1;
}
