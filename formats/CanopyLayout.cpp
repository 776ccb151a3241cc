/*
 * Answers questions about a layout by comparing its number, so an unknown one gets 9 columns and
 * no lists.
 */
#include "formats/CanopyLayout.h"

namespace formats {

int columnsOfLayout(int layout) { return (layout == 2 || layout == 3 || layout == 4) ? 16 : 9; }

bool opticsInPercent(int layout) { return layout == 2; }

bool opticsFromLists(int layout, int leaf) { return layout == 4 && leaf >= 1 && leaf <= kListedLeafNumbers; }

}  // namespace formats
