#pragma once
// Consecutive blocks of Philox4x32-10 (Random123's, word for word), several
// at once: a lattice ray's stream draws hundreds of values, and on a
// processor with AVX2 eight blocks (with AVX-512 sixteen) go through the ten
// rounds side by side in the time one takes alone. Integers only, so every word is the same
// whichever way it was made.

#include <cstdint>

// The words of `blocks` blocks, each halved to 0 .. 2^31 - 1 as rand()'s
// range: block b is Philox4x32-10 of key (key0, key1) and counter (c0, c1,
// c2 + b, c3), its four words at out[4 b] .. out[4 b + 3].
void philoxBlocks(std::uint32_t key0, std::uint32_t key1, std::uint32_t c0, std::uint32_t c1, std::uint32_t c2,
                  std::uint32_t c3, int blocks, int* out);
