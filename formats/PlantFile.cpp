/*
 * Reads, writes and names the one-column file of plant numbers. The reader needs the header first,
 * then hands each line to a parser that returns either a number or a reason. The first reason ends
 * the reading and empties the list, so the numbers are never a part of a file that failed.
 */
#include "formats/PlantFile.h"

#include <cmath>

#include "formats/FileStem.h"
#include "shared/TextWords.h"

namespace formats {

namespace {

// The one word of a plant line, or a reason it holds no plant number.
std::string readPlantNumber(const std::string& text, int& plant) {
  // An empty line is an error rather than skipped, because a number's place in the list says which
  // facet it belongs to.
  const std::vector<std::string> words = splitWords(text, 2);
  if (words.size() != 1) {
    return words.empty() ? "expected a plant number, found an empty line"
                         : "expected one plant number, found more than one word";
  }
  double value = 0;
  // The range is tested before the cast below, since casting a double that int cannot hold is
  // undefined. 3 and 3.0 both give plant 3, while 3.5 differs from its floor and 0 is under 1.
  if (!parseFiniteReal(words[0], value) || value != std::floor(value) || value < 1 || value > kMaxPlantNumber) {
    return "expected a whole plant number from 1 to " + std::to_string(kMaxPlantNumber) + ", found '" +
           printableWord(words[0]) + "'";
  }
  plant = static_cast<int>(value);
  return std::string();
}

}  // namespace

PlantFileRead readPlantFile(std::istream& in) {
  PlantFileRead read;
  std::string text;
  long line = 0;
  if (!std::getline(in, text)) {
    read.problemLine = 1;
    read.problem = in.bad() ? "read error" : "the file is empty; it must start with the line 'plant'";
    return read;
  }
  ++line;
  const std::vector<std::string> header = splitWords(text);
  // Comparing words rather than the raw line lets blanks stand around the header.
  if (header.size() != 1 || header[0] != kPlantFileHeader) {
    read.problemLine = 1;
    read.problem = "expected the header 'plant', found '" + printableWord(text) + "'";
    return read;
  }
  while (std::getline(in, text)) {
    ++line;
    int plant = 0;
    const std::string problem = readPlantNumber(text, plant);
    if (!problem.empty()) {
      read.problemLine = line;
      read.problem = problem;
      read.plants.clear();
      return read;
    }
    read.plants.push_back(plant);
  }
  // A failed read ends the loop just as the end of the file does, and the numbers so far would
  // look complete.
  if (in.bad()) {
    read.problemLine = line + 1;
    read.problem = "read error; the plant file could not be read to its end";
    read.plants.clear();
  }
  return read;
}

void writePlantFile(std::ostream& out, const std::vector<int>& plants) {
  out << kPlantFileHeader << '\n';
  for (int plant : plants) out << plant << '\n';
}

std::string plantFileBeside(const std::string& canopyPath) {
  return canopyPath.substr(0, extensionStart(canopyPath)) + ".plants.csv";
}

}  // namespace formats
