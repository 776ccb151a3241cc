#pragma once
// Assimp hands coordinates over as floats, and its text parsers may land a
// float off the nearest one (it reads 5.8425 as 5.8424997). Widened as they
// stand, 0.1 becomes 0.100000001490116 and, in metres, 10.0000001490116 cm.
// Widened through seven significant digits, the precision a float holds,
// they come back as the decimals the file wrote (up to seven digits), and
// any other float moves by less than half a unit in its seventh digit.

namespace canopyimport {

// The double nearest to `f` written with seven significant digits.
double widenFloat(float f);

}  // namespace canopyimport
