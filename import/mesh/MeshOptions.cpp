/*
 * Turns the words after "mesh" into one MeshOptions, or throws ImportError with the usage status
 * at the first thing it refuses. parseMeshOptions lets readWords walk the words; an option other
 * than --output is offered to readMeshReadingOption, then to readCanopyOutputOption, then to the
 * cases left in the lambda. They share the index i: a reader that accepts an option leaves i on
 * the last word it used, and one that declines leaves i where it was. Checks that need the
 * complete command line come after the walk.
 */
#include "import/mesh/MeshOptions.h"

#include "import/parts/LeafPattern.h"
#include "import/common/CommandWords.h"
#include "import/common/ImportError.h"
#include "import/common/TextFields.h"

namespace canopyimport {

namespace {

// Being noreturn, it lets the code after a failed check rely on the condition that was tested.
[[noreturn]] void refuse(const std::string& reason) { throw ImportError(kExitUsage, reason); }

// Zero is refused along with negative numbers and words that are not numbers: "0" and "12cm" both
// stop here, while "12.5" is returned as 12.5. A missing word is refused earlier, by valueOf.
double positiveValueOf(const std::vector<std::string>& args, std::size_t i, const std::string& option) {
  const std::string word = valueOf(args, i, option);
  double v = 0;
  if (!readReal(word, v) || !(v > 0)) refuse(option + ": expected a length or area above 0, found '" + word + "'");
  return v;
}

// Tests the expression while the command line is read, so a bad one is refused before a mesh file
// is opened. The option's name also decides whether the message and its example speak of a leaf or
// a plant.
void checkPattern(const std::string& pattern, const std::string& option = "--leaf-from") {
  const std::string what = option == "--leaf-from" ? "leaf" : "plant";
  const LeafPattern re(pattern);
  if (!re.error().empty()) {
    refuse(option + " '" + pattern + "' is not a regular expression of RE2's syntax (no lookaround, no "
           "backreferences): " + re.error());
  }
  // A valid expression can still lack the group that supplies the number: 'leaf_\d+' has none and
  // is refused, 'leaf_(\d+)' has one and passes.
  if (re.groups() < 1) {
    refuse(option + " '" + pattern + "' has no capture group; put the " + what + " number in parentheses, "
           "for example '" + what + "_(\\d+)'");
  }
}

}  // namespace

std::string meshUsage() {
  // A raw string, so backslashes such as those in \d print as written. A closing parenthesis
  // directly followed by a double quote would end the text early.
  return R"(canopyps-import mesh: a plant mesh (OBJ, PLY, STL, glTF, or any format Assimp reads) as a
canopy model file for canopyps

Usage:
  canopyps-import mesh IN [IN ...] -o CANOPY [--units m|cm|mm] [--up y|z] [--layout 2|4]
                       [--leaf-from REGEX | --leaf-property NAME] [--plant-from REGEX]
                       [--organs FILE|none]
                       [--optics FILE] [--face-up] [--depth-over-ground AREA_CM2|box]
                       [--period-x CM] [--period-y CM] [--box-file FILE]

  IN                  the mesh file; faces of more than three vertices are cut into triangles,
                      and each triangle keeps the file's vertex order (its front face).
                      Several mesh files make one canopy, each file one plant (1, 2, ... in
                      the order given) unless --plant-from says otherwise
  -o, --output CANOPY the canopy file to write; it appears only when complete, with the plant
                      file beside it (CANOPY's name with .plants.csv for its extension: the
                      plant of every facet line, which canopyps reads for --plants)
  --units U           the length unit of IN: m, cm (default) or mm; the canopy is in cm
  --up A              the axis of IN that points up: z (default) or y; a y-up file is turned
                      a quarter turn about x, (x, y, z) -> (x, -z, y)
  --layout L          canopy layout 2 (default: Kt and Kr in percent) or 4 (fractions; leaf
                      numbers 1 to 20 take KtList and KrList of the parameter file, which are
                      printed ready to paste)
  --leaf-from REGEX   leaf numbers from the names of the objects, groups, meshes and nodes:
                      the first capture group of REGEX (searched anywhere in a name) is the
                      leaf number, for example 'leaf_(\d+)' or 'leaf_(-?\d+)'; objects matched
                      neither by it nor as organs are dropped (with a warning)
  --leaf-property P   leaf numbers from the face property P of a PLY file (for example 'leaf')
                      Without either, every object that is not an organ is a leaf, numbered
                      1, 2, ... in file order (in each file).
  --plant-from REGEX  plant numbers from the names, as --leaf-from takes leaf numbers: the first
                      capture group (a whole number from 1), for example 'plant_(\d+)'; the
                      enclosing objects' names count too. Without it: one plant per file
  --organs FILE       the organs that are not leaves: lines 'NAME NUMBER' (NUMBER 0 or below,
                      for example 'stem 0', 'fruit -20'); an object is an organ when its name
                      is NAME or starts with NAME and a non-letter ('stem_2'). Default: stem,
                      petiole, branch, pod, fruit, flower -> 0; 'none': no organs
  --optics FILE       Kt, Kr (fractions) and NpArea per leaf number or per material, a CSV file
                      with the header 'leaf,Kt,Kr,NpArea' or 'material,Kt,Kr,NpArea'.
                      Default: Kt 0.05, Kr 0.10, NpArea 0. Non-leaf numbers 0, -2, -3, -10,
                      -20, -30 always get the model's fixed optics.
  --face-up           turn over every facet whose front faces down
  --depth-over-ground G  fill the depth column (13): the leaf area above each facet's centre
                      over G cm2 of ground, or over the box's ground area with 'box'.
                      Default: depth 0
  --period-x P, --period-y P  a box P cm wide in x (y), centred on the canopy, for a canopy
                      that repeats every P cm (a row crop); leaves reaching past a side are
                      cut along it and moved in from the opposite side, as the stand repeats
  --box-file FILE     also write the box as 'min_x max_x min_y max_y min_z max_z'

It prints the canopy's facets, leaf area, extent and a box that holds it (positions 3 to 8
of canopyps), and warns about facets it left out (no area, coordinates that are not
finite, objects not matched by --leaf-from).

Exit status: 0 done, 1 command line refused, 2 a file could not be read or written.
)";
}

// Returns false for an option it does not know, without moving i or changing o, so that the caller
// can try the next reader. On true, i stands on the option's value, or still on the option itself
// for --face-up, which takes none.
bool readMeshReadingOption(const std::vector<std::string>& args, std::size_t& i, const std::string& option,
                           MeshOptions& o) {
  if (option == "--units") {
    // The increment comes first, so valueOf looks at the word after the option and refuses if
    // there is none.
    const std::string word = valueOf(args, ++i, option);
    if (!parseLengthUnit(word, o.unit)) refuse("--units: expected m, cm or mm, found '" + word + "'");
    // Records that the unit was chosen, which o.unit alone cannot tell when the user names the
    // default.
    o.unitGiven = true;
  } else if (option == "--up") {
    const std::string word = valueOf(args, ++i, option);
    if (word != "y" && word != "z") refuse("--up: expected y or z, found '" + word + "'");
    o.up = word == "y" ? UpAxis::Y : UpAxis::Z;
    o.upGiven = true;
  } else if (option == "--layout") {
    const std::string word = valueOf(args, ++i, option);
    // The words are compared as text, so "04" or "2.0" is refused although its value would fit.
    if (word != "2" && word != "4") refuse("--layout: expected 2 or 4, found '" + word + "'");
    o.layout = word == "2" ? 2 : 4;
  } else if (option == "--leaf-from") {
    o.leafFrom = valueOf(args, ++i, option);
    checkPattern(o.leafFrom);
  } else if (option == "--plant-from") {
    o.plantFrom = valueOf(args, ++i, option);
    checkPattern(o.plantFrom, option);
  } else if (option == "--leaf-property") {
    o.leafProperty = valueOf(args, ++i, option);
  } else if (option == "--organs") {
    o.organsFile = valueOf(args, ++i, option);
  } else if (option == "--optics") {
    o.opticsFile = valueOf(args, ++i, option);
  } else if (option == "--face-up") {
    o.faceUp = true;
  } else {
    return false;
  }
  return true;
}

// Follows the same contract as readMeshReadingOption: false means that neither i nor o was
// touched.
bool readCanopyOutputOption(const std::vector<std::string>& args, std::size_t& i, const std::string& option,
                            MeshOptions& o) {
  if (option == "--depth-over-ground") {
    // Looks one word ahead without moving i, because the value may be the word box or a number.
    // With the option at index 3 and box at 4, the branch leaves i at 4; otherwise the number is
    // read from that same index 4. A missing value is refused by this first look.
    if (valueOf(args, i + 1, option) == "box") {
      o.depth = MeshOptions::Depth::Box;
      ++i;
    } else {
      o.depth = MeshOptions::Depth::GroundArea;
      o.groundArea = positiveValueOf(args, ++i, option);
    }
  } else if (option == "--box-file") {
    o.boxFile = valueOf(args, ++i, option);
  } else {
    return false;
  }
  return true;
}

MeshOptions parseMeshOptions(const std::vector<std::string>& args) {
  MeshOptions o;
  // Help returns before any word is examined, so the other fields keep their defaults and the
  // required ones may be empty; callers must test help first.
  if (asksForHelp(args)) {
    o.help = true;
    return o;
  }
  const auto input = [&](const std::string& word) {
    // The first file is kept in input as well as in inputs, which holds the files in the order
    // given; later ones go to inputs only.
    if (o.input.empty()) o.input = word;
    o.inputs.push_back(word);
  };
  readWords(args, input, [&](const std::string& option, std::size_t& i) {
    if (option == "--output") {
      // readWords passes the long name even for -o, so the word as typed is taken from args for
      // the message. The reference is bound before i moves and goes on naming the option, giving
      // "-o needs a value".
      const std::string& word = args[i];
      o.output = valueOf(args, ++i, word);
    } else if (readMeshReadingOption(args, i, option, o)) {
      return;
    } else if (readCanopyOutputOption(args, i, option, o)) {
      return;
    } else if (option == "--period-x") {
      o.periodX = positiveValueOf(args, ++i, option);
    } else if (option == "--period-y") {
      o.periodY = positiveValueOf(args, ++i, option);
    } else {
      // Both readers declined without moving i, so args[i] is still the unknown option itself.
      refuse("unknown option '" + args[i] + "'");
    }
  });
  if (o.input.empty()) refuse("mesh needs a mesh file to read");
  if (o.output.empty()) refuse("mesh needs -o CANOPY, the canopy file to write");
  // Tested after the walk, so the pair is refused in whichever order the two options were given.
  if (!o.leafFrom.empty() && !o.leafProperty.empty()) refuse("give --leaf-from or --leaf-property, not both");
  return o;
}

}  // namespace canopyimport
