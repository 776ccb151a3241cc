/*
 * Gives the table index of the hour asked for, or without --hour the index of the largest absorbed
 * PPFD in the totals.
 */
#include "viewer/front/ShownHour.h"

#include <sstream>
#include <string>

#include "viewer/tables/ViewerError.h"

namespace viewer {

int shownHour(const FacetTable& table, const ViewerOptions& o, const std::vector<HourTotals>& totals) {
  if (o.haveHour) {
    const int h = table.hourIndex(o.hour);
    if (h < 0) {
      std::string hours;
      for (const std::string& label : table.hourLabels) hours += " " + label;
      std::ostringstream asked;
      asked << o.hour;
      throw ViewerError(kExitUsage, o.input + " holds no hour " + asked.str() + "; its hours are" + hours);
    }
    return h;
  }
  int best = 0;
  for (std::size_t h = 1; h < totals.size(); ++h) {
    // Strictly greater keeps the earlier of equals: 3, 7, 7 gives 1. Empty totals give 0.
    if (totals[h].absorbedPPFD > totals[best].absorbedPPFD) best = static_cast<int>(h);
  }
  return best;
}

}  // namespace viewer
