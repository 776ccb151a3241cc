#include "import/canopy/LeafOptics.h"

namespace canopyimport {

std::optional<LeafOptics> fixedOpticsOf(int leafNumber) {
  switch (leafNumber) {
    case 0: case -3: case -10: return LeafOptics{0, 0.075, 0};
    case -20: return LeafOptics{0, 0, 0};
    case -30: return LeafOptics{0, 0.9, 0};
    case -2: return LeafOptics{0, 0.8, 0};
    default: return std::nullopt;
  }
}

}  // namespace canopyimport
