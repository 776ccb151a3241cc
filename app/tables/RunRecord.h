#pragma once
// The record of a facet run, written beside its table: what was run (the
// command line, box, lattice, day, hours, switches, program version, the
// values of its files that take no part) and where the light went (the
// light budget's totals over the day), as one "key<TAB>value" line each.
// The viewer reads it to know the box.
//
// The format: the first line is "format<TAB>canopyps run record 1", then one
// line per key in a fixed order, each key once. Numbers are written with the
// fewest digits that read back as the same double (the box reads back exactly
// as the run's filtering used it). Text values (paths, the command line) are
// escaped so that no value holds a tab or a line end: a backslash is written
// "\\", a tab "\t", a line feed "\n" and a carriage return "\r". The keys
// table_bytes and table_fnv1a64 (the table's size and its 64-bit FNV-1a
// checksum, 16 lowercase hex digits) tie the record to the table it
// describes, so that a record left from an earlier run is not taken for the
// table's. The inputs' checksums (canopy_fnv1a64 beside canopy, and so on)
// and identity_fnv1a64, the checksum of the run's identity (RunIdentity.h),
// tie it to what the run read and how: a season counts a run as finished
// only when that identity is the one it plans now.

#include <string>
#include <vector>

#include "app/settings/CommandLine.h"
#include "app/tables/RunOutcome.h"
#include "app/tables/FileDigest.h"
#include "tracing/rays/LightBudget.h"

// The first line of every record.
inline constexpr const char* kRunRecordFormatLine = "format\tcanopyps run record 1";

// The record's path: the table's path with ".run" appended.
std::string runRecordPath(const std::string& tablePath);

// A text value as the record holds it: backslash, tab, line feed and carriage
// return escaped.
std::string recordText(const std::string& text);

// The record's text, for a table already written (completely) to
// `writtenTable`, whose size and checksum it gives; the light above the
// canopy of each hour last, when given (the viewer draws the sun from it).
// Throws RunFailure (status 2) when that file cannot be read back.
void writeRunRecordText(std::ostream& out, const RunSettings& settings, const RunSummary& summary,
                        const LightBudget& budget, const std::string& writtenTable,
                        const std::vector<IncidentLight>& incident = {});
// The same for a table whose digest was taken as it was written.
void writeRunRecordText(std::ostream& out, const RunSettings& settings, const RunSummary& summary,
                        const LightBudget& budget, const FileDigest& table,
                        const std::vector<IncidentLight>& incident = {});

// Writes the record of a finished facet run on its own, complete or not at
// all. A table
// that is not a regular file of its own (a device, a pipe, a symbolic link
// such as /dev/stdout) gets no record: there is no file beside it to
// describe. Throws RunFailure (status 2) when the record cannot be written.
void writeRunRecord(const RunSettings& settings, const RunSummary& summary, const LightBudget& budget);
