#pragma once
// The run files of the tests: a base file on the hand-made small inputs,
// whose lines the tests replace one at a time, written with its inputs into
// a fresh folder.

#include <string>

#include "tests/app/RunProgram.h"
#include "tests/app/SmallRunInputs.h"

namespace runfiletest {

// Line numbers matter: the refusals name them.
inline const char* const kBase =
    "day = 172\n"                            // 1
    "hour = 12\n"                            // 2
    "[box]\n"                                // 3
    "min_x_cm = -1\n"                        // 4
    "max_x_cm = 3\n"                         // 5
    "min_y_cm = -1\n"                        // 6
    "max_y_cm = 3\n"                         // 7
    "min_z_cm = 0\n"                         // 8
    "max_z_cm = 2\n"                         // 9
    "[tracing]\n"                            // 10
    "nd_cm = 0.5\n"                          // 11
    "[canopy]\n"                             // 12
    "file = \"canopy.txt\"\n"                // 13
    "layout = 2\n"                           // 14
    "[leaf]\n"                               // 15
    "parameter_file = \"parameters.txt\"\n"  // 16
    "[outputs]\n"                            // 17
    "table = \"out.txt\"\n";                 // 18

// kBase with each `from` replaced by its `to` (the first occurrence).
inline std::string edited(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A folder holding the small inputs (canopy.txt, parameters.txt, and a
// weather file for day 172, weather.txt) and `runFile` as run.toml; returns
// the folder.
inline std::string folderWith(const std::string& name, const std::string& runFile) {
  const std::string dir = freshFolder("runfile_" + name);
  writeFile(dir + "canopy.txt", kCanopy);
  writeFile(dir + "parameters.txt", kParameters);
  std::string weather;
  for (int hour = 6; hour <= 18; ++hour) weather += "1 172 " + std::to_string(hour) + " 25 60 900 200\n";
  writeFile(dir + "weather.txt", weather);
  writeFile(dir + "run.toml", runFile);
  return dir;
}

}  // namespace runfiletest
