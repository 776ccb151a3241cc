#pragma once
// Where a path's extension starts, for the files named after another one
// (the sidecars beside a canopy, the tables beside a table).

#include <string>

namespace formats {

// The index of the extension's dot in the path's last name, or the path's
// length when it has none; a name's leading dot (".hidden") starts none.
inline std::size_t extensionStart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return dot != std::string::npos && dot > name ? dot : path.size();
}

}  // namespace formats
