#pragma once
// The physical range of every parameter key, and of the weather file's
// columns the leaf model reads: one table that the run checks a parameter
// file against before it traces anything, and that docs/command-line.md
// prints. Outside the range a value is impossible (a run that reads it is
// refused); inside it but outside the usual span it is possible but worth a
// warning (a percentage written for a fraction, a unit slip).

#include <string>
#include <vector>

#include "inputs/InputParameters.h"

// One end of a range: none, or a number that belongs to the range or not.
struct RangeBound {
  bool present = false;
  double value = 0;
  bool included = true;
};

struct ParameterRange {
  const char* key;
  const char* unit;       // as docs/command-line.md gives it; "-" for none
  RangeBound low, high;   // the physical range
  RangeBound usualLow, usualHigh;  // the usual span; none: every value in the range is usual
  const char* unusual;    // what a value outside the usual span probably is
};

// Every number-valued key of the parameter file (the list keys for each of
// their entries), in the file's usual order. The word keys (species,
// cultivar, stage) have no range.
const std::vector<ParameterRange>& parameterRanges();

// The range of a key, or null for a word key or a name that is no key.
const ParameterRange* parameterRange(const std::string& key);

// The weather file's columns the run reads: the air temperature (the range
// of Tair) and the total and diffuse PPFD.
const ParameterRange& weatherAirTemperatureRange();
const ParameterRange& weatherPpfdRange();

// "above 0 and at most 1", "-90 to 90", "at least 0".
std::string rangeText(const ParameterRange& range);
// "0.3 to 0.9", "at most 300": the usual span.
std::string usualText(const ParameterRange& range);

bool withinRange(const ParameterRange& range, double value);
bool withinUsual(const ParameterRange& range, double value);

// What a parameter file says that the ranges do not allow, or only with a
// warning, each with the line it is on. The checks of single values, of
// list entries (entry k counted from 0) and of pairs across keys (KtList
// and KrList entry k add up to below 1; Gstar at or above Ca).
struct RangeFinding {
  enum class Kind { Outside, Unusual };
  Kind kind = Kind::Outside;
  std::string key;   // the key the finding is about
  long line = 0;     // the line of the parameter file it is on
  long entry = -1;   // the list entry, counting from 0; -1 for a single value
  std::string text;  // "Theta is 1.5, outside its range: above 0 and at most 1"
};

// The findings about the values the file sets (report.lines and
// report.entryLines say which, and where), in the order of the file's
// lines. Keys the file does not set are not judged: they keep their
// defaults, which the run warns about where they matter.
std::vector<RangeFinding> rangeFindings(const InputParameters& parameters, const InputParameters::LoadReport& report);

// "total PPFD (column 6) is 3500, outside its range: 0 to 3000 umol m-2
// s-1" for a value outside the range, the value named `name`; empty when
// the value is in range.
std::string valueOutside(const ParameterRange& range, const std::string& name, double value);
