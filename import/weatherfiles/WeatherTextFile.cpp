/*
 * Loads a text file into memory as lines, with a separate error for a folder, a failed open and a
 * failed read.
 */
#include "import/weatherfiles/WeatherTextFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "import/weatherfiles/WeatherErrors.h"

namespace canopyimport {

std::vector<std::string> readTextLines(const std::string& path, const std::string& what) {
  const std::string shown = path.empty() ? std::string("''") : path;
  struct stat info;
  // If stat itself fails, the open below reports the reason.
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    throw weatherFileError(shown, 0, "is a folder, not a " + what + " file");
  }
  // Cleared so that an older error code is not reported as the reason.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const std::string reason = errno != 0 ? std::string(": ") + std::strerror(errno) : std::string();
    throw weatherFileError(shown, 0, "cannot open the " + what + " file" + reason);
  }
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // Reaching the end sets other flags; only bad() marks a real read failure.
  if (in.bad()) throw weatherFileError(shown, static_cast<long>(lines.size()), "read error after this line");
  const std::string bom = "\xEF\xBB\xBF";
  // A mark left in place would hide the LOCATION that readEpw expects first.
  if (!lines.empty() && lines[0].rfind(bom, 0) == 0) lines[0].erase(0, bom.size());
  return lines;
}

}  // namespace canopyimport
