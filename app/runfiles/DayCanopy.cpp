/*
 * Picks the canopy that holds on a given day and reads the one-line box files. canopyOfDay relies
 * on canopyDays being sorted by first day, and gives the first entry to a day before it.
 * readBoxFile explains a refusal in its text, and box may by then hold some of the numbers, so use
 * it only after true.
 */
#include "app/runfiles/DayCanopy.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "shared/StreamText.h"
#include "shared/TextWords.h"

DayCanopy canopyOfDay(const RunFile& f, int day) {
  DayCanopy chosen;
  if (f.canopyDays.empty()) {
    chosen.file = f.canopy;
    for (int k = 0; k < 6; ++k) chosen.box[k] = f.box[k];
    chosen.plantFile = f.plantFile;
    return chosen;
  }
  chosen = f.canopyDays.front();
  for (const DayCanopy& d : f.canopyDays) {
    // The last match wins: with entries from days 100 and 150, day 149 keeps the first and day 150
    // takes the second.
    if (d.fromDay <= day) chosen = d;
  }
  return chosen;
}

bool readBoxFile(const std::string& path, double box[6], std::string& why) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (!in.is_open() || !readStreamText(in, text)) {
    why = "it cannot be read";
    return false;
  }
  // The first line holds the box; anything after it must be blank.
  const std::size_t end = std::min(text.find('\n'), text.size());
  // Without a line break, end is the text's size and the search after it finds nothing.
  const std::vector<std::string> words = splitWords(text.substr(0, end));
  if (words.size() != 6 || text.find_first_not_of(" \t\r\n", end) != std::string::npos) {
    why = "it is no box file: one line of six numbers, min_x max_x min_y max_y min_z max_z (cm), as canopyps-import "
          "--box-file writes it";
    return false;
  }
  static const char* const names[6] = {"min_x", "max_x", "min_y", "max_y", "min_z", "max_z"};
  for (int k = 0; k < 6; ++k) {
    if (!parseFiniteReal(words[static_cast<std::size_t>(k)], box[k])) {
      why = std::string("its ") + names[k] + " '" + printableWord(words[static_cast<std::size_t>(k)]) +
            "' is not a finite number";
      return false;
    }
  }
  for (int k = 0; k < 6; k += 2) {
    if (box[k + 1] > box[k]) continue;
    std::ostringstream s;
    s.precision(17);
    s << "its " << names[k + 1] << " " << box[k + 1] << " does not exceed its " << names[k] << " " << box[k];
    why = s.str();
    return false;
  }
  return true;
}
