#pragma once
// Whether a run of a season's folder is finished: its daily totals are
// there, its record describes its table, and the record's identity (its
// inputs' content and its settings) is the one the season's list plans now.
// Otherwise it is failed (it wrote its reason), missing (no daily totals)
// or stale (outputs of another run: an input changed, the season was
// planned anew, or the record does not match the table). Collecting the
// season, resuming it and planning only what is left all judge by this.

#include <string>
#include <vector>

#include "app/seasons/SeasonManifest.h"

struct CollectedRun {
  std::string id;
  int day = 0;
  std::string scenario;
  std::string status;               // "ok", "missing", "failed" or "stale"
  std::string reason;               // why not ok
  // first_hour .. WUE_mmol_mol as the daily file has them, then the leaf
  // area index its run record gives ("NA" from a record without one)
  std::vector<std::string> values;
};

// The state of a listed run from its files in `folder` (ending in '/').
CollectedRun judgeRun(const std::string& folder, const ListedRun& listed);
