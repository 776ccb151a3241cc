/*
 * Supplies the benches with canopies: generated ones in four sizes, tiled copies of one, and the
 * soybean example, each described by its file paths and its box. Generated and tiled files are
 * kept in a folder with a stamp of the options that made them, and are reused while the stamp
 * matches. loadGrid turns such a description into facets and a grid, and the functions at the end
 * tell which facets fit within that grid's box.
 */
#include "bench/CanopySet.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/run/CanopyReader.h"
#include "bench/Subprocess.h"
#include "shared/Constants.h"
#include "shared/Log.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing stamp differs from the expected
// one and the canopy is made again.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Serves two purposes: the command to run, and, with the paths left empty, the text of the stamp.
std::vector<std::string> generatorCommand(const std::string& sourceDir, const BenchCanopy& c,
                                          const std::string& canopyOut, const std::string& boxOut) {
  return {"python3", sourceDir + "/tools/make_canopy.py", "--rows", std::to_string(c.rows), "--target-facets",
          std::to_string(c.targetFacets), "--seed", std::to_string(c.seed), "--box", boxOut, "-o", canopyOut};
}

}  // namespace

std::vector<BenchCanopy> prepareCanopies(const std::string& sourceDir, const std::string& folder,
                                         std::ostream& progress) {
  // Rows and plants per row (picked by the generator from the target) give
  // boxes of 38 x 20, 76 x 105, 304 x 260 and 494 x 480 cm. Seed 1 of the
  // 300k crop turns a leaf of an edge plant out of the box, so it takes 2.
  std::vector<BenchCanopy> canopies = {
      {"1k", 1000, 1, 1, "", "", {}},
      {"10k", 10000, 2, 1, "", "", {}},
      {"100k", 100000, 8, 1, "", "", {}},
      {"300k", 300000, 13, 2, "", "", {}},
  };
  // Creates the last folder of the path only; one that is already there is fine.
  mkdir(folder.c_str(), 0755);
  for (BenchCanopy& c : canopies) {
    c.canopyPath = folder + "/canopy_" + c.name + ".txt";
    c.boxPath = folder + "/box_" + c.name + ".txt";
    const std::string stampPath = folder + "/canopy_" + c.name + ".options";

    // The options the files were made with; remade when these change.
    std::string stamp;
    // The paths are left out, so moving the sources or the folder does not force a new canopy,
    // while a change of rows, target or seed does.
    for (const std::string& word : generatorCommand("", c, "", "")) stamp += word + " ";
    if (!exists(c.canopyPath) || !exists(c.boxPath) || readFile(stampPath) != stamp) {
      progress << "bench: generating the " << c.name << " canopy" << std::endl;
      // Written under temporary names and renamed after success, so a generator that stops halfway
      // leaves no partial file under the final name.
      const std::string canopyTmp = c.canopyPath + ".part", boxTmp = c.boxPath + ".part";
      // Evaluated left to right: nothing is renamed unless the generator returned 0.
      if (runProgram(generatorCommand(sourceDir, c, canopyTmp, boxTmp), "") != 0 ||
          std::rename(canopyTmp.c_str(), c.canopyPath.c_str()) != 0 ||
          std::rename(boxTmp.c_str(), c.boxPath.c_str()) != 0) {
        progress << "bench: tools/make_canopy.py failed for the " << c.name << " canopy" << std::endl;
        // An empty list is the sign of failure; canopies already prepared are not returned, though
        // their files stay for the next call.
        return {};
      }
      // The stamp comes last. If the work is interrupted before this, the old or missing stamp
      // makes the next call start again.
      std::ofstream(stampPath) << stamp;
    }
    // Read for reused files too, since the list above starts with empty boxes.
    if (!readBox(c.boxPath, c.box)) {
      progress << "bench: cannot read " << c.boxPath << std::endl;
      return {};
    }
  }
  return canopies;
}

// Lays copies of the base canopy side by side in x and y. The base's box must have been read
// already, because its widths are the tile steps.
bool tiledCanopy(const BenchCanopy& base, int tilesX, int tilesY, const std::string& name, const std::string& folder,
                 BenchCanopy& tiled, std::ostream& progress) {
  tiled = base;
  tiled.name = name;
  tiled.canopyPath = folder + "/canopy_" + name + ".txt";
  tiled.boxPath = folder + "/box_" + name + ".txt";
  const CanopyBox& b = base.box;
  const double wx = b.max_x - b.min_x, wy = b.max_y - b.min_y;
  // The lower corner and the heights stay those of the base. Tiling a box of 38 x 20 cm by 2 x 3
  // gives 76 x 60 cm.
  tiled.box.max_x = b.min_x + tilesX * wx;
  tiled.box.max_y = b.min_y + tilesY * wy;
  const std::string stamp = base.canopyPath + " " + std::to_string(tilesX) + " x " + std::to_string(tilesY);
  const std::string stampPath = folder + "/canopy_" + name + ".options";
  // By now tiled holds its paths and box, so reusing the files needs no reading.
  if (exists(tiled.canopyPath) && exists(tiled.boxPath) && readFile(stampPath) == stamp) return true;
  progress << "bench: tiling the " << base.name << " canopy " << tilesX << " x " << tilesY << " into " << name
           << std::endl;
  std::ifstream in(base.canopyPath);
  std::vector<std::string> lines;
  // Kept in memory because the whole canopy is written once per tile.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::string part = tiled.canopyPath + ".part";
  {
    // The enclosing block closes this stream, which writes out its buffer, before the file is
    // renamed below.
    std::ofstream out(part);
    char text[64];
    for (int j = 0; j < tilesY; ++j) {
      for (int i = 0; i < tilesX; ++i) {
        for (const std::string& line : lines) {
          // The nine vertex coordinates shifted, the leaf columns as they are.
          std::istringstream words(line);
          std::string rest;
          for (int k = 0; k < 9; ++k) {
            double v = 0;
            words >> v;
            // The numbers run x, y, z for three vertices, so the remainder of k by 3 picks the
            // axis and z is left alone. In the second tile along x, with wx 38, an x of 5 becomes
            // 43.
            if (k % 3 == 0) v += i * wx;
            if (k % 3 == 1) v += j * wy;
            std::snprintf(text, sizeof text, "%.4f ", v);
            out << text;
          }
          // Skips the blanks after the ninth number, so the leaf columns follow the single blank
          // already written.
          std::getline(words >> std::ws, rest);
          out << rest << "\n";
        }
      }
    }
    if (!out) {
      progress << "bench: cannot write " << part << std::endl;
      return false;
    }
  }
  // The same order of six numbers as readBox expects: lower and upper bound for x, then y, then z.
  std::ofstream(tiled.boxPath) << tiled.box.min_x << " " << tiled.box.max_x << " " << tiled.box.min_y << " "
                               << tiled.box.max_y << " " << tiled.box.min_z << " " << tiled.box.max_z << "\n";
  if (std::rename(part.c_str(), tiled.canopyPath.c_str()) != 0) return false;
  std::ofstream(stampPath) << stamp;
  return true;
}

// True only if all six numbers were read. On failure b may already be partly overwritten, so do
// not use it then.
bool readBox(const std::string& path, CanopyBox& b) {
  std::ifstream in(path);
  in >> b.min_x >> b.max_x >> b.min_y >> b.max_y >> b.min_z >> b.max_z;
  return static_cast<bool>(in);
}

// Sets the name, the paths and the box; the other fields keep what the caller had in them.
bool soybeanExample(const std::string& sourceDir, BenchCanopy& example, std::ostream& progress) {
  const std::string folder = sourceDir + "/examples/soybean";
  example.name = "soybean example";
  example.canopyPath = folder + "/canopy.txt";
  example.boxPath = folder + "/box.txt";
  if (readBox(example.boxPath, example.box)) return true;
  progress << "bench: cannot read " << example.boxPath << std::endl;
  return false;
}

LoadedCanopy loadGrid(const BenchCanopy& canopy, const InputParameters& parameters) {
  LoadedCanopy loaded;
  Log log(true);
  loaded.facets = import_data(2, canopy.canopyPath, 0, 0, parameters, log);
  const CanopyBox& b = canopy.box;
  // The facets must be loaded first, as the grid is built from them. It is given the canopy's own
  // box, not the widened one of gridBox.
  loaded.grid = std::make_unique<Grid>(loaded.facets, Point3D(b.min_x, b.min_y, b.min_z),
                                       Point3D(b.max_x, b.max_y, b.max_z));
  return loaded;
}

// Widens the box by kEpsilon on every side; isPlaced measures against this, not against the box as
// read.
CanopyBox gridBox(const CanopyBox& b) {
  return {b.min_x - kEpsilon, b.max_x + kEpsilon, b.min_y - kEpsilon,
          b.max_y + kEpsilon, b.min_z - kEpsilon, b.max_z + kEpsilon};
}

bool isPlaced(const CanopyBox& box, const Triangle& facet) {
  // The test of the grid's cells: the facet's box, padded by 1e-6 cm, within the
  // grid box.
  const double pad = 1e-6;
  const CanopyBox g = gridBox(box);
  const Point3D* v[3] = {&facet.vertex1, &facet.vertex2, &facet.vertex3};
  for (const Point3D* p : v) {
    // Testing the vertices one by one equals testing the facet's box, whose bounds are vertex
    // coordinates. The pad works against the facet: a vertex exactly on the canopy box passes only
    // if kEpsilon is at least as large as the pad.
    if (p->x - pad < g.min_x || p->y - pad < g.min_y || p->z - pad < g.min_z) return false;
    if (p->x + pad > g.max_x || p->y + pad > g.max_y || p->z + pad > g.max_z) return false;
  }
  return true;
}

std::size_t placedFacets(const CanopyBox& box, const std::vector<Triangle>& facets) {
  std::size_t n = 0;
  for (const Triangle& f : facets) n += isPlaced(box, f) ? 1 : 0;
  return n;
}
