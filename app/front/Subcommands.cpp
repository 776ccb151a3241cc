/*
 * Carries out the command named by the first argument: runs or plans a run file, writes an example
 * file, builds a season's table, or hands the words to the leaf's curves and fit. isSubcommand has
 * to say yes before runSubcommand is called, since the latter takes a word it does not know for
 * collect. A season goes from the run file to planned runs, their settings and identities, the
 * manifest and the choice of runs, then to local processes or a job list. Refusals and failures
 * are thrown up to runSubcommand, which turns them into an exit status.
 */
#include "app/front/Subcommands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "app/leaf/CurvesCommand.h"
#include "app/leaf/FitCommand.h"
#include "app/seasons/ChildProcess.h"
#include "app/outputs/Folders.h"
#include "app/outputs/OutputFile.h"
#include "app/front/ProgramRun.h"
#include "app/front/WebPageRun.h"
#include "app/run/RunChecks.h"
#include "app/settings/RunFailure.h"
#include "app/runfiles/RunFile.h"
#include "app/runfiles/RunFileCommand.h"
#include "app/runfiles/RunFileInit.h"
#include "app/seasons/SeasonChoice.h"
#include "app/seasons/SeasonCollect.h"
#include "app/seasons/SeasonLocal.h"
#include "app/seasons/SeasonManifest.h"
#include "app/seasons/SeasonPlan.h"
#include "app/seasons/SeasonRuns.h"
#include "app/tables/RunIdentity.h"

namespace {

// readArguments matches these options word for word, so an option added here needs its branch
// there, and the reverse.
const char* const kRunUsage =
    "usage: canopyps run FILE.toml                      run what the run file says (a season: its runs)\n"
    "       canopyps run --print-positional FILE.toml   print the positional command of each run instead\n"
    "       canopyps run --plan DIR FILE.toml           write a season's runs to DIR as a job list for GNU\n"
    "                                                   parallel (DIR/jobs.txt) and Slurm (DIR/slurm.sh)\n"
    "A season run here runs only the runs not finished (missing, failed or stale) unless\n"
    "  --fresh                                          runs every run again\n"
    "  --only missing,failed,stale                      (or some of them) chooses which; with --plan the job\n"
    "                                                   list then holds only those\n"
    "The keys of a run file: docs/run-file.md; canopyps init FILE.toml writes one.\n";
const char* const kInitUsage =
    "usage: canopyps init [--example small|soybean] FILE.toml\n"
    "writes a commented run file for a bundled example (small by default) that runs as it is\n";
const char* const kCollectUsage =
    "usage: canopyps collect DIR\n"
    "builds DIR/season.csv from the daily totals of the season's runs in DIR, names each run that is\n"
    "missing, failed or stale (exit status 2), and prints the command that runs only those again\n";

[[noreturn]] void refuse(const std::string& reason) { throw RunFailure(kExitRefusedCommandLine, reason); }

bool isHelp(const std::string& word) { return word == "--help" || word == "-h"; }

// The arguments after the command: options with their values, then the one
// file or folder it works on.
struct Arguments {
  bool help = false;
  bool printPositional = false;
  // Empty means no --plan was given; readArguments refuses an empty value, so the two cannot be
  // confused.
  std::string plan;
  std::string only;  // --only's list, as given
  bool fresh = false;
  std::string example = "small";
  std::string target;
};

// Reads from argv[2] on, since argv[0] is the program and argv[1] the command. Each option but
// help is matched together with its command, so --plan after collect is an unknown option there.
Arguments readArguments(int argc, char** argv, const std::string& command) {
  Arguments a;
  for (int i = 2; i < argc; ++i) {
    const std::string word = argv[i];
    const bool hasValue = i + 1 < argc && argv[i + 1][0] != '\0';
    if (isHelp(word)) {
      a.help = true;
    } else if (command == "run" && word == "--print-positional") {
      a.printPositional = true;
    } else if (command == "run" && word == "--plan") {
      if (!hasValue) refuse("option --plan needs a folder after it");
      a.plan = argv[++i];
    } else if (command == "run" && word == "--only") {
      if (!hasValue) refuse("option --only needs missing, failed or stale after it (separated by commas)");
      a.only = argv[++i];
    } else if (command == "run" && word == "--fresh") {
      a.fresh = true;
    } else if (command == "init" && word == "--example") {
      if (!hasValue || !isBundledExample(argv[i + 1])) refuse("option --example needs 'small' or 'soybean' after it");
      a.example = argv[++i];
    } else if (word.size() > 1 && word[0] == '-') {
      refuse(command + ": unknown option '" + word + "' (canopyps " + command + " --help)");
    } else if (!a.target.empty()) {
      refuse(command + " takes one " + (command == "collect" ? "folder" : "run file") + ", not '" + a.target +
             "' and '" + word + "'");
    } else {
      a.target = word;
    }
  }
  // Help is returned before the target is asked for, so 'canopyps run --help' works without a
  // file; an unknown option on the same line has been refused by then all the same.
  if (a.help) return a;
  if (a.target.empty()) {
    refuse(command + " needs " + (command == "collect" ? "a season's folder" : "a run file") + " (canopyps " + command +
           " --help)");
  }
  if (a.printPositional && !a.plan.empty()) refuse("run: --print-positional and --plan exclude each other");
  if (a.fresh && !a.only.empty()) refuse("run: --fresh (every run) and --only (some of them) exclude each other");
  if (a.printPositional && (a.fresh || !a.only.empty())) {
    refuse("run: --print-positional prints every run; --fresh and --only choose the runs a season runs");
  }
  return a;
}

// The runs --fresh and --only choose; by default the runs not finished,
// or with a plan every run.
SeasonChoice choiceOf(const Arguments& a) {
  SeasonChoice choice;
  std::string reason;
  if (!a.only.empty() && !readChoice(a.only, choice, reason)) refuse(reason);
  // Set after readChoice so that it has the last word. Plain --plan DIR gives true, --plan DIR
  // --only failed gives false, and a plain season run gives false, which leaves the choice to its
  // defaults.
  choice.all = a.fresh || (!a.plan.empty() && a.only.empty());
  return choice;
}

// Runs the chosen runs, then builds the table of the whole folder, whose result alone decides the
// exit status.
int runSeasonHere(const RunFile& f, const Arguments& a, const SeasonChoice& choice,
                  const std::vector<PlannedRun>& runs, const std::string& folder, Log& log) {
  // Comes before the manifest, so that a refusal here writes none.
  requireOneLineWords(folder, ownProgram(), runs);
  writeManifest(folder, runs);
  std::size_t finished = 0;
  const std::vector<PlannedRun> chosen = chooseRuns(folder, runs, choice, finished);
  // With 3 of 8 runs finished and the default choice this says '3 of 8 runs finished already,
  // running 5'; --fresh says nothing, as those 3 run again.
  if (!a.fresh && finished > 0) {
    log.diagnostic() << "season " << folder << ": "
                     << (finished == runs.size() ? "all " + std::to_string(runs.size())
                                                 : std::to_string(finished) + " of " + std::to_string(runs.size()))
                     << " runs finished already"
                     << (chosen.empty() ? std::string() : ", running " + std::to_string(chosen.size()))
                     << " (--fresh runs them all again)" << std::endl;
  }
  const bool terminal = isatty(STDERR_FILENO) == 1;
  SeasonProgress progress(std::cerr, terminal, f.progress, static_cast<int>(chosen.size()));
  runSeasonLocally(chosen, f.jobs, f.threads, progress, "canopyps run " + shellWord(a.target));
  progress.finish();
  return writeSeasonTable(folder, log, a.target) == 0 ? kExitOk : kExitBadFile;
}

// The manifest is given the whole season, the job list only the chosen runs: with --only failed
// the two can differ.
int planSeason(const RunFile& f, const Arguments& a, const SeasonChoice& choice, const std::vector<PlannedRun>& all,
               const std::string& folder, Log& log) {
  requireOneLineWords(folder, ownProgram(), all);
  writeManifest(folder, all);
  std::size_t finished = 0;
  const std::vector<PlannedRun> runs = chooseRuns(folder, all, choice, finished);
  writeSeasonPlan(folder, ownProgram(), runs, f.threads);
  if (runs.empty()) {
    log.diagnostic() << "no run to plan in " << folder << ": all " << all.size() << " runs are finished\n"
                     << "the season table:  canopyps collect " << shellWord(folder) << std::endl;
    return kExitOk;
  }
  log.diagnostic() << runs.size() << " runs planned in " << folder
                   << (a.only.empty() ? std::string()
                                      : " (" + std::to_string(finished) + " of " + std::to_string(all.size()) +
                                            " finished already)")
                   << ":\n"
                   << "  GNU parallel:  parallel --jobs " << seasonJobs(f.jobs, f.threads) << " < "
                   << shellWord(jobListPath(folder)) << "\n"
                   << "  Slurm:         sbatch " << shellWord(slurmScriptPath(folder)) << "\n"
                   << "then the season table:  canopyps collect " << shellWord(folder) << std::endl;
  return kExitOk;
}

// Reads the run file and takes it to one of four ends: printed commands, a single run, a plan or a
// season run here. The settings of all runs are read first, so what settingsOf refuses stops the
// command before any run has started.
int run(const Arguments& a, const std::string& invokedAs, Log& log) {
  const bool plan = !a.plan.empty();
  // A plan's commands may be started from another working folder, so its paths are built on an
  // absolute base.
  const std::string base = plan ? absoluteFolder(folderOf(a.target)) : folderOf(a.target);
  const RunFile f = readRunFile(a.target, base);
  if (plan && !f.season) {
    refuse(a.target + ": --plan needs a season, a [season] table: a single run is one command already");
  }
  // Read before makeFolders, so that a bad --only list leaves no folder behind.
  const SeasonChoice choice = choiceOf(a);
  if (plan) makeFolders(a.plan);
  const std::string folder = plan ? absoluteFolder(a.plan) : withSlash(f.seasonFolder);
  std::vector<PlannedRun> runs = plannedRuns(f, folder);
  // A season's runs start the program's own file again; a single run and
  // the printed commands name it as it was invoked.
  const std::string program = f.season && !a.printPositional ? ownProgram() : invokedAs;
  std::vector<RunSettings> settings;
  // settings[k] belongs to runs[k]; the identities below and settings[0] of a single run rest on
  // this order.
  for (const PlannedRun& r : runs) settings.push_back(settingsOf(program, r, a.target, log));
  if (f.season && !a.printPositional) {
    // The identities have to be in the runs before planSeason or runSeasonHere hands them to the
    // manifest and to chooseRuns. Printed commands and single runs go without.
    InputDigestCache inputs;
    for (std::size_t k = 0; k < runs.size(); ++k) runs[k].identity = runIdentity(settings[k], inputs.digestsOf(settings[k]));
  }

  const std::string& web = f.outputs.web;
  if (a.printPositional) {
    for (const PlannedRun& r : runs) log.diagnostic() << shellLine(program, r.words) << "\n";
    if (!web.empty()) log.diagnostic() << shellLine(viewerBeside(program), webPageWords(f.outputs)) << "\n";
    log.diagnostic() << std::flush;
    return kExitOk;
  }
  if (!f.season) {
    if (!web.empty()) requireOtherFile(web, a.target + ": outputs.web", settings[0]);
    const int status = runSettings(settings[0], log);
    // The page is made from the tables, so only a run that succeeded gets one. A failure here is
    // thrown and becomes the exit status even though the run itself went well.
    if (status == kExitOk && !web.empty()) makeWebPage(f.outputs, log);
    return status;
  }
  if (plan) return planSeason(f, a, choice, runs, folder, log);
  makeFolders(folder);
  return runSeasonHere(f, a, choice, runs, folder, log);
}

// 'runs/soy.dry.toml' gives 'soy.dry': only the last ending goes. A name whose only dot comes
// first, such as '.toml', is kept whole, since cutting there would leave nothing.
std::string stemOf(const std::string& path) {
  std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

int init(const Arguments& a, const std::string& invokedAs, Log& log) {
  struct stat info;
  // lstat does not follow a link, so a link to a file that is gone counts as existing too. Where
  // lstat fails for another reason, such as a missing folder, the trouble shows when the file is
  // opened.
  if (lstat(a.target.c_str(), &info) == 0) {
    refuse("'" + a.target + "' exists: canopyps init writes a new run file and replaces none");
  }
  const std::string text = exampleRunFile(a.example, exampleFolder(a.example), stemOf(a.target));
  OutputFile file(a.target);
  if (!file.is_open()) throw RunFailure(kExitBadFile, cannotOpenMessage("run", a.target, file.reason()));
  file.stream() << text;
  if (!file.commit()) throw RunFailure(kExitBadFile, "could not write run file '" + a.target + "': " + file.reason());
  log.diagnostic() << "wrote " << a.target << ", the bundled " << a.example << " example; run it with\n  "
                   << shellWord(invokedAs) << " run " << shellWord(a.target) << std::endl;
  return kExitOk;
}

}  // namespace

// These words count in first place only. --version also has to stand alone; with more words after
// it the line goes to the positional command line.
bool isSubcommand(int argc, char** argv) {
  if (argc < 2) return false;
  const std::string word = argv[1];
  return word == "run" || word == "init" || word == "collect" || word == "curves" || word == "fit" ||
         (argc == 2 && word == "--version");
}

int runSubcommand(int argc, char** argv, Log& log) {
  const std::string command = argv[1];
  if (command == "--version") {
    log.diagnostic() << "canopyps " << CANOPYPS_VERSION << std::endl;
    return kExitOk;
  }
  try {
    // The leaf's commands read their own options.
    if (command == "curves" || command == "fit") {
      const std::vector<std::string> words(argv + 2, argv + argc);
      return command == "curves" ? runCurvesCommand(words, log) : runFitCommand(words, log);
    }
    const Arguments a = readArguments(argc, argv, command);
    if (a.help) {
      log.diagnostic() << (command == "run" ? kRunUsage : command == "init" ? kInitUsage : kCollectUsage) << std::flush;
      return kExitOk;
    }
    if (command == "run") return run(a, argv[0], log);
    if (command == "init") return init(a, argv[0], log);
    return writeSeasonTable(withSlash(a.target), log) == 0 ? kExitOk : kExitBadFile;
  } catch (const RunFailure& failure) {
    return reportFailure(log, failure.what(), failure.status());
  } catch (const std::bad_alloc&) {
    return reportFailure(log, "out of memory", kExitBadFile);
  } catch (const std::system_error& e) {
    // 0 says that the thread count is not known here, which makes the message 'could not start its
    // threads (...)'. The system errors of a single run have been handled in runSettings already.
    return reportFailure(log, threadsFailure(0, e).c_str(), kExitBadFile);
  }
}
