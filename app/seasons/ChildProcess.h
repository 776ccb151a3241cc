#pragma once
// The processes of a season on this machine: the program started again for
// each run (the model is not written for concurrent runs in one process),
// with its console in the run's log, and the signals that end the season
// passed on to every run still going.

#include <sys/types.h>

#include <string>
#include <vector>

// Starts `program` (argv[0] the program, then `words`) with standard output
// and error to `logPath`, emptied first, and standard input from /dev/null.
// Throws RunFailure (status 2) when it cannot be started.
pid_t startProgram(const std::string& program, const std::vector<std::string>& words, const std::string& logPath);

// Waits for one of the started processes to end; its exit status in
// `status` (128 + n when signal n ended it).
pid_t waitForChild(int& status);

// From now on SIGINT, SIGTERM and SIGHUP are sent on to every started
// process that has not ended, and then end this one by the same signal,
// after writing `farewell` (one line, at most a few hundred bytes) to
// standard error.
void passSignalsToChildren(const std::string& farewell);

// The variable that tells a run started by startProgram its season's
// process.
inline constexpr const char* kSeasonParentVariable = "CANOPYPS_SEASON_PARENT";

// In a run a season started: asks for SIGTERM when the season's process
// ends (killed outright, SIGKILL, it can pass no signal on), so that its
// runs do not go on alone; at once when it has ended already. Nothing
// otherwise.
void endWithTheSeason();
