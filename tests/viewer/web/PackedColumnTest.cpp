// A column as the page carries it, read back the way the page reads it
// (viewer/web/page/src/data.js, after the format in PackedColumn.h): the
// table's values come back exactly, in the fewest bytes their range needs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "viewer/web/PackedColumn.h"

using namespace viewer;

namespace {

std::vector<double> unpacked(const PackedColumn& c) {
  std::vector<double> values;
  long long whole = c.offset;
  for (std::size_t i = 0; i < c.count; ++i) {
    std::uint64_t stored = 0;
    // Plane b holds byte b of every value, lowest byte first. The unsigned cast keeps bytes above
    // 127 from turning negative. At width 2, bytes 10 and 1 give 1 * 256 + 10 = 266.
    for (int b = c.width - 1; b >= 0; --b) stored = stored * 256 + static_cast<unsigned char>(c.planes[b * c.count + i]);
    if (c.width == 8) {
      double v;
      // The eight bytes are the double's own bits; offset and digits play no part.
      std::memcpy(&v, &stored, sizeof v);
      values.push_back(v);
    } else if (c.steps) {
      // Even numbers step up, odd ones down: 0, 1, 2, 3, 4 mean 0, -1, 1, -2, 2. The sum starts at
      // offset and runs on from value to value.
      whole += stored % 2 == 0 ? static_cast<long long>(stored / 2) : -static_cast<long long>((stored + 1) / 2);
      values.push_back(static_cast<double>(whole) / std::pow(10.0, c.digits));
    } else {
      // Dividing two exact numbers rounds only once, to the same double the decimal literal gives,
      // so the test can compare exactly.
      values.push_back(static_cast<double>(c.offset + static_cast<long long>(stored)) / std::pow(10.0, c.digits));
    }
  }
  return values;
}

}  // namespace

TEST(PackedColumn, TheTablesValuesComeBackExactlyInTheFewestBytes) {
  // Widths follow the range in units of the last digit: 1363.1 to 1388.6 spans 255 tenths and just
  // fits one byte.
  const struct {
    const char* name;
    std::vector<double> values;
    int digits;
    int width;       // expected
    int digitsUsed;  // expected
  } cases[] = {
      {"vertices, cm", {23.87, 16.33, -5.84, 0.01, 152}, 2, 2, 2},
      {"one byte of range", {1363.1, 1363.2, 1388.6}, 1, 1, 1},
      {"flags", {0, 1, 1, 0}, 0, 1, 0},
      {"negative net assimilation", {-1.25, -0.5, 10.3}, 2, 2, 2},
      {"three bytes", {0, 100000.5}, 1, 3, 1},
      {"a value with more digits than the column's", {2.5, 2.6403}, 1, 2, 4},
      {"no decimal number at six digits: doubles", {0.1, 1.0 / 3}, 1, 8, 0},
      {"a range beyond four bytes: doubles", {-3e9, 3e9}, 0, 8, 0},
      {"one value", {42.5}, 1, 1, 1},
  };
  for (const auto& c : cases) {
    for (const bool steps : {false, true}) {
      const PackedColumn packed = packColumn(c.values, c.digits, steps);
      EXPECT_EQ(packed.count, c.values.size()) << c.name;
      EXPECT_EQ(unpacked(packed), c.values) << c.name << (steps ? ", as steps" : "");
      // Steps can need another width: the step of 254 tenths in the one-byte case is stored as
      // 508.
      if (!steps || c.width == 8) {
        EXPECT_EQ(packed.width, c.width) << c.name;
        if (c.width != 8) {
          EXPECT_EQ(packed.digits, c.digitsUsed) << c.name;
        }
      }
    }
  }
}

// Steps suit neighbours that are alike: the range of the steps, not of the
// values, sets the width.
TEST(PackedColumn, StepsBetweenAlikeNeighboursTakeFewerBytes) {
  std::vector<double> slowlyRising;
  // Integer halving gives each value twice: the tenths run from 200 to 699, too wide for a byte,
  // yet neighbours differ by 0 or 1.
  for (int i = 0; i < 1000; ++i) slowlyRising.push_back((200 + i / 2) / 10.0);
  EXPECT_EQ(packColumn(slowlyRising, 1, false).width, 2);
  const PackedColumn steps = packColumn(slowlyRising, 1, true);
  EXPECT_EQ(steps.width, 1);
  EXPECT_EQ(unpacked(steps), slowlyRising);
}

TEST(PackedColumn, AnEmptyColumnHasNoBytes) {
  const PackedColumn packed = packColumn({}, 1);
  EXPECT_EQ(packed.count, 0u);
  EXPECT_TRUE(packed.planes.empty());
}
