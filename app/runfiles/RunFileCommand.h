#pragma once
// The positional command a run of a run file stands for: the 28 (29)
// positions and the options, filled exactly as parseCommandLine reads them
// (booleans as 1 and 0, numbers in the shortest text that reads back as the
// same double, a single hour as position 15 = 0), so that the run file and
// its positional command give the same settings and the same tables.

#include <string>
#include <vector>

#include "app/runfiles/RunFile.h"

// The words after the program of the run of `day` with these input files
// (`weatherFile` empty: computed climate) and outputs.
std::vector<std::string> positionalWords(const RunFile& file, int day, const std::string& parameterFile,
                                         const std::string& weatherFile, const RunOutputs& outputs);

// A word as sh reads it: as it is when it holds only safe characters,
// otherwise in single quotes.
std::string shellWord(const std::string& word);

// The program and the words as one sh command line.
std::string shellLine(const std::string& program, const std::vector<std::string>& words);
