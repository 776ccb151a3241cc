#pragma once
// A facet run of the program through its own pipeline (runModel), with a
// clock around each stage: reading (command line, parameters, climate, the
// canopy), the cells, the hourly tracing, the leaf model and the tables.

#include <cstdint>
#include <ostream>

struct WholeRunFigures {
  double readSeconds = 0;     // command line, parameters, climate and the canopy file
  double cellsSeconds = 0;    // the grid's cells and the checks of the run's inputs
  double tracingSeconds = 0;  // every hour's two lattices, scattering included
  double leafSeconds = 0;     // the leaf model
  double writingSeconds = 0;  // the facet result table
  double wallSeconds = 0;     // the whole run, from the command line to the table
  std::uint64_t latticeRays = 0;  // rays of the two lattices of every hour
  std::uint64_t tracedRays = 0;   // every ray the light tracer traced, scattered rays included
  long peakRssKiB = 0;            // getrusage ru_maxrss at the end of the run
  int tracingThreads = 1;         // the threads that traced: --threads in stream mode (0 resolved), else 1
  std::uint64_t facets = 0;
  std::uint64_t cells = 0;
  std::uint64_t facetBytes = 0;        // the facets' own data: vertices, attributes, per-hour results
  std::uint64_t facetObjectBytes = 0;  // the Triangle objects plus the per-hour results
  long leafFacetsEvaluatedAgain = 0;   // the leaf model's chain on threads: facets whose guess was wrong
};

// Runs the program's facet mode on its usual 28 arguments (argv[0] is the
// program name) and any of its options after them. Writes the result table as the program does and one line
// per hour to `progress`. Throws RunFailure as the program would fail.
WholeRunFigures runWholeRun(int argc, char** argv, std::ostream& progress);
