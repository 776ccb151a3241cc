/*
 * Writes a small two-scenario season into a test's folder and gives tests the means to run shell
 * commands and read results by line. The folder path, passed with its trailing slash, ties the
 * pieces together; no other state is shared. A command can be wrapped by withParallelHome before
 * shell runs it.
 */
#include "tests/app/seasons/SeasonFixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "tests/app/RunProgram.h"

void writeTwoScenarioSeason(const std::string& dir, const std::string& days, const std::string& hours,
                            const std::string& more) {
  const std::string small = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";
  const std::string parameters = readFile(small + "parameters.txt");
  writeFile(dir + "wet.txt", parameters);
  writeFile(dir + "dry.txt", parameters + "RH 40\n");
  // `days` must precede the first table header to stay a top-level key, and `more` comes last so
  // that its keys fall into [season].
  writeFile(dir + "season.toml",
            "days = " + days + "\n" + hours +
                "[box]\nmin_x_cm = 0\nmax_x_cm = 40\nmin_y_cm = 0\nmax_y_cm = 40\nmin_z_cm = 0\nmax_z_cm = 59.5\n"
                "[tracing]\nnd_cm = 0.5\n"
                "[canopy]\nfile = \"" +
                small +
                "canopy.txt\"\nlayout = 2\n"
                "[leaf]\nparameter_file = {wet = \"wet.txt\", dry = \"dry.txt\"}\n"
                "energy_balance = true\nthermal = true\nstomata = true\n"
                "[season]\nfolder = \"here\"\n" +
                more);
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line break adds no empty line: "a\nb\n" gives two.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code, so the code has to be extracted.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string withParallelHome(const std::string& dir, const std::string& command) {
  return "cd / && export HOME=" + shellQuoted(dir) + " && " + command;
}
