// The canopy file as both programs read and write it: what the writer
// writes for each layout the reader gives back, and the reader names every
// line that holds no facet of its layout by its line number.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formats/CanopyFileReader.h"
#include "formats/CanopyFileWriter.h"

using formats::CanopyLine;

namespace {

CanopyLine leafLine(int leaf, double Kt, double Kr) {
  CanopyLine l;
  const double corners[3][3] = {{0.125, -2, 1234.5}, {1, 0, 0}, {0, 1, 0.5}};
  for (int k = 0; k < 3; ++k) {
    for (int a = 0; a < 3; ++a) l.corners[k][a] = corners[k][a];
  }
  l.leaf = leaf;
  l.leafL = 7.5;
  l.pos = 0.25;
  l.depth = 1.5;
  l.Kt = Kt;
  l.Kr = Kr;
  l.NpArea = 1.625;
  return l;
}

std::vector<formats::CanopyLineRead> readAll(const std::string& text, int layout, long& linesRead) {
  std::istringstream in(text);
  formats::CanopyFileReader reader(in, layout);
  std::vector<formats::CanopyLineRead> lines;
  formats::CanopyLineRead line;
  while (reader.next(line)) lines.push_back(line);
  linesRead = reader.linesRead();
  return lines;
}

}  // namespace

TEST(CanopyFile, WhatTheWriterWritesTheReaderGivesBackInEveryLayout) {
  const std::vector<CanopyLine> written = {leafLine(3, 0.05, 0.125), leafLine(-20, 0, 0), leafLine(21, 0.5, 0.25)};
  for (int layout : {1, 2, 3, 4}) {
    std::ostringstream out;
    formats::writeCanopyLines(out, written, layout);
    long linesRead = 0;
    const std::vector<formats::CanopyLineRead> read = readAll(out.str(), layout, linesRead);
    ASSERT_EQ(read.size(), written.size()) << layout << "\n" << out.str();
    for (std::size_t i = 0; i < read.size(); ++i) {
      const CanopyLine& a = written[i];
      const CanopyLine& b = read[i].numbers;
      EXPECT_EQ(read[i].problem, "") << layout;
      EXPECT_EQ(read[i].wide, layout != 1) << layout;
      for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(b.corners[k][c], a.corners[k][c]) << layout;
      }
      // Layout 1 has no leaf columns: they read as 0.
      const bool leafColumns = layout != 1;
      EXPECT_EQ(b.leaf, leafColumns ? a.leaf : 0) << layout;
      EXPECT_EQ(b.leafL, leafColumns ? a.leafL : 0) << layout;
      EXPECT_EQ(b.pos, leafColumns ? a.pos : 0) << layout;
      EXPECT_EQ(b.depth, leafColumns ? a.depth : 0) << layout;
      // Layout 2's percent comes back as the fraction to the last bit or so.
      EXPECT_DOUBLE_EQ(b.Kt, leafColumns ? a.Kt : 0) << layout;
      EXPECT_DOUBLE_EQ(b.Kr, leafColumns ? a.Kr : 0) << layout;
      EXPECT_EQ(b.NpArea, leafColumns ? a.NpArea : 0) << layout;
    }
  }
  std::ostringstream two;
  formats::writeCanopyLines(two, {leafLine(3, 0.05, 0.125)}, 2);
  EXPECT_EQ(two.str(), "0.125 -2 1234.5 1 0 0 0 1 0.5 3 7.5 0.25 1.5 5 12.5 1.625\n");
}

TEST(CanopyFile, EveryLineThatHoldsNoFacetIsNamedByItsLine) {
  const std::string text = std::string("\n") +                    // 1: short lines are passed over, but counted
                           "ab\n" +                               // 2
                           "0 0 0 1 0 0 0 1 0 2 0 0\n" +          // 3
                           "0 0 0 1 0 0 0 1 x 2 0 0 0 5 10 0\n" + // 4
                           "0 0 0 1 0 0 0 1 0 2.5 0 0 0 5 10 0\n" +
                           "0 0 0 1 0 0 0 1 0 3e9 0 0 0 5 10 0\n" +
                           "0 0 0 1 0 0 0 1 0 -4 0 0 0 5 10 0 more words\n" +
                           "0 0 0 1 0 0 0 1 1e400 2 0 0 0 5 10 0";  // 8, without a line end
  struct Expected { long line; bool wide; const char* problem; };
  const Expected expected[] = {
      {3, false, "expected 16 numbers for layout 2, found 12"},
      {4, true, "column 9 ('x') is not a finite number"},
      {5, true, "column 10 (leaf number) must be a whole number"},
      {6, true, "column 10 (leaf number) must be a whole number"},
      {7, true, ""},
      {8, true, "column 9 ('1e400') is not a finite number"},
  };
  long linesRead = 0;
  const std::vector<formats::CanopyLineRead> read = readAll(text, 2, linesRead);
  ASSERT_EQ(read.size(), std::size(expected));
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].lineNumber, expected[i].line);
    EXPECT_EQ(read[i].wide, expected[i].wide) << expected[i].line;
    EXPECT_EQ(read[i].problem, expected[i].problem) << expected[i].line;
  }
  EXPECT_EQ(read[4].numbers.leaf, -4);
  EXPECT_EQ(read[4].numbers.Kt, 5 * 0.01);
  EXPECT_EQ(linesRead, 8);
  // Layout 1 reads nine columns of the same lines: the twelve of line 3 are
  // enough, the 'x' of line 4 still is not a number.
  const std::vector<formats::CanopyLineRead> asOne = readAll(text, 1, linesRead);
  ASSERT_EQ(asOne.size(), std::size(expected));
  EXPECT_EQ(asOne[0].problem, "");
  EXPECT_EQ(asOne[1].problem, "column 9 ('x') is not a finite number");
  EXPECT_EQ(asOne[2].problem, "");
  EXPECT_EQ(asOne[2].numbers.leaf, 0);
}
