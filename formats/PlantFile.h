#pragma once
// The plant file: which plant each facet of a canopy file belongs to, kept
// beside the canopy file so that its layouts stay as they are. The format:
// a first line "plant" (the column's name, so that any CSV reader takes the
// file as it is), then one whole number from 1 per line of the canopy file
// that holds a facet or is read as one (every line of 4 bytes or more, in
// order): line k + 1 gives the plant of the canopy's k-th facet line. The
// importer writes it; the model reads it for the per-plant tables.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace formats {

// The first line of every plant file.
inline constexpr const char* kPlantFileHeader = "plant";

// The largest plant number a file may give.
inline constexpr int kMaxPlantNumber = 1000000000;

// What reading a plant file gave: the plant numbers in order, or the line
// and the reason it could not be read.
struct PlantFileRead {
  std::vector<int> plants;
  long problemLine = 0;  // counted from 1; 0 when the file was read
  std::string problem;   // empty when the file was read
};

// Reads a plant file from `in`: the header, then the plant numbers. A read
// error of the stream is a problem at the line after the last one read.
PlantFileRead readPlantFile(std::istream& in);

// Writes the header and one plant number per line.
void writePlantFile(std::ostream& out, const std::vector<int>& plants);

// The plant file that lies beside a canopy file: its name with the last
// extension replaced by ".plants.csv" ("rows/canopy.txt" gives
// "rows/canopy.plants.csv", "canopy" gives "canopy.plants.csv").
std::string plantFileBeside(const std::string& canopyPath);

}  // namespace formats
