/*
 * Brings mesh points into the canopy's frame by scaling them to centimetres and, for y-up files,
 * exchanging axes in the same step. The unit comes from a word parsed beforehand.
 */
#include "import/canopy/CanopyFrame.h"

namespace canopyimport {

double centimetresPer(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Metre: return 100.0;
    case LengthUnit::Millimetre: return 0.1;
    case LengthUnit::Centimetre: break;
  }
  return 1.0;
}

bool parseLengthUnit(const std::string& word, LengthUnit& unit) {
  if (word == "m") {
    unit = LengthUnit::Metre;
  } else if (word == "cm") {
    unit = LengthUnit::Centimetre;
  } else if (word == "mm") {
    unit = LengthUnit::Millimetre;
  } else {
    // `unit` keeps its earlier value here, so callers must look at the result.
    return false;
  }
  return true;
}

Vec3 toCanopyFrame(const Vec3& p, LengthUnit unit, UpAxis up) {
  const double s = centimetresPer(unit);
  // Adding 0 turns the -0 of a negated 0 into 0, so that no "-0" is written.
  if (up == UpAxis::Y) return {s * p.x + 0.0, -s * p.z + 0.0, s * p.y + 0.0};
  return {s * p.x + 0.0, s * p.y + 0.0, s * p.z + 0.0};
}

}  // namespace canopyimport
