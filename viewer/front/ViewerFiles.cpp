#include "viewer/front/ViewerFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "formats/outputs/OutputRule.h"
#include "formats/outputs/TemporaryFiles.h"
#include "viewer/tables/ViewerError.h"

namespace viewer {

// Written to a temporary file beside it and renamed into place: a full disk
// or a kill leaves the earlier file as it was, and two viewers writing into
// one folder each put in place a whole file of their own.
void writeFile(const std::string& path, const std::string& content, std::ostream& err) {
  // A device or a pipe (/dev/stdout) is written as it is: it cannot be
  // renamed over, and standard output by its name may be a log.
  if (formats::writtenInPlace(path)) {
    std::ofstream device(path, std::ios::binary | std::ios::app);
    device << content;
    device.close();
    if (!device) throw ViewerError(kExitBadInput, path + ": cannot write the file");
    err << "canopyps-view: wrote " << path << "\n";
    return;
  }
  std::string temporary = path + ".tmp.XXXXXX";
  const int fd = mkstemp(&temporary[0]);
  if (fd < 0) throw ViewerError(kExitBadInput, path + ": cannot write the file: " + std::strerror(errno));
  close(fd);
  TemporaryFiles::add(temporary.c_str());
  // Gone however this ends: placed, failed, or thrown past.
  struct Forget {
    const std::string& path;
    ~Forget() { TemporaryFiles::remove(path.c_str()); }
  } forget{temporary};
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  file << content;
  file.close();
  if (!file) {
    std::remove(temporary.c_str());
    throw ViewerError(kExitBadInput, path + ": cannot write the file (a full disk?)");
  }
  // mkstemp makes the file its owner's alone; give it a new file's rights.
  const mode_t mask = umask(0);
  umask(mask);
  chmod(temporary.c_str(), 0666 & ~mask);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    std::remove(temporary.c_str());
    throw ViewerError(kExitBadInput, path + ": cannot write the file: " + why);
  }
  err << "canopyps-view: wrote " << path << "\n";
}

// An output that is the input itself (or a link to it) would destroy it.
void requireOtherThanInput(const std::string& output, const std::string& input) {
  if (formats::sameFile(formats::fileIdentity(output), formats::fileIdentity(input))) {
    throw ViewerError(kExitUsage, "--out " + output + " is the input " + input + ": an output must not replace it");
  }
}

std::string makeFolder(const std::string& folder) {
  const std::string dir = folder.empty() ? "." : folder;
  std::error_code failure;
  std::filesystem::create_directories(dir, failure);
  if (!std::filesystem::is_directory(dir, failure)) {
    throw ViewerError(kExitBadInput, dir + ": cannot create the output folder");
  }
  return dir + "/";
}

}  // namespace viewer
