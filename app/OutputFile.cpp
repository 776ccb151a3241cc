#include "app/OutputFile.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

OutputFile::OutputFile(const std::string& path) : path_(path) {
  struct stat info;
  const bool exists = stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return;
  if (exists && !S_ISREG(info.st_mode)) {
    stream_.open(path, std::ios::out | std::ios::trunc);
    return;
  }
  // mkstemp gives a fresh name that no other run can take at the same time.
  std::string pattern = path + ".tmp.XXXXXX";
  int fd = mkstemp(&pattern[0]);
  if (fd < 0) return;
  close(fd);
  tempPath_ = pattern;
  stream_.open(tempPath_, std::ios::out | std::ios::trunc);
  if (!stream_.is_open()) {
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
