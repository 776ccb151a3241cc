#include <gtest/gtest.h>

#include "tests/app/RunProgram.h"
#include "inputs/TextInput.h"

TEST(TextInput, FiniteRealsAreWholeWordsOnly) {
  struct Case { std::string word; bool ok; double value; };
  const Case cases[] = {
      {"2.5", true, 2.5},       {"-1e3", true, -1000},    {"1e-400", true, 0},  // underflow: the tiny value
      {"0x10", true, 16},       {"1e400", false, 0},      {"-1e400", false, 0},
      {"nan", false, 0},        {"inf", false, 0},        {"infinity", false, 0},
      {"2.5x", false, 0},       {"", false, 0},           {std::string("1\0" "5", 3), false, 0},
  };
  for (const Case& c : cases) {
    double v = -7;
    EXPECT_EQ(parseFiniteReal(c.word, v), c.ok) << c.word;
    EXPECT_EQ(v, c.ok ? c.value : -7) << c.word;
  }
}

TEST(TextInput, SplitsAtBlanksTabsAndCarriageReturnsUpToALimit) {
  EXPECT_EQ(splitWords(" a\tb  c\r"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(splitWords("a b c d", 2), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(splitWords(""), std::vector<std::string>());
}

TEST(TextInput, WordsForMessagesArePrintableAndShort) {
  EXPECT_EQ(printableWord("12x"), "12x");
  EXPECT_EQ(printableWord(std::string("a\x1b[2J\0\xff", 7)), "a?[2J??");
  EXPECT_EQ(printableWord(std::string(100, 'w')), std::string(40, 'w'));
}

TEST(TextInput, OpeningGivesTheReason) {
  const std::string dir = freshFolder("text_input");
  std::ifstream file;
  std::string reason;
  EXPECT_FALSE(openTextFile(dir, file, reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_FALSE(openTextFile(dir + "absent.txt", file, reason));
  EXPECT_EQ(reason, "No such file or directory");
  writeFile(dir + "present.txt", "x\n");
  EXPECT_TRUE(openTextFile(dir + "present.txt", file, reason));
}
