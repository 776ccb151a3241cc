/*
 * Builds charts from the test tables or from hand-made values, renders them with lineChartSvg and
 * reads the SVG back through the XML checker. The tests then count the drawn elements and look for
 * labels in the text, without checking coordinates. Every chart passes through parsed(), so each
 * test also checks that its SVG is well formed.
 */
#include <gtest/gtest.h>

#include "tests/viewer/ViewerTestData.h"
#include "tests/viewer/XmlCheck.h"
#include "viewer/drawing/Charts.h"

using namespace viewer;
using viewertest::XmlElement;

namespace {

std::vector<XmlElement> parsed(const std::string& svg) {
  std::vector<XmlElement> elements;
  std::string why;
  // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failure the
  // caller goes on with the elements read so far.
  EXPECT_TRUE(viewertest::parseXml(svg, elements, why)) << why;
  return elements;
}

std::string allText(const std::vector<XmlElement>& elements) {
  std::string text;
  for (const XmlElement& e : elements) {
    // The line break keeps a label from matching across the end of one text element and the start
    // of the next.
    if (e.name == "text") text += e.text + "\n";
  }
  return text;
}

}  // namespace

TEST(Charts, DailyCourseHasThreePanelsLinesLegendsAndTheIntegrals) {
  const GroundBox box{0, 10, 0, 10};
  const std::vector<HourTotals> totals =
      canopyTotals(readFacetTable(viewertest::dataFile(viewertest::kThreeFacets)), box);
  const std::vector<XmlElement> e = parsed(lineChartSvg(dailyCourseChart(totals, dailyIntegrals(totals), box)));
  EXPECT_EQ(viewertest::elementsNamed(e, "polyline").size(), 4u);  // light, A, two leaf areas
  EXPECT_EQ(viewertest::elementsNamed(e, "polygon").size(), 0u);
  int frames = 0;
  // Panel frames are told from other rectangles by carrying a class attribute, whatever its value,
  // so giving one to another rectangle would upset this count.
  for (const XmlElement& r : viewertest::elementsNamed(e, "rect")) frames += r.attributes.count("class") ? 1 : 0;
  EXPECT_EQ(frames, 3);
  const std::string text = allText(e);
  // The integrals appear with two significant digits: the light is (17 + 34) / 2 x 7200 s = 0.1836
  // mol, shown as 0.18, and A comes to 0.003168 mol, shown as 0.0032.
  for (const char* label : {"hour of the day (h)", "absorbed PPFD (µmol m⁻² s⁻¹)", "net assimilation A (µmol m⁻² s⁻¹)",
                            "leaf area (m²)", "Rubisco-limited", "light-limited", "0.18 mol photons m⁻² d⁻¹",
                            "0.0032 mol CO₂ m⁻² d⁻¹", "integral 10–12 h:"}) {
    EXPECT_NE(text.find(label), std::string::npos) << label;
  }
}

// With one hour there is no interval to integrate over and no second point to draw a line to, so
// the markers alone must show the values.
TEST(Charts, SingleHourStillShowsItsPointsAndSaysThereIsNoIntegral) {
  HourTotals one;
  one.hour = 12;
  one.label = "12";
  one.absorbedPPFD = 800;
  const std::vector<HourTotals> totals{one};
  const std::vector<XmlElement> e =
      parsed(lineChartSvg(dailyCourseChart(totals, dailyIntegrals(totals), GroundBox{0, 1, 0, 1})));
  EXPECT_EQ(viewertest::elementsNamed(e, "polyline").size(), 0u);
  // The series are the four that give the polylines of the full daily course; more circles than
  // that are allowed.
  EXPECT_GE(viewertest::elementsNamed(e, "circle").size(), 4u);  // one marker per series
  EXPECT_NE(allText(e).find("one hour only, so no daily integral"), std::string::npos);
}

TEST(Charts, ResponseCurvesOneLinePerCO2LevelWithLegend) {
  const CurvesTable curves = readCurvesTable(viewertest::dataFile("curves.txt"));
  const std::vector<XmlElement> e = parsed(lineChartSvg(responseCurvesChart(curves)));
  const std::vector<XmlElement> lines = viewertest::elementsNamed(e, "polyline");
  // ASSERT, because the first two lines are indexed below.
  ASSERT_EQ(lines.size(), 3u);
  // Equal curves stay visible: each is thinner and dashed unlike the one before.
  EXPECT_NE(lines[0].attributes.at("stroke-width"), lines[1].attributes.at("stroke-width"));
  EXPECT_EQ(lines[0].attributes.count("stroke-dasharray"), 0u);
  EXPECT_EQ(lines[1].attributes.count("stroke-dasharray"), 1u);
  const std::string text = allText(e);
  for (const char* label : {"PPFD (µmol m⁻² s⁻¹)", "net assimilation A (µmol m⁻² s⁻¹)", "CO₂ 100 µmol mol⁻¹",
                            "CO₂ 370 µmol mol⁻¹", "CO₂ 550 µmol mol⁻¹"}) {
    EXPECT_NE(text.find(label), std::string::npos) << label;
  }
}

TEST(Charts, LegendSaysWhenAllCurvesCoincide) {
  CurvesTable curves;
  curves.ppfd = {1, 2};
  curves.curveNames = {"A_100CO2", "A_370CO2"};
  curves.curves = {{0.5, 3}, {0.5, 3}};
  EXPECT_NE(allText(parsed(lineChartSvg(responseCurvesChart(curves)))).find("all curves coincide"), std::string::npos);
  // One differing value, the last of the second curve, must be enough to remove the note, so
  // comparing first points alone would fail here.
  curves.curves[1][1] = 3.5;
  EXPECT_EQ(allText(parsed(lineChartSvg(responseCurvesChart(curves)))).find("all curves coincide"), std::string::npos);
}
