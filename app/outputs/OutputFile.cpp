#include "app/outputs/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/outputs/TemporaryFiles.h"
#include "formats/outputs/OutputRule.h"

namespace {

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
  const formats::OutputRoute route = formats::outputRoute(path);
  target_ = route.target;
  reason_ = route.reason;
  if (route.kind == formats::OutputRoute::Refused) return;
  if (route.kind == formats::OutputRoute::InPlace) {
    errno = 0;
    // Standard output by its name is added to, as a shell's `>>` asked:
    // truncating it would empty the log it appends to.
    stream_.open(path, std::ios::out | (route.appended ? std::ios::app : std::ios::trunc));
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
  const formats::OutputRoute route = formats::outputRoute(path);
  std::string why = route.reason;
  bool ok = false;
  switch (route.kind) {
    case formats::OutputRoute::Refused:
      break;
    case formats::OutputRoute::InPlace:
      // Opening a device or a pipe to try it could truncate or block it;
      // permission is all that can be learnt beforehand. A dangling link is
      // left to the real open.
      ok = access(path.c_str(), W_OK) == 0;
      if (!ok && !route.created.empty()) {
        // A dangling link: the write creates its target, whose folder must
        // be there and writable.
        const std::size_t slash = route.created.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : route.created.substr(0, slash + 1);
        ok = access(folder.c_str(), W_OK) == 0;
        if (!ok) why = std::string(std::strerror(errno)) + " (the link points to '" + route.created + "')";
      } else if (!ok) {
        why = std::strerror(errno);
      }
      break;
    case formats::OutputRoute::ThroughTemporary: {
      const std::string temporary = createTemporary(route.target, why);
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
