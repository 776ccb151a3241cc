/*
 * Exercises import_data, the canopy file reader, through small text files written to the test temp
 * folder. Most tests hand a layout number and file text to readCanopy, which runs the reader and
 * returns the facets, the status and message of a RunFailure, and both log streams in one struct.
 * The tests then check geometry and optics, which lines are skipped with a warning and which
 * refuse the whole file. The last one reads large files with one thread and with six and demands
 * equal results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/run/CanopyReader.h"
#include "app/settings/RunFailure.h"
#include "shared/Log.h"

namespace {

// The unnamed stream is destroyed at the end of its statement, so the file is flushed and closed
// before the path is returned. Binary mode keeps the "\r\n" endings of some tests as written.
std::string writeFile(const std::string& name, const std::string& text) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

struct Read {
  std::vector<Triangle> facets;
  int status = 0;
  std::string error;
  std::string stdoutText;
  std::string stderrText;
};

// Reads a canopy file and captures what the reader said.
Read readCanopy(int modelType, const std::string& text, const InputParameters& p = InputParameters(),
                double leaf_t = 0.05, double r = 0.1, int threads = 1) {
  // One file per test: ctest runs the tests in parallel processes.
  const std::string path =
      writeFile(std::string("canopy_") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt", text);
  Read result;
  std::ostringstream out, err;
  Log log(out, err);
  try {
    // When the reader throws, this assignment never happens: facets stays empty, and only status,
    // error and the log texts describe the run.
    result.facets = import_data(modelType, path, leaf_t, r, p, log, threads);
  } catch (const RunFailure& f) {
    result.status = f.status();
    result.error = f.what();
  }
  result.stderrText = err.str();
  result.stdoutText = out.str();
  std::remove(path.c_str());
  return result;
}

// Corners (0,0,0), (1,0,0) and (0,1,0): the edge cross product is (0,0,1), hence normal z 1 and
// area 0.5. These fill columns 1 to 9, so leaf columns start at 10.
const char* kVertices = "0 0 0 1 0 0 0 1 0";

std::string line(const std::string& leafColumns) { return std::string(kVertices) + " " + leafColumns + "\n"; }

}  // namespace

TEST(CanopyReader, LayoutOneGivesLeafZeroOptics) {
  Read r = readCanopy(1, std::string(kVertices) + "\n");
  ASSERT_EQ(r.facets.size(), 1u);
  const Triangle& t = r.facets[0];
  EXPECT_EQ(t.leafID, 0);
  EXPECT_EQ(t.Kt, 0);
  // The fixed leaf-zero reflectance, not the r of 0.1 that readCanopy passes by default.
  EXPECT_EQ(t.Kr, 0.075);
  EXPECT_EQ(t.leafL, 0);
  EXPECT_EQ(t.NpArea, 0);
  EXPECT_EQ(t.vertex2.x, 1);
  EXPECT_EQ(t.vertex3.y, 1);
  EXPECT_EQ(t.normal.z, 1);
  EXPECT_EQ(t.area, 0.5);
}

TEST(CanopyReader, OpticsByLayout) {
  InputParameters p;
  // Entry i holds Kt 0.01 * i and Kr 0.02 * i, counted from zero, so leaf 3 in layout 4 expects
  // 0.03 and 0.06. Leaf 20 takes the last entry: its Kt of 0.2 differs from the 0.3 in its column,
  // which shows that the list was used.
  for (int i = 0; i <= 20; ++i) {
    p.KtList.push_back(0.01 * i);
    p.KrList.push_back(0.02 * i);
  }
  struct Case { int layout; const char* columns; double Kt, Kr; };
  const Case cases[] = {
      {2, "3 5.5 2 1.25 5 10 1.5", 0.05, 0.1},    // percent
      {2, "-30 5.5 2 1.25 5 10 1.5", 0, 0.9},     // leaf-number rule overrides
      {2, "-2 0 0 0 5 10 0", 0, 0.8},
      {2, "-20 0 0 0 5 10 0", 0, 0},
      {2, "-10 0 0 0 5 10 0", 0, 0.075},
      {2, "-3 0 0 0 5 10 0", 0, 0.075},
      {2, "-7 0 0 0 5 10 0", 0.05, 0.1},          // not in the rule
      {3, "4 0 0 0 50 60 0", 0.05, 0.1},          // command-line values
      {3, "0 0 0 0 50 60 0", 0, 0.075},
      {4, "3 0 0 0 0.5 0.4 0", 0.03, 0.06},       // fourth list entries
      {4, "25 0 0 0 0.3 0.4 0", 0.3, 0.4},        // columns unscaled
      {4, "20 0 0 0 0.3 0.4 0", 0.2, 0.4},
      {7, "", 0, 0.075},                          // any other layout reads like 1
  };
  for (const Case& c : cases) {
    Read r = readCanopy(c.layout, line(c.columns), p);
    ASSERT_EQ(r.facets.size(), 1u) << c.layout << " " << c.columns << r.error << r.stderrText;
    // Compared within a few units in the last place, since products and scaled percentages need
    // not equal the decimal literals bit for bit.
    EXPECT_DOUBLE_EQ(r.facets[0].Kt, c.Kt) << c.layout << " " << c.columns;
    EXPECT_DOUBLE_EQ(r.facets[0].Kr, c.Kr) << c.layout << " " << c.columns;
  }
}

TEST(CanopyReader, LeafAttributesAndFileOrder) {
  std::string text;
  for (int i = 1; i <= 100; ++i) text += line(std::to_string(i) + " 5.5 2 1.25 5 10 1.5");
  Read r = readCanopy(2, text);
  ASSERT_EQ(r.facets.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.facets[i].leafID, i + 1);
  EXPECT_EQ(r.facets[0].leafL, 5.5);
  EXPECT_EQ(r.facets[0].pos, 2);
  EXPECT_EQ(r.facets[0].depth, 1.25);
  EXPECT_EQ(r.facets[0].NpArea, 1.5);
  EXPECT_TRUE(r.stderrText.empty()) << r.stderrText;
}

TEST(CanopyReader, SkipsShortAndMalformedLinesWithWarnings) {
  const std::string text = "\n  \nab\n" + line("1 0 0 0 5 10 0") + "0 0 0 1 0 0 0 1 0 2 0 0\n" +
                           "0 0 0 1 0 0 0 1 x 2 0 0 0 5 10 0\n" + "0 0 0 1 0 0 0 1 0 2.5 0 0 0 5 10 0\n" +
                           "0 0 0 1 0 0 0 1 nan 2 0 0 0 5 10 0\r\n" + "0 0 0 1 0 0 0 1 1e400 2 0 0 0 5 10 0\n" +
                           line("4 0 0 0 5 10 0 trailing words ignored") + "0 0 0 1 0 0 0 1 0\t5\t0\t0\t0\t5\t10\t0\r\n";
  Read r = readCanopy(2, text);
  ASSERT_EQ(r.facets.size(), 3u) << r.stderrText;
  EXPECT_EQ(r.facets[1].leafID, 4);
  EXPECT_EQ(r.facets[2].leafID, 5);
  EXPECT_NE(r.stderrText.find(":5: expected 16 numbers for layout 2, found 12"), std::string::npos) << r.stderrText;
  EXPECT_NE(r.stderrText.find(":6: column 9 ('x') is not a finite number"), std::string::npos) << r.stderrText;
  EXPECT_NE(r.stderrText.find(":7: column 10 (leaf number) must be a whole number"), std::string::npos);
  EXPECT_NE(r.stderrText.find(":8: column 9"), std::string::npos);
  EXPECT_NE(r.stderrText.find(":9: column 9"), std::string::npos);
  EXPECT_NE(r.stderrText.find("5 lines skipped"), std::string::npos) << r.stderrText;
  // Skipped lines alone do not fail the run.
  EXPECT_EQ(r.status, 0);
}

TEST(CanopyReader, KeepsZeroAreaFacetsWithAWarning) {
  // The first facet's corners lie on one line along x, so its area is 0; it must still keep its
  // place ahead of the normal one.
  Read r = readCanopy(1, "0 0 0 1 0 0 2 0 0\n" + std::string(kVertices) + "\n");
  ASSERT_EQ(r.facets.size(), 2u);
  EXPECT_EQ(r.facets[0].area, 0);
  EXPECT_NE(r.stderrText.find("1 facet has zero area"), std::string::npos) << r.stderrText;
}

TEST(CanopyReader, RefusesOpticsThatWouldBookNegativeAbsorption) {
  InputParameters p;
  p.KtList = {0, 0.6};
  p.KrList = {0, 0.6};
  struct Case { int layout; const char* columns; double leaf_t, r; const char* mentions; };
  // Absorption is 1 - Kt - Kr. 60 and 50 percent give 1 - 0.6 - 0.5 = -0.1, while -5 percent is
  // refused for its sign although the sum is only 0.05. The layout 3 row fails through leaf_t and
  // r, the layout 4 row through list entry 1.
  const Case cases[] = {
      {2, "1 0 0 0 60 50 0", 0, 0, ":1: leaf 1 has Kt 0.6 and Kr 0.5"},
      {2, "1 0 0 0 -5 10 0", 0, 0, "Kt -0.05"},
      {3, "1 0 0 0 0 0 0", 0.7, 0.4, "positions 12 and 13 (leaf_t 0.7, r 0.4)"},
      {4, "1 0 0 0 0 0 0", 0, 0, "leaf 1 has Kt 0.6 and Kr 0.6"},
  };
  for (const Case& c : cases) {
    Read r = readCanopy(c.layout, line(c.columns), p, c.leaf_t, c.r);
    EXPECT_EQ(r.status, kExitBadFile) << c.columns;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
  // Reflectance 1 alone is allowed (a mirror), as is Kr + Kt exactly 1.
  Read ok = readCanopy(2, line("1 0 0 0 0 100 0") + line("1 0 0 0 50 50 0"));
  EXPECT_EQ(ok.status, 0) << ok.error;
}

TEST(CanopyReader, LayoutFourNeedsTheListEntryOfItsLeafNumber) {
  InputParameters p;
  // Three entries end at index 2, so leaf 3 has no Kt, while KrList does reach index 3. The
  // message must therefore name KtList.
  p.KtList = {0.1, 0.1, 0.1};
  p.KrList = {0.1, 0.1, 0.1, 0.1};
  Read r = readCanopy(4, line("3 0 0 0 0 0 0"), p);
  EXPECT_EQ(r.status, kExitBadFile);
  EXPECT_NE(r.error.find("leaf number 3 needs entry 3 of KtList"), std::string::npos) << r.error;
}

TEST(CanopyReader, MissingFileSaysUnableToOpenWithoutLineEnd) {
  Read r;
  std::ostringstream out;
  // Both log streams share one buffer, so the exact comparison below also proves that nothing else
  // was printed to either.
  Log log(out, out);
  try {
    r.facets = import_data(1, testing::TempDir() + "no_such_canopy.txt", 0, 0, InputParameters(), log);
  } catch (const RunFailure& f) {
    r.status = f.status();
    r.error = f.what();
  }
  EXPECT_EQ(out.str(), "Unable to open file");
  EXPECT_EQ(r.status, kExitBadFile);
  EXPECT_NE(r.error.find("no_such_canopy.txt"), std::string::npos);
}

TEST(CanopyReader, PartsOnThreadsReadAsOneReadsTheWholeFile) {
  // A file of many parts (a few MB): lines the layout cannot take spread
  // over it (more than the ten that are named), facets of zero area, lines
  // of other widths, a layout 1 read of 16 columns, and a line whose optics
  // fail the run near the end, after lines skipped before it.
  std::string text;
  for (int k = 0; k < 60000; ++k) {
    const double x = k % 97, y = k % 89, z = k % 13 + 0.25;
    std::ostringstream l;
    l << x << " " << y << " " << z << " " << x + 1 << " " << y << " " << z << " " << x << " " << y + 0.5 << " " << z
      << " " << 1 + k % 5 << " 6.3 0.05 " << z / 2 << " 8 10 1.2";
    // True for 12 values of k, and the short line below for 5 others, which takes the skipped
    // lines past the ten that are named.
    if (k % 4999 == 17) l.str("0 0 0 1 0 0 x 1 0 1 6 0 1 8 10 1");        // not a number
    if (k % 7001 == 3) l.str("0 0 0 0 0 0 0 0 0 1 6 0 1 8 10 1");         // zero area
    if (k % 12007 == 5) l.str("0 0 0 1 0 0");                             // too few columns
    if (k % 3 == 1) l << "   ";                                           // widths differ
    text += l.str() + "\n";
  }
  const std::string failing = text + "0 0 0 1 0 0 0 1 0 1 6 0 1 80 30 1\n" + "0 0 0 1 0 0 0 1 0 1 6 0 1 8 10 1\n";
  for (const int layout : {1, 2}) {
    // The cast makes both pointers const std::string*; a braced list of mixed pointer types would
    // not compile.
    for (const std::string* file : {&static_cast<const std::string&>(text), &failing}) {
      const Read one = readCanopy(layout, *file);
      const Read many = readCanopy(layout, *file, InputParameters(), 0.05, 0.1, 6);
      EXPECT_EQ(many.status, one.status) << layout;
      // Both reads use the same path, named after the test, so even messages that contain the path
      // must match.
      EXPECT_EQ(many.error, one.error) << layout;
      EXPECT_EQ(many.stderrText, one.stderrText) << layout;
      EXPECT_EQ(many.stdoutText, one.stdoutText) << layout;
      ASSERT_EQ(many.facets.size(), one.facets.size()) << layout;
      for (std::size_t f = 0; f < one.facets.size(); ++f) {
        const Triangle &a = one.facets[f], &b = many.facets[f];
        // Exact equality on purpose: the thread count must not change a single value. ASSERT ends
        // the test at the first differing facet instead of reporting thousands.
        ASSERT_TRUE(a.vertex1.x == b.vertex1.x && a.vertex2.y == b.vertex2.y && a.vertex3.z == b.vertex3.z &&
                    a.area == b.area && a.leafID == b.leafID && a.depth == b.depth && a.Kt == b.Kt && a.Kr == b.Kr &&
                    a.NpArea == b.NpArea && a.leafL == b.leafL && a.pos == b.pos)
            << "facet " << f << ", layout " << layout;
      }
    }
  }
  // The text holds 60000 lines, so the failing one is 60001: the number must count from the start
  // of the file, skipped lines included. 80 and 30 percent add up to 1.1.
  EXPECT_NE(readCanopy(2, failing).error.find(":60001: leaf 1 has Kt 0.8 and Kr 0.3"), std::string::npos);
}
