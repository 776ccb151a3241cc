#pragma once
// canopyps init: a commented run file for a bundled example that runs as it
// is written. The inputs are named absolutely (the examples folder found
// beside the program, or the source tree it was built from), so the file
// runs from any folder; its outputs are named after the run file and taken
// from its folder.

#include <string>

// The examples this writes: "small" (noon of day 200) and "soybean" (day
// 200, 6 to 18 h, with the light budget).
bool isBundledExample(const std::string& name);

// The absolute folder of the example (ending in '/'): under examples/ beside
// the program's folder, or in it, or in the source tree of the build.
// Throws RunFailure (status 2) when none holds it.
std::string exampleFolder(const std::string& name);

// The run file's text; `stem` names its outputs ("noon" gives noon.txt).
// Reads the example's box.txt. Throws RunFailure (status 2) when that
// cannot be read.
std::string exampleRunFile(const std::string& name, const std::string& folder, const std::string& stem);
