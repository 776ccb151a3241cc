#pragma once
// What makes two runs the same run, whose tables are then the same bytes:
// the content of its inputs (the canopy, the parameter file, the weather
// file) and the settings that shape its results (day, hours, box, lattice,
// layout, optics, the leaf model's switches, the sky, the random mode and
// its seed and repeats) and the outputs it writes. Not part of it: the
// files' names and folders (the same inputs read from elsewhere give the
// same tables), the tracing threads (every thread count gives the same
// tables), the console, and the program's version. The run record names it
// as one checksum; a season counts a run's outputs as its own only when the
// record's identity is the one the season plans now.

#include <map>
#include <string>

#include "app/settings/CommandLine.h"

// The inputs' checksums (FileDigest's hex), each empty when the file cannot
// be read; the climate's empty too for a computed climate.
struct InputDigests {
  std::string canopy;
  std::string parameters;
  std::string climate;
};

// Reads each input of the settings once.
InputDigests digestInputs(const RunSettings& settings);

// The checksum of an input the run has just read, for its record: read
// once more right after the model's readers, so that an input edited while
// the run traces no longer matches it, and after the readers so that each
// reader names a fault in its file first. Throws RunFailure (status 2) when
// the file cannot be read to its end again.
std::string inputChecksum(const std::string& path);

// The same for every input of the settings: the parameter file, the
// weather file when one is read, and the canopy.
InputDigests readInputsAgain(const RunSettings& settings);

// The same, each path read only once however many runs name it: a season
// of hundreds of runs shares one canopy.
class InputDigestCache {
 public:
  InputDigests digestsOf(const RunSettings& settings);

 private:
  const std::string& checksumOf(const std::string& path);
  std::map<std::string, std::string> checksums_;
};

// The run's identity as text, one "key value" line each, and as the
// checksum of that text (16 hex digits), which the record and a season's
// list of runs give.
std::string runIdentityText(const RunSettings& settings, const InputDigests& inputs);
std::string runIdentity(const RunSettings& settings, const InputDigests& inputs);
