#pragma once
// The run record that canopyps writes beside a facet table (TABLE.run), read
// back for what the viewer needs of it: the run's box, the size and
// checksum that tie the record to its table, and the sun and the light above
// the canopy of each hour. The viewer shares no code with
// the model, so this is its own reader of the format: a first line
// "format<TAB>canopyps run record 1", then "key<TAB>value" lines, each key
// once; keys the viewer does not use are passed over.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "viewer/tables/FacetTable.h"
#include "viewer/tables/GroundBox.h"

namespace viewer {

// The light above the canopy at one simulated hour: the direction the
// direct light travels (a unit vector pointing down; zero at night) and the
// direct and diffuse PPFD on a horizontal plane, umol m-2 s-1.
struct IncidentHour {
  Vertex sun;
  double directPPFD = 0, diffusePPFD = 0;
};

struct RunRecord {
  GroundBox box;                // x and y of the run's box, cm, exactly as the run filtered the table
  std::string boxPlace;         // "file:line" of the box, for messages
  double minZ = 0, maxZ = 0;    // the box's height, cm
  std::uint64_t tableBytes = 0;     // size of the table the run wrote
  std::uint64_t tableChecksum = 0;  // its 64-bit FNV-1a checksum
  std::vector<IncidentHour> incident;  // by hour index; empty in a record written before it held them
};

// Where the record of a table lies: the table's path with ".run" appended.
std::string runRecordPathOf(const std::string& tablePath);

// Reads a record from a stream; `name` is used in error messages. Throws
// ViewerError (bad input) with "name:line: ..." for a line that does not
// belong in a record, and "name: ..." for a key that is missing.
RunRecord parseRunRecord(std::istream& in, const std::string& name);

// Opens and reads a record file; throws ViewerError (bad input).
RunRecord readRunRecord(const std::string& path);

// Whether the file at tablePath is the table the record describes: the same
// size and checksum. Throws ViewerError (bad input) when it cannot be read.
bool recordDescribesTable(const RunRecord& record, const std::string& tablePath);

// MIN_X MAX_X MIN_Y MAX_Y with the digits that tell any two boxes apart.
std::string boxText(const GroundBox& box);

}  // namespace viewer
