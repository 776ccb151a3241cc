#pragma once
// The light budget table: one line per simulated hour, photon fluxes in
// umol s-1 and per ground area of the box in umol m-2 s-1.

#include <array>
#include <ostream>
#include <vector>
#include <string>

#include "tracing/LightBudget.h"

struct RunSettings;

// The parts of an hour's budget in the table's order, and their names as its
// columns give them ("direct_in" ... "unaccounted").
inline constexpr int kBudgetPartCount = 10;
extern const char* const kBudgetPartNames[kBudgetPartCount];
void budgetParts(const HourBudget& hour, double (&parts)[kBudgetPartCount]);

// The standard error of each part, by hour index, in the table's order: the
// Monte Carlo error of a run of repeats.
using BudgetSpread = std::vector<std::array<double, kBudgetPartCount>>;

// With `error`, each part's standard error follows, in umol s-1 and per
// ground area.
void writeBudgetTable(std::ostream& out, const LightBudget& budget, const RunSettings& settings,
                      const BudgetSpread* error = nullptr);
