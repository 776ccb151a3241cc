// The one output rule in canopyps-import: no output replaces an input or
// another output however the path names it (the same path, a link, another
// spelling), and outputs that are devices are written in place, so that a
// full device fails the command before any file is replaced and nothing is
// ever made in /dev.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/import/ImportTestSupport.h"
#include "tests/import/WeatherFixtures.h"

using weathertest::epwFile;
using weathertest::epwNight;

namespace {

const char* const kLeafObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\ng leaf_1\nf 1 2 3\n";

std::vector<std::string> devListing() {
  std::vector<std::string> names;
  if (DIR* d = opendir("/dev")) {
    while (dirent* e = readdir(d)) names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool isCharacterDevice(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

// Each case's words, with {d} for its folder; the folder holds a.obj,
// organs.txt and w.epw, and links to a.obj (link.obj) and w.epw (link.epw).
struct Clash {
  const char* what;
  std::vector<std::string> words;
  std::string message;
};

std::string inFolder(std::string word, const std::string& dir) {
  const std::size_t at = word.find("{d}");
  if (at != std::string::npos) word.replace(at, 3, dir);
  return word;
}

}  // namespace

TEST(ImportOutputRule, AnOutputThatIsAnInputOrAnotherOutputIsRefusedAndNothingChanges) {
  const Clash cases[] = {
      {"mesh over itself", {"mesh", "{d}a.obj", "-o", "{d}a.obj"}, "the canopy file (-o) '{d}a.obj' is the mesh file"},
      {"mesh through a link", {"mesh", "{d}a.obj", "-o", "{d}link.obj"}, "is the mesh file"},
      {"mesh by another spelling", {"mesh", "{d}a.obj", "-o", "{d}./a.obj"}, "is the mesh file"},
      {"box file over the mesh", {"mesh", "{d}a.obj", "-o", "{d}c.txt", "--box-file", "{d}a.obj"},
       "the box file (--box-file) '{d}a.obj' is the mesh file"},
      {"box file over the canopy", {"mesh", "{d}a.obj", "-o", "{d}c.txt", "--box-file", "{d}c.txt"},
       "is also the canopy file (-o)"},
      {"canopy over the organ table", {"mesh", "{d}a.obj", "--organs", "{d}organs.txt", "-o", "{d}organs.txt"},
       "is the organ table (--organs)"},
      {"weather over itself", {"weather", "{d}w.epw", "--day", "200", "-o", "{d}w.epw"},
       "the weather file (-o) '{d}w.epw' is the weather records"},
      {"weather through a link", {"weather", "{d}w.epw", "--day", "200", "-o", "{d}link.epw"}, "is the weather records"},
  };
  for (const Clash& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = importtest::freshFolder("output_rule");
    const std::string epw = epwFile(epwNight(7, 19, 20));
    importtest::writeFile(dir + "a.obj", kLeafObj);
    importtest::writeFile(dir + "organs.txt", "stem 0\n");
    importtest::writeFile(dir + "w.epw", epw);
    ASSERT_EQ(symlink((dir + "a.obj").c_str(), (dir + "link.obj").c_str()), 0);
    ASSERT_EQ(symlink((dir + "w.epw").c_str(), (dir + "link.epw").c_str()), 0);
    const std::vector<std::string> before = importtest::filesIn(dir);
    std::vector<std::string> words;
    for (const std::string& w : c.words) words.push_back(inFolder(w, dir));
    const importtest::Run r = importtest::runImportProgram(words);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(inFolder(c.message, dir)), std::string::npos) << r.err;
    EXPECT_EQ(importtest::readFile(dir + "a.obj"), kLeafObj);
    EXPECT_EQ(importtest::readFile(dir + "organs.txt"), "stem 0\n");
    EXPECT_EQ(importtest::readFile(dir + "w.epw"), epw);
    EXPECT_EQ(importtest::filesIn(dir), before);
  }
}

TEST(ImportOutputRule, DevicesAreWrittenInPlaceAndAFullOneReplacesNoFile) {
  const std::string dir = importtest::freshFolder("output_devices");
  importtest::writeFile(dir + "a.obj", kLeafObj);
  importtest::writeFile(dir + "w.epw", epwFile(epwNight(7, 19, 20)));
  const std::vector<std::string> dev = devListing();

  // A box file on a full device: the canopy, complete, is not put in place.
  const importtest::Run full =
      importtest::runImportProgram({"mesh", dir + "a.obj", "-o", dir + "c.txt", "--box-file", "/dev/full"});
  EXPECT_EQ(full.status, 2);
  EXPECT_NE(full.err.find("cannot write '/dev/full'"), std::string::npos) << full.err;
  EXPECT_FALSE(importtest::fileExists(dir + "c.txt"));

  const importtest::Run canopyFull = importtest::runImportProgram({"mesh", dir + "a.obj", "-o", "/dev/full"});
  EXPECT_EQ(canopyFull.status, 2);
  const importtest::Run weatherNull =
      importtest::runImportProgram({"weather", dir + "w.epw", "--day", "200", "-o", "/dev/null"});
  EXPECT_EQ(weatherNull.status, 0) << weatherNull.err;
  const importtest::Run weatherFull =
      importtest::runImportProgram({"weather", dir + "w.epw", "--day", "200", "-o", "/dev/full"});
  EXPECT_EQ(weatherFull.status, 2);

  EXPECT_EQ(importtest::filesIn(dir), (std::vector<std::string>{"a.obj", "w.epw"}));
  EXPECT_EQ(devListing(), dev);  // no temporary file, no site file, nothing new in /dev
  EXPECT_TRUE(isCharacterDevice("/dev/full"));
  EXPECT_TRUE(isCharacterDevice("/dev/null"));
}
