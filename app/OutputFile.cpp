#include "app/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Route { Refuse, Direct, ThroughTemporary };

// Renaming over a symbolic link would replace the link itself (as root,
// /dev/stdout would become a plain file), and a pipe or a device cannot be
// renamed over at all: those are written through. A folder is never a table.
// A refusal says why in `reason`.
Route routeFor(const std::string& path, std::string& reason) {
  if (path.empty()) {
    reason = "no file name given";
    return Route::Refuse;
  }
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return Route::ThroughTemporary;  // a new file
  if (S_ISLNK(info.st_mode)) {
    struct stat target;
    if (stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
      reason = std::strerror(EISDIR);
      return Route::Refuse;
    }
    return Route::Direct;
  }
  if (S_ISDIR(info.st_mode)) {
    reason = std::strerror(EISDIR);
    return Route::Refuse;
  }
  if (!S_ISREG(info.st_mode)) return Route::Direct;
  return Route::ThroughTemporary;
}

// "<path>.tmp.XXXXXX" in the table's own folder, so that the rename never
// crosses file systems. A file name too long for the suffix is shortened.
std::string temporaryPattern(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t kMaxName = 200;  // well below the usual 255-byte limit
  std::string kept = path;
  if (path.size() - nameStart > kMaxName) kept = path.substr(0, nameStart + kMaxName);
  return kept + ".tmp.XXXXXX";
}

// A fresh temporary file next to the table; empty, with the reason, when the
// folder does not exist or cannot be written.
std::string createTemporary(const std::string& path, std::string& reason) {
  std::string pattern = temporaryPattern(path);
  // mkstemp gives a fresh name that no other run can take at the same time.
  const int fd = mkstemp(&pattern[0]);
  if (fd < 0) {
    reason = std::strerror(errno);
    return std::string();
  }
  close(fd);
  return pattern;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path) {
  const Route route = routeFor(path, reason_);
  if (route == Route::Refuse) return;
  if (route == Route::Direct) {
    errno = 0;
    stream_.open(path, std::ios::out | std::ios::trunc);
    if (!stream_.is_open()) reason_ = errno != 0 ? std::strerror(errno) : "cannot be opened";
    return;
  }
  tempPath_ = createTemporary(path, reason_);
  if (tempPath_.empty()) return;
  errno = 0;
  stream_.open(tempPath_, std::ios::out | std::ios::trunc);
  if (!stream_.is_open()) {
    reason_ = errno != 0 ? std::strerror(errno) : "cannot be opened";
    std::remove(tempPath_.c_str());
    tempPath_.clear();
  }
}

OutputFile::~OutputFile() {
  if (stream_.is_open()) stream_.close();
  if (!committed_ && !tempPath_.empty()) std::remove(tempPath_.c_str());
}

bool OutputFile::commit() {
  stream_.flush();
  bool ok = static_cast<bool>(stream_);
  stream_.close();
  if (tempPath_.empty()) {
    committed_ = true;
    return ok;
  }
  if (!ok) return false;
  // mkstemp creates the file readable by its owner only; give it the usual
  // permissions of a new file.
  mode_t mask = umask(0);
  umask(mask);
  chmod(tempPath_.c_str(), 0666 & ~mask);
  if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) return false;
  committed_ = true;
  return true;
}

bool OutputFile::canOpen(const std::string& path, std::string* reason) {
  std::string why;
  bool ok = false;
  switch (routeFor(path, why)) {
    case Route::Refuse:
      break;
    case Route::Direct:
      // Opening a device or a pipe to try it could truncate or block it;
      // permission is all that can be learnt beforehand. A dangling link is
      // left to the real open.
      ok = access(path.c_str(), W_OK) == 0 || access(path.c_str(), F_OK) != 0;
      if (!ok) why = std::strerror(errno);
      break;
    case Route::ThroughTemporary: {
      const std::string temporary = createTemporary(path, why);
      ok = !temporary.empty();
      if (ok) std::remove(temporary.c_str());
      break;
    }
  }
  if (!ok && reason != nullptr) *reason = why;
  return ok;
}

std::string cannotOpenMessage(const char* what, const std::string& path, const std::string& reason) {
  std::string m = std::string("cannot open ") + what + " file '" + path + "' for writing";
  if (!reason.empty()) m += ": " + reason;
  return m;
}
