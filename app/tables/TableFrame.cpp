/*
 * Builds the frame the tables share from the run's settings and canopy. sun and directPPFD stay
 * empty here, so they must be filled before sunlit shares are taken from the frame.
 */
#include "app/tables/TableFrame.h"

#include <sstream>

#include "app/settings/CommandLine.h"
#include "shared/HourRange.h"

std::string hourLabel(double hour) {
  std::ostringstream text;
  text << hour;
  return text.str();
}

bool insideBoxXY(const Triangle& f, const RunSettings& s) {
  for (const Point3D* v : {&f.vertex1, &f.vertex2, &f.vertex3}) {
    // Strict and negated: a vertex on the wall, or one with a NaN coordinate, puts the facet
    // outside.
    if (!(s.min_x < v->x && v->x < s.max_x && s.min_y < v->y && v->y < s.max_y)) return false;
  }
  return true;
}

double leafAreaIndexOf(const RunSettings& s, const std::vector<Triangle>& facets, const TableFrame& table) {
  double leaf = 0;
  for (std::size_t f : table.facets) leaf += facets[f].leafID > 0 ? facets[f].area : 0;
  return leaf / ((s.max_x - s.min_x) * (s.max_y - s.min_y));
}

TableFrame tableFrame(const RunSettings& s, const std::vector<Triangle>& facets) {
  TableFrame frame;
  for (std::size_t f = 0; f < facets.size(); ++f) {
    if (insideBoxXY(facets[f], s)) frame.facets.push_back(f);
  }
  frame.startHour = s.startHour;
  frame.intervalHour = s.intervalHour;
  const int n = hourCount(s.startHour, s.endHour, s.intervalHour);
  // The end is included: n of 3 gives four slots. Working from the index keeps rounding errors
  // from adding up over the hours.
  for (int i = 0; i <= n; ++i) frame.hours.push_back(frame.hourAt(static_cast<std::size_t>(i)));
  for (double hour : frame.hours) frame.hourLabels.push_back(hourLabel(hour));
  frame.groundArea = (s.max_x - s.min_x) * (s.max_y - s.min_y) * 1e-4;
  frame.threads = s.threads > 1 ? s.threads : 1;
  frame.reflectingGround = s.soilReflectance > 0;
  return frame;
}
