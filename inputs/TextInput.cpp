#include "inputs/TextInput.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

bool openTextFile(const std::string& path, std::ifstream& file, std::string& reason) {
  // A folder opens as a stream on Linux and then reads as empty.
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  // A device such as /dev/zero or /dev/urandom reads without end; standard
  // input (a terminal is a device too) and pipes are read as files.
  const bool standardInput = path == "/dev/stdin" || path.rfind("/dev/fd/", 0) == 0 || path.rfind("/proc/", 0) == 0;
  if (stat(path.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) && !standardInput) {
    reason = "it is a device, not a text file";
    return false;
  }
  errno = 0;
  file.open(path);
  if (file.is_open()) return true;
  reason = errno != 0 ? std::strerror(errno) : "cannot be opened";
  return false;
}
