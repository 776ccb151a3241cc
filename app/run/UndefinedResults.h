#pragma once
// A result table must never print a value that is not a number. Finite
// inputs can still drive the leaf model's formulas to 0 / 0 or past the
// range of a double (Ca 0, g0 0 with the stomata model, an air temperature
// near -255 C): these find the first such value so that the run stops with
// a message instead of writing it.

#include <string>
#include <vector>

#include "app/tables/TableFrame.h"
#include "inputs/InputParameters.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"

// Empty when every value the facet table would print for its facets is
// finite; otherwise which one is not and where, e.g. "nan for
// Isat of facet 3 (leaf 2, first vertex 0.5 0.5 0.2) at hour 12".
std::string firstUndefinedFacetValue(const std::vector<Triangle>& facets, const FacetResults& results,
                                     const TableFrame& table);

// The same for the 150 curve values (three CO2 blocks of 50 PPFD points).
std::string firstUndefinedCurveValue(const std::vector<double>& values, const double co2[3]);

// The physiology parameters of the record outside the range where the leaf
// model is defined, e.g. "Ca 0, g0 0 (each must be above 0)"; empty when
// none is. g0 counts only when the stomata or energy-balance model runs;
// Kmc0, Kmo0 and Gstar only when kineticsUsed (the thermal adjustment
// replaces them before any use).
std::string leafParametersOutOfRange(const InputParameters& parameters, bool stomataUsed, bool kineticsUsed = true);

// The same for the record's single values only, without the closing
// "(each must be above 0)": "Ca 0, g0 0".
std::string leafScalarsOutOfRange(const InputParameters& parameters, bool stomataUsed, bool kineticsUsed = true);
