/*
 * Runs the importer for tests and turns what it leaves behind into values they can compare. The
 * commands can be called in-process with string streams or through a shell as a separate program,
 * and both ways fill the same Run. Text from disk passes through readFile and linesOf before
 * readCanopy parses it into CanopyLine records, whose area and normal are computed from the
 * corners alone. Malformed canopy lines are reported as GoogleTest failures, so readCanopy belongs
 * inside a running test.
 */
#include "tests/import/ImportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "import/mesh/MeshCommand.h"
#include "import/plot/PlotCommand.h"
#include "tests/app/RunProgram.h"

namespace importtest {

Run importMesh(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Run r;
  r.status = canopyimport::runMeshImport(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

Run importPlot(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Run r;
  r.status = canopyimport::runPlotImport(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

Run runImportProgram(const std::vector<std::string>& args) {
  static int counter = 0;
  // The process id keeps test processes running side by side apart, and the counter keeps the
  // calls within one process apart.
  const std::string base =
      testing::TempDir() + "canopyps_import_run_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
  std::string command = shellQuoted(CANOPYPS_IMPORT_BIN);
  for (const std::string& a : args) command += " " + shellQuoted(a);
  // Input comes from /dev/null, so a program that reads it meets end of file instead of waiting on
  // the terminal.
  command += " >" + shellQuoted(base + ".out") + " 2>" + shellQuoted(base + ".err") + " </dev/null";
  const int raw = std::system(command.c_str());
  Run r;
  // std::system returns a wait status, not an exit code, so it has to be unpacked; without a
  // normal exit, status keeps its initial -1.
  if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
  r.out = readFile(base + ".out");
  r.err = readFile(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return r;
}

std::string freshFolder(const std::string& name) {
  const std::string dir = testing::TempDir() + "canopyps_import_" + name + "_" + std::to_string(getpid());
  // Clearing first also empties a folder made earlier under the same name, so a test that needs
  // two folders at once must give them different names.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir + "/";
}

void writeFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before a
  // caller reads the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened gives an empty string, the same as an empty file; fileExists
  // tells the two apart.
  s << f.rdbuf();
  return s.str();
}

bool fileExists(const std::string& path) {
  std::error_code ignored;
  // The error_code overload answers false on a file system error where the other one would throw.
  return std::filesystem::exists(path, ignored);
}

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no defined order, so sorting is what lets tests compare the list
  // directly.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final newline adds no empty line, but blank lines inside the text are kept, and so is a
  // carriage return before a newline.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string float32(float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return uint32(bits);
}

std::string uint32(std::uint32_t v) {
  std::string bytes;
  // Shifting puts the low byte first whatever the machine's own byte order: 0x01020304 becomes 04
  // 03 02 01.
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff);
  return bytes;
}

// Crosses the edges from the first corner to the second and third: corners (0,0,0), (1,0,0),
// (0,1,0) give (0,0,1), and swapping the last two gives (0,0,-1). A triangle without area has
// length 0 and yields NaN.
void CanopyLine::normal(double n[3]) const {
  const double u[3] = {v[3] - v[0], v[4] - v[1], v[5] - v[2]};
  const double w[3] = {v[6] - v[0], v[7] - v[1], v[8] - v[2]};
  n[0] = u[1] * w[2] - u[2] * w[1];
  n[1] = u[2] * w[0] - u[0] * w[2];
  n[2] = u[0] * w[1] - u[1] * w[0];
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int k = 0; k < 3; ++k) n[k] /= length;
}

double CanopyLine::area() const {
  const double u[3] = {v[3] - v[0], v[4] - v[1], v[5] - v[2]};
  const double w[3] = {v[6] - v[0], v[7] - v[1], v[8] - v[2]};
  const double c[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  // Half the length of the cross product, 0.5 for corners (0,0,0), (1,0,0), (0,1,0); with no
  // division, a triangle without area simply gives 0.
  return 0.5 * std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

std::vector<CanopyLine> readCanopy(const std::string& path) {
  std::vector<CanopyLine> lines;
  int number = 0;
  for (const std::string& text : linesOf(readFile(path))) {
    ++number;
    std::istringstream in(text);
    std::vector<double> values;
    for (double x; in >> x;) values.push_back(x);
    // The loop above stops at the first thing that is not a number, and only a stop at the end of
    // the line sets eof.
    EXPECT_TRUE(in.eof()) << path << ":" << number << ": not all numbers: " << text;
    EXPECT_EQ(values.size(), 16u) << path << ":" << number << ": " << text;
    // Skipping the line keeps the fixed indices below within `values`.
    if (values.size() != 16) continue;
    CanopyLine l;
    std::copy(values.begin(), values.begin() + 9, l.v);
    l.leaf = static_cast<int>(values[9]);
    // The cast cuts 3.5 down to 3, which no longer equals the value read, so the test fails,
    // though the line is still kept.
    EXPECT_EQ(l.leaf, values[9]) << path << ":" << number << ": leaf number not whole";
    l.leafL = values[10];
    l.pos = values[11];
    l.depth = values[12];
    l.Kt = values[13];
    l.Kr = values[14];
    l.NpArea = values[15];
    lines.push_back(l);
  }
  return lines;
}

double areaOfLeaf(const std::vector<CanopyLine>& lines, int leaf) {
  double a = 0;
  for (const CanopyLine& l : lines) a += l.leaf == leaf ? l.area() : 0;
  return a;
}

}  // namespace importtest
