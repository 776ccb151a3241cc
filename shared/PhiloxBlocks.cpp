#include "shared/PhiloxBlocks.h"

#include <Random123/philox.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CANOPYPS_PHILOX_AVX2 1
#endif

namespace {

// Random123's own code, one block at a time.
void blocksOneByOne(std::uint32_t key0, std::uint32_t key1, std::uint32_t c0, std::uint32_t c1, std::uint32_t c2,
                    std::uint32_t c3, int blocks, int* out) {
  const r123::Philox4x32::key_type key = {{key0, key1}};
  r123::Philox4x32::ctr_type counter = {{c0, c1, c2, c3}};
  for (int b = 0; b < blocks; ++b) {
    const r123::Philox4x32::ctr_type block = r123::Philox4x32()(counter, key);
    ++counter.v[2];
    for (int j = 0; j < 4; ++j) out[4 * b + j] = static_cast<int>(block.v[j] >> 1);
  }
}

#ifdef CANOPYPS_PHILOX_AVX2

// The high and low words of the eight products a x m, lane by lane.
__attribute__((target("avx2"))) inline void mulHiLo(__m256i a, __m256i m, __m256i& hi, __m256i& lo) {
  const __m256i even = _mm256_mul_epu32(a, m);                           // lanes 0, 2, 4, 6 as 64 bits
  const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(a, 32), m);     // lanes 1, 3, 5, 7
  const __m256i lowWords = _mm256_set1_epi64x(0xFFFFFFFFLL);
  lo = _mm256_or_si256(_mm256_and_si256(even, lowWords), _mm256_slli_epi64(odd, 32));
  hi = _mm256_or_si256(_mm256_srli_epi64(even, 32), _mm256_andnot_si256(lowWords, odd));
}

// G groups of eight blocks, from block `first` on, lane k of group g
// holding block first + 8 g + k: Random123's round (the products of words
// 0 and 2, crossed and keyed) ten times, the key bumped between rounds by
// the same Weyl constants. The groups are independent, so two of them keep
// the multipliers busy while the other's products are on their way.
template <int G>
__attribute__((target("avx2"))) inline void groupsOfEight(std::uint32_t key0, std::uint32_t key1, std::uint32_t c0,
                                                           std::uint32_t c1, std::uint32_t c2, std::uint32_t c3,
                                                           int first, int* out) {
  const __m256i m0 = _mm256_set1_epi32(static_cast<int>(PHILOX_M4x32_0));
  const __m256i m1 = _mm256_set1_epi32(static_cast<int>(PHILOX_M4x32_1));
  __m256i w0[G], w1[G], w2[G], w3[G];
  for (int g = 0; g < G; ++g) {
    w0[g] = _mm256_set1_epi32(static_cast<int>(c0));
    w1[g] = _mm256_set1_epi32(static_cast<int>(c1));
    w2[g] = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(c2 + static_cast<std::uint32_t>(first + 8 * g))),
                             _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    w3[g] = _mm256_set1_epi32(static_cast<int>(c3));
  }
  std::uint32_t k0 = key0, k1 = key1;
  for (int round = 0; round < 10; ++round) {
    const __m256i key0s = _mm256_set1_epi32(static_cast<int>(k0)), key1s = _mm256_set1_epi32(static_cast<int>(k1));
    for (int g = 0; g < G; ++g) {
      __m256i hi0, lo0, hi1, lo1;
      mulHiLo(w0[g], m0, hi0, lo0);
      mulHiLo(w2[g], m1, hi1, lo1);
      w0[g] = _mm256_xor_si256(_mm256_xor_si256(hi1, w1[g]), key0s);
      w2[g] = _mm256_xor_si256(_mm256_xor_si256(hi0, w3[g]), key1s);
      w1[g] = lo1;
      w3[g] = lo0;
    }
    k0 += PHILOX_W32_0;
    k1 += PHILOX_W32_1;
  }
  for (int g = 0; g < G; ++g) {
    // Halved, then each block's four words side by side.
    const __m256i h0 = _mm256_srli_epi32(w0[g], 1), h1 = _mm256_srli_epi32(w1[g], 1);
    const __m256i h2 = _mm256_srli_epi32(w2[g], 1), h3 = _mm256_srli_epi32(w3[g], 1);
    const __m256i t0 = _mm256_unpacklo_epi32(h0, h1);  // blocks 0 1 4 5: words 0 1
    const __m256i t1 = _mm256_unpackhi_epi32(h0, h1);  // blocks 2 3 6 7: words 0 1
    const __m256i t2 = _mm256_unpacklo_epi32(h2, h3);  // blocks 0 1 4 5: words 2 3
    const __m256i t3 = _mm256_unpackhi_epi32(h2, h3);  // blocks 2 3 6 7: words 2 3
    const __m256i b04 = _mm256_unpacklo_epi64(t0, t2);  // block 0, block 4
    const __m256i b15 = _mm256_unpackhi_epi64(t0, t2);  // block 1, block 5
    const __m256i b26 = _mm256_unpacklo_epi64(t1, t3);  // block 2, block 6
    const __m256i b37 = _mm256_unpackhi_epi64(t1, t3);  // block 3, block 7
    __m256i* to = reinterpret_cast<__m256i*>(out + 4 * (first + 8 * g));
    _mm256_storeu_si256(to, _mm256_permute2x128_si256(b04, b15, 0x20));      // blocks 0, 1
    _mm256_storeu_si256(to + 1, _mm256_permute2x128_si256(b26, b37, 0x20));  // blocks 2, 3
    _mm256_storeu_si256(to + 2, _mm256_permute2x128_si256(b04, b15, 0x31));  // blocks 4, 5
    _mm256_storeu_si256(to + 3, _mm256_permute2x128_si256(b26, b37, 0x31));  // blocks 6, 7
  }
}

// Sixteen blocks at a time, then eight, then a last group of eight made in
// full of which only the blocks asked for are kept.
__attribute__((target("avx2"))) void blocksEightWide(std::uint32_t key0, std::uint32_t key1, std::uint32_t c0,
                                                      std::uint32_t c1, std::uint32_t c2, std::uint32_t c3,
                                                      int blocks, int* out) {
  int b = 0;
  for (; b + 16 <= blocks; b += 16) groupsOfEight<2>(key0, key1, c0, c1, c2, c3, b, out);
  for (; b + 8 <= blocks; b += 8) groupsOfEight<1>(key0, key1, c0, c1, c2, c3, b, out);
  if (b < blocks) {
    int last[32];
    groupsOfEight<1>(key0, key1, c0, c1, c2 + static_cast<std::uint32_t>(b), c3, 0, last);
    for (int k = 0; k < 4 * (blocks - b); ++k) out[4 * b + k] = last[k];
  }
}

bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// GCC 12 takes the undefined vector that its AVX-512 intrinsics start from
// for an uninitialised one (its bug 105593); clang has no such warning.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The same with AVX-512: sixteen blocks in one group, lane k holding block
// first + k, the rounds as above.
__attribute__((target("avx512f"))) inline void mulHiLo(__m512i a, __m512i m, __m512i& hi, __m512i& lo) {
  const __m512i even = _mm512_mul_epu32(a, m);                        // lanes 0, 2, ... as 64 bits
  const __m512i odd = _mm512_mul_epu32(_mm512_srli_epi64(a, 32), m);  // lanes 1, 3, ...
  const __m512i lowWords = _mm512_set1_epi64(0xFFFFFFFFLL);
  lo = _mm512_or_si512(_mm512_and_si512(even, lowWords), _mm512_slli_epi64(odd, 32));
  hi = _mm512_or_si512(_mm512_srli_epi64(even, 32), _mm512_andnot_si512(lowWords, odd));
}

__attribute__((target("avx512f"))) void groupOfSixteen(std::uint32_t key0, std::uint32_t key1, std::uint32_t c0,
                                                        std::uint32_t c1, std::uint32_t c2, std::uint32_t c3,
                                                        int first, int* out) {
  const __m512i m0 = _mm512_set1_epi32(static_cast<int>(PHILOX_M4x32_0));
  const __m512i m1 = _mm512_set1_epi32(static_cast<int>(PHILOX_M4x32_1));
  __m512i w0 = _mm512_set1_epi32(static_cast<int>(c0));
  __m512i w1 = _mm512_set1_epi32(static_cast<int>(c1));
  __m512i w2 = _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(c2 + static_cast<std::uint32_t>(first))),
                                _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
  __m512i w3 = _mm512_set1_epi32(static_cast<int>(c3));
  std::uint32_t k0 = key0, k1 = key1;
  for (int round = 0; round < 10; ++round) {
    __m512i hi0, lo0, hi1, lo1;
    mulHiLo(w0, m0, hi0, lo0);
    mulHiLo(w2, m1, hi1, lo1);
    w0 = _mm512_xor_si512(_mm512_xor_si512(hi1, w1), _mm512_set1_epi32(static_cast<int>(k0)));
    w2 = _mm512_xor_si512(_mm512_xor_si512(hi0, w3), _mm512_set1_epi32(static_cast<int>(k1)));
    w1 = lo1;
    w3 = lo0;
    k0 += PHILOX_W32_0;
    k1 += PHILOX_W32_1;
  }
  // Halved, then each block's four words side by side: within each 128-bit
  // lane L (blocks 4L to 4L + 3) as with AVX2, then the lanes put in order.
  const __m512i h0 = _mm512_srli_epi32(w0, 1), h1 = _mm512_srli_epi32(w1, 1);
  const __m512i h2 = _mm512_srli_epi32(w2, 1), h3 = _mm512_srli_epi32(w3, 1);
  const __m512i t0 = _mm512_unpacklo_epi32(h0, h1), t1 = _mm512_unpackhi_epi32(h0, h1);
  const __m512i t2 = _mm512_unpacklo_epi32(h2, h3), t3 = _mm512_unpackhi_epi32(h2, h3);
  const __m512i b0 = _mm512_unpacklo_epi64(t0, t2);  // blocks 0, 4, 8, 12
  const __m512i b1 = _mm512_unpackhi_epi64(t0, t2);  // blocks 1, 5, 9, 13
  const __m512i b2 = _mm512_unpacklo_epi64(t1, t3);  // blocks 2, 6, 10, 14
  const __m512i b3 = _mm512_unpackhi_epi64(t1, t3);  // blocks 3, 7, 11, 15
  const __m512i s0 = _mm512_shuffle_i32x4(b0, b1, 0x44);  // blocks 0, 4, 1, 5
  const __m512i s1 = _mm512_shuffle_i32x4(b2, b3, 0x44);  // blocks 2, 6, 3, 7
  const __m512i s2 = _mm512_shuffle_i32x4(b0, b1, 0xEE);  // blocks 8, 12, 9, 13
  const __m512i s3 = _mm512_shuffle_i32x4(b2, b3, 0xEE);  // blocks 10, 14, 11, 15
  int* to = out + 4 * first;
  _mm512_storeu_si512(to, _mm512_shuffle_i32x4(s0, s1, 0x88));       // blocks 0 to 3
  _mm512_storeu_si512(to + 16, _mm512_shuffle_i32x4(s0, s1, 0xDD));  // blocks 4 to 7
  _mm512_storeu_si512(to + 32, _mm512_shuffle_i32x4(s2, s3, 0x88));  // blocks 8 to 11
  _mm512_storeu_si512(to + 48, _mm512_shuffle_i32x4(s2, s3, 0xDD));  // blocks 12 to 15
}

// Sixteen blocks at a time with AVX-512, the rest as blocksEightWide makes them.
__attribute__((target("avx512f"))) void blocksSixteenWide(std::uint32_t key0, std::uint32_t key1, std::uint32_t c0,
                                                           std::uint32_t c1, std::uint32_t c2, std::uint32_t c3,
                                                           int blocks, int* out) {
  int b = 0;
  for (; b + 16 <= blocks; b += 16) groupOfSixteen(key0, key1, c0, c1, c2, c3, b, out);
  if (b < blocks) blocksEightWide(key0, key1, c0, c1, c2 + static_cast<std::uint32_t>(b), c3, blocks - b, out + 4 * b);
}

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool hasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx2");
  return has;
}

#endif

}  // namespace

void philoxBlocks(std::uint32_t key0, std::uint32_t key1, std::uint32_t c0, std::uint32_t c1, std::uint32_t c2,
                  std::uint32_t c3, int blocks, int* out) {
#ifdef CANOPYPS_PHILOX_AVX2
  if (blocks >= 16 && hasAvx512()) {
    blocksSixteenWide(key0, key1, c0, c1, c2, c3, blocks, out);
    return;
  }
  if (hasAvx2()) {
    blocksEightWide(key0, key1, c0, c1, c2, c3, blocks, out);
    return;
  }
#endif
  blocksOneByOne(key0, key1, c0, c1, c2, c3, blocks, out);
}
