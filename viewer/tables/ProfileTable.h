#pragma once
// The vertical profiles of a run (canopyps --profile), read back: each
// hour's layers by height and by leaf area index from the top, with their
// leaf area and mean absorbed PPFD. The viewer shares no code with the
// model, so this is its own reader of the CSV.

#include <istream>
#include <string>
#include <vector>

namespace viewer {

struct ProfileLayerRow {
  double hour = 0;
  bool byHeight = true;   // cut "height"; else "lai"
  int layer = 0;
  double from = 0, to = 0;  // cm for height; leaf area index from the top for lai
  double leafArea = 0;      // m2
  double ppfd = 0;          // umol m-2 s-1 absorbed, mean over the layer's leaves; NaN without leaf area
};

struct ProfileTable {
  std::vector<double> hours;  // in the file's order, each once
  std::vector<ProfileLayerRow> rows;
};

// Reads the table: a header naming at least hour, cut, layer, from, to,
// leaf_area_m2 and PPFD_umol_m2_s, then one row per hour and layer. Throws
// ViewerError (bad input) with "name:line: ..." on a malformed table.
ProfileTable parseProfileTable(std::istream& in, const std::string& name);

ProfileTable readProfileTable(const std::string& path);

}  // namespace viewer
