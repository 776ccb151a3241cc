#pragma once
// What the importer's tests share: fresh folders, files written and read
// back as bytes, the importer run in-process or as the built program, and a
// canopy file read back as numbers.

#include <cstdint>
#include <string>
#include <vector>

namespace importtest {

// (Named Run, so tests must say importtest::Run: inside a TEST, Run alone is
// GoogleTest's own member.)
struct Run {
  int status = -1;
  std::string out, err;
};

// `canopyps-import mesh ARGS` in-process.
Run importMesh(const std::vector<std::string>& args);

// `canopyps-import plot ARGS` in-process.
Run importPlot(const std::vector<std::string>& args);

// The built canopyps-import with ARGS, as a subprocess.
Run runImportProgram(const std::vector<std::string>& args);

// A fresh empty folder (with a trailing slash) under the test temporary folder.
std::string freshFolder(const std::string& name);

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
// Names of the files in a folder, sorted.
std::vector<std::string> filesIn(const std::string& folder);
// Lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

// Little-endian bytes of binary PLY and STL files.
std::string float32(float v);
std::string uint32(std::uint32_t v);

// One line of a canopy file of layout 2 or 4.
struct CanopyLine {
  double v[9] = {};
  int leaf = 0;
  double leafL = 0, pos = 0, depth = 0, Kt = 0, Kr = 0, NpArea = 0;

  double area() const;
  // The unit normal of the front face (counter-clockwise seen from it).
  void normal(double n[3]) const;
};

// Fails the test (and returns what it read) on a line that is not 16 numbers.
std::vector<CanopyLine> readCanopy(const std::string& path);

// Sum of the areas of the lines with this leaf number, cm2.
double areaOfLeaf(const std::vector<CanopyLine>& lines, int leaf);

}  // namespace importtest
