#pragma once
// Which of a season's runs to run: by default (and with --only
// missing,failed,stale) the ones that are not finished, so that a season
// started again after an interruption, a failure or a changed input runs
// only the rest; --only narrows that to some states, --fresh takes them all.

#include <string>
#include <vector>

#include "app/seasons/SeasonRuns.h"

struct SeasonChoice {
  bool all = false;  // --fresh: every run, finished or not
  bool missing = true, failed = true, stale = true;
};

// Reads --only's list ("missing,failed,stale" or some of them); false,
// with the reason, for a word that is none of them.
bool readChoice(const std::string& list, SeasonChoice& choice, std::string& reason);

// The runs to run, in their order, judged from the season's folder (ending
// in '/'), whose list of runs must already be written; `finished` gets how
// many are finished. A finished run whose planned outputs are not all there
// (a long table asked for since) counts as missing.
std::vector<PlannedRun> chooseRuns(const std::string& folder, const std::vector<PlannedRun>& runs,
                                   const SeasonChoice& choice, std::size_t& finished);
