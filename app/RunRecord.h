#pragma once
// The record of a facet run, written beside its table: what was run (the
// command line, box, lattice, day, hours, switches, program version) and
// where the light went (the light budget's totals over the day), as one
// "key<TAB>value" line each. The viewer reads it to know the box.

#include <string>

#include "app/CommandLine.h"
#include "app/RunPipeline.h"
#include "tracing/LightBudget.h"

// The record's path: the table's path with ".run" appended.
std::string runRecordPath(const std::string& tablePath);

// Writes the record of a finished facet run, complete or not at all. Throws
// RunFailure (status 2) when it cannot be written.
void writeRunRecord(const RunSettings& settings, const RunSummary& summary, const LightBudget& budget);
