// The profile table read back by the viewer: its layers by hour and cut,
// the undefined means of empty layers as NaN, and every malformed line
// named with its line.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "viewer/tables/ProfileTable.h"
#include "viewer/tables/ViewerError.h"

namespace {

// The 15 columns a row must fill. NA stands in some of them for a layer without leaves.
const char* kHeader =
    "hour,cut,layer,from,to,leaf_area_m2,LAI,PPFD_umol_m2_s,sunlit_share,sunlit_PPFD_umol_m2_s,"
    "shaded_PPFD_umol_m2_s,net_A_umol_m2_s,sunlit_A_umol_m2_s,shaded_A_umol_m2_s,E_mmol_m2_s\n";

viewer::ProfileTable parse(const std::string& text) {
  std::istringstream in(text);
  return viewer::parseProfileTable(in, "p.csv");
}

// Returns the whole message, or an empty text when the table is accepted, which equals none of the
// expected errors.
std::string errorOf(const std::string& text) {
  try {
    parse(text);
  } catch (const viewer::ViewerError& e) {
    EXPECT_EQ(e.status(), viewer::kExitBadInput);
    return e.what();
  }
  return "";
}

}  // namespace

TEST(ProfileTable, ReadsTheLayersOfEveryHourAndCut) {
  // The pointer is made a string first, because two character arrays cannot be joined with +. The
  // second layer holds no leaves, the third row is cut by leaf area index, and the last ends in a
  // carriage return.
  const viewer::ProfileTable t = parse(std::string(kHeader) +
                                       "10,height,0,0,5,0.25,0.5,300.5,0.5,500,100,4,6,2,0.5\n"
                                       "10,height,1,5,10,0,0,NA,NA,NA,NA,0,NA,NA,0\n"
                                       "10,lai,0,0,0.5,0.25,0.5,300.5,0.5,500,100,4,6,2,0.5\n"
                                       "12.5,height,0,0,5,0.25,0.5,900,0.5,1500,300,8,12,4,1\r\n");
  ASSERT_EQ(t.rows.size(), 4u);
  // Each hour is listed once, though three of the four rows belong to 10 h.
  EXPECT_EQ(t.hours, (std::vector<double>{10, 12.5}));
  EXPECT_TRUE(t.rows[0].byHeight);
  EXPECT_EQ(t.rows[1].layer, 1);
  EXPECT_EQ(t.rows[1].from, 5);
  EXPECT_EQ(t.rows[1].to, 10);
  // NaN equals nothing, itself included, so the NA field can only be tested with isnan.
  EXPECT_TRUE(std::isnan(t.rows[1].ppfd)) << "an empty layer has no mean";
  EXPECT_FALSE(t.rows[2].byHeight);
  EXPECT_EQ(t.rows[3].ppfd, 900);
}

TEST(ProfileTable, NamesTheLineThatIsNoLayer) {
  const std::string header = kHeader;
  // These messages are compared in full. A header alone is refused here, because a profile needs
  // at least one layer.
  const struct {
    std::string text, error;
  } cases[] = {
      {"", "p.csv:1: expected the header of a profile table (canopyps --profile)"},
      {"hour,cut,layer\n", "p.csv:1: no column 'from': not a profile table (canopyps --profile)"},
      {header, "p.csv:1: the profile holds no layer (a canopy without leaves?)"},
      {header + "10,height,0,0,5\n", "p.csv:2: expected 15 comma-separated values as in the header, found 5"},
      {header + "10,width,0,0,5,0.25,0.5,300,0.5,500,100,4,6,2,0.5\n",
       "p.csv:2: column 'cut' is 'width', expected height or lai"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;
  // For a value that is no number only the place is fixed, not the wording.
  EXPECT_NE(errorOf(header + "ten,height,0,0,5,0.25,0.5,300,0.5,500,100,4,6,2,0.5\n").find("p.csv:2:"),
            std::string::npos);
}
