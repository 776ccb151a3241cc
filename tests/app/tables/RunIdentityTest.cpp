// A run's identity: what a season compares to tell a finished run from a
// stale one. Whatever can change the tables changes it; names, folders,
// thread counts and the console do not.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/tables/FileDigest.h"
#include "app/tables/RunIdentity.h"
#include "tests/app/RunProgram.h"

namespace {

// The base run that each case below alters in one respect. A case only tests something if it sets
// a value different from the one here.
RunSettings someRun() {
  RunSettings s;
  s.d = 170;
  s.isWholeDay = 1;
  s.startHour = 10, s.endHour = 14, s.intervalHour = 1;
  s.min_x = 0, s.max_x = 40, s.min_y = 0, s.max_y = 40, s.min_z = 0, s.max_z = 59.5;
  s.nd = 0.5;
  s.modelType = 2;
  s.Model = "/a/canopy.txt";
  s.ParameterFile = "/a/parameters.txt";
  s.out = "/a/run.txt";
  s.totalsFile = "/a/run.totals.csv";
  return s;
}

// The digests are those of the canopy, the parameters and the climate, in that order. The
// climate's is empty because the base run computes its climate.
const InputDigests kInputs{"1111111111111111", "2222222222222222", ""};

}  // namespace

TEST(RunIdentity, ChangesWithWhatShapesTheTablesAndNothingElse) {
  const std::string base = runIdentity(someRun(), kInputs);
  EXPECT_EQ(base.size(), 16u);
  struct Case {
    const char* what;
    std::function<void(RunSettings&, InputDigests&)> change;
    bool changes;
  };
  // The identity must see the full double: 59.5 and 59.50000000000001 are neighbours that six
  // printed digits would merge. An emptied parameter digest counts as a change as well. The long
  // table's case goes from no path to a path, so it tests whether the table is asked for, not what
  // it is called.
  const Case cases[] = {
      {"the day", [](RunSettings& s, InputDigests&) { s.d = 171; }, true},
      {"the last hour", [](RunSettings& s, InputDigests&) { s.endHour = 13; }, true},
      {"the box by one ulp", [](RunSettings& s, InputDigests&) { s.max_z = 59.50000000000001; }, true},
      {"the lattice", [](RunSettings& s, InputDigests&) { s.nd = 0.25; }, true},
      {"a leaf switch", [](RunSettings& s, InputDigests&) { s.useStomataModel = 1; }, true},
      {"the sky", [](RunSettings& s, InputDigests&) { s.sky = "overcast"; }, true},
      {"the random mode", [](RunSettings& s, InputDigests&) { s.streamRandom = true; }, true},
      {"the long table asked", [](RunSettings& s, InputDigests&) { s.longFile = "/a/run.long.csv"; }, true},
      {"the canopy's content", [](RunSettings&, InputDigests& d) { d.canopy = "1111111111111112"; }, true},
      {"the parameters' content", [](RunSettings&, InputDigests& d) { d.parameters = ""; }, true},
      {"a weather file instead of the computed climate",
       [](RunSettings& s, InputDigests& d) {
         // The flag and the checksum change together, as the checksum alone has no effect while
         // the climate is computed; the end of this test checks that.
         s.useWeatherDatafile = 1;
         d.climate = "3333333333333333";
       },
       true},
      {"the inputs' names", [](RunSettings& s, InputDigests&) { s.Model = "/b/other.txt"; }, false},
      {"the outputs' folder", [](RunSettings& s, InputDigests&) { s.out = "/b/run.txt"; }, false},
      {"the tracing threads", [](RunSettings& s, InputDigests&) { s.threads = 8; }, false},
      {"the console", [](RunSettings& s, InputDigests&) { s.silence = 1; }, false},
      {"the failure file", [](RunSettings& s, InputDigests&) { s.failureFile = "/b/run.failed"; }, false},
  };
  for (const Case& c : cases) {
    // Fresh copies for each case keep one change from carrying over into the next.
    RunSettings s = someRun();
    InputDigests d = kInputs;
    c.change(s, d);
    EXPECT_EQ(runIdentity(s, d) != base, c.changes) << c.what;
  }
  // Stream mode's two ray engines trace other rays.
  RunSettings grid = someRun(), bvh = someRun();
  // Both runs are in stream mode, so the engine is the only difference between them.
  grid.streamRandom = bvh.streamRandom = true;
  grid.engine = "grid";
  bvh.engine = "bvh";
  EXPECT_NE(runIdentity(grid, kInputs), runIdentity(bvh, kInputs));
  // A weather file's checksum counts only when the run reads it.
  InputDigests unread = kInputs;
  unread.climate = "3333333333333333";
  EXPECT_EQ(runIdentity(someRun(), unread), base);
}

TEST(RunIdentity, TheInputsAreTheirContentReadOncePerPath) {
  const std::string dir = freshFolder("identity_inputs");
  // The text has no line feed, since the checksum expected below covers exactly these six bytes.
  writeFile(dir + "canopy.txt", "foobar");
  writeFile(dir + "parameters.txt", "Ca 400\n");
  RunSettings s = someRun();
  s.Model = dir + "canopy.txt";
  s.ParameterFile = dir + "parameters.txt";
  // This file is never created, and the weather switch is on, so the cache has to try it and
  // return an empty checksum instead of failing.
  s.weatherFile = dir + "none.txt";
  s.useWeatherDatafile = 1;
  InputDigestCache cache;
  const InputDigests first = cache.digestsOf(s);
  EXPECT_EQ(first.canopy, "85944171f73967e8");  // the published FNV-1a 64 of "foobar"
  EXPECT_EQ(first.parameters, fileChecksum(dir + "parameters.txt"));
  EXPECT_EQ(first.climate, "") << "a file that cannot be read has no checksum";
  // The cache gives the content as first read; a new digest sees the edit.
  writeFile(dir + "parameters.txt", "Ca 500\n");
  // The edit must come after the first digestsOf call. The cache then answers for the same path
  // from memory, while digestInputs reads the file again.
  EXPECT_EQ(cache.digestsOf(s).parameters, first.parameters);
  EXPECT_NE(digestInputs(s).parameters, first.parameters);
}
