#pragma once
// An output file that appears only when it is complete: the text goes to a
// temporary file beside the file it replaces, and is moved into place by
// place() (or commit()). A symbolic link to a regular file is replaced
// through its target, atomically as well; a path that is a device or a pipe
// (such as /dev/stdout), or a link to one, is written directly.

#include <fstream>
#include <string>

class OutputFile {
 public:
  // Opens the file; is_open() tells whether that worked.
  explicit OutputFile(const std::string& path);
  ~OutputFile();  // removes the temporary file unless placed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool is_open() const { return stream_.is_open(); }
  // Why the file did not open, write or move into place ("No such file or
  // directory", "No space left on device", ...); empty while all is well.
  const std::string& reason() const { return reason_; }
  std::ofstream& stream() { return stream_; }

  // Where the text goes now: the temporary file, or the path itself when it
  // is written directly.
  const std::string& writtenPath() const { return tempPath_.empty() ? path_ : tempPath_; }
  // The file that place() replaces: the path, or the file its link points to.
  const std::string& target() const { return target_; }
  bool direct() const { return tempPath_.empty(); }

  // Flushes and closes, once; false, with the reason, if any write failed.
  bool finish();
  // Moves the finished temporary file onto its target (nothing to do when
  // written directly); false, with the reason, when the move failed.
  bool place();
  // finish(), then place().
  bool commit() { return finish() && place(); }

  // Whether an OutputFile on this path would open, found without writing to
  // the path itself: a run checks it before hours of work rather than after.
  // When it would not, `reason` (if given) says why.
  static bool canOpen(const std::string& path, std::string* reason = nullptr);

 private:
  std::string path_;
  std::string target_;
  std::string tempPath_;  // empty when writing directly
  std::ofstream stream_;
  bool placed_ = false;
  std::string reason_;
};

// "cannot open <what> file '<path>' for writing: <reason>", the message of
// every output that cannot be opened.
std::string cannotOpenMessage(const char* what, const std::string& path, const std::string& reason);
