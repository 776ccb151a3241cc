#pragma once
// The near-infrared optics file: each facet's near-infrared transmittance
// and reflectance, kept beside the canopy file (as the plant file is) for
// canopies whose optics differ from facet to facet, so that the canopy's
// layouts stay as they are. The format: a first line "NirKt,NirKr", then one
// line "Kt,Kr" (fractions) per facet of the canopy in the order the model
// reads them: line k + 1 gives the canopy's k-th facet. The importer writes
// it beside the canopy when its optics table gives the near-infrared; a run
// with the near-infrared band reads it in place of NirKtList and NirKrList.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace formats {

inline constexpr const char* kNirOpticsHeader = "NirKt,NirKr";

struct NirOptics {
  double Kt = 0, Kr = 0;
};

// What reading the file gave: the optics in order, or the line and the
// reason it could not be read (values outside 0 to 1, or Kt + Kr of 1 or
// more, which would absorb nothing).
struct NirOpticsRead {
  std::vector<NirOptics> facets;
  long problemLine = 0;  // counted from 1; 0 when the file was read
  std::string problem;
};

NirOpticsRead readNirOpticsFile(std::istream& in);

// Writes the header and one line per facet, ten significant digits.
void writeNirOpticsFile(std::ostream& out, const std::vector<NirOptics>& facets);

// The file beside a canopy file: its name with the last extension replaced
// by ".nir.csv" ("rows/canopy.txt" gives "rows/canopy.nir.csv").
std::string nirOpticsFileBeside(const std::string& canopyPath);

}  // namespace formats
