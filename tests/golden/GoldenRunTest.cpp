// Golden runs: the bundled small example, run end to end, must give tables
// that match stored checksums byte for byte. Any change to the arithmetic,
// the order of random draws or the table format shows up here; speed work
// must leave every checksum as it is. Beside each checksum the whole
// expected table is kept as the program writes it (tests/golden/expected/),
// so that a failed run says which facet, hour and column moved and by how
// many cells, and a reviewer reads the change in git diff.
//
// After an intended change of results, refresh both together with
//   CANOPYPS_WRITE_GOLDEN=1 build/canopyps_tests --gtest_filter='Golden*'
// which rewrites the runs' lines of tests/golden/checksums.txt and their
// tables in tests/golden/expected/ in the source tree, and prints what moved
// in each run. CANOPYPS_PRINT_GOLDEN=1 only prints the new checksums.
// Without either variable the test writes nothing outside its temporary
// folder.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/app/RunProgram.h"
#include "tests/golden/TableDifference.h"

namespace {

const std::string kExamples = std::string(CANOPYPS_SOURCE_DIR) + "/examples/";
const std::string kGolden = std::string(CANOPYPS_SOURCE_DIR) + "/tests/golden/";

// 64-bit FNV-1a of a file's bytes, as 16 hex digits.
std::string checksum(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  std::ostringstream s;
  s << std::hex;
  s.width(16);
  s.fill('0');
  s << h;
  return s.str();
}

std::map<std::string, std::string> storedChecksums() {
  std::map<std::string, std::string> stored;
  std::ifstream f(kGolden + "checksums.txt");
  std::string name, sum;
  while (f >> name >> sum) stored[name] = sum;
  return stored;
}

struct GoldenRun {
  const char* name;
  std::vector<std::string> args;  // positions 1-28 (29); OUT and CURVES are replaced
  bool curves;
};

std::vector<std::string> smallExample(const std::string& day, const std::string& layout, const std::string& leaf_t,
                                      const std::string& r, const std::string& weather, const std::string& curves) {
  const std::string ex = kExamples + "small/";
  std::vector<std::string> a = {day,  "12", "0", "40", "0", "40", "0", "59.5", "0.5", ex + "canopy.txt", "OUT",
                                leaf_t, r, layout, "1", "6", "18", "1", "1", ex + "parameters.txt", "0", "0",
                                weather, ex + "weather.txt", "1", "1", "1", curves};
  if (curves == "1") a.push_back("CURVES");
  return a;
}

std::string expectedTablePath(const std::string& name) { return kGolden + "expected/" + name + ".txt"; }

// What moved between the stored expected table and this run's table.
std::string whatMoved(const std::string& name, const std::string& table, TableRows rows) {
  const std::string path = expectedTablePath(name);
  if (!fileExists(path)) return "no expected table is stored at " + path;
  const std::string moved = tableDifference(readFile(path), table, rows);
  if (moved.empty()) return "the table is the same as " + path + "; its checksum in checksums.txt is out of step";
  return "what moved against " + path + ":\n" + moved;
}

// Replaces the run's line of checksums.txt, or adds one, keeping the order
// of the others. The file is locked so that runs refreshed as separate
// processes (ctest -j) keep each other's lines.
void storeChecksum(const std::string& name, const std::string& sum) {
  const std::string path = kGolden + "checksums.txt";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0) << "cannot open " << path;
  if (flock(fd, LOCK_EX) != 0) {
    close(fd);
    FAIL() << "cannot lock " << path;
  }
  std::string old;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) old.append(buffer, static_cast<std::size_t>(n));
  std::istringstream lines(old);
  std::string text, line;
  bool replaced = false;
  while (std::getline(lines, line)) {
    if (line.compare(0, name.size() + 1, name + " ") == 0) {
      line = name + " " + sum;
      replaced = true;
    }
    text += line + "\n";
  }
  if (!replaced) text += name + " " + sum + "\n";
  EXPECT_EQ(ftruncate(fd, 0), 0);
  EXPECT_EQ(pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size())) << "cannot write " << path;
  close(fd);
}

// Writes the run's table and checksum into the source tree and says what
// moved, for the developer to review before committing.
void refreshGolden(const std::string& name, const std::string& table, const std::string& sum, TableRows rows) {
  const std::string path = expectedTablePath(name);
  std::string news = "a new expected table";
  if (fileExists(path)) {
    const std::string moved = tableDifference(readFile(path), table, rows);
    news = moved.empty() ? "unchanged" : "refreshed; what moved:\n" + moved;
  }
  mkdir((kGolden + "expected").c_str(), 0755);
  writeFile(path, table);
  ASSERT_EQ(readFile(path), table) << "cannot write " << path;
  storeChecksum(name, sum);
  std::cout << "golden " << name << " " << sum << ": " << news << std::endl;
}

// A good run of a bundled example warns about nothing: it says only, in
// notes, which values of its files take no part (and, in the curves mode,
// that its CO2 curves coincide).
void expectOnlyNotes(const std::string& err, bool curves) {
  EXPECT_EQ(warningLines(err), "") << "a good run of a bundled example warns about nothing";
  EXPECT_NE(err.find("canopyps: note: these values take no part in this run: "), std::string::npos) << err;
  if (curves) {
    EXPECT_NE(err.find("canopyps: note: the three CO2 curves coincide: "), std::string::npos) << err;
  }
}

// `err`, when given, receives the run's standard error.
void checkGolden(const GoldenRun& g, std::string* err = nullptr) {
  const std::string dir = freshFolder(std::string("golden_") + g.name);
  std::vector<std::string> args = g.args;
  for (std::string& a : args) {
    if (a == "OUT") a = dir + "table.txt";
    if (a == "CURVES") a = dir + "table.txt";
  }
  ProgramRun run = runProgram(args);
  if (err) *err = run.err;
  ASSERT_EQ(run.status, 0) << run.err;
  expectOnlyNotes(run.err, g.curves);
  const std::string table = readFile(dir + "table.txt");
  ASSERT_FALSE(table.empty());
  const std::string sum = checksum(table);
  const TableRows rows = g.curves ? TableRows::CurvePoints : TableRows::Facets;
  if (std::getenv("CANOPYPS_PRINT_GOLDEN")) std::cout << g.name << " " << sum << std::endl;
  if (std::getenv("CANOPYPS_WRITE_GOLDEN")) return refreshGolden(g.name, table, sum, rows);
  const auto stored = storedChecksums();
  auto it = stored.find(g.name);
  ASSERT_NE(it, stored.end()) << "no stored checksum for " << g.name << " (got " << sum << ")";
  EXPECT_EQ(sum, it->second) << g.name << ": the table changed; " << whatMoved(g.name, table, rows);
  // The readable table and the checksum are one record: a hand edit of
  // either, or a refresh of one alone, fails here.
  const std::string path = expectedTablePath(g.name);
  ASSERT_TRUE(fileExists(path)) << "no expected table is stored at " << path;
  EXPECT_EQ(checksum(readFile(path)), it->second)
      << path << " does not match its checksum in checksums.txt (refresh both together, see the top of "
      << "this file); " << whatMoved(g.name, table, rows);
}

}  // namespace

TEST(Golden, ChecksumSeesOneChangedByte) {
  const std::string a = "x1\ty1\t\n0.00\t1.25\t\n";
  std::string b = a;
  b[9] = '1';
  EXPECT_NE(checksum(a), checksum(b));
  EXPECT_EQ(checksum(""), "cbf29ce484222325");
}

TEST(Golden, WholeDayComputedClimate) {
  checkGolden({"whole_day_computed", smallExample("200", "2", "0", "0", "0", "0"), false});
}

// The leaf model on the computed climate's hourly air instead of the
// parameter file's Tair: leaf temperatures follow the day's course, and the
// run notes that the parameter file's RH is held at every hour.
TEST(Golden, WholeDayComputedClimateHourlyAir) {
  std::vector<std::string> args = smallExample("200", "2", "0", "0", "0", "0");
  for (const char* option : {"--air-temperature", "hourly"}) args.push_back(option);
  std::string err;
  checkGolden({"whole_day_hourly_air", args, false}, &err);
  EXPECT_NE(err.find("canopyps: note: the leaf model takes the computed air temperature of every hour"),
            std::string::npos)
      << err;
}

TEST(Golden, WholeDayWeatherFile) {
  checkGolden({"whole_day_weather", smallExample("200", "2", "0", "0", "1", "0"), false});
}

TEST(Golden, StrongScatteringLayoutThree) {
  checkGolden({"scattering_layout3", smallExample("200", "3", "0.3", "0.45", "0", "0"), false});
}

TEST(Golden, WholeDayStreamMode) {
  // On the grid: the BVH's tables may differ in near-tied hits between
  // machines whose Embree builds for another vector width, the grid's not.
  std::vector<std::string> args = smallExample("200", "2", "0", "0", "0", "0");
  for (const char* option : {"--random", "stream", "--seed", "1", "--threads", "3", "--engine", "grid"})
    args.push_back(option);
  checkGolden({"whole_day_stream_seed1", args, false});
}

TEST(Golden, LeafCurves) { checkGolden({"leaf_curves", smallExample("200", "2", "0", "0", "0", "1"), true}); }

TEST(Golden, SoybeanNoonWarnsAboutNothing) {
  // The row crop at its own box, one hour, every leaf-model switch on.
  const std::string ex = kExamples + "soybean/";
  std::ifstream boxFile(ex + "box.txt");
  std::vector<std::string> box(6);
  for (std::string& b : box) boxFile >> b;
  const std::string dir = freshFolder("golden_soybean_noon");
  std::vector<std::string> args = {"200", "12"};
  args.insert(args.end(), box.begin(), box.end());
  const std::vector<std::string> rest = {"0.5", ex + "canopy.txt", dir + "table.txt", "0", "0", "2", "0", "6", "18",
                                         "1", "1", ex + "parameters.txt", "0", "0", "0", "none", "1", "1", "1", "0"};
  args.insert(args.end(), rest.begin(), rest.end());
  const ProgramRun run = runProgram(args);
  ASSERT_EQ(run.status, 0) << run.err;
  expectOnlyNotes(run.err, false);
}
