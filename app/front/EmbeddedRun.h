#pragma once
// One run for a program that embeds the model (the Python module): the run
// file's settings, the run kept in memory for the caller to read, the
// outputs it names written as `canopyps run` writes them, its console
// collected as text and its notices as values, and a failure returned as
// its message and exit status instead of ending the process.

#include <string>
#include <vector>

#include "app/leaf/LeafFits.h"
#include "app/settings/CommandLine.h"
#include "app/run/RunPipeline.h"
#include "shared/Notice.h"

struct EmbeddedRun {
  bool failed = false;
  int status = 0;           // the command line's exit status for the failure
  std::string message;      // the failure's one line, as the command line prints it after "canopyps: "
  std::string console;      // what the command line would write to standard output
  std::vector<Notice> notices;  // every warning and note, in the order the run told them
  RunSettings settings;
  RunOutcome outcome;
  std::string web;  // outputs.web: the caller makes the page of the table (the model does not include the viewer)
};

// The run file at `path`; its relative paths are taken from its folder, as
// `canopyps run` takes them. outputs.table may be left out: the results then
// stay in memory only. `hooks` (when given) hear the run's stages and hours,
// and may end it by throwing RunFailure: then nothing is written.
EmbeddedRun runEmbeddedFile(const std::string& path, RunHooks* hooks = nullptr);

// The same from the text of a run file that keyword arguments made; `name`
// stands for it in the messages (which then give no line numbers), and its
// relative paths are taken from the working folder.
EmbeddedRun runEmbeddedText(const std::string& text, const std::string& name, RunHooks* hooks = nullptr);

// canopyps curves or canopyps fit for an embedding program: the words after
// the command, the curves' CSV text or the fit's values, report and fitted
// parameter file, and a failure as its message and exit status.
struct EmbeddedLeaf {
  bool failed = false;
  int status = 0;
  std::string message;
  std::vector<Notice> notices;
  std::string table;          // curves: the CSV of canopyps curves; fit: its --curve CSV
  FitResult fit;
  std::string report;         // fit: the console report
  std::string points;         // fit: the --points CSV
  std::string parameterText;  // fit: the parameter file with the fitted values in it
};

EmbeddedLeaf runEmbeddedCurves(const std::vector<std::string>& words);
EmbeddedLeaf runEmbeddedFit(const std::vector<std::string>& words);
