#include <gtest/gtest.h>

#include <cmath>

#include "shared/RandomSequence.h"
#include "tracing/rays/DiffuseSky.h"

TEST(DiffuseSky, DirectionIsUnitAndPointsDown) {
  RandomSequence random(1);
  for (int i = 0; i < 2000; ++i) {
    const Vector3D v = drawDiffuseDirection(random);
    EXPECT_LT(v.z, 0.0);
    EXPECT_NEAR(v.length(), 1.0, 1e-12);
  }
}

TEST(DiffuseSky, DirectionSpendsThreeDrawsPerAttempt) {
  // Replay the draws by hand: the accepted attempt is the first whose z < 0
  // and whose point lies in the unit ball.
  RandomSequence replay(7);
  Vector3D expected;
  int draws = 0;
  for (;;) {
    double x = replay.nextSigned(), y = replay.nextSigned(), z = replay.nextSigned();
    draws += 3;
    if (z >= 0 || x * x + y * y + z * z > 1) continue;
    double len = std::sqrt(x * x + y * y + z * z);
    expected = Vector3D(x / len, y / len, z / len);
    break;
  }
  RandomSequence random(7);
  const Vector3D v = drawDiffuseDirection(random);
  EXPECT_EQ(v.x, expected.x);
  EXPECT_EQ(v.y, expected.y);
  EXPECT_EQ(v.z, expected.z);
  // The next draw continues the same sequence.
  RandomSequence counted(7);
  for (int i = 0; i < draws; ++i) counted.next();
  EXPECT_EQ(random.next(), counted.next());
}

TEST(DiffuseSky, IsUniformInSolidAngle) {
  // Uniform over the lower hemisphere, -z is uniform on [0, 1]: its mean is
  // 1/2, and half the directions lie within 60 degrees of the nadir.
  RandomSequence random(3);
  const int n = 200000;
  double sum = 0;
  int steep = 0;
  for (int i = 0; i < n; ++i) {
    const Vector3D v = drawDiffuseDirection(random);
    sum += -v.z;
    if (-v.z > 0.5) ++steep;
  }
  EXPECT_NEAR(sum / n, 0.5, 0.005);
  EXPECT_NEAR(static_cast<double>(steep) / n, 0.5, 0.005);
}
