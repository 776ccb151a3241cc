#pragma once
// The canopy's vertical profiles: its leaf facets cut into layers by the
// height of their centres above the box's floor, and by the leaf area index
// above their centres counted from the top of the canopy. Each layer holds
// the sums of its leaf facets every hour, so that the layers of either cut
// add up to the canopy.

#include <vector>

#include "app/tables/LeafSums.h"
#include "app/tables/TableFrame.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"

// How the canopy is cut.
struct ProfileCut {
  double floor = 0;      // cm: the box's floor, where the height layers start
  int layers = 10;       // height layers from the floor to the highest leaf centre ...
  double thickness = 0;  // ... or, when above 0, height layers this thick (cm)
  double laiStep = 0.5;  // the leaf area index of each layer from the top
};

enum class ProfileAxis { Height, LeafAreaIndex };

struct ProfileLayer {
  ProfileAxis axis = ProfileAxis::Height;
  int index = 0;         // from 0: the lowest height layer, or the top leaf area index layer
  double from = 0;       // Height: its lower bound, cm above the floor's z (the z itself, cm);
  double to = 0;         // LeafAreaIndex: the leaf area index above its top and above its bottom
  std::vector<LeafSums> hours;  // one per hour slot
};

// The height layers from the floor up, then the leaf area index layers from
// the top down; every layer of each cut, also those no leaf centre falls in.
// None without leaf facets in the table.
std::vector<ProfileLayer> profileLayers(const std::vector<Triangle>& facets, const FacetResults& results,
                                        const TableFrame& table, const ProfileCut& cut);
