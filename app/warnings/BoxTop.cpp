/*
 * Finds the canopy's highest point and uses it to judge the empty space under the box top, once
 * before tracing from the settings alone and once after it from the light budget. Both messages
 * share one test for a high top: the first is given only when it holds, while the second uses it
 * to choose which cause to name.
 */
#include "app/warnings/BoxTop.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace {

// Whether max_z stands more than the canopy's height above its top: the
// empty top is then taller than the canopy itself.
bool highAbove(const RunSettings& s, const CanopyTop& c) {
  // With the floor at 0 and the canopy top at 80, a max_z of 170 passes (90 > 80) and 160 does
  // not. The height test keeps out a canopy that does not rise above the floor.
  return c.any && c.height > 0 && s.max_z - c.top > c.height;
}

// A box top 1 cm above the canopy, in whole centimetres.
double snugTop(const CanopyTop& c) { return std::ceil(c.top) + 1; }

// Lengths to the millimetre, shares to three digits: what the messages need.
double cm(double x) { return std::round(10 * x) / 10; }
// Needs a share above 0, since the logarithm sets the rounding unit. A share of 0.0123456 is p =
// 1.23456, unit 0.01, result 1.23.
double percent(double share) {
  const double p = 100 * share;
  const double unit = std::pow(10.0, std::floor(std::log10(p)) - 2);
  return std::round(p / unit) * unit;
}

}  // namespace

CanopyTop canopyTop(const RunSettings& s, const std::vector<Triangle>& facets) {
  CanopyTop c;
  for (const Triangle& f : facets) {
    for (const Point3D* v : {&f.vertex1, &f.vertex2, &f.vertex3}) {
      // The first vertex replaces the initial 0, so a canopy lying wholly below z = 0 still gets
      // its true top.
      c.top = c.any ? std::max(c.top, v->z) : v->z;
      c.any = true;
    }
  }
  c.height = c.top - s.min_z;
  return c;
}

void noteHighBoxTop(const RunSettings& s, const std::vector<Triangle>& facets, Log& log) {
  const CanopyTop c = canopyTop(s, facets);
  if (!highAbove(s, c)) return;
  log.note(s.Model, "the box top (max_z ", s.max_z, " cm, position 8) stands ", cm(s.max_z - c.top),
           " cm above the canopy's highest facet (", cm(c.top), " cm), more than the canopy's height (",
           cm(c.height),
           " cm above min_z); the lattices start there, so their rays cross the empty top: nearly level ones wrap "
           "round the box's sides until the tracing bound ends them (--budget's tracing_bound), and where the "
           "lattice falls on the facets moves with max_z; a max_z a little above the canopy (",
           snugTop(c), " cm, say) keeps the empty top small");
}

void warnTracingBoundLoss(const RunSettings& s, const std::vector<Triangle>& facets, const TableFrame& table,
                          const LightBudget& budget, const Climate& climate, Log& log) {
  std::size_t above = 0, worst = 0;
  double worstShare = 0, worstLost = 0, worstIncident = 0;
  for (std::size_t i = 0; i < budget.hours.size(); ++i) {
    const HourBudget& h = budget.hours[i];
    // A direction with z of 0 or more does not travel downward, so that hour's direct light is
    // taken out of both the incident and the lost light. With 100 incident, 20 of it such direct
    // light, and 21 lost to the bound, 1 of 80 remains: 1.25 %.
    const double sunDown = climate.sunDirection[i].z >= 0 ? h.directIncident : 0;
    // Clamped because the subtraction can fall below 0.
    const double incident = h.incident() - sunDown, lost = std::max(0.0, h.tracingBound - sunDown);
    // Skips dark hours, which would otherwise divide by 0.
    if (!(incident > 0)) continue;
    const double share = lost / incident;
    if (!(share > kTracingBoundShare)) continue;
    ++above;
    if (share > worstShare) {
      worstShare = share;
      worst = i;
      worstLost = lost;
      worstIncident = incident;
    }
  }
  // Past this point worst names a real hour and worstShare is above the threshold, as percent()
  // needs.
  if (above == 0) return;
  std::string text = textOf("hour ", table.hourAt(worst), " lost ", percent(worstShare),
                            " % of its incident light to the tracing bound (", worstLost, " of ", worstIncident,
                            " umol s-1; ", above, " of ", budget.hours.size(), " hours above ",
                            100 * kTracingBoundShare, " %, --budget gives each hour's tracing_bound): ");
  const CanopyTop c = canopyTop(s, facets);
  if (highAbove(s, c)) {
    text += textOf("the likely cause is the box top, ", cm(s.max_z - c.top),
                   " cm above the canopy's highest facet: rays that cross the empty top nearly level wrap round the "
                   "box's sides until the wrap limit ends them; a max_z (position 8) of ",
                   snugTop(c), " cm keeps that light");
  } else {
    text += "the bound also ends light scattered beyond its bounce depth (leaves of Kr or Kt near 1) and nearly "
            "level rays that wrap round a narrow box; check the leaf optics and the box's width";
  }
  log.warn("", text);
}
