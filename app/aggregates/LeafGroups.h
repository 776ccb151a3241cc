#pragma once
// The run's leaves and plants, hour by hour: a leaf is a plant's leaf
// number (leaf numbers repeat from plant to plant), a plant all its leaves.
// Only leaf facets (leaf number above 0) of the result table count: stems
// and the ground absorb light but are no leaf area.

#include <vector>

#include "app/tables/LeafSums.h"
#include "app/tables/TableFrame.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"

struct LeafGroup {
  int plant = 1;
  int leaf = 0;                // the leaf number; 0 for a whole plant
  std::vector<LeafSums> hours;  // one per hour slot
};

// Every leaf of every plant, by plant and then leaf number.
std::vector<LeafGroup> leafGroups(const std::vector<Triangle>& facets, const FacetResults& results,
                                  const TableFrame& table);

// Every plant that has leaf facets in the table, by plant number.
std::vector<LeafGroup> plantGroups(const std::vector<Triangle>& facets, const FacetResults& results,
                                   const TableFrame& table);
