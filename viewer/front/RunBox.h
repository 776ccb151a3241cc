#pragma once
// The box of the run a table came from: the run record beside the table
// holds it exactly, --box stands in for a table without one.

#include <ostream>
#include <string>

#include "viewer/front/ViewerOptions.h"
#include "viewer/tables/GroundBox.h"
#include "viewer/tables/RunRecordFile.h"

namespace viewer {

// The box the run filtered the table with. The run record beside the table
// holds it exactly; --box, when given too, must agree with it. A record
// whose table has changed since (a later run into the same file, a table
// copied over) describes another run and is not used. Throws ViewerError
// (usage) naming `command` when there is neither.
GroundBox runBox(const ViewerOptions& o, const std::string& command, std::ostream& err);

// The box, and the record it came from when the table has one of its own.
struct RunFrame {
  GroundBox box;
  bool fromRecord = false;
  RunRecord record;  // when fromRecord
};
RunFrame runFrame(const ViewerOptions& o, const std::string& command, std::ostream& err);

}  // namespace viewer
