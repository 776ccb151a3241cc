#pragma once
// Optics per leaf number or per material from a small CSV file (--optics):
// a header `leaf,Kt,Kr,NpArea` or `material,Kt,Kr,NpArea` (columns in any
// order, names in any case, NpArea optional; NirKt and NirKr, the
// near-infrared's, optional together) and one row per leaf number or
// material, the optics as fractions.

#include <map>
#include <optional>
#include <string>

#include "import/canopy/LeafOptics.h"

namespace canopyimport {

class OpticsTable {
 public:
  enum class Key { Leaf, Material };

  Key key() const { return key_; }
  // Whether the table has the near-infrared's columns.
  bool givesNir() const { return nir_; }
  // The row of a leaf number (Key::Leaf) or a material (Key::Material).
  std::optional<LeafOptics> find(int leafNumber, const std::string& material) const;

  friend OpticsTable readOpticsTable(const std::string& path);

 private:
  Key key_ = Key::Leaf;
  bool nir_ = false;
  std::map<int, LeafOptics> byLeaf_;
  std::map<std::string, LeafOptics> byMaterial_;
};

// Throws ImportError (bad input) "path:line: ..." for a missing column, a
// value that is not a number, optics that are not fractions with Kt + Kr <= 1,
// or a leaf number or material given twice.
OpticsTable readOpticsTable(const std::string& path);

}  // namespace canopyimport
