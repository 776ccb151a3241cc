#pragma once
// Where the light of each hour went: what the lattices brought in, what the
// facets absorbed, what left the canopy through its top and bottom, and what
// the tracer let go (scattered light not worth a ray, and rays ended by a
// tracing bound). All photon fluxes in umol s-1; the parts add up to the
// incident flux to rounding.

#include <array>
#include <vector>

struct HourBudget {
  double directIncident = 0;     // flux of the direct-light lattice rays
  double diffuseIncident = 0;    // flux of the diffuse-light lattice rays
  double absorbedDirect = 0;     // booked on the facets by direct-light rays
  double absorbedDiffuse = 0;    // by diffuse-light rays
  double absorbedScattered = 0;  // by scattered rays
  double leftTop = 0;            // left through the top: the canopy's reflection
  double leftBottom = 0;         // left through the bottom: light reaching the ground
  double belowCutoff = 0;        // reflected or transmitted flux too small to trace
  double tracingBound = 0;       // rays stopped by a bound (horizontal, wrap count, bounce depth)
  // Of the light that left through the bottom, what a reflecting ground sent
  // back up (and traced on): not a part of its own, its fate is in the
  // others; leftBottom then holds what the ground kept.
  double soilReflected = 0;

  double incident() const { return directIncident + diffuseIncident; }
  double accounted() const {
    return absorbedDirect + absorbedDiffuse + absorbedScattered + leftTop + leftBottom + belowCutoff + tracingBound;
  }
};

struct LightBudget {
  std::vector<HourBudget> hours;  // by hour index
};

// The parts of an hour's budget in the tables' order, and their names as the
// tables' columns give them ("direct_in" ... "unaccounted").
inline constexpr int kBudgetPartCount = 10;
extern const char* const kBudgetPartNames[kBudgetPartCount];
void budgetParts(const HourBudget& hour, double (&parts)[kBudgetPartCount]);

// The standard error of each part, by hour index, in the tables' order: the
// Monte Carlo error of a run of repeats.
using BudgetSpread = std::vector<std::array<double, kBudgetPartCount>>;
