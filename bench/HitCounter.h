#pragma once
// Counts the calls of Grid::hit in this process, the lattice rays and the
// scattered rays that the tracer traces from within, without a hook in the
// tracer: the bench programs are linked with --wrap on the symbol of
// Grid::hit, so every call that crosses from one object file to another goes
// through the counter first. Scattering calls Grid::hit from its own source
// file, so its rays are seen; should a future tracer call itself inside one
// object file, those calls would go uncounted (the count then equals the
// lattice rays, which the bench reports as "not counted").

#include <cstdint>

namespace HitCounter {

// Calls of Grid::hit since the start of the process or the last reset.
std::uint64_t calls();
void reset();

}  // namespace HitCounter
