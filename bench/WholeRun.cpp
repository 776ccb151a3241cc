#include "bench/WholeRun.h"

#include <sys/resource.h>

#include <chrono>

#include "app/settings/CommandLine.h"
#include "app/settings/RunFailure.h"
#include "app/run/RunPipeline.h"
#include "geometry/Triangle.h"
#include "shared/Log.h"

// The run is the program's own pipeline; only the clocks and the figures
// are the bench's. The bench compares this run's table with the program's
// byte for byte.

namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// The clocks of the stages, and one progress line per traced hour.
class StageClock : public RunHooks {
 public:
  StageClock(const RunSettings& settings, Clock::time_point start, WholeRunFigures& figures, std::ostream& progress)
      : settings_(settings), figures_(figures), progress_(progress), stageStart_(start), hourStart_(start) {}

  void stageEnded(RunStage stage) override {
    const Clock::time_point now = Clock::now();
    const double seconds = secondsBetween(stageStart_, now);
    switch (stage) {
      case RunStage::Inputs: figures_.readSeconds = seconds; break;
      case RunStage::Cells: figures_.cellsSeconds = seconds; break;
      case RunStage::Tracing: figures_.tracingSeconds = seconds; break;
      case RunStage::LeafModel: figures_.leafSeconds = seconds; break;
      case RunStage::Tables: figures_.writingSeconds = seconds; break;
    }
    stageStart_ = now;
    hourStart_ = now;
  }

  void hourTraced(int hourIndex, long latticeRays, std::uint64_t tracedRays) override {
    const Clock::time_point now = Clock::now();
    progress_ << "    hour " << settings_.startHour + hourIndex * settings_.intervalHour << ": " << latticeRays
              << " lattice rays, " << tracedRays - tracedBefore_ << " rays traced, "
              << secondsBetween(hourStart_, now) << " s" << std::endl;
    tracedBefore_ = tracedRays;
    hourStart_ = now;
  }

 private:
  const RunSettings& settings_;
  WholeRunFigures& figures_;
  std::ostream& progress_;
  Clock::time_point stageStart_;
  Clock::time_point hourStart_;
  std::uint64_t tracedBefore_ = 0;  // rays traced by the end of the previous hour
};

// Results of one facet-hour: the six leaf model quantities (transpiration
// among them) in double and RbcLim in int, and the absorbed light (compact
// results: its sum, plus one hour of the six series a facet; with the series
// kept, all six).
std::uint64_t resultBytes(const RunSummary& run, bool series) {
  const std::uint64_t perHour = (series ? 12 : 7) * sizeof(double) + sizeof(int);
  return static_cast<std::uint64_t>(run.facets) * (run.hours * perHour + (series ? 0 : 6 * sizeof(double)));
}

// The facets' own data: nine vertex coordinates, the eight leaf attributes
// (leafID, leafL, pos, depth, SPAD, Kt, Kr, NpArea) and the per-hour results.
std::uint64_t facetDataBytes(const RunSummary& run, bool series) {
  const std::uint64_t fixed = 9 * sizeof(double) + sizeof(int) + 7 * sizeof(double);
  return static_cast<std::uint64_t>(run.facets) * fixed + resultBytes(run, series);
}

// What the facets take as built: the Triangle objects and the results
// table's payload (allocator overhead not counted).
std::uint64_t facetObjectBytes(const RunSummary& run, bool series) {
  return static_cast<std::uint64_t>(run.facets) * sizeof(Triangle) + resultBytes(run, series);
}

}  // namespace

WholeRunFigures runWholeRun(int argc, char** argv, std::ostream& progress) {
  WholeRunFigures figures;
  const Clock::time_point runStart = Clock::now();

  Log log;
  const RunSettings settings = parseCommandLine(argc, argv, log);
  if (settings.useLeafCurves == 1) throw RunFailure(kExitRefusedCommandLine, "the bench times facet runs only");
  Log runLog(settings.silence != 0);
  StageClock clock(settings, runStart, figures, progress);
  const RunSummary run = runModel(settings, runLog, &clock);

  figures.wallSeconds = secondsBetween(runStart, Clock::now());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  figures.peakRssKiB = usage.ru_maxrss;
  figures.tracingThreads = settings.streamRandom ? settings.threads : 1;
  figures.latticeRays = run.latticeRays;
  figures.tracedRays = run.tracedRays;
  figures.facets = run.facets;
  figures.cells = run.cells;
  const bool series = resultsKeepLightSeries(settings);
  figures.facetBytes = facetDataBytes(run, series);
  figures.facetObjectBytes = facetObjectBytes(run, series);
  figures.leafFacetsEvaluatedAgain = run.leafFacetsEvaluatedAgain;
  return figures;
}
