#pragma once
// The light budget table: one line per simulated hour, photon fluxes in
// umol s-1 and per ground area of the box in umol m-2 s-1.

#include <ostream>
#include <string>

#include "app/tables/TableFrame.h"
#include "tracing/rays/LightBudget.h"

// With `error`, each part's standard error follows, in umol s-1 and per
// ground area. With `energy` (the near-infrared band) the parts are in W
// and W m-2.
void writeBudgetTable(std::ostream& out, const LightBudget& budget, const TableFrame& table,
                      const BudgetSpread* error = nullptr, bool energy = false);
