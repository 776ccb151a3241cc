#include "app/outputs/OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/outputs/TemporaryFiles.h"
#include "formats/outputs/OutputRule.h"

namespace {

enum class Route { Refuse, Direct, ThroughTemporary };

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a link finally points to, or empty when that cannot be told.
std::string resolvedLink(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// Renaming over a symbolic link would replace the link itself, and a pipe or
// a device cannot be renamed over at all: a link to a regular file is
// replaced through its target; devices, pipes and links to them are written
// through. A folder is never an output. The file to replace goes to
// `target`; a refusal says why in `reason`.
Route routeFor(const std::string& path, std::string& target, std::string& reason) {
  target = path;
  if (path.empty()) {
    reason = "no file name given";
    return Route::Refuse;
  }
  // The temporary file's name is the output's and a suffix: both must fit
  // the file system's limit, or the final move would fail after the work.
  if (baseName(path).size() > NAME_MAX) {
    reason = std::strerror(ENAMETOOLONG);
    return Route::Refuse;
  }
  const bool inPlace = formats::writtenInPlace(path);
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return inPlace ? Route::Direct : Route::ThroughTemporary;  // a new file
  // Standard output by its name (/dev/stdout, /proc/self/fd/1) may be a log
  // file: it is written into, not replaced.
  if (!S_ISDIR(info.st_mode) && inPlace && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
    return Route::Direct;
  }
  if (S_ISLNK(info.st_mode)) {
    struct stat pointed;
    if (stat(path.c_str(), &pointed) != 0) return Route::Direct;  // a dangling link: the open creates its target
    if (S_ISDIR(pointed.st_mode)) {
      reason = std::strerror(EISDIR);
      return Route::Refuse;
    }
    if (!S_ISREG(pointed.st_mode)) return Route::Direct;
    target = resolvedLink(path);
    if (target.empty()) {
      target = path;
      return Route::Direct;
    }
    return Route::ThroughTemporary;
  }
  if (S_ISDIR(info.st_mode)) {
    reason = std::strerror(EISDIR);
    return Route::Refuse;
  }
  if (!S_ISREG(info.st_mode)) return Route::Direct;
  return Route::ThroughTemporary;
}

// "<target>.tmp.XXXXXX" in the target's own folder, so that the move never
// crosses file systems. A file name too long for the suffix is shortened.
std::string temporaryPattern(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t kMaxName = 200;  // well below the usual 255-byte limit
  std::string kept = path;
  if (path.size() - nameStart > kMaxName) kept = path.substr(0, nameStart + kMaxName);
  return kept + ".tmp.XXXXXX";
}

// A fresh temporary file next to the target; empty, with the reason, when the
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

std::string lastError(const char* otherwise) { return errno != 0 ? std::strerror(errno) : otherwise; }

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path) {
  const Route route = routeFor(path, target_, reason_);
  if (route == Route::Refuse) return;
  if (route == Route::Direct) {
    errno = 0;
    // Standard output by its name is added to, as a shell's `>>` asked:
    // truncating it would empty the log it appends to.
    stream_.open(path, std::ios::out | (formats::writtenInPlace(path) ? std::ios::app : std::ios::trunc));
    if (!stream_.is_open()) reason_ = lastError("cannot be opened");
    return;
  }
  tempPath_ = createTemporary(target_, reason_);
  if (tempPath_.empty()) return;
  TemporaryFiles::add(tempPath_.c_str());
  errno = 0;
  stream_.open(tempPath_, std::ios::out | std::ios::trunc);
  if (!stream_.is_open()) {
    reason_ = lastError("cannot be opened");
    std::remove(tempPath_.c_str());
    TemporaryFiles::remove(tempPath_.c_str());
    tempPath_.clear();
  }
}

OutputFile::~OutputFile() {
  if (stream_.is_open()) stream_.close();
  if (!placed_ && !tempPath_.empty()) {
    std::remove(tempPath_.c_str());
    TemporaryFiles::remove(tempPath_.c_str());
  }
}

bool OutputFile::finish() {
  if (!stream_.is_open()) return false;  // never opened, or finished before
  errno = 0;
  stream_.flush();
  const bool written = static_cast<bool>(stream_);
  const std::string error = lastError("the write failed (a full disk, or a file-size limit?)");
  stream_.close();
  if (!written || stream_.fail()) {
    reason_ = written ? lastError("the write failed (a full disk, or a file-size limit?)") : error;
    return false;
  }
  return true;
}

bool OutputFile::place() {
  if (tempPath_.empty() || placed_) {
    placed_ = true;
    return true;
  }
  // mkstemp creates the file readable by its owner only; give it the usual
  // permissions of a new file.
  mode_t mask = umask(0);
  umask(mask);
  chmod(tempPath_.c_str(), 0666 & ~mask);
  errno = 0;
  if (std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
    reason_ = lastError("the file could not be moved into place");
    return false;
  }
  TemporaryFiles::remove(tempPath_.c_str());
  placed_ = true;
  return true;
}

bool OutputFile::canOpen(const std::string& path, std::string* reason) {
  std::string why, target;
  bool ok = false;
  switch (routeFor(path, target, why)) {
    case Route::Refuse:
      break;
    case Route::Direct:
      // Opening a device or a pipe to try it could truncate or block it;
      // permission is all that can be learnt beforehand. A dangling link is
      // left to the real open.
      ok = access(path.c_str(), W_OK) == 0;
      if (!ok && access(path.c_str(), F_OK) != 0) {
        // A dangling link: the write creates its target, whose folder must
        // be there and writable.
        const std::string created = formats::linkedPath(path);
        const std::size_t slash = created.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : created.substr(0, slash + 1);
        ok = access(folder.c_str(), W_OK) == 0;
        if (!ok) why = std::string(std::strerror(errno)) + " (the link points to '" + created + "')";
      } else if (!ok) {
        why = std::strerror(errno);
      }
      break;
    case Route::ThroughTemporary: {
      const std::string temporary = createTemporary(target, why);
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
