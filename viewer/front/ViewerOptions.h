#pragma once
// The command line of canopyps-view: a command, its input table and options.

#include <string>
#include <vector>

#include "viewer/tables/GroundBox.h"
#include "viewer/tables/Quantity.h"

namespace viewer {

enum class Command { Help, Version, Facets, Totals, Curves, Fit, Obj, Web, Profile };

struct ViewerOptions {
  Command command = Command::Help;
  std::string input;            // the table (or, for obj, the canopy file) to read
  bool haveBox = false;         // --box given; without it the box comes from the run record
  GroundBox box;                // cm, as given with --box
  bool haveHour = false;
  double hour = 0;
  Quantity quantity = Quantity::PPFD;
  std::string column = "PPFD";  // --column as given; web also takes the kinds of light (direct, diffuse, scattered)
  bool haveRange = false;
  double rangeLo = 0, rangeHi = 1;  // colour scale, in the quantity's unit
  std::string yColumn = "A_umol_m2_s";  // curves --y: the column of the leaf curves drawn
  std::string curve;            // fit --curve: the fitted model's curve
  std::string out;              // folder (facets, totals) or file (curves, obj, web, profile); empty: the default
  std::string longTable;        // web: the run's long table (--long), for the light by kind
};

// Parses the words after the program name. Throws ViewerError (usage) with a
// reason for a command line that cannot be run.
ViewerOptions parseViewerOptions(const std::vector<std::string>& args);

// The --help text.
std::string viewerUsage();

}  // namespace viewer
