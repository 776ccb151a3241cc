#pragma once
// A table file that appears only when it is complete: the text goes to a
// temporary file in the same folder, renamed into place on commit(). A path
// that is a symbolic link (such as /dev/stdout) or that exists and is not a
// regular file (a pipe, a terminal) is written directly, through the link.

#include <fstream>
#include <string>

class OutputFile {
 public:
  // Opens the file; is_open() tells whether that worked.
  explicit OutputFile(const std::string& path);
  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool is_open() const { return stream_.is_open(); }
  // Why the file did not open ("No such file or directory", ...); empty
  // when it did.
  const std::string& reason() const { return reason_; }
  std::ofstream& stream() { return stream_; }

  // Flushes, closes and moves the file into place; false if any write failed.
  bool commit();

  // Whether an OutputFile on this path would open, found without writing to
  // the path itself: a run checks it before hours of work rather than after.
  // When it would not, `reason` (if given) says why.
  static bool canOpen(const std::string& path, std::string* reason = nullptr);

 private:
  std::string path_;
  std::string tempPath_;  // empty when writing directly
  std::ofstream stream_;
  bool committed_ = false;
  std::string reason_;
};

// "cannot open <what> file '<path>' for writing: <reason>", the message of
// every output that cannot be opened.
std::string cannotOpenMessage(const char* what, const std::string& path, const std::string& reason);
