#pragma once
// The command line of `canopyps-import mesh`: the mesh to read, the canopy
// file to write, and how to read the one into the other.

#include <optional>
#include <string>
#include <vector>

#include "import/canopy/CanopyFrame.h"

namespace canopyimport {

struct MeshOptions {
  bool help = false;
  std::string input;   // the mesh file (the first of them)
  std::vector<std::string> inputs;  // every mesh file, in the order given: one plant each without --plant-from
  std::string output;  // the canopy file (-o)
  LengthUnit unit = LengthUnit::Centimetre;
  bool unitGiven = false;
  UpAxis up = UpAxis::Z;
  bool upGiven = false;
  int layout = 2;
  std::string leafFrom;      // a regular expression whose first group is the leaf number; empty: none
  std::string leafProperty;  // a PLY face property holding the leaf numbers; empty: none
  std::string plantFrom;     // a regular expression whose first group is the plant number; empty: none
  std::string organsFile;    // empty: the built-in organs; "none": no organs
  std::string opticsFile;    // empty: the default optics
  bool faceUp = false;
  enum class Depth { None, GroundArea, Box } depth = Depth::None;
  double groundArea = 0;  // cm2, with Depth::GroundArea
  std::optional<double> periodX, periodY;  // cm
  std::string boxFile;  // where to write the box too; empty: nowhere
};

// Parses the words after "mesh". Throws ImportError (usage) with the reason
// for a command line that cannot be run, a malformed --leaf-from among them.
MeshOptions parseMeshOptions(const std::vector<std::string>& args);

// Reads the option args[i] (given as `option`) when it says how a mesh is
// read (--units, --up, --layout, --leaf-from, --plant-from, --leaf-property,
// --organs, --optics, --face-up), moving i past its value; false for any
// other option. Throws ImportError (usage) for a value it refuses.
bool readMeshReadingOption(const std::vector<std::string>& args, std::size_t& i, const std::string& option,
                           MeshOptions& o);

// The same for the options of the canopy written: --depth-over-ground and
// --box-file.
bool readCanopyOutputOption(const std::vector<std::string>& args, std::size_t& i, const std::string& option,
                            MeshOptions& o);

// The help of `canopyps-import mesh`.
std::string meshUsage();

}  // namespace canopyimport
