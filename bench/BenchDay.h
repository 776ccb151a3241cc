#pragma once
// The day every bench run simulates: the soybean example's site and
// parameters on day 200, whole days from 6 to 18 h, and hour 10 for the
// first-hit lattice.

inline constexpr int kBenchDay = 200;
inline constexpr double kBenchStartHour = 6, kBenchEndHour = 18;
inline constexpr double kFirstHitHour = 10;
inline constexpr const char* kBenchParameterFile = CANOPYPS_SOURCE_DIR "/examples/soybean/parameters.txt";
