// The profile picture: one line per hour in each panel, through the middles
// of the layers that hold leaves, with the units on both axes.

#include <gtest/gtest.h>

#include <sstream>

#include "viewer/drawing/ProfileChart.h"

TEST(ProfileChart, DrawsOneLinePerHourThroughTheLayersWithLeaves) {
  // Two hours, each cut both by height and by leaf area index. The middle height layer has no leaf
  // area and its PPFD is NA, so it has no point to draw.
  std::istringstream in(
      "hour,cut,layer,from,to,leaf_area_m2,PPFD_umol_m2_s\n"
      "10,height,0,0,10,0.2,100\n10,height,1,10,20,0,NA\n10,height,2,20,30,0.2,400\n"
      "10,lai,0,0,0.5,0.3,400\n10,lai,1,0.5,1,0.1,100\n"
      "14,height,0,0,10,0.2,50\n14,height,1,10,20,0,NA\n14,height,2,20,30,0.2,200\n"
      "14,lai,0,0,0.5,0.3,200\n14,lai,1,0.5,1,0.1,50\n");
  const viewer::LineChart chart = viewer::profileChart(viewer::parseProfileTable(in, "p.csv"));
  // One panel for each cut, height first and lai second.
  ASSERT_EQ(chart.panels.size(), 2u);
  const viewer::ChartPanel& height = chart.panels[0];
  ASSERT_EQ(height.series.size(), 2u);
  EXPECT_EQ(height.series[0].name, "hour 10");
  EXPECT_EQ(height.series[0].x, (std::vector<double>{100, 400})) << "the empty layer is left out";
  // PPFD runs along x and the middle of each layer along y: (0 + 10) / 2 = 5 and (20 + 30) / 2 =
  // 25.
  EXPECT_EQ(height.series[0].y, (std::vector<double>{5, 25}));
  EXPECT_EQ(chart.panels[1].series[1].y, (std::vector<double>{0.25, 0.75}));
  EXPECT_EQ(chart.panels[1].series[1].name, "") << "the height panel's legend names the hours";
  EXPECT_NE(height.series[0].stroke.colour, height.series[1].stroke.colour);

  // The titles are searched in the drawn SVG, so this also fails if a unit is lost or altered
  // between chart and markup.
  const std::string svg = viewer::lineChartSvg(chart);
  for (const char* unit : {"absorbed PPFD (µmol m⁻² s⁻¹)", "height of the layer (cm)", "leaf area index above (m² m⁻²)"}) {
    EXPECT_NE(svg.find(unit), std::string::npos) << unit;
  }
}
