#pragma once
// The runs a run file asks for: its single run, or a season's runs, one per
// day and scenario (every parameter file with every weather file), each with
// its positional command and its own outputs, named by scenario and day in
// the season's folder: "<scenario>_day170.txt" and so on.

#include <string>
#include <vector>

#include "app/settings/CommandLine.h"
#include "app/runfiles/RunFile.h"
#include "shared/Log.h"

struct Scenario {
  std::string name;  // the parameter file's name, "+" and the weather file's when those are listed
  std::string parameterFile;
  std::string weatherFile;  // empty: computed climate
};

struct PlannedRun {
  std::string id;  // "<scenario>_day<DDD>"
  int day = 0;
  Scenario scenario;
  RunOutputs outputs;
  std::string log;                 // a season's run: the file of its console output
  std::vector<std::string> words;  // the positional command after the program
  std::string identity;            // RunIdentity of its settings and inputs, once they are read
};

// Every parameter file with every weather file, parameter files first.
std::vector<Scenario> scenariosOf(const RunFile& file);

// "<scenario>_day<DDD>", the day in three digits.
std::string runId(const std::string& scenario, int day);

// The files of a season's run in `folder` (ending in '/'): the table
// ".txt", the totals ".totals.csv" (and ".totals.daily.csv" beside it),
// ".long.csv", ".budget.txt", ".spread.txt", the console ".log" and, when
// the run fails, its reason ".failed".
std::string seasonFile(const std::string& folder, const std::string& id, const char* suffix);

// A run file without [season]: its one run with its [outputs]. A season:
// for each scenario each day, in that order, with the outputs in `folder`
// (ending in '/'): always the table and the totals, the others as asked.
std::vector<PlannedRun> plannedRuns(const RunFile& file, const std::string& folder);

// The settings of a planned run, read from its positional command after
// `program` exactly as the command line is; a refusal names the run file
// `file`, the run's day and scenario.
RunSettings settingsOf(const std::string& program, const PlannedRun& run, const std::string& file, Log& log);
