#pragma once
// Which named parts of a mesh are organs that are not leaves (stems,
// petioles, fruit), and the non-leaf number each takes in the canopy file.
// The model gives those numbers fixed optics and no photosynthesis.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace canopyimport {

class OrganTable {
 public:
  // Adds an organ; `name` is compared without regard to case.
  void add(const std::string& name, int number);

  // The number of the organ that `name` names: the name is the organ's name
  // or starts with it followed by anything but a letter ("stem", "Stem_2",
  // "petiole.001"); the longest such organ name wins. Empty for other names.
  std::optional<int> numberOf(const std::string& name) const;

  const std::vector<std::pair<std::string, int>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, int>> entries_;  // lower-case names
};

// stem, petiole, branch, pod, fruit and flower, all 0 (a dark non-leaf organ:
// no transmission, 7.5 % reflection).
OrganTable defaultOrgans();

// A file of `NAME NUMBER` lines; blank lines and lines starting with # are
// skipped. NUMBER is 0 or negative. Throws ImportError (bad input)
// "path:line: ..." on anything else.
OrganTable readOrganTable(const std::string& path);

}  // namespace canopyimport
