/*
 * Makes and resolves folder paths through POSIX calls, turning a failed call into a RunFailure
 * that carries the system's reason.
 */
#include "app/outputs/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/settings/RunFailure.h"

void makeFolders(const std::string& folder) {
  std::string path;
  for (std::size_t k = 0; k <= folder.size(); ++k) {
    // Each '/' and the end close a prefix, parents first: "a/b" tries "a" at k = 1, then "a/b" at
    // k = 3.
    if (k < folder.size() && folder[k] != '/') continue;
    path = folder.substr(0, k);
    if (path.empty() || path == ".") continue;
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    // Another process may make the folder after the stat, so EEXIST is no failure.
    if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
      throw RunFailure(kExitBadFile, "cannot make folder '" + path + "': " + std::strerror(errno));
    }
  }
}

std::string absoluteFolder(const std::string& folder) {
  char resolved[PATH_MAX];
  if (realpath(folder.empty() ? "." : folder.c_str(), resolved) == nullptr) {
    throw RunFailure(kExitBadFile, "cannot find folder '" + folder + "': " + std::strerror(errno));
  }
  return withSlash(resolved);
}

std::string withSlash(const std::string& folder) {
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string ownProgram() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) {
    throw RunFailure(kExitBadFile, std::string("cannot find the program's own file: ") + std::strerror(errno));
  }
  // readlink writes no terminating null, so the length must come from n.
  return std::string(path, static_cast<std::size_t>(n));
}
