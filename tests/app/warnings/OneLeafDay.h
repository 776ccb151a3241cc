#pragma once
// The fixture of the weather warnings' end-to-end tests: one leaf under a
// small box, traced through hours of day 172 with a weather file the test
// writes into its folder.

#include <string>

#include "tests/app/RunProgram.h"
#include "tests/app/SmallRunInputs.h"

// One leaf of 0.5 cm2 (leaf number 2) well inside the box of -1 to 3 cm.
inline const char* const kOneLeaf = "0.5 0.5 0.2 1.5 0.5 0.2 0.5 1.5 0.2 2 3 0.25 0.1 5 10 2\n";

// Runs hours `startHour` to 18 of day 172 on the one leaf with kParameters
// (latitude 40, solar noon 12), both written into `dir`, and `dir`'s
// weather.txt read when `weatherOn` (position 23) is "1"; the table goes
// to `dir`'s table.txt.
inline ProgramRun runOneLeafDay(const std::string& dir, const std::string& startHour, const std::string& weatherOn) {
  writeFile(dir + "parameters.txt", kParameters);
  writeFile(dir + "canopy.txt", kOneLeaf);
  return runProgram({"172",
                     "12",
                     "-1",
                     "3",
                     "-1",
                     "3",
                     "0",
                     "2",
                     "0.2",
                     dir + "canopy.txt",
                     dir + "table.txt",
                     "0",
                     "0",
                     "2",
                     "1",
                     startHour,
                     "18",
                     "1",
                     "1",
                     dir + "parameters.txt",
                     "0",
                     "0",
                     weatherOn,
                     dir + "weather.txt",
                     "1",
                     "1",
                     "1",
                     "0"});
}
