#pragma once
// The layouts of the canopy model file (position 14 of the model's command
// line): how many columns a line holds and what its optics columns mean.
//   1  nine columns, the corners (every facet is leaf number 0)
//   2  sixteen: the corners and the leaf columns, Kt and Kr in percent
//   3  sixteen; Kt and Kr come from the model's command line instead
//   4  sixteen, Kt and Kr as fractions; leaf numbers 1 to 20 take theirs
//      from the parameter file's KtList and KrList
// Any other layout number reads like layout 1.

namespace formats {

// Layout 4 takes the optics of leaf numbers 1 to this from the lists.
inline constexpr int kListedLeafNumbers = 20;

// The numbers a line of the layout holds: 9, or 16 for layouts 2 to 4.
int columnsOfLayout(int layout);

// Whether the layout writes Kt and Kr in percent (layout 2) rather than as
// fractions.
bool opticsInPercent(int layout);

// Whether a facet of leaf number `leaf` takes its optics from entry `leaf`
// of KtList and KrList (layout 4, leaf numbers 1 to 20; entry 0 is never
// read) rather than from its columns.
bool opticsFromLists(int layout, int leaf);

}  // namespace formats
