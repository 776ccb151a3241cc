#pragma once
// The bundled mesh example's plant at noon, in a tile of its own size, under
// stream mode's stratified lattice and under the reference's fixed one: the
// direct light the plant absorbs as the lattice's box top moves (the fixed
// lattice's rays then fall elsewhere on the plant; the stratified lattice's
// mean stays), and how the spread of repeats measures the error.

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/Triangle.h"

struct Plant {
  std::vector<Triangle> facets;
  double min_x = 0, max_x = 0, min_y = 0, max_y = 0;  // the tile, cm
  double top = 0;                                      // the plant's highest point, cm
};

// The canopy file canopyps-import wrote (layout 2) and its box file; false
// when either cannot be read.
bool readPlant(const std::string& canopyPath, const std::string& boxPath, Plant& plant);

// The direct light (umol s-1) the plant absorbs under a direct PPFD of 1000
// along `sun`, the lattice's top `above` cm over the plant's top: on the
// stratified lattice of `seed`, or (seed 0) on the reference's fixed lattice.
double plantDirectLight(const Plant& plant, const Vector3D& sun, double above, std::uint32_t seed);

// The same with `repeats` repeats from `seed`: their mean and its standard
// error as the run's spread gives it.
void plantDirectLightRepeated(const Plant& plant, const Vector3D& sun, double above, std::uint32_t seed, int repeats,
                              double& mean, double& standardError);
