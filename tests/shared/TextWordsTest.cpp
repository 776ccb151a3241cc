/*
 * Checks the helpers that cut text into words, read a word as a finite number and make a word fit
 * for a message. The number reader is held to strtod's exact result on hand-picked and generated
 * words, but is stricter about what it accepts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shared/TextWords.h"

// Trailing characters, overflow and non-finite words are refused. So is the three-byte word with a
// null inside, which strtod alone would read as 1.
TEST(TextWords, FiniteRealsAreWholeWordsOnly) {
  struct Case { std::string word; bool ok; double value; };
  const Case cases[] = {
      {"2.5", true, 2.5},       {"-1e3", true, -1000},    {"1e-400", true, 0},  // underflow: the tiny value
      {"0x10", true, 16},       {"1e400", false, 0},      {"-1e400", false, 0},
      {"nan", false, 0},        {"inf", false, 0},        {"infinity", false, 0},
      {"2.5x", false, 0},       {"", false, 0},           {std::string("1\0" "5", 3), false, 0},
  };
  for (const Case& c : cases) {
    // -7 is no case's value, so finding it afterwards shows that a refused word leaves the output
    // untouched.
    double v = -7;
    EXPECT_EQ(parseFiniteReal(c.word, v), c.ok) << c.word;
    EXPECT_EQ(v, c.ok ? c.value : -7) << c.word;
  }
}

TEST(TextWords, FiniteRealsReadAsStrtodReadsThem) {
  // Words as canopy and parameter files hold them, and harder ones: many
  // digits, exponents, near halfway cases, subnormals, a leading '+'. The
  // fast path must give strtod's double bit for bit, or hand over to it.
  std::vector<std::string> words = {"+2.5", "+0", "-0", "1.", ".5", "4.9406564584124654e-324", "2.2250738585072011e-308",
                                    "9007199254740993", "0.1000000000000000055511151231257827", "1e22", "1e23"};
  // A fixed non-zero start gives the same words on each run; from zero, the shifts and xors below
  // would yield only zeros.
  std::uint64_t state = 88172645463325252ull;
  auto next = [&state] {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    return state;
  };
  char text[64];
  for (int k = 0; k < 200000; ++k) {
    const int digits = 1 + static_cast<int>(next() % 19);
    const int exponent = static_cast<int>(next() % 80) - 40;
    const double mantissa = static_cast<double>(next() % 100000000000ull) / 1e5;
    // Every third word has an exponent and 1 to 19 decimals, the others 0 to 7 decimals and no
    // exponent. The longest stays well within the 64 bytes.
    std::snprintf(text, sizeof text, k % 3 ? "%.*f" : "%.*e", k % 3 ? digits % 8 : digits,
                  k % 3 ? mantissa : mantissa * std::pow(10.0, exponent));
    words.push_back(k % 7 == 0 ? std::string("-") + text : text);
  }
  for (const std::string& w : words) {
    double v = -7;
    ASSERT_TRUE(parseFiniteReal(w, v)) << w;
    const double expected = std::strtod(w.c_str(), nullptr);
    // Comparing bytes tells -0 from +0, which == would treat as equal.
    ASSERT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << w;
  }
}

TEST(TextWords, SplitsAtBlanksTabsAndCarriageReturnsUpToALimit) {
  // Runs of separators, and those at either end, produce no empty words.
  EXPECT_EQ(splitWords(" a\tb  c\r"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(splitWords("a b c d", 2), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(splitWords(""), std::vector<std::string>());
}

TEST(TextWords, WordsForMessagesArePrintableAndShort) {
  EXPECT_EQ(printableWord("12x"), "12x");
  // The explicit length keeps the embedded null in the word; it, the escape and the 0xff byte each
  // become one question mark.
  EXPECT_EQ(printableWord(std::string("a\x1b[2J\0\xff", 7)), "a?[2J??");
  EXPECT_EQ(printableWord(std::string(100, 'w')), std::string(40, 'w'));
}
