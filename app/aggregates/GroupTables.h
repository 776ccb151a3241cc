#pragma once
// The leaves and the plants as CSV: one row per leaf (or plant) and hour,
// and one row per leaf (or plant) for the day, whose integrals follow the
// trapezoid rule of the canopy totals. Whole leaves and plants, not per
// ground area: the plants of a canopy add up to it, its leaves to each plant.

#include <ostream>
#include <vector>

#include "app/aggregates/LeafGroups.h"
#include "app/tables/TableFrame.h"

// The header and one row per group and hour slot, group by group. With
// `leaves` the rows name the leaf number after the plant.
void writeHourlyGroupsCsv(std::ostream& out, const std::vector<LeafGroup>& groups, const TableFrame& table,
                          bool leaves);

// The header and one row per group: the day's integrals ("none" as the rule,
// with NA integrals and means, for fewer than two hours).
void writeDailyGroupsCsv(std::ostream& out, int day, const std::vector<LeafGroup>& groups, const TableFrame& table,
                         bool leaves);
