/*
 * Repackages the fixed optics of a leaf number as LeafOptics, with the near-infrared marked as not
 * given.
 */
#include "import/canopy/LeafOptics.h"

#include "formats/FixedOptics.h"

namespace canopyimport {

std::optional<LeafOptics> fixedOpticsOf(int leafNumber) {
  const std::optional<formats::FixedOptics> fixed = formats::fixedOpticsOf(leafNumber);
  if (!fixed) return std::nullopt;
  return LeafOptics{fixed->Kt, fixed->Kr, 0, -1, -1};
}

}  // namespace canopyimport
