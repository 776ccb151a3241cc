#pragma once
// Assimp hands coordinates over as floats. Widened as they stand, a 0.1 in
// the file becomes 0.100000001490116 and, in metres, 10.0000001490116 cm;
// widened through the float's shortest decimal form it stays 0.1, the value
// the file wrote (for files written with up to seven significant digits).

namespace canopyimport {

// The double whose value is the shortest decimal that reads back as `f`.
double widenFloat(float f);

}  // namespace canopyimport
