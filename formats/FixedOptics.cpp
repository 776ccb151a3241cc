/*
 * Maps a few leaf numbers to constant optics; any other number, -1 among them, gives an empty
 * optional.
 */
#include "formats/FixedOptics.h"

namespace formats {

std::optional<FixedOptics> fixedOpticsOf(int leaf) {
  switch (leaf) {
    case -10: case 0: case -3: return FixedOptics{0, 0.075};
    case -20: return FixedOptics{0, 0};
    case -30: return FixedOptics{0, 0.9};
    case -2: return FixedOptics{0, 0.8};
    default: return std::nullopt;
  }
}

}  // namespace formats
