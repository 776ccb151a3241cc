/*
 * Pins the text of the facet table and the curves table to the character, since the expected
 * values are mostly literal strings with their tabs and digits. The helpers at the top build a
 * facet, a header or a line through the real writers into a string stream, so a test needs no
 * file. Header and facet line are checked separately first, then the box filter, the curves lines
 * and the number formatter. The last test runs the whole table writer and compares its output
 * across thread counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "app/settings/CommandLine.h"
#include "app/tables/ResultWriter.h"

namespace {

// The text ends with a tab, so the first hour's group, or the closing tab when there is no hour,
// follows it directly.
const std::string kFixedHeader =
    "x1\ty1\tz1\tx2\ty2\tz2\tx3\ty3\tz3\tleafID\tleafL\tpos\tSPAD\tKt\tKr\tNpArea\tfacetS\t";

// A facet with the leaf attributes the table prints.
Triangle facet(const Point3D& a, const Point3D& b, const Point3D& c, int leafID = 0, double Kr = 0) {
  Triangle t(a, b, c);
  t.leafID = leafID;
  t.Kr = Kr;
  return t;
}

// The table line of a one-facet canopy.
std::string lineOf(const Triangle& t, const FacetResults& results) {
  std::ostringstream s;
  s << std::fixed;
  writeFacetLine(s, t, results, 0);
  return s.str();
}

// The loop includes n, so n is the index of the last hour and not a count: 0 gives one hour, 12
// gives thirteen and -1 gives none.
std::string header(double start, double interval, int n) {
  std::ostringstream s;
  std::vector<double> hours;
  for (int i = 0; i <= n; ++i) hours.push_back(start + i * interval);
  writeFacetHeader(s, hours);
  return s.str();
}

}  // namespace

TEST(ResultWriter, HeaderNamesEveryHourInTheDefaultFormat) {
  // Each hour adds seven names led by the hour, each ended by a tab. One more tab closes the line,
  // hence the two tabs before the line feed, and the single one after the fixed part when no hour
  // exists.
  EXPECT_EQ(header(12, 1, 0), kFixedHeader + "12PPFD\t12Isat\t12RbcLim\t12Tleaf\t12gs\t12Ci\t12A\t\t\n");
  EXPECT_EQ(header(6, 1, -1), kFixedHeader + "\t\n");  // no hour simulated
  const std::string h = header(6, 1, 12);
  EXPECT_NE(h.find("\t6PPFD\t"), std::string::npos);
  EXPECT_NE(h.find("\t18A\t\t\n"), std::string::npos);
  size_t groups = 0;
  for (size_t p = h.find("PPFD"); p != std::string::npos; p = h.find("PPFD", p + 1)) ++groups;
  EXPECT_EQ(groups, 13u);
  EXPECT_NE(header(6, 0.5, 1).find("\t6.5PPFD\t"), std::string::npos);
  // Hours print with the stream's default six significant digits, so a third becomes 0.333333 and
  // a whole hour has no decimal point.
  EXPECT_NE(header(1.0 / 3, 1, 0).find("\t0.333333PPFD\t"), std::string::npos);
}

TEST(ResultWriter, FacetLineHasTheDigitsOfEachColumn) {
  // The double nearest to 1.005 lies just below it, so two digits give 1.00 and not 1.01. The same
  // holds for A = -1.005 below.
  Triangle t = facet(Point3D(0, 0, 0), Point3D(2, 0, 0), Point3D(0, 2, 1.005), 3, 0.1);
  t.leafL = 5.5;
  t.pos = 2;
  t.depth = 1.25;  // not printed
  t.Kt = 0.05;
  t.NpArea = 1.5;
  FacetResults r(1, 1);
  r.directFront[0] = 1e-4;  // umol s-1 on a facet of area sqrt(...) cm2
  r.scatteredBack[0] = 2e-4;
  r.Isat[0] = 394.78;
  r.RbcLim[0] = 1;
  r.Tleaf[0] = 25.04;
  r.gs[0] = 123.456;
  r.Ci[0] = 270.06;
  r.A[0] = -1.005;
  std::ostringstream expected;
  expected << std::fixed;
  expected.precision(1);
  // The light of both sides is added and divided by the area in m2, 1e-4 of the area in cm2. Here
  // the area is about 2.238 cm2, so 3e-4 umol s-1 gives about 1.34, printed as 1.3.
  expected << (1e-4 + 2e-4) * (1 / (1e-4 * t.area));
  EXPECT_EQ(lineOf(t, r), "0.00\t0.00\t0.00\t2.00\t0.00\t0.00\t0.00\t2.00\t1.00\t3\t5.50\t2.00\t0.00\t0.05\t0.10\t1.50\t" +
                         [&] { std::ostringstream a; a << std::fixed; a.precision(4); a << t.area; return a.str(); }() +
                         "\t" + expected.str() + "\t394.8\t1\t25.0\t123.46\t270.1\t-1.00\t\n");
}

TEST(ResultWriter, UnlitFacetOfAreaTwoAndZeroAreaFacet) {
  const FacetResults unlit(1, 1);
  // Kr = 0.075 is stored slightly below that value and so prints as 0.07. The untouched results
  // print as zeros, RbcLim without decimals.
  const Triangle t = facet(Point3D(0, 0, 0), Point3D(2, 0, 0), Point3D(0, 2, 0), 0, 0.075);
  EXPECT_EQ(lineOf(t, unlit), "0.00\t0.00\t0.00\t2.00\t0.00\t0.00\t0.00\t2.00\t0.00\t0\t0.00\t0.00\t0.00\t0.00\t0.07\t0.00\t"
                     "2.0000\t0.0\t0.0\t0\t0.0\t0.00\t0.0\t0.00\t\n");
  // Three points on one line have no area, so dividing their light by it would give inf. The table
  // has to show 0.0 instead.
  const Triangle flat = facet(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(2, 0, 0), 1);
  FacetResults lit(1, 1);
  lit.directFront[0] = 5;
  const std::string z = lineOf(flat, lit);
  EXPECT_NE(z.find("\t0.0000\t0.0\t"), std::string::npos) << z;
  EXPECT_EQ(z.find("nan"), std::string::npos);
  EXPECT_EQ(z.find("inf"), std::string::npos);
}

TEST(ResultWriter, OnlyFacetsStrictlyInsideTheBoxInXAndY) {
  RunSettings s;
  s.min_x = -1;
  s.max_x = 3;
  s.min_y = -1;
  s.max_y = 3;
  struct Case { double x, y, z; bool inside; };
  // A point on the lower edge (-1) or the upper edge (3) is outside, while 2.999 and -0.999 are
  // inside. The height of 99 shows that z takes no part.
  const Case cases[] = {{0, 0, 0, true}, {-1, 0, 0, false}, {0, 3, 0, false}, {0, 0, 99, true}, {2.999, -0.999, 0, true}};
  for (const Case& c : cases) {
    // The other two corners are inside the box in each case, so only the first corner can change
    // the answer.
    const Triangle t(Point3D(c.x, c.y, c.z), Point3D(1, 1, 0), Point3D(1, 0, 0));
    EXPECT_EQ(insideBoxXY(t, s), c.inside) << c.x << " " << c.y << " " << c.z;
  }
}

TEST(ResultWriter, CurvesLinesUseTheDefaultFormat) {
  const double co2[3] = {100, 370, 550};
  EXPECT_EQ(curvesHeader(co2), "PPFD\tA_100CO2\tA_370CO2\tA_550CO2");
  std::vector<double> values(150);
  for (int k = 0; k < 150; ++k) values[k] = k + 0.5;
  EXPECT_EQ(curvesLine(0, values), "1\t0.5\t50.5\t100.5");
  EXPECT_EQ(curvesLine(1, values), "41.8163\t1.5\t51.5\t101.5");
  EXPECT_EQ(curvesLine(49, values), "2001\t49.5\t99.5\t149.5");
}

TEST(ResultWriter, FixedPointTextMatchesTheStreamsOwn) {
  // Exact binary ties, values just below a rounding step, signed zeros,
  // large and tiny magnitudes.
  const double values[] = {0.125, 0.375, 2.5, 0.075, 1.005, -1.005, -0.0, 0.0, -0.004, 0.05, 1e15 + 0.3,
                           1.7976931348623157e308, 5e-324, -2.675, 394.78, 123.456, 2.0000499999999998};
  for (double v : values) {
    for (int digits = 1; digits <= 4; ++digits) {
      std::string line;
      // The function appends the closing tab too, so the expected text includes one. The largest
      // double has 309 digits before the point, and -0.004 with two digits keeps its sign as
      // -0.00.
      appendFixed(line, v, digits);
      std::ostringstream stream;
      stream << std::fixed << std::setprecision(digits) << v << "\t";
      EXPECT_EQ(line, stream.str()) << v << " with " << digits << " digits";
    }
  }
}

TEST(ResultWriter, TableIsTheSameOnAnyNumberOfThreads) {
  // Enough facets for several blocks of each thread, a few of them outside
  // the box in x, so that some blocks print fewer lines than others.
  std::vector<Triangle> facets;
  for (int k = 0; k < 9000; ++k) {
    const double x = (k % 97 == 0) ? 45.0 : 1 + (k % 30);
    facets.push_back(facet(Point3D(x, 1, 1), Point3D(x + 0.5, 1, 1), Point3D(x, 1.5, 1.2), 1 + k % 5));
  }
  // The three hours must match those of the settings below, 10 to 12 by 1.
  FacetResults results(facets.size(), 3);
  for (std::size_t k = 0; k < results.A.size(); ++k) {
    results.directFront[k] = 1e-3 * static_cast<double>(k % 101);
    results.A[k] = 0.01 * static_cast<double>(k % 37) - 0.1;
  }
  RunSettings s;
  s.min_x = 0, s.max_x = 40, s.min_y = 0, s.max_y = 40;
  s.startHour = 10, s.endHour = 12, s.intervalHour = 1;
  std::string tables[3];
  const int threads[3] = {1, 3, 8};
  for (int t = 0; t < 3; ++t) {
    s.threads = threads[t];
    std::ostringstream out;
    writeFacetTable(out, facets, results, tableFrame(s, facets));
    tables[t] = out.str();
  }
  // The multiples of 97 below 9000 number 93, from 0 to 8924, and sit at x = 45, beyond the box's
  // 40. The header and 8907 facet lines remain. Without this count, three equally empty tables
  // would pass the comparisons.
  EXPECT_EQ(std::count(tables[0].begin(), tables[0].end(), '\n'), 1 + 9000 - 93);
  EXPECT_EQ(tables[1], tables[0]);
  EXPECT_EQ(tables[2], tables[0]);
}
