#include "import/common/PendingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Existing links and special files are written through; a folder never.
bool writtenDirectly(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) cannotWrite(path, std::strerror(EISDIR));
  return !S_ISREG(info.st_mode);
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
  const bool written = writeAll(fd, text);
  const int writeError = errno;
  if (::close(fd) != 0 || !written) {
    // A constructor that throws runs no destructor: remove the file here.
    const int error = written ? errno : writeError;
    std::remove(temporary_.c_str());
    cannotWrite(path, std::strerror(error));
  }
  // mkstemp makes the file readable by its owner only; give it the
  // permissions of any new file.
  const mode_t mask = umask(0);
  umask(mask);
  chmod(temporary_.c_str(), 0666 & ~mask);
}

PendingFile::~PendingFile() {
  if (!temporary_.empty()) std::remove(temporary_.c_str());
}

void PendingFile::commit() {
  if (temporary_.empty()) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) cannotWrite(path_, std::strerror(errno));
    const bool written = writeAll(fd, text_);
    const int writeError = errno;
    if (::close(fd) != 0 || !written) cannotWrite(path_, std::strerror(written ? errno : writeError));
    return;
  }
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) cannotWrite(path_, std::strerror(errno));
  temporary_.clear();
}

}  // namespace canopyimport
