#pragma once
// Which values of the parameter file and the weather file take no part in a
// run under its switches, and why. A parameter file describes a crop and a
// site for every switch setting, so most runs leave some of it unread: the
// thermal adjustment replaces the kinetic constants at 25 degrees C, the
// computed climate's air temperature is printed but the leaf model takes
// Tair, the weather file's humidity is read and never used. The run says so
// once (a note) and in its record, so that a changed value that moves
// nothing is no surprise.

#include <set>
#include <string>
#include <vector>

#include "app/settings/CommandLine.h"

// Values that take no part for one reason. Their names are parameter keys,
// or "weather.RH" (the weather file's relative humidity, column 5),
// "weather" (the whole weather file) and "curves.CO2" (the leaf curves'
// three CO2 values).
struct UnusedGroup {
  std::vector<std::string> names;
  std::string why;
};

struct UnusedValues {
  std::vector<UnusedGroup> groups;
  // Keys that take part only in the first estimate a loop starts from (the
  // energy balance without the thermal adjustment), and why; names empty
  // when there are none.
  UnusedGroup partly;

  // Every name of every group.
  std::set<std::string> names() const;
};

// What takes no part under the settings, whether a file gives it or not:
// the keys a run does not need.
UnusedValues unusedValues(const RunSettings& settings);

// The same, keeping only the keys the parameter file sets (`keysSet`) and
// the weather file's values when the run reads one: what the run's note
// and record tell.
UnusedValues unusedValuesOfFiles(const RunSettings& settings, const std::set<std::string>& keysSet);

// The note's text: "these values take no part in this run: in FILE, Kmc0,
// Kmo0 and Gstar, because WHY; ...". Empty when nothing is unused.
std::string unusedValuesNote(const RunSettings& settings, const UnusedValues& unused);

// The record's value: the groups separated by "; ", each its names
// separated by blanks, a colon and its reason ("Kmc0 Kmo0 Gstar: set by
// ..."); empty when nothing is unused. No reason holds a ';' or a ':'.
std::string unusedValuesRecord(const UnusedValues& unused);
