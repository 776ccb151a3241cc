/*
 * Starts the program once on the example canopy with a fixed argument list, times the process and
 * keeps the arguments as text for the report. The arguments are positional, so their order must
 * match what the program reads.
 */
#include "bench/ExampleDay.h"

#include <chrono>
#include <vector>

#include "app/settings/ExactNumber.h"
#include "bench/BenchDay.h"
#include "bench/Subprocess.h"

ExampleDayRow measureExampleDay(const BenchCanopy& example, const std::string& folder) {
  ExampleDayRow row;
  const CanopyBox& b = example.box;
  const std::vector<std::string> args = {
      CANOPYPS_BIN, std::to_string(kBenchDay), "12", exactNumber(b.min_x), exactNumber(b.max_x), exactNumber(b.min_y),
      exactNumber(b.max_y), exactNumber(b.min_z), exactNumber(b.max_z), "0.5", example.canopyPath,
      folder + "/soybean_day200.txt", "0", "0", "2", "1", "6", "18", "1", "1", kBenchParameterFile, "0", "0", "0",
      "none", "1", "1", "1", "0"};
  // Starts at 1 to leave out the program's path, which differs between builds.
  for (std::size_t k = 1; k < args.size(); ++k) row.command += (k > 1 ? " " : "") + args[k];

  const auto start = std::chrono::steady_clock::now();
  const int status = runProgram(args, folder + "/soybean_console.txt");
  row.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The seconds are already stored here, so after a failure only ran tells that they are no valid
  // figure.
  if (status != 0) {
    row.why = "canopyps failed (status " + std::to_string(status) + ")";
    return row;
  }
  row.ran = true;
  return row;
}
