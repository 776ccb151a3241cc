// Golden runs: the bundled small example, run end to end, must give tables
// that match stored checksums byte for byte. Any change to the arithmetic,
// the order of random draws or the table format shows up here; speed work
// must leave every checksum as it is.
//
// After an intended change of results, print the new checksums with
//   CANOPYPS_PRINT_GOLDEN=1 build/canopyps_tests --gtest_filter='Golden*'
// and update tests/golden/checksums.txt.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/app/RunProgram.h"

namespace {

const std::string kExamples = std::string(CANOPYPS_SOURCE_DIR) + "/examples/";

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
  std::ifstream f(std::string(CANOPYPS_SOURCE_DIR) + "/tests/golden/checksums.txt");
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

void checkGolden(const GoldenRun& g) {
  const std::string dir = freshFolder(std::string("golden_") + g.name);
  std::vector<std::string> args = g.args;
  for (std::string& a : args) {
    if (a == "OUT") a = dir + "table.txt";
    if (a == "CURVES") a = dir + "table.txt";
  }
  ProgramRun run = runProgram(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "") << "a good run of a bundled example warns about nothing";
  const std::string table = readFile(dir + "table.txt");
  ASSERT_FALSE(table.empty());
  const std::string sum = checksum(table);
  if (std::getenv("CANOPYPS_PRINT_GOLDEN")) std::cout << g.name << " " << sum << std::endl;
  const auto stored = storedChecksums();
  auto it = stored.find(g.name);
  ASSERT_NE(it, stored.end()) << "no stored checksum for " << g.name << " (got " << sum << ")";
  EXPECT_EQ(sum, it->second) << g.name << ": the table changed";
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

TEST(Golden, WholeDayWeatherFile) {
  checkGolden({"whole_day_weather", smallExample("200", "2", "0", "0", "1", "0"), false});
}

TEST(Golden, StrongScatteringLayoutThree) {
  checkGolden({"scattering_layout3", smallExample("200", "3", "0.3", "0.45", "0", "0"), false});
}

TEST(Golden, WholeDayStreamMode) {
  std::vector<std::string> args = smallExample("200", "2", "0", "0", "0", "0");
  for (const char* option : {"--random", "stream", "--seed", "1", "--threads", "3"}) args.push_back(option);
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
  EXPECT_EQ(run.err, "");
}
