#pragma once
// The outputs of one run (table, budget, spread, long table, totals, record,
// curves), put in place together: each is written to its temporary file, and
// only when all were written completely are they moved onto their targets.
// Should a move fail, the files already moved get their earlier contents
// back, so that either every output of the run is new or none is.

#include <memory>
#include <string>
#include <vector>

#include "app/outputs/OutputFile.h"

class OutputGroup {
 public:
  OutputGroup() = default;
  ~OutputGroup();  // removes what is not in place, and the backups
  OutputGroup(const OutputGroup&) = delete;
  OutputGroup& operator=(const OutputGroup&) = delete;

  // Opens an output; `what` names it in messages ("result", "budget").
  // Throws RunFailure (status 2) with the reason when it cannot be opened.
  OutputFile& open(const std::string& path, const char* what);

  // Finishes one output early, for a later output that reads it back (the
  // record reads the table). Throws RunFailure (status 2) when it failed.
  void finish(OutputFile& file);

  // Finishes every output and moves them all into place. Throws RunFailure
  // (status 2) naming the output and the reason when one cannot be written
  // or moved; no output is then changed.
  void commitAll();

 private:
  struct Output {
    std::unique_ptr<OutputFile> file;
    std::string what;
    bool finished = false;
    std::string backup;  // a hard link to the target's old contents while moving
    bool existed = false;  // the target was there before the run
  };
  void finishOne(Output& o);
  void restore(std::size_t placed);

  std::vector<Output> outputs_;
};
