// The near-infrared optics file beside a canopy: what is written reads back,
// and every line that is not two fractions that absorb is named by its line.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "formats/NirOpticsFile.h"

namespace {

formats::NirOpticsRead readText(const std::string& text) {
  std::istringstream in(text);
  return formats::readNirOpticsFile(in);
}

}  // namespace

TEST(NirOpticsFile, WhatIsWrittenReadsBack) {
  std::ostringstream out;
  // The second value has twelve digits, to show that nine significant ones are written.
  formats::writeNirOpticsFile(out, {{0.42, 0.43}, {0.123456789012, 0}});
  EXPECT_EQ(out.str(), "NirKt,NirKr\n0.42,0.43\n0.123456789,0\n");
  // The added line has blanks around its numbers and a CR LF end, both of which the reader must
  // accept.
  const formats::NirOpticsRead r = readText(out.str() + "  0.3 , 0.5\r\n");
  ASSERT_EQ(r.problem, "");
  ASSERT_EQ(r.facets.size(), 3u);
  EXPECT_EQ(r.facets[0].Kr, 0.43);
  EXPECT_EQ(r.facets[2].Kt, 0.3);
  EXPECT_EQ(formats::nirOpticsFileBeside("rows/canopy.txt"), "rows/canopy.nir.csv");
  // The dot in the folder name is no extension: the ending is added to the file name, whereas
  // canopy.txt has its own replaced.
  EXPECT_EQ(formats::nirOpticsFileBeside("rows.d/canopy"), "rows.d/canopy.nir.csv");
}

TEST(NirOpticsFile, ALineThatIsNoOpticsIsNamed) {
  const struct {
    const char* text;
    long line;
    const char* problem;
  } cases[] = {
      {"", 1, "the file is empty; it must start with the line 'NirKt,NirKr'"},
      {"Kt,Kr\n", 1, "expected the header 'NirKt,NirKr', found 'Kt,Kr'"},
      {"NirKt,NirKr\n0.4\n", 2, "expected two comma-separated fractions NirKt,NirKr, found '0.4'"},
      {"NirKt,NirKr\n0.4,0.4,0.1\n", 2, "expected two comma-separated fractions NirKt,NirKr, found '0.4,0.4,0.1'"},
      {"NirKt,NirKr\n0.4,0.4\nhigh,0.4\n", 3, "expected two numbers, found 'high,0.4'"},
      {"NirKt,NirKr\n42,0.43\n", 2, "NirKt and NirKr are fractions from 0 to 1"},
      {"NirKt,NirKr\n0.5,0.5\n", 2, "NirKt + NirKr is 1 or more: a leaf absorbs some of the near-infrared"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const formats::NirOpticsRead r = readText(c.text);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.problemLine, c.line);
    // One bad line voids the whole file: in the case 'high,0.4' the good line before it is dropped
    // too.
    EXPECT_TRUE(r.facets.empty());
  }
}
