/*
 * Turns small CSV texts into leaf charts and checks the series that come out: which points each
 * holds, how it is stroked and whether it is in the legend. The table helper parses a text under
 * the name curves.csv, which is why the refusal messages start with that name. The parsed helper
 * reads the drawn SVG back as XML, so a chart is checked both as data and as markup.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/viewer/XmlCheck.h"
#include "viewer/drawing/LeafCharts.h"
#include "viewer/tables/ViewerError.h"

using namespace viewer;
using viewertest::XmlElement;

namespace {

// RbcLim of leaf 1 changes from 1 to 0 between Ci 300 and 500, while leaf 2 keeps 1 throughout;
// the series counts below rest on this.
const char* const kCurves =
    "line,leaf,depth,sweep,PPFD_umol_m2_s,Ci_umol_mol,A_umol_m2_s,RbcLim\n"
    "leaf 1,1,0,Ci_umol_mol,1500,100,5,1\nleaf 1,1,0,Ci_umol_mol,1500,300,15,1\n"
    "leaf 1,1,0,Ci_umol_mol,1500,500,20,0\nleaf 1,1,0,Ci_umol_mol,1500,900,22,0\n"
    "leaf 2,2,0,Ci_umol_mol,1500,100,7,1\nleaf 2,2,0,Ci_umol_mol,1500,900,30,1\n";

CsvTable table(const std::string& text) {
  std::istringstream in(text);
  return parseCsvTable(in, "curves.csv");
}

std::vector<XmlElement> parsed(const std::string& svg) {
  std::vector<XmlElement> elements;
  std::string why;
  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value.
  EXPECT_TRUE(viewertest::parseXml(svg, elements, why)) << why;
  return elements;
}

}  // namespace

TEST(LeafCharts, EachLineIsSolidWhereRubiscoLimitsAndDashedWhereElectronTransportDoes) {
  const LineChart chart = leafCurvesChart(table(kCurves), "A_umol_m2_s");
  ASSERT_EQ(chart.panels.size(), 1u);
  const std::vector<ChartSeries>& s = chart.panels[0].series;
  ASSERT_EQ(s.size(), 3u);  // leaf 1 in two pieces, leaf 2 in one
  EXPECT_EQ(s[0].x, (std::vector<double>{100, 300, 500}));  // the pieces meet at the change
  EXPECT_EQ(s[0].stroke.dash, "");
  EXPECT_EQ(s[1].x, (std::vector<double>{500, 900}));
  EXPECT_NE(s[1].stroke.dash, "");
  // Leaf 1 is drawn as two series, so its second piece stays out of the legend to keep the leaf
  // from being listed twice.
  EXPECT_FALSE(s[1].inLegend);
  EXPECT_EQ(s[1].stroke.colour, s[0].stroke.colour);
  EXPECT_NE(s[2].stroke.colour, s[0].stroke.colour);
  EXPECT_EQ(chart.xTitle, "intercellular CO₂ Ci (µmol mol⁻¹)");
  const std::vector<XmlElement> e = parsed(lineChartSvg(chart));
  EXPECT_EQ(viewertest::elementsNamed(e, "polyline").size(), 3u);
}

TEST(LeafCharts, AFitShowsTheMeasuredAndFittedPointsAndTheModel) {
  // The rows are out of order in Ci (300, 100, 900), so the expected vectors below also show that
  // the points are sorted. The residual is measured minus fitted: 14.5 − 15 = −0.5.
  const CsvTable points = table(
      "file_line,used,Ci_umol_mol,A_umol_m2_s,A_umol_m2_s_fitted,residual,RbcLim,flagged\n"
      "2,1,300,14.5,15,-0.5,1,0\n3,1,100,5.2,5,0.2,1,0\n4,0,900,19,22,-3,0,0\n");
  const LineChart chart = fitChart(points, nullptr);
  const std::vector<ChartSeries>& s = chart.panels.at(0).series;
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].x, (std::vector<double>{100, 300}));  // measured, in the order of x
  EXPECT_FALSE(s[0].joined);
  EXPECT_EQ(s[1].y, std::vector<double>{19});  // left out of the fit
  // The row with used 0 still has its fitted value here: Ci 100, 300 and 900 give 5, 15 and 22.
  EXPECT_EQ(s[2].y, (std::vector<double>{5, 15, 22}));  // fitted, joined without a curve
  EXPECT_TRUE(s[2].joined);
  const CsvTable curve = table(kCurves);
  const LineChart withCurve = fitChart(points, &curve);
  // The model curve adds series to the three of the points; the exact number is left open.
  EXPECT_GT(withCurve.panels.at(0).series.size(), 3u);
}

TEST(LeafCharts, ATableOfOtherColumnsIsRefusedWithFileAndLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"line,sweep,A_umol_m2_s\nleaf 1,Ci_umol_mol,3\n", "curves.csv:1: no column 'RbcLim' in the header"},
      {"line,sweep,A_umol_m2_s,RbcLim\nleaf 1,Ci_umol_mol,3,1\n", "curves.csv:1: no column 'Ci_umol_mol' in the header"},
      {"line,sweep,A_umol_m2_s,RbcLim,Ci_umol_mol\nleaf 1,Ci_umol_mol,x,1,3\n",
       "curves.csv:2: column 'A_umol_m2_s': expected a finite number, found 'x'"},
  };
  for (const auto& c : cases) {
    try {
      leafCurvesChart(table(c.text), "A_umol_m2_s");
      ADD_FAILURE() << c.text;
    } catch (const ViewerError& e) {
      // rfind from position 0 matches only at the start, so the message must begin with this text
      // but may go on after it.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}
