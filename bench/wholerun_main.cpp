// canopyps_wholerun FIGURES <the program's 28 arguments> [its options: --random stream --threads N ...]
// One timed facet run in a process of its own, so that its peak resident
// memory is its own. Writes the figures as "name value" lines to FIGURES and
// one progress line per hour to standard error.

#include <fstream>
#include <iostream>
#include <new>
#include <vector>

#include "app/settings/RunFailure.h"
#include "bench/WholeRun.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: canopyps_wholerun FIGURES d h min_x ... (the 28 arguments of canopyps, then its options)"
              << std::endl;
    return 1;
  }
  // The program's own argument vector: its name, then the 28 positions and
  // the options, which the program's parseCommandLine reads.
  std::vector<char*> programArgs{argv[0]};
  for (int k = 2; k < argc; ++k) programArgs.push_back(argv[k]);
  programArgs.push_back(nullptr);

  try {
    const WholeRunFigures f = runWholeRun(argc - 1, programArgs.data(), std::cerr);
    std::ofstream out(argv[1]);
    out.precision(17);
    out << "readSeconds " << f.readSeconds << "\n"
        << "cellsSeconds " << f.cellsSeconds << "\n"
        << "tracingSeconds " << f.tracingSeconds << "\n"
        << "leafSeconds " << f.leafSeconds << "\n"
        << "writingSeconds " << f.writingSeconds << "\n"
        << "wallSeconds " << f.wallSeconds << "\n"
        << "latticeRays " << f.latticeRays << "\n"
        << "tracedRays " << f.tracedRays << "\n"
        << "peakRssKiB " << f.peakRssKiB << "\n"
        << "tracingThreads " << f.tracingThreads << "\n"
        << "facets " << f.facets << "\n"
        << "cells " << f.cells << "\n"
        << "facetBytes " << f.facetBytes << "\n"
        << "facetObjectBytes " << f.facetObjectBytes << "\n"
        << "leafFacetsEvaluatedAgain " << f.leafFacetsEvaluatedAgain << "\n";
    return out ? 0 : 2;
  } catch (const RunFailure& failure) {
    std::cout << std::flush;
    std::cerr << "canopyps_wholerun: " << failure.what() << std::endl;
    return failure.status();
  } catch (const std::bad_alloc&) {
    std::cerr << "canopyps_wholerun: out of memory" << std::endl;
    return 2;
  }
}
