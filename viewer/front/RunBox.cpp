/*
 * Decides which ground box a command works with, and whether a run record backs it. runFrame tries
 * the record beside the table first, then --box, and refuses the command when neither is usable;
 * runBox is the same decision with the record dropped.
 */
#include "viewer/front/RunBox.h"

#include <filesystem>

#include "viewer/tables/ViewerError.h"

namespace viewer {

namespace {

// Exact equality with no tolerance: 100 against 100.5 counts as another box.
bool sameBox(const GroundBox& a, const GroundBox& b) {
  return a.minX == b.minX && a.maxX == b.maxX && a.minY == b.minY && a.maxY == b.maxY;
}

}  // namespace

RunFrame runFrame(const ViewerOptions& o, const std::string& command, std::ostream& err) {
  const std::string recordPath = runRecordPathOf(o.input);
  std::error_code ignored;
  std::string noRecord = "there is no run record " + recordPath + " beside the table";
  // An error while looking for the record counts as no record, so --box can still serve.
  if (std::filesystem::exists(recordPath, ignored)) {
    const RunRecord record = readRunRecord(recordPath);
    if (recordDescribesTable(record, o.input)) {
      if (o.haveBox && !sameBox(o.box, record.box)) {
        throw ViewerError(kExitUsage, "--box " + boxText(o.box) + " is not the box of the run, " +
                                          boxText(record.box) + " (" + record.boxPlace + ")");
      }
      return RunFrame{record.box, true, record};
    }
    // Replaces the first reason, so the warning or the final refusal names the stale record.
    noRecord = "the run record " + recordPath + " belongs to another table (its size or checksum differs: " +
               "the table was written again or replaced since)";
    if (o.haveBox) err << "canopyps-view: warning: " << noRecord << "; the box is taken from --box\n";
  }
  if (o.haveBox) return RunFrame{o.box, false, RunRecord()};
  throw ViewerError(kExitUsage, command + " needs --box MIN_X MAX_X MIN_Y MAX_Y (the simulated box, which the " +
                                    "table does not hold): " + noRecord);
}

GroundBox runBox(const ViewerOptions& o, const std::string& command, std::ostream& err) {
  return runFrame(o, command, err).box;
}

}  // namespace viewer
