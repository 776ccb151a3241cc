#pragma once
// outputs.web of a run file: once the run has written its tables, the web
// page of its table (and of its long table, for the light by kind) made by
// canopyps-view web, the program beside canopyps. The model does not include
// the viewer; it starts it, as a user would after the run.

#include <string>
#include <vector>

#include "app/runfiles/RunFile.h"
#include "shared/Log.h"

// canopyps-view beside `program` (its folder, or none when the program was
// found on PATH).
std::string viewerBeside(const std::string& program);

// The viewer's words for the outputs: web TABLE [--long LONG] -o WEB.
std::vector<std::string> webPageWords(const RunOutputs& outputs);

// Runs canopyps-view beside this program on the outputs, its messages on
// this program's standard error. Throws RunFailure (status 2) when it
// cannot be started or fails.
void makeWebPage(const RunOutputs& outputs, Log& log);
