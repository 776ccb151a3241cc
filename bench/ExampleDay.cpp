#include "bench/ExampleDay.h"

#include <chrono>
#include <fstream>
#include <vector>

#include "bench/Subprocess.h"

ExampleDayRow measureExampleDay(const std::string& sourceDir, const std::string& folder) {
  ExampleDayRow row;
  const std::string example = sourceDir + "/examples/soybean";
  std::ifstream boxFile(example + "/box.txt");
  std::vector<std::string> box(6);
  for (std::string& word : box) boxFile >> word;
  if (!boxFile) {
    row.why = "cannot read " + example + "/box.txt";
    return row;
  }
  const std::vector<std::string> args = {
      CANOPYPS_BIN, "200", "12", box[0], box[1], box[2], box[3], box[4], box[5], "0.5", example + "/canopy.txt",
      folder + "/soybean_day200.txt", "0", "0", "2", "1", "6", "18", "1", "1", example + "/parameters.txt", "0", "0",
      "0", "none", "1", "1", "1", "0"};
  for (std::size_t k = 1; k < args.size(); ++k) row.command += (k > 1 ? " " : "") + args[k];

  const auto start = std::chrono::steady_clock::now();
  const int status = runProgram(args, folder + "/soybean_console.txt");
  row.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status != 0) {
    row.why = "canopyps failed (status " + std::to_string(status) + ")";
    return row;
  }
  row.ran = true;
  return row;
}
