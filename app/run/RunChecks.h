#pragma once
// What a run refuses before it spends hours of work, and after it, rather
// than write results that cannot be trusted. Each throws RunFailure with a
// message that names the position or file at fault.

#include <cstddef>
#include <string>
#include <vector>

#include "app/run/RunPaths.h"
#include "app/settings/CommandLine.h"
#include "geometry/Triangle.h"
#include "inputs/InputParameters.h"
#include "inputs/ParameterFileRead.h"
#include "shared/Log.h"

// A canopy file that gave no facet, or more than the grid can count.
void requireFacets(const RunSettings& settings, std::size_t facetCount);

// The grid's cell array is sized from the box and the facet count: a box
// of extreme shape would overflow it or exhaust memory. Gives the cells
// the grid will have.
double requireGridFits(const RunSettings& settings, int facetCount);

// Every VcmaxList and JmaxList position the leaf model will read: the
// facets' leaves, or the curves' one leaf (number 1).
void requireListEntries(const RunSettings& settings, const std::vector<Triangle>& facets,
                        const InputParameters& parameters);

// The VcmaxList and JmaxList entries (counting from 0, ascending, each
// once) the leaf model reads: those of the facets' leaf numbers, the day's
// in the day-list mode, leaf 1's for the curves. In the day-list mode
// DOY_interval must not be 0.
std::vector<std::size_t> capacityEntriesRead(const RunSettings& settings, const std::vector<Triangle>& facets,
                                             const InputParameters& parameters);

// Every leaf parameter the leaf model divides by or takes a root of, and
// every VcmaxList and JmaxList entry the run reads, is above 0: otherwise
// the results would be undefined, found only after hours of tracing.
// `entries`: capacityEntriesRead's.
void requireDefinedLeafModel(const RunSettings& settings, const std::vector<std::size_t>& entries,
                             const InputParameters& parameters);

// Every output of a facet run (RunPaths.h lists them) can be written; checked
// before the tracing rather than after it. An unwritable table prints
// "Unable to open file" first.
void requireWritableOutputs(const std::vector<RunPath>& outputs, Log& log);

// The leaf model's inputs against the canopy, in either mode, once both
// are read: every list entry a facet (or the curves' leaf 1) reads exists
// and is in range, the model is defined there, and in the facet mode every
// output can be written; then what the parameter file sets in vain is told
// once, as a note. Gives the run record's value of the unused values.
// `outputs`: the run's (outputPaths).
std::string requireRunnableLeafModel(const RunSettings& settings, const std::vector<Triangle>& facets,
                                     const ParameterFileRead& file, const std::vector<RunPath>& outputs, Log& log);

// `undefined` (a firstUndefined...Value text) is empty: a table of nan or
// inf must not look like a result. `what` names the table not written.
void requireDefinedResults(const std::string& undefined, const InputParameters& parameters, bool stomataUsed,
                           const RunSettings& settings, const char* what);

// No output of the run (the table or the curves, the budget, the record) is
// one of its inputs (canopy, parameter and weather file) or another of its
// outputs, after following links. Throws RunFailure (status 1) before
// anything is read.
void requireDistinctFiles(const std::vector<RunPath>& inputs, const std::vector<RunPath>& outputs);

// A file written after the run from its outputs (the web page of a run
// file, `name` in the message) must not be one of the run's inputs or
// outputs either. Throws RunFailure (status 1) naming both.
void requireOtherFile(const std::string& path, const std::string& name, const RunSettings& settings);

// The lattices' rays (the box's top over the spacing squared, twice an hour)
// are few enough to be traced in a day. Throws RunFailure (status 1) with
// the estimate before anything is read. `hours`: the run's hour slots.
void requireTraceableLattice(const RunSettings& settings, int hours);

// The memory the run's results, grid and light budget will take, against
// what the machine and the process's limits leave. Throws RunFailure
// (status 2) with both figures and the advice, before they are allocated.
// The results hold `hours` hour slots, with the light's six series when
// `lightSeries`; `gridCells` is requireGridFits's count (0 on the BVH).
void requireMemoryFor(const RunSettings& settings, std::size_t facetCount, int hours, bool lightSeries,
                      double gridCells);
