#include <gtest/gtest.h>
#include <Random123/philox.h>

#include <cstdlib>
#include <vector>

#include "shared/Constants.h"
#include "shared/PhiloxBlocks.h"
#include "shared/RandomSequence.h"

namespace {

// Draws compared per seed; the first 310 outputs of glibc are discarded
// before any of these, so millions of draws run the feedback round many times.
constexpr int kDraws = 3000000;

// The first position where `ours` and rand() part after srand(seed), or -1.
int firstDifferenceAfterSrand(unsigned seed, RandomSequence ours) {
  std::srand(seed);
  for (int k = 0; k < kDraws; ++k) {
    if (ours.next() != std::rand()) return k;
  }
  return -1;
}

// rand() before anything in this process seeded it, taken while the test
// program starts up: no test has run yet and nothing else draws that early.
int firstDifferenceWhenNeverSeeded() {
  RandomSequence fresh;
  for (int k = 0; k < 1000000; ++k) {
    if (fresh.next() != std::rand()) return k;
  }
  return -1;
}
const int kNeverSeededDifference = firstDifferenceWhenNeverSeeded();

}  // namespace

TEST(RandomSequence, NeverSeededGivesTheSequenceOfUnseededRand) {
  EXPECT_EQ(kNeverSeededDifference, -1);
}

TEST(RandomSequence, SeededGivesTheSequenceOfRandAfterTheSameSrand) {
  // 0 is taken as 1; seeds of 2^31 and above start the state negative.
  for (unsigned seed : {1u, 0u, 2u, 12345u, 2147483647u, 2147483648u, 4294967295u}) {
    EXPECT_EQ(firstDifferenceAfterSrand(seed, RandomSequence(seed)), -1) << "seed " << seed;
  }
}

TEST(RandomSequence, ReseedingRestartsTheSequence) {
  RandomSequence sequence(99);
  for (int k = 0; k < 1000; ++k) sequence.next();
  sequence.seed(7);
  EXPECT_EQ(firstDifferenceAfterSrand(7, sequence), -1);
}

TEST(RandomSequence, AFreshSequenceGivesTheNeverSeededRand) {
  // glibc's rand() before any srand() is rand() after srand(1).
  RandomSequence fresh;
  std::srand(1);
  for (int k = 0; k < 1000; ++k) ASSERT_EQ(fresh.next(), std::rand()) << "draw " << k;
}

TEST(RandomSequence, DrawsAreTurnedIntoSignedSinglePrecisionValues) {
  // The convention, replayed on the same sequence: float(draw) * 2^-31, doubled, minus 1.
  RandomSequence raw(12345), signedDraws(12345);
  for (int k = 0; k < 4; ++k) {
    const float expected = static_cast<float>(raw.next()) * 4.656612873077393e-10f * 2.0f - 1.0f;
    const double drawn = signedDraws.nextSigned();
    EXPECT_EQ(drawn, static_cast<double>(expected));
    EXPECT_GE(drawn, -1.0);
    EXPECT_LE(drawn, 1.0);
  }
  // A draw near RAND_MAX rounds to exactly 1 in float.
  float top = static_cast<float>(RAND_MAX) * invRAND_MAX * 2.0f - 1.0f;
  EXPECT_EQ(top, 1.0f);
}

TEST(RandomSequence, AStreamIsPhiloxFourByThirtyTwoTenBlockAfterBlock) {
  // Against Random123's own Philox4x32-10: every word halved, block after
  // block of the counter's third word, over the first batch and many later
  // ones.
  for (const std::uint32_t ray : {0u, 7u, 123456789u}) {
    RandomSequence s;
    s.startStream(11, 3, 1, ray);
    const r123::Philox4x32::key_type key = {{11, 1}};
    for (std::uint32_t block = 0; block < 300; ++block) {
      const r123::Philox4x32::ctr_type c = {{ray, 3, block, 0}};
      const r123::Philox4x32::ctr_type words = r123::Philox4x32()(c, key);
      for (int j = 0; j < 4; ++j) {
        ASSERT_EQ(s.next(), static_cast<int>(words.v[j] >> 1)) << "ray " << ray << ", block " << block;
      }
    }
  }
}

TEST(PhiloxBlocks, AreRandom123sBlocksForAnyCountKeyAndCounter) {
  // Counts below, at and past the eight and the sixteen blocks made side by
  // side, and past two groups of sixteen; keys and counters with high bits
  // set, and a third counter word that wraps round within the blocks asked
  // for.
  struct Case {
    std::uint32_t key0, key1, c0, c1, c2, c3;
  };
  const Case cases[] = {{0, 0, 0, 0, 0, 0},
                        {11, 1, 7, 3, 16, 0},
                        {0xFFFFFFFFu, 0x80000001u, 0xDEADBEEFu, 0xFFFFFFFEu, 0xFFFFFFFAu, 0x12345678u}};
  for (const Case& k : cases) {
    for (int blocks = 0; blocks <= 40; ++blocks) {
      std::vector<int> out(static_cast<std::size_t>(4 * blocks) + 1, -1);
      philoxBlocks(k.key0, k.key1, k.c0, k.c1, k.c2, k.c3, blocks, out.data());
      const r123::Philox4x32::key_type key = {{k.key0, k.key1}};
      for (int b = 0; b < blocks; ++b) {
        const r123::Philox4x32::ctr_type c = {{k.c0, k.c1, k.c2 + static_cast<std::uint32_t>(b), k.c3}};
        const r123::Philox4x32::ctr_type words = r123::Philox4x32()(c, key);
        for (int j = 0; j < 4; ++j) {
          ASSERT_EQ(out[static_cast<std::size_t>(4 * b + j)], static_cast<int>(words.v[j] >> 1))
              << "key0 " << k.key0 << ", " << blocks << " blocks, block " << b << ", word " << j;
        }
      }
      EXPECT_EQ(out.back(), -1) << "written past " << blocks << " blocks";
    }
  }
}

TEST(RandomSequence, APeekSeesTheDrawsToComeWhereverTheBatchesEnd) {
  // The widest peek, taken at every position of the first batches of a
  // stream (whose first batch is shorter than the peek) and of rand()'s:
  // the values the next draws give, and taking them moves on by as many.
  for (const bool stream : {true, false}) {
    for (int skip = 0; skip < 40; ++skip) {
      RandomSequence peeked, drawn;
      if (stream) {
        peeked.startStream(5, 2, 0, 99);
        drawn.startStream(5, 2, 0, 99);
      }
      // Moved on one draw at a time, by peeks as the rejection sampling
      // takes them.
      for (int k = 0; k < skip; ++k) {
        peeked.peekSigned(12);
        peeked.take(1);
        drawn.nextSigned();
      }
      const double* v = peeked.peekSigned(RandomSequence::kMaxPeek);
      for (int k = 0; k < RandomSequence::kMaxPeek; ++k) {
        ASSERT_EQ(v[k], drawn.nextSigned()) << (stream ? "stream" : "rand") << ", skip " << skip << ", value " << k;
      }
      peeked.take(RandomSequence::kMaxPeek);
      ASSERT_EQ(peeked.nextSigned(), drawn.nextSigned()) << skip;
    }
  }
}
