#pragma once
// The direction of a diffuse-light lattice ray, by the sky's radiance. Every
// ray carries the same flux (the horizontal diffuse PPFD over its ground
// area), so a sky is a distribution of directions:
// - uniform, the reference model's: uniform in solid angle, which sends
//   more of the light in at grazing angles than any real sky;
// - isotropic: uniform radiance, so directions weighted by cos(theta);
// - overcast: the standard overcast sky, radiance (1 + 2 cos theta) / 3,
//   so directions weighted by cos(theta) (1 + 2 cos theta).

#include <string>

#include "geometry/Vector3D.h"
#include "shared/RandomSequence.h"

enum class Sky { Uniform, Isotropic, Overcast };

// "uniform", "isotropic", "overcast"; false for any other name.
bool skyNamed(const std::string& name, Sky& sky);

// A random unit direction pointing down (z < 0) from the sky. The draws it
// spends: uniform, three (x, y, z) an attempt, kept inside the lower half of
// the unit ball; isotropic, two (x, y) an attempt, kept inside the unit disk,
// z = -sqrt(1 - x^2 - y^2); overcast, an isotropic direction and one more
// draw u, the direction kept when (u + 1) / 2 < (1 + 2 cos theta) / 3.
Vector3D drawDiffuseDirection(RandomSequence& random, Sky sky = Sky::Uniform);

// An upward unit direction (z > 0) weighted by cos(theta), as a Lambertian
// surface sends its light: the isotropic draw turned upward.
Vector3D drawLambertianUp(RandomSequence& random);
