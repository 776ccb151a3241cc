/*
 * Turns a column of doubles into byte planes. It looks for the first number of decimals at which
 * every value is a whole number, stores those numbers as distances from the smallest or as steps
 * between neighbours, and splits them into one to four planes. When that fails, the raw bits of
 * the doubles fill eight planes.
 */
#include "viewer/web/PackedColumn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace viewer {

namespace {

constexpr int kMostDigits = 6;

// The values times 10^digits as whole numbers, when each one is exactly
// such a number over 10^digits (as a value read from a table printed with
// that many decimals is).
bool scaledExactly(const std::vector<double>& values, int digits, std::vector<long long>& scaled) {
  const double scale = std::pow(10.0, digits);
  scaled.clear();
  scaled.reserve(values.size());
  for (double v : values) {
    const double s = v * scale;
    // Below 2^53, so each whole number up to here has an exact double.
    if (!(std::fabs(s) < 9e15)) return false;  // also NaN
    const long long q = std::llround(s);
    if (static_cast<double>(q) / scale != v) return false;
    scaled.push_back(q);
  }
  return true;
}

// Bytes needed for the largest stored number: 0 takes 1, 300 takes 2, and 0 is returned when four
// are too few.
int bytesFor(unsigned long long range) {
  int width = 1;
  while (width < 4 && range >> (8 * width) != 0) ++width;
  return range >> (8 * width) == 0 ? width : 0;
}

PackedColumn asDoubles(const std::vector<double>& values) {
  PackedColumn c;
  c.count = values.size();
  c.width = 8;
  c.planes.assign(8 * c.count, '\0');
  for (std::size_t i = 0; i < c.count; ++i) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &values[i], sizeof bits);
    for (int b = 0; b < 8; ++b) c.planes[b * c.count + i] = static_cast<char>((bits >> (8 * b)) & 0xff);
  }
  return c;
}

}  // namespace

PackedColumn packColumn(const std::vector<double>& values, int digits, bool steps) {
  PackedColumn c;
  c.count = values.size();
  // The code below reads the first and the smallest element, so an empty column has to leave here.
  if (values.empty()) return c;
  std::vector<long long> scaled;
  for (int d = digits; d <= kMostDigits; ++d) {
    if (!scaledExactly(values, d, scaled)) continue;
    std::vector<unsigned long long> stored(c.count);
    if (steps) {
      // The first step is thus 0: 2387, 2389, 2388 has steps 0, 2, -1, stored as 0, 4, 1.
      c.offset = scaled[0];
      long long before = c.offset;
      for (std::size_t i = 0; i < c.count; ++i) {
        const long long step = scaled[i] - before;
        stored[i] = step < 0 ? 2 * static_cast<unsigned long long>(-step) - 1 : 2 * static_cast<unsigned long long>(step);
        before = scaled[i];
      }
    } else {
      c.offset = *std::min_element(scaled.begin(), scaled.end());
      for (std::size_t i = 0; i < c.count; ++i) stored[i] = static_cast<unsigned long long>(scaled[i] - c.offset);
    }
    const int width = bytesFor(*std::max_element(stored.begin(), stored.end()));
    // More decimals would only make the stored numbers larger, so the search ends and the doubles
    // are used.
    if (width == 0) break;
    c.digits = d;
    c.steps = steps;
    c.width = width;
    c.planes.assign(static_cast<std::size_t>(width) * c.count, '\0');
    for (std::size_t i = 0; i < c.count; ++i) {
      for (int b = 0; b < width; ++b) c.planes[b * c.count + i] = static_cast<char>((stored[i] >> (8 * b)) & 0xff);
    }
    return c;
  }
  return asDoubles(values);
}

}  // namespace viewer
