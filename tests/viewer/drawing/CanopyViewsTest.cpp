#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "tests/viewer/ViewerTestData.h"
#include "tests/viewer/XmlCheck.h"
#include "viewer/drawing/CanopyViews.h"
#include "viewer/drawing/SvgWriter.h"

using namespace viewer;
using viewertest::XmlElement;

namespace {

struct Polygon {
  std::vector<Point2> points;
  std::string fill;
  std::string title;
};

struct Picture {
  double frameX = 0, frameY = 0, frameW = 0, frameH = 0;
  std::vector<Polygon> polygons;  // the filled ones, in drawing order
};

// Parses the SVG as XML (failing the test when it is not well formed) and
// picks out the plot frame and the filled polygons.
Picture readPicture(const std::string& svg) {
  std::vector<XmlElement> elements;
  std::string why;
  Picture p;
  EXPECT_TRUE(viewertest::parseXml(svg, elements, why)) << why;
  int frames = 0;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const XmlElement& e = elements[i];
    if (e.name == "rect" && e.attributes.count("class") && e.attributes.at("class") == "frame") {
      ++frames;
      p.frameX = std::atof(e.attributes.at("x").c_str());
      p.frameY = std::atof(e.attributes.at("y").c_str());
      p.frameW = std::atof(e.attributes.at("width").c_str());
      p.frameH = std::atof(e.attributes.at("height").c_str());
    }
    if (e.name != "polygon" || !e.attributes.count("fill") || e.attributes.at("fill") == "none") continue;
    Polygon poly;
    poly.fill = e.attributes.at("fill");
    std::istringstream points(e.attributes.at("points"));
    std::string pair;
    while (points >> pair) {
      const std::size_t comma = pair.find(',');
      poly.points.push_back(Point2{std::atof(pair.substr(0, comma).c_str()), std::atof(pair.substr(comma + 1).c_str())});
    }
    for (std::size_t j = i + 1; j < elements.size(); ++j) {
      if (elements[j].parent == static_cast<int>(i) && elements[j].name == "title") poly.title = elements[j].text;
    }
    p.polygons.push_back(poly);
  }
  EXPECT_EQ(frames, 1);
  return p;
}

FacetTable threeFacets() { return readFacetTable(viewertest::dataFile(viewertest::kThreeFacets)); }

ViewSettings settingsAt(const FacetTable& t, int hour, Quantity q) {
  ViewSettings s;
  s.box = GroundBox{0, 10, 0, 10};
  s.hourIndex = hour;
  s.quantity = q;
  s.scale = scaleOf(t, hour, q);
  return s;
}

void expectInsideFrame(const Picture& p) {
  for (const Polygon& poly : p.polygons) {
    ASSERT_EQ(poly.points.size(), 3u);
    for (const Point2& pt : poly.points) {
      EXPECT_GE(pt.x, p.frameX - 0.01);
      EXPECT_LE(pt.x, p.frameX + p.frameW + 0.01);
      EXPECT_GE(pt.y, p.frameY - 0.01);
      EXPECT_LE(pt.y, p.frameY + p.frameH + 0.01);
    }
  }
}

std::vector<std::string> facetOrder(const Picture& p) {
  std::vector<std::string> order;
  for (const Polygon& poly : p.polygons) order.push_back(poly.title.substr(0, poly.title.find(',')));
  return order;
}

}  // namespace

TEST(CanopyViews, TopViewHasOneFilledPolygonPerFacetInsideTheFrameLowestFirst) {
  const FacetTable t = threeFacets();
  const Picture p = readPicture(topViewSvg(t, settingsAt(t, 1, Quantity::PPFD)));
  ASSERT_EQ(p.polygons.size(), 3u);
  expectInsideFrame(p);
  EXPECT_EQ(facetOrder(p), (std::vector<std::string>{"facet 3", "facet 2", "facet 1"}));  // z 0, 2, 5

  // x runs to the right and y upwards over the box 0..10: facet 1's first
  // vertex (1, 6) sits a tenth in from the left and 0.6 up from the bottom.
  const Point2 v = p.polygons[2].points[0];
  EXPECT_NEAR(v.x, p.frameX + 0.1 * p.frameW, 0.01);
  EXPECT_NEAR(v.y, p.frameY + 0.4 * p.frameH, 0.01);
  EXPECT_NEAR(p.frameW, p.frameH, 0.01);  // one scale for both axes

  // PPFD at 12 h spans 200..1000: facet 1 (1000) top colour, facet 2 (200)
  // bottom colour, facet 3 (600, not a leaf but lit) the middle one.
  EXPECT_EQ(p.polygons[2].fill, "#fde725");
  EXPECT_EQ(p.polygons[1].fill, "#440154");
  EXPECT_EQ(p.polygons[0].fill, "#21918c");
  EXPECT_EQ(p.polygons[2].title, "facet 1, leaf 1: PPFD 1000 µmol m⁻² s⁻¹");
}

TEST(CanopyViews, SideViewDrawsFromTheWestSoThatEasternFacetsCoverTheRest) {
  const FacetTable t = threeFacets();
  const Picture p = readPicture(sideViewSvg(t, settingsAt(t, 0, Quantity::PPFD)));
  ASSERT_EQ(p.polygons.size(), 3u);
  expectInsideFrame(p);
  EXPECT_EQ(facetOrder(p), (std::vector<std::string>{"facet 1", "facet 3", "facet 2"}));  // mean y 6.7, 3.3, 1.7
  // z upwards from the ground: facet 3 lies on the bottom edge, facet 1 (z 5) higher.
  EXPECT_NEAR(p.polygons[1].points[0].y, p.frameY + p.frameH, 0.01);
  EXPECT_LT(p.polygons[0].points[0].y, p.polygons[2].points[0].y);
  EXPECT_NEAR(p.polygons[0].points[0].x, p.frameX + 0.1 * p.frameW, 0.01);
}

TEST(CanopyViews, LeafQuantitiesLeaveNonLeavesGreyAndOutOfTheScale) {
  const FacetTable t = threeFacets();
  const ViewSettings s = settingsAt(t, 1, Quantity::A);
  EXPECT_EQ(s.scale.lo(), 5);  // facet 3's zero does not count
  EXPECT_EQ(s.scale.hi(), 20);
  const std::string svg = topViewSvg(t, s);
  const Picture p = readPicture(svg);
  ASSERT_EQ(p.polygons.size(), 3u);
  EXPECT_EQ(p.polygons[0].fill, "#c8c8c8");
  EXPECT_EQ(p.polygons[0].title, "facet 3, not a leaf");
  EXPECT_NE(svg.find(">not a leaf<"), std::string::npos);  // the grey swatch is explained
  EXPECT_NE(svg.find("Top view at 12 h: net assimilation A (µmol m⁻² s⁻¹)"), std::string::npos);
}

TEST(CanopyViews, EmptyTableGivesAnEmptyFrame) {
  FacetTable t = threeFacets();
  t.facets.clear();
  ViewSettings s;
  s.box = GroundBox{-5, 5, 0, 20};
  for (const std::string& svg : {topViewSvg(t, s), sideViewSvg(t, s)}) {
    EXPECT_TRUE(readPicture(svg).polygons.empty());
  }
}

TEST(CanopyViews, FacetsReachingOutOfTheBoxAreCountedAndClipped) {
  FacetTable t = threeFacets();
  EXPECT_EQ(facetsOutside(t, GroundBox{0, 10, 0, 10}), 0);
  EXPECT_EQ(facetsOutside(t, GroundBox{0, 5, 0, 10}), 2);  // facets 2 and 3 reach x 8
  ViewSettings s = settingsAt(t, 0, Quantity::PPFD);
  s.box = GroundBox{0, 5, 0, 10};
  const std::string svg = topViewSvg(t, s);
  const std::size_t group = svg.find("<g clip-path=\"url(#clip1)\">");
  ASSERT_NE(group, std::string::npos);
  EXPECT_LT(group, svg.find("<polygon"));
  EXPECT_LT(svg.rfind("<polygon"), svg.find("</g>", group));
}
