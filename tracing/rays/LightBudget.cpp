/*
 * Flattens an hour's budget into an array whose entries match the column names by index, so both
 * lists must change together.
 */
#include "tracing/rays/LightBudget.h"

const char* const kBudgetPartNames[kBudgetPartCount] = {
    "direct_in", "diffuse_in", "absorbed_direct", "absorbed_diffuse", "absorbed_scattered",
    "left_top",  "left_bottom", "below_cutoff",  "tracing_bound",    "unaccounted"};

void budgetParts(const HourBudget& h, double (&v)[kBudgetPartCount]) {
  // The last entry is derived: 10 incident with 9.5 accounted for gives 0.5, and it turns negative
  // when more is booked than came in.
  const double parts[] = {h.directIncident, h.diffuseIncident, h.absorbedDirect, h.absorbedDiffuse,
                          h.absorbedScattered, h.leftTop, h.leftBottom, h.belowCutoff, h.tracingBound,
                          h.incident() - h.accounted()};
  // The length of parts comes from its initialisers, so it must list at least kBudgetPartCount
  // values for this loop.
  for (int k = 0; k < kBudgetPartCount; ++k) v[k] = parts[k];
}
