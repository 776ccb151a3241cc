/*
 * Turns the words after "plot" into PlotOptions, or refuses them with a usage error.
 * parsePlotOptions hands options shared with other commands to common readers and deals with the
 * plot's own through realOf, countOf and seedOf, which check one value each. What depends on
 * several options together is checked after the last word, since they may come in any order. A
 * density is turned into a plant spacing there, so the layout code works from spacings alone.
 */
#include "import/plot/PlotOptions.h"

#include <cerrno>
#include <cstdlib>

#include "import/common/CommandWords.h"
#include "import/common/ImportError.h"
#include "import/common/TextFields.h"

namespace canopyimport {

namespace {

// Marked noreturn since it throws each time: callers can use a value after it without a branch of
// their own.
[[noreturn]] void refuse(const std::string& reason) { throw ImportError(kExitUsage, reason); }

double realOf(const std::vector<std::string>& args, std::size_t i, const std::string& option, double low,
              bool lowAllowed, const char* what) {
  const std::string word = valueOf(args, i, option);
  double v = 0;
  // `low` itself passes only with lowAllowed: a jitter of 0 is accepted, a row spacing of 0 is
  // not.
  if (!readReal(word, v) || v < low || (v == low && !lowAllowed)) {
    refuse(option + ": expected " + what + ", found '" + word + "'");
  }
  return v;
}

int countOf(const std::vector<std::string>& args, std::size_t i, const std::string& option) {
  const std::string word = valueOf(args, i, option);
  int v = 0;
  // The upper limit also keeps rows times plants per row, worked out as an int by the layout,
  // within range.
  if (!readInteger(word, v) || v < 1 || v > 10000) {
    refuse(option + ": expected a whole number from 1 to 10000, found '" + word + "'");
  }
  return v;
}

std::uint64_t seedOf(const std::vector<std::string>& args, std::size_t i, const std::string& option) {
  const std::string word = valueOf(args, i, option);
  // The digits are checked by hand because strtoull also takes blanks and signs, and would turn
  // "-1" into the largest number. 20 digits is the length of 18446744073709551615.
  bool digits = !word.empty() && word.size() <= 20;
  for (char c : word) digits = digits && c >= '0' && c <= '9';
  // strtoull sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
  // seed. The check catches numbers of 20 digits that are still too large, such as
  // 99999999999999999999.
  errno = 0;
  const unsigned long long v = digits ? std::strtoull(word.c_str(), nullptr, 10) : 0;
  if (!digits || errno == ERANGE) {
    refuse(option + ": expected a whole number from 0 to 18446744073709551615, found '" + word + "'");
  }
  return v;
}

}  // namespace

std::string plotUsage() {
  // A raw string, printed as it stands: its line breaks and indents are part of the output. The
  // defaults it quotes are not filled in by parsePlotOptions, which starts from the initial values
  // in PlotOptions, so a default changed there has to be changed here as well.
  return R"(canopyps-import plot: a stand of plants in rows, as one repeating tile of a canopy for canopyps

Usage:
  canopyps-import plot PLANT [PLANT ...] -o CANOPY --row-spacing CM
                       (--plant-spacing CM | --density PLANTS_PER_M2)
                       [--rows N] [--plants-per-row N] [--row-direction x|y]
                       [--turn DEGREES|random] [--jitter CM] [--choose in-turn|random|list FILE]
                       [--seed N] [--foot origin|centre] [--depth-over-ground AREA_CM2|box]
                       [--box-file FILE] [--layout 2|4] [the options of mesh for reading meshes]

  PLANT               a plant: a canopy model file (as mesh or plot write them, with its plant
                      file beside it if there is one) or a mesh file, read as 'mesh' reads it
                      (--units, --up, --leaf-from, --optics, ... apply to every mesh). Its
                      foot is the origin of its file (x = y = 0), or the centre of its
                      extent with --foot centre. Several plants make a mix
  -o, --output CANOPY the canopy file to write, with its plant file beside it
  --row-spacing CM    the distance between rows
  --plant-spacing CM  the distance between plants in a row; or
  --density D         plants per m2: the plant spacing is 10000 / (D x row spacing)
  --rows N            rows in one tile (default 2)
  --plants-per-row N  plants of each row in one tile (default 4); the tile repeats without
                      end, so its N x M plants stand for the whole field
  --row-direction A   the rows run along x (default; north-south in canopyps's frame) or y
  --turn T            each plant turned about the vertical by T degrees (default 0,
                      counter-clockwise seen from above), or by a random angle with 'random'
  --jitter CM         each plant shifted from its place by a random distance of up to CM
                      along and across its row (default 0)
  --choose C          which plant stands at each place: in-turn (default: the plants in the
                      order given, along each row, row after row), random, or 'list FILE':
                      one plant number (1 for the first PLANT) per place, row after row
  --seed N            the seed of the random turns, shifts and choices (default 1): the same
                      seed gives the same canopy, byte for byte
  --depth-over-ground G  fill the depth column over the plot: the leaf area above each facet
                      over G cm2 of ground, or over the tile's with 'box' (default: the
                      plants' own depth columns, 0 for meshes)
  --box-file FILE     also write the box (the tile) as 'min_x max_x min_y max_y min_z max_z'

Leaves that reach past a side of the tile are cut along it and their pieces moved in from
the opposite side, as the stand repeats: the canopy holds exactly the plants' leaf area, all
of it inside the box. It prints every plant with its place and turn, the leaf area per plant
and in all, the leaf area index and the box (positions 3 to 8 of canopyps).

Exit status: 0 done, 1 command line refused, 2 a file could not be read or written.
)";
}

PlotOptions parsePlotOptions(const std::vector<std::string>& args) {
  PlotOptions o;
  // Help comes before the other checks, so a command line that lacks a plant or an output still
  // gets the usage text. The caller must look at `help` first, as the rest is then unset.
  if (asksForHelp(args)) {
    o.help = true;
    return o;
  }
  // The order of the plants is kept because it has meaning: in-turn follows it, and the numbers of
  // a plant list count along it.
  const auto plant = [&](const std::string& word) { o.plants.push_back(word); };
  // `i` is a reference to the reader's own position. A branch that takes a value moves it on with
  // ++i, so that the value is not read again as a plant or an option.
  readWords(args, plant, [&](const std::string& option, std::size_t& i) {
    if (option == "--output") {
      // Bound before ++i moves on, so it still refers to the option as it was typed when valueOf
      // is given its name.
      const std::string& word = args[i];
      o.canopy.output = valueOf(args, ++i, word);
    } else if (option == "--period-x" || option == "--period-y") {
      // Tested ahead of the shared mesh options so that the user is told what sets the tile in a
      // plot.
      refuse(option + " is mesh's: the plot's tile is its rows and plants (--rows, --plants-per-row)");
    } else if (readMeshReadingOption(args, i, option, o.canopy) ||
               readCanopyOutputOption(args, i, option, o.canopy)) {
      // The shared reader that returned true has already stored the value in o.canopy, which
      // importPlot later uses for the meshes and the outputs.
      return;
    } else if (option == "--row-spacing") {
      o.rowSpacing = realOf(args, ++i, option, 0, false, "a distance above 0 in cm");
    } else if (option == "--plant-spacing") {
      o.plantSpacing = realOf(args, ++i, option, 0, false, "a distance above 0 in cm");
    } else if (option == "--density") {
      o.density = realOf(args, ++i, option, 0, false, "plants per m2, above 0");
    } else if (option == "--rows") {
      o.rows = countOf(args, ++i, option);
    } else if (option == "--plants-per-row") {
      o.plantsPerRow = countOf(args, ++i, option);
    } else if (option == "--row-direction") {
      const std::string word = valueOf(args, ++i, option);
      if (word != "x" && word != "y") refuse("--row-direction: expected x or y, found '" + word + "'");
      o.rowsAlongY = word == "y";
    } else if (option == "--turn") {
      const std::string word = valueOf(args, ++i, option);
      // Set anew each time the option is given, so the last one holds: "--turn random --turn 30"
      // ends as a fixed turn of 30. With 'random' the word is not read as a number and o.turn
      // keeps its value, which placePlants then does not use.
      o.randomTurn = word == "random";
      if (!o.randomTurn && !readReal(word, o.turn)) {
        refuse("--turn: expected an angle in degrees or 'random', found '" + word + "'");
      }
    } else if (option == "--jitter") {
      o.jitter = realOf(args, ++i, option, 0, true, "a distance of 0 or more in cm");
    } else if (option == "--choose") {
      const std::string word = valueOf(args, ++i, option);
      if (word == "in-turn") {
        o.choice = PlotOptions::Choice::InTurn;
      } else if (word == "random") {
        o.choice = PlotOptions::Choice::Random;
      } else if (word == "list") {
        o.choice = PlotOptions::Choice::List;
        // This choice takes two words, 'list' and the file, hence the second ++i. The file is
        // opened later by readPlantList, once the number of places and plants is known.
        o.listFile = valueOf(args, ++i, "--choose list");
      } else {
        refuse("--choose: expected in-turn, random or 'list FILE', found '" + word + "'");
      }
    } else if (option == "--seed") {
      o.seed = seedOf(args, ++i, option);
    } else if (option == "--foot") {
      const std::string word = valueOf(args, ++i, option);
      if (word != "origin" && word != "centre" && word != "center") {
        refuse("--foot: expected origin or centre, found '" + word + "'");
      }
      // Both spellings of centre have passed the check above, so anything but "origin" means the
      // centre.
      o.footAtCentre = word != "origin";
    } else {
      refuse("unknown option '" + args[i] + "'");
    }
  });
  if (o.plants.empty()) refuse("plot needs a plant: a canopy file or a mesh file");
  if (o.canopy.output.empty()) refuse("plot needs -o CANOPY, the canopy file to write");
  // A given row spacing is above 0, as realOf refuses the rest, so a value that is not above 0
  // means the option was left out.
  if (!(o.rowSpacing > 0)) refuse("plot needs --row-spacing CM, the distance between rows");
  // Equal when both are given or neither is, and both cases are refused. One alone makes the two
  // sides differ.
  if ((o.plantSpacing > 0) == o.density.has_value()) {
    refuse("plot needs one of --plant-spacing CM and --density PLANTS_PER_M2");
  }
  // A square metre is 10000 cm2: 8 plants per m2 in rows 75 cm apart gives 10000 / (8 x 75) = 16.7
  // cm between plants. It has to follow the check of the row spacing, which would otherwise be a
  // divisor of 0.
  if (o.density) o.plantSpacing = 1e4 / (*o.density * o.rowSpacing);
  // Two sources of leaf numbers, the names of parts and a property of faces; with both given there
  // would be no rule for which one decides.
  if (!o.canopy.leafFrom.empty() && !o.canopy.leafProperty.empty()) {
    refuse("give --leaf-from or --leaf-property, not both");
  }
  return o;
}

}  // namespace canopyimport
