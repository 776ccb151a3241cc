#pragma once
// The seasons the resume and cluster tests run: the small example from 12
// to 13 h of `days` (a run takes a tenth of a second), as two scenarios,
// "wet" and "dry", each a parameter file of its own in the test's folder,
// with their outputs in season.folder "here" beside the run file.

#include <string>
#include <vector>

// Writes DIR/wet.txt, DIR/dry.txt (the small example's parameters, dry at
// a lower humidity) and DIR/season.toml; `hours` replaces the hours
// ("[hours]\nstart = 10\nend = 14\n" gives slower runs); `more` adds keys
// to [season], the last table.
void writeTwoScenarioSeason(const std::string& dir, const std::string& days,
                            const std::string& hours = "[hours]\nstart = 12\nend = 13\n", const std::string& more = "");

// The lines of a text.
std::vector<std::string> linesOf(const std::string& text);

// Runs a shell command line; its exit status (-1 for a signal).
int shell(const std::string& command);

// A command line that runs GNU parallel (as collect prints it, say) with
// parallel's own files under the test's folder `dir` (it keeps them in
// $HOME), from the root folder: the job list must name everything
// absolutely.
std::string withParallelHome(const std::string& dir, const std::string& command);
