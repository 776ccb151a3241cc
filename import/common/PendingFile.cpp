#include "import/common/PendingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/outputs/OutputRule.h"
#include "formats/outputs/TemporaryFiles.h"
#include "import/common/ImportError.h"

namespace canopyimport {

namespace {

[[noreturn]] void cannotWrite(const std::string& path, const std::string& reason) {
  throw ImportError(kExitBadInput, "cannot write '" + path + "': " + reason);
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Existing links and special files are written through, and so is a new
// name in /dev (no temporary file is ever made there); a folder never.
bool writtenDirectly(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) cannotWrite(path, std::strerror(EISDIR));
  if (lstat(path.c_str(), &info) != 0) return formats::writtenInPlace(path);
  return !S_ISREG(info.st_mode) || formats::writtenInPlace(path);
}

}  // namespace

PendingFile::PendingFile(const std::string& path, const std::string& text) : path_(path) {
  if (path.empty()) cannotWrite(path, "no file name given");
  if (writtenDirectly(path)) {
    text_ = text;
    return;
  }
  std::string pattern = path + ".tmp.XXXXXX";
  const int fd = mkstemp(&pattern[0]);
  if (fd < 0) cannotWrite(path, std::strerror(errno));
  temporary_ = pattern;
  TemporaryFiles::add(temporary_.c_str());
  const bool written = writeAll(fd, text);
  const int writeError = errno;
  if (::close(fd) != 0 || !written) {
    // A constructor that throws runs no destructor: remove the file here.
    const int error = written ? errno : writeError;
    std::remove(temporary_.c_str());
    TemporaryFiles::remove(temporary_.c_str());
    cannotWrite(path, std::strerror(error));
  }
  // mkstemp makes the file readable by its owner only; give it the
  // permissions of any new file.
  const mode_t mask = umask(0);
  umask(mask);
  chmod(temporary_.c_str(), 0666 & ~mask);
}

PendingFile::~PendingFile() {
  if (temporary_.empty()) return;
  std::remove(temporary_.c_str());
  TemporaryFiles::remove(temporary_.c_str());
}

void PendingFile::commit() {
  if (temporary_.empty()) {
    // Standard output by its name is added to (the log it may append to is
    // not emptied); a link to a file of its own is written over.
    const int fd = ::open(path_.c_str(), O_WRONLY | (formats::writtenInPlace(path_) ? O_APPEND : O_TRUNC));
    if (fd < 0) cannotWrite(path_, std::strerror(errno));
    const bool written = writeAll(fd, text_);
    const int writeError = errno;
    if (::close(fd) != 0 || !written) cannotWrite(path_, std::strerror(written ? errno : writeError));
    return;
  }
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) cannotWrite(path_, std::strerror(errno));
  TemporaryFiles::remove(temporary_.c_str());
  temporary_.clear();
}

void commitTogether(const std::vector<PendingFile*>& files) {
  // The writes that can fail late (a full device) come first, while no file
  // of the command has been replaced yet.
  for (PendingFile* f : files) {
    if (f != nullptr && f->direct()) f->commit();
  }
  for (PendingFile* f : files) {
    if (f != nullptr && !f->direct()) f->commit();
  }
}

void printBeforeCommit(std::ostream& out, const std::string& lines) {
  out << lines << std::flush;
  if (!out) throw ImportError(kExitBadInput, "could not write to standard output (a full disk, or a closed output?); no file written");
}

void requireOwnFiles(const std::vector<formats::NamedPath>& inputs, const std::vector<formats::NamedPath>& outputs) {
  const std::string clash = formats::outputClash(inputs, outputs);
  if (!clash.empty()) throw ImportError(kExitUsage, clash);
}

}  // namespace canopyimport
