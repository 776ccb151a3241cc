#pragma once
// The sums over a set of leaf facets in one hour that every table of the
// leaves builds on: the canopy's totals, each leaf, each plant, each layer.
// Each sum is kept whole (not per area) so that the parts of the canopy
// add up to it; the means are taken from the sums.

#include <cstddef>

#include "app/tables/SunlitSplit.h"
#include "app/tables/TableFrame.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"

struct LeafSums {
  double area = 0;             // m2 of leaf
  double absorbed = 0;         // umol photons s-1
  double carbon = 0;           // umol CO2 s-1, net assimilation
  double water = 0;            // mmol H2O s-1, transpiration
  double temperatureArea = 0;  // degrees C x m2: the area-weighted leaf temperature's numerator
  double sunlitArea = 0;       // m2
  double sunlitAbsorbed = 0, shadedAbsorbed = 0;  // umol photons s-1
  double sunlitCarbon = 0, shadedCarbon = 0;      // umol CO2 s-1

  // Adds facet f (a leaf facet) at hour slot `hour`.
  void add(const Triangle& facet, const FacetResults& results, std::size_t f, std::size_t hour,
           const TableFrame& table);

  double shadedArea() const { return area - sunlitArea; }
  // Area-weighted means; NaN without leaf area.
  double meanPPFD() const;         // umol m-2 s-1 absorbed
  double meanTleaf() const;        // degrees C
  double sunlitPPFD() const;       // umol m-2 s-1 absorbed by the sunlit area; NaN without one
  double shadedPPFD() const;
  double sunlitA() const;          // umol CO2 m-2 s-1 of the sunlit area; NaN without one
  double shadedA() const;
};

// The quotient, NaN when the divisor is not above 0.
double perArea(double sum, double area);
