#pragma once
// The options canopyps curves and canopyps fit share: the parameter file,
// which leaf of it (leaf number or day, depth), the leaf model's switches as
// the canopy run has them, and conditions that replace the file's.

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "inputs/InputParameters.h"
#include "physiology/LeafSteadyState.h"
#include "shared/Log.h"

inline constexpr double kNotGiven = std::numeric_limits<double>::quiet_NaN();

struct LeafOptions {
  std::string parameterFile;  // --parameters FILE
  std::vector<int> leaves{1};  // --leaf N[,N...]: leaf numbers
  double depth = 0;            // --depth D: leaf area index above the leaf (the nitrogen profile)
  int day = 0;                 // --day DOY: the day of the day lists
  bool dayLists = false;       // --day-lists: capacities from the day lists (position 21)
  bool knProfile = false;      // --kn-profile: lowered with depth (position 22)
  bool stomata = false;        // --stomata (position 27)
  bool thermal = false;        // --thermal (position 26)
  bool energyBalance = false;  // --energy-balance (position 25)
  // Conditions that replace the parameter file's (NaN: the file's).
  double Ca = kNotGiven;    // --Ca, umol mol-1
  double Tair = kNotGiven;  // --Tair, degrees C
  double RH = kNotGiven;    // --RH, percent
};

// Refuses the command line: RunFailure with status 1.
[[noreturn]] void refuseLeafCommand(const std::string& reason);

// The number after option words[i] (which it consumes), refused when missing
// or not a finite number.
double optionNumber(const std::vector<std::string>& words, std::size_t& i);
// The word after option words[i], refused when missing.
std::string optionWord(const std::vector<std::string>& words, std::size_t& i);
// A comma-separated list of finite numbers, refused otherwise.
std::vector<double> numberList(const std::string& option, const std::string& text);

// Reads words[i] when it is one of the shared options (advancing i past its
// value); false when it is not.
bool readLeafOption(const std::vector<std::string>& words, std::size_t& i, LeafOptions& o);

// The parameter file, read as the canopy run reads it, with the options'
// conditions and day put in. Throws RunFailure (status 2) when it cannot be
// read or sets nothing, and when a leaf has no list entry.
InputParameters loadLeafParameters(const LeafOptions& o, Log& log);

// The leaf of the options: number, depth and switches.
LeafChoice leafChoice(const LeafOptions& o, int leafID);

// The list entry the capacities of `leafID` are read from (counting from 0).
std::size_t capacityEntry(const LeafOptions& o, const InputParameters& parameters, int leafID);

// The option help shared by both commands.
extern const char* const kLeafOptionsHelp;
