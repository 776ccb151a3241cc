#pragma once
// The parameter file held against the run that reads it, before any light
// is traced. A value the run reads must lie in its physical range
// (inputs/ParameterRanges.h) and a key it reads must not be missing while a
// misspelling of it stands in the file: either refuses the run (status 2)
// with the file and line, rather than let it finish on a default or an
// impossible value. The same value in a run that does not read it (it takes
// no part under the run's switches, app/run/UnusedParameters.h) is only
// warned about, so that one parameter file serves every switch setting.

#include <set>
#include <string>
#include <vector>

#include "app/settings/CommandLine.h"
#include "inputs/InputParameters.h"
#include "inputs/ParameterFileRead.h"
#include "shared/Log.h"

// Right after loading: the words close to a key, the single values and the
// KtList and KrList entries (layout 4 reads entries 1 to 20). Throws
// RunFailure (status 2) for the first refusal; warns about the rest.
// `unused`: the values that take no part in the run (UnusedParameters.h).
void checkParameterFile(const RunSettings& settings, const ParameterFileRead& file,
                        const std::set<std::string>& unused, Log& log);

// Once the canopy is read (the leaf numbers say which entries are read):
// the VcmaxList and JmaxList entries. The entries read must exist
// (requireListEntries); `entries` are capacityEntriesRead's. Throws
// RunFailure (status 2); warns about entries no leaf reads. `findings`:
// the parameter file's (ParameterFileRead).
void checkCapacityLists(const RunSettings& settings, const std::vector<std::size_t>& entries,
                        const std::vector<RangeFinding>& findings, Log& log);

// Tells once, as a note, which values of the files take no part in the run
// and why; returns the same as the run record's value.
std::string noteUnusedValues(const RunSettings& settings, const InputParameters::LoadReport& report, Log& log);
