/*
 * Keeps up to a fixed number of child processes going until every planned run has ended. Each turn
 * of the loop fills the free places, then waits for one child to end, which frees a place for the
 * next. The map from process id to planned run points into `runs`, which must stay unchanged
 * meanwhile.
 */
#include "app/seasons/SeasonLocal.h"

#include <algorithm>
#include <map>
#include <thread>

#include "app/outputs/Folders.h"
#include "app/seasons/ChildProcess.h"
#include "formats/outputs/TemporaryFiles.h"

int seasonJobs(int jobs, int threads) {
  if (jobs > 0) return jobs;
  // hardware_concurrency may return 0 when the count is unknown; that is taken as one core.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // 16 cores and 4 threads give 4 runs at once; 4 cores and 8 threads divide to 0, raised to 1.
  return std::max(1, threads > 0 ? cores / threads : 1);
}

int runSeasonLocally(const std::vector<PlannedRun>& runs, int jobs, int threads, SeasonProgress& progress,
                     const std::string& again) {
  const std::string program = ownProgram();
  const std::size_t atOnce = static_cast<std::size_t>(seasonJobs(jobs, threads));
  // The runs that ended are finished; the ones stopped wrote nothing.
  passSignalsToChildren("canopyps: season stopped by a signal: " + again + " goes on with the runs not finished");
  std::map<pid_t, const PlannedRun*> running;
  std::size_t next = 0;
  int failed = 0;
  while (next < runs.size() || !running.empty()) {
    while (next < runs.size() && running.size() < atOnce) {
      const PlannedRun& run = runs[next++];
      try {
        running[startProgram(program, run.words, run.log)] = &run;
      } catch (...) {
        // No run is left behind without the season that started it.
        for (int status = 0; !running.empty();) running.erase(waitForChild(status));
        throw;
      }
      progress.started();
    }
    int status = 0;
    const pid_t pid = waitForChild(status);
    const auto it = running.find(pid);
    if (it == running.end()) continue;
    if (status != 0) ++failed;
    progress.ended(it->second->id, status);
    running.erase(it);
  }
  TemporaryFiles::removeOnSignals();
  return failed;
}
