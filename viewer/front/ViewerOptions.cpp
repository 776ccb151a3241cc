/*
 * Turns the words of the command line into one ViewerOptions, or throws a usage error with the
 * reason. Parsing runs in a fixed order: help and version, the command, the input table, the
 * options from left to right, and last the checks of which options the command takes. Later steps
 * lean on earlier ones, since some options are recognised only once the command is known. Fields
 * whose option is absent keep their defaults, and the have flags tell a given value from a
 * default.
 */
#include "viewer/front/ViewerOptions.h"

#include <set>

#include "viewer/tables/TabText.h"
#include "viewer/tables/ViewerError.h"

namespace viewer {

namespace {

// Marked noreturn because callers carry on as if the check had passed: the code after a refuse may
// use the value it guarded.
[[noreturn]] void refuse(const std::string& reason) { throw ViewerError(kExitUsage, reason); }

// Reads the number at position i, which the caller has already moved past the option. The bound is
// checked first, so a command line that ends early is refused instead of read past its end. The
// word is taken by position, so a negative number such as -50 is a value and not an option.
double realArgument(const std::vector<std::string>& args, std::size_t i, const std::string& option) {
  if (i >= args.size()) refuse(option + " needs more values");
  double v = 0;
  if (!readReal(args[i], v)) refuse(option + ": expected a number, found '" + args[i] + "'");
  return v;
}

// Takes the word as it stands, even one that begins with a dash; only a missing word is refused.
std::string wordArgument(const std::vector<std::string>& args, std::size_t i, const std::string& option) {
  if (i >= args.size()) refuse(option + " needs a value");
  return args[i];
}

}  // namespace

// A raw string literal, so the backslash in the leaf_ pattern is printed as written; the text must
// not contain a closing parenthesis directly followed by a double quote, which would end it. The
// default file names are repeated here by hand and have to follow those in the run functions.
std::string viewerUsage() {
  return R"(canopyps-view: pictures and canopy totals from the tables of a canopyps run

Usage:
  canopyps-view facets TABLE [--box MIN_X MAX_X MIN_Y MAX_Y] [--hour H] [--column NAME]
                       [--range LO HI] [--out DIR]
  canopyps-view totals TABLE [--box MIN_X MAX_X MIN_Y MAX_Y] [--out DIR]
  canopyps-view curves CURVES [--y COLUMN] [--out FILE.svg]
  canopyps-view fit POINTS [--curve CURVE] [--out FILE.svg]
  canopyps-view obj CANOPY_OR_TABLE [--out FILE.obj]
  canopyps-view web TABLE [--long LONG.csv] [--box MIN_X MAX_X MIN_Y MAX_Y] [--hour H]
                    [--column NAME] [-o FILE.html]
  canopyps-view profile PROFILE [--out FILE.svg]
  canopyps-view --help | --version

facets   reads a facet result table and writes into DIR (default: the current folder)
           top_<NAME>_<H>h.svg    the facets seen from above (x to the right = north,
                                  y up = west), higher facets drawn over lower ones
           side_<NAME>_<H>h.svg   the facets seen from the east (-y side) looking west
                                  (x to the right, z up), nearer facets drawn over farther ones
           facets_<NAME>_<H>h.ply binary little-endian PLY mesh, per-face colour and the value
                                  as a float face property (ParaView, MeshLab, Blender)
         and everything that 'totals --out DIR' writes.
totals   prints the canopy totals per hour and the daily integrals; with --out DIR also
         writes them to DIR/totals.tsv and DIR/daily.tsv and draws DIR/daily_course.svg.
curves   draws the leaf response curves of a curves table (default: curves.svg): the table of
         the curves mode (position 28), or the CSV of canopyps curves, whose lines are drawn
         solid where Rubisco limits and dashed where electron transport does; --y names its
         column to draw (default A_umol_m2_s; gs_mmol_m2_s, Ci_umol_mol, Tleaf_C, E_mmol_m2_s).
fit      draws the points of canopyps fit --points against the fitted model (default: fit.svg),
         with its curve (canopyps fit --curve) when --curve names it.
obj      writes the facets of a canopy model file (any layout) or of a facet result table as
         a Wavefront OBJ mesh in cm (default: canopy.obj), one group 'g leaf_<n>' per leaf
         number, each facet with its own vertices in its order (the front face is kept);
         canopyps-import mesh FILE.obj -o CANOPY --leaf-from 'leaf_(-?\d+)' reads it back.
web      writes one HTML file (default: canopy.html) that opens from disk in a current browser,
         with no server and no network: the canopy in 3D (drag to turn, wheel to zoom, right
         drag to pan; the box, the ground, north and the sun of the hour), a slider and a play
         button over the hours, a choice of quantity with its colour bar (its range fixed for
         the day or following the hour), the values and the day of a facet you click, and the
         canopy totals' day beside it. --hour and --column choose what it shows first.
profile  draws the vertical profiles of a profile table (canopyps --profile FILE; default:
         profile.svg): the mean absorbed PPFD of each layer against its height (cm) and
         against the leaf area index above it, one line per hour.

Options:
  --box MIN_X MAX_X MIN_Y MAX_Y  the simulated box of the run in cm: the frame of the pictures
                 and the ground area. The table does not hold it, but the run record that
                 canopyps writes beside it (TABLE.run) does: with the record --box is not
                 needed, and a --box that differs from the record's is refused. A record
                 left from an earlier run (its table has changed since) is not used.
  --hour H       the hour to draw, as in the table's column names (12, 12.5); default: the
                 hour at which the canopy absorbs the most light
  --column NAME  the quantity that colours the facets: PPFD (absorbed, the default), A,
                 Tleaf, gs, Ci, Isat or RbcLim. Facets that are not leaves (leafID <= 0)
                 carry no leaf results and are drawn grey for all but PPFD. web also takes
                 direct, diffuse and scattered (the absorbed light by kind, with --long).
  --long LONG    web: the run's long table (canopyps --long), which adds the absorbed light
                 by kind and face, and each facet's position in the canopy
  --range LO HI  fix the colour scale (to compare hours); default: the values' own range
  --out PATH     where to write, see above (-o PATH is the same)

Canopy totals (box ground area G = (MAX_X - MIN_X)(MAX_Y - MIN_Y) x 1e-4 m2):
  absorbed_PPFD_umol_m-2_s-1    sum over all facets of PPFD x facetS x 1e-4, divided by G
  net_A_umol_m-2_s-1            sum over leaves (leafID > 0) of A x facetS x 1e-4, divided by G
  Rubisco_limited_leaf_area_m2  leaf area with RbcLim 1
  light_limited_leaf_area_m2    leaf area with RbcLim 0
  mean_Tleaf_C                  leaf temperature weighted by leaf area (NA without leaves)
  daily integrals (mol m-2 d-1) trapezoid rule over the simulated hours, from the first to
                                the last (nothing before or after them); with a single
                                hour they are not defined and read NA

Exit status: 0 done, 1 command line refused, 2 a table could not be read or a file written.
)";
}

ViewerOptions parseViewerOptions(const std::vector<std::string>& args) {
  ViewerOptions o;
  // Help wins over everything else, wherever it stands and however wrong the rest is. The
  // untouched options already say Command::Help.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") return o;
  }
  // Counts only as the sole word; beside others it gets no special treatment.
  if (args.size() == 1 && args[0] == "--version") {
    o.command = Command::Version;
    return o;
  }
  if (args.empty()) refuse("no command given");
  const std::string& command = args[0];
  if (command == "facets") {
    o.command = Command::Facets;
  } else if (command == "totals") {
    o.command = Command::Totals;
  } else if (command == "curves") {
    o.command = Command::Curves;
  } else if (command == "fit") {
    o.command = Command::Fit;
  } else if (command == "obj") {
    o.command = Command::Obj;
  } else if (command == "web") {
    o.command = Command::Web;
  } else if (command == "profile") {
    o.command = Command::Profile;
  } else {
    refuse("unknown command '" + command + "'; expected facets, totals, curves, fit, obj, web or profile");
  }
  // The table has a fixed place right after the command, so an option there means it was left out.
  if (args.size() < 2 || args[1].compare(0, 2, "--") == 0) refuse(command + " needs a table to read");
  o.input = args[1];

  // Options seen so far, under their long names; asked again after the loop for those the command
  // does not take.
  std::set<std::string> given;
  // Each branch moves i over the values it reads: --box at 2 reads 3 to 6, and the loop goes on at
  // 7.
  for (std::size_t i = 2; i < args.size(); ++i) {
    // Renamed before the duplicate test, so -o together with --out counts as given twice.
    const std::string option = args[i] == "-o" ? "--out" : args[i];
    if (!given.insert(option).second) refuse("option " + option + " given twice");
    if (option == "--box") {
      o.haveBox = true;
      o.box.minX = realArgument(args, ++i, option);
      o.box.maxX = realArgument(args, ++i, option);
      o.box.minY = realArgument(args, ++i, option);
      o.box.maxY = realArgument(args, ++i, option);
      // The negated less-than refuses equal limits and NaN as well. The totals are divided by the
      // ground area, the product of the two widths, so neither width may be zero.
      if (!(o.box.minX < o.box.maxX) || !(o.box.minY < o.box.maxY)) {
        refuse("--box: expected MIN_X < MAX_X and MIN_Y < MAX_Y");
      }
    } else if (option == "--hour") {
      o.haveHour = true;
      o.hour = realArgument(args, ++i, option);
    } else if (option == "--column") {
      const std::string name = wordArgument(args, ++i, option);
      const bool kind = name == "direct" || name == "diffuse" || name == "scattered";
      // A kind of light passes although parseQuantity refuses it, but for web alone; the word
      // itself is then kept in o.column.
      if (!parseQuantity(name, o.quantity) && !(kind && o.command == Command::Web)) {
        refuse("--column: unknown quantity '" + name + "'; expected PPFD, A, Tleaf, gs, Ci, Isat or RbcLim" +
               (o.command == Command::Web ? " (or direct, diffuse, scattered with --long)" : ""));
      }
      o.column = name;
    } else if (option == "--range") {
      o.haveRange = true;
      o.rangeLo = realArgument(args, ++i, option);
      o.rangeHi = realArgument(args, ++i, option);
      // Equal ends would leave a colour scale of no width, so 5 5 is refused, as is 5 2.
      if (!(o.rangeLo < o.rangeHi)) refuse("--range: expected LO < HI");
    } else if (option == "--y" && o.command == Command::Curves) {
      // The command is part of the test, so --y with any other command ends in the unknown option
      // refusal below.
      o.yColumn = wordArgument(args, ++i, option);
    } else if (option == "--curve" && o.command == Command::Fit) {
      o.curve = wordArgument(args, ++i, option);
    } else if (option == "--out") {
      o.out = wordArgument(args, ++i, option);
    } else if (option == "--long") {
      o.longTable = wordArgument(args, ++i, option);
    } else {
      refuse("unknown option '" + option + "'");
    }
  }

  const bool facets = o.command == Command::Facets;
  const bool web = o.command == Command::Web;
  // facets, totals and web are the commands that work with the ground box; the others have no use
  // for one.
  if ((o.command == Command::Curves || o.command == Command::Fit || o.command == Command::Obj ||
       o.command == Command::Profile) &&
      o.haveBox) {
    refuse(command + " takes no --box");
  }
  // These are parsed for every command and refused here, so the message can name the command; a
  // malformed value is reported before that.
  for (const char* option : {"--hour", "--column"}) {
    if (!facets && !web && given.count(option)) refuse(command + " takes no " + option);
  }
  if (!facets && given.count("--range")) refuse(command + " takes no --range");
  if (!web && given.count("--long")) refuse(command + " takes no --long");
  // A column that is not the name of the chosen quantity can only be a kind of light: the default
  // PPFD agrees with Quantity::PPFD, while direct does not. Tested after the loop because --long
  // may follow --column.
  if (web && o.column != quantityName(o.quantity) && o.longTable.empty()) {
    refuse("--column " + o.column + ": the light by kind needs the run's long table, --long LONG.csv");
  }
  return o;
}

}  // namespace viewer
