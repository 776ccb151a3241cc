#pragma once
// The light budget table: one line per simulated hour, photon fluxes in
// umol s-1 and per ground area of the box in umol m-2 s-1.

#include <ostream>
#include <string>

#include "tracing/LightBudget.h"

struct RunSettings;

// The parts of an hour's budget in the table's order, and their names as its
// columns give them ("direct_in" ... "unaccounted").
inline constexpr int kBudgetPartCount = 10;
extern const char* const kBudgetPartNames[kBudgetPartCount];
void budgetParts(const HourBudget& hour, double (&parts)[kBudgetPartCount]);

void writeBudgetTable(std::ostream& out, const LightBudget& budget, const RunSettings& settings);
