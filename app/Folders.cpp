/*
 * Creates folder paths level by level and gives folder names an absolute or slash-ended form;
 * failures of the system calls become a RunFailure.
 */
#include "app/Folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/RunFailure.h"

void makeFolders(const std::string& folder) {
  std::string path;
  // k runs one past the end, so the last name needs no closing slash: "a/b" makes "a", then "a/b".
  for (std::size_t k = 0; k <= folder.size(); ++k) {
    if (k < folder.size() && folder[k] != '/') continue;
    path = folder.substr(0, k);
    if (path.empty() || path == ".") continue;
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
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
  // An empty name stays empty; a slash added to it would mean the root folder.
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}
