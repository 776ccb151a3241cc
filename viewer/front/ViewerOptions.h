#pragma once
// The command line of canopyps-view: a command, its input table and options.

#include <string>
#include <vector>

#include "viewer/tables/GroundBox.h"
#include "viewer/tables/Quantity.h"

namespace viewer {

enum class Command { Help, Facets, Totals, Curves, Obj, Profile };

struct ViewerOptions {
  Command command = Command::Help;
  std::string input;            // the table (or, for obj, the canopy file) to read
  bool haveBox = false;         // --box given; without it the box comes from the run record
  GroundBox box;                // cm, as given with --box
  bool haveHour = false;
  double hour = 0;
  Quantity quantity = Quantity::PPFD;
  bool haveRange = false;
  double rangeLo = 0, rangeHi = 1;  // colour scale, in the quantity's unit
  std::string out;              // folder (facets, totals) or file (curves, obj, profile); empty: the command's default
};

// Parses the words after the program name. Throws ViewerError (usage) with a
// reason for a command line that cannot be run.
ViewerOptions parseViewerOptions(const std::vector<std::string>& args);

// The --help text.
std::string viewerUsage();

}  // namespace viewer
