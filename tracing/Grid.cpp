/*
 * Ties the lifetime of the added facets and the leaf optics to the grid, which deletes both.
 */
#include "tracing/Grid.h"

#include "tracing/Compound.h"
#include "tracing/LeafOptics.h"

Grid::Grid(double rayArea_) : rayArea(rayArea_), optics(new LeafOptics()) {}

Grid::~Grid() {
  for (Compound* c : cells) delete c;
  for (Triangle* t : triangles) delete t;
  delete optics;
}

void Grid::add_triangle(Triangle* facet) { triangles.push_back(facet); }
