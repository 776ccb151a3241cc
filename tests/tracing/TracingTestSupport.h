#pragma once
// Small builders shared by the tracing tests: one-hour facets, horizontal
// sheets that cover the whole repeating box, and a counter of random draws.

#include "geometry/Random.h"

#include "geometry/Point3D.h"
#include "geometry/Triangle.h"
#include "tracing/Grid.h"

// A facet of a one-hour run (every series has one entry), with its optics.
inline Triangle* makeFacet(const Point3D& a, const Point3D& b, const Point3D& c, double Kr = 0, double Kt = 0) {
  return new Triangle(a, b, c, 1, 0, 0, 0, Kt, Kr, 0, 12, 12, 1);
}

// Two facets covering [x0, x1] x [y0, y1] at height z, normal up or down.
// Returns the first; the second was added right after it.
inline Triangle* addSheet(Grid& grid, double x0, double x1, double y0, double y1, double z, bool normalUp,
                          double Kr = 0, double Kt = 0) {
  const Point3D a(x0, y0, z), b(x1, y0, z), c(x1, y1, z), d(x0, y1, z);
  Triangle* first = normalUp ? makeFacet(a, b, c, Kr, Kt) : makeFacet(a, c, b, Kr, Kt);
  grid.add_triangle(first);
  grid.add_triangle(normalUp ? makeFacet(a, c, d, Kr, Kt) : makeFacet(a, d, c, Kr, Kt));
  return first;
}

// All the flux booked on a facet for hour 0, every light type and face.
inline double bookedFlux(const Triangle& t) {
  return t.directFront[0] + t.diffuseFront[0] + t.scatteredFront[0] + t.directBack[0] + t.diffuseBack[0] +
         t.scatteredBack[0];
}

// The number of draws of the model's sequence since seedRandom(seed), given
// the value that the next draw returned. Reseeds the sequence.
inline int drawsSince(unsigned seed, int nextValue) {
  seedRandom(seed);
  for (int k = 0; k < 10000000; ++k) {
    if (randomInt() == nextValue) return k;
  }
  return -1;
}
