#pragma once
// An output file that appears only when complete: its text goes to a
// temporary file in the same folder, renamed into place on commit(), and
// removed if the importer stops first. A path that is a symbolic link or
// exists and is not a regular file (such as /dev/stdout), or a new name in
// /dev, is written through directly, since renaming over it would replace
// the link or the device.

#include <ostream>
#include <string>
#include <vector>

#include "formats/outputs/OutputRule.h"

namespace canopyimport {

class PendingFile {
 public:
  // Writes `text` to the temporary file; throws ImportError (bad input)
  // "cannot write 'path': reason" when that fails.
  PendingFile(const std::string& path, const std::string& text);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Moves the file into place; throws ImportError (bad input) on failure.
  void commit();

  // Whether the path is written through (a link, a device, a pipe) rather
  // than replaced: such a path has no folder of its own to put a file beside.
  bool direct() const { return temporary_.empty(); }

 private:
  std::string path_;
  std::string text_;       // kept for a direct write at commit
  std::string temporary_;  // empty when the path is written directly
};

// Commits the command's files (null entries skipped) so that every file it
// replaces is new or none is: the files written in place first, since their
// writes are the ones that can still fail; then the renames.
void commitTogether(const std::vector<PendingFile*>& files);

// Writes the command's printed lines to `out` and flushes it, before its
// files are committed: lines lost on a full or closed standard output fail
// the command (ImportError, bad input) with no file replaced.
void printBeforeCommit(std::ostream& out, const std::string& lines);

// Refuses (ImportError, usage) an output that is one of the inputs or
// another output, compared by the file each path names after its links.
void requireOwnFiles(const std::vector<formats::NamedPath>& inputs, const std::vector<formats::NamedPath>& outputs);

}  // namespace canopyimport
