// The log keeps every notice as a value in the order told, and prints each
// as one line of the console's form at once.

#include <gtest/gtest.h>

#include <sstream>

#include "shared/Log.h"
#include "shared/TextOf.h"

TEST(Log, KeepsNoticesAsValuesAndPrintsEachAsItsLine) {
  std::ostringstream out, err;
  Log log(out, err, true);
  log.warn("canopy.txt:12", textOf("column 10 must be a whole number, line ", 12, " skipped"));
  log.note("", "the curves coincide");
  log.warn("", textOf("with nd ", 0.5, " cm"));
  EXPECT_EQ(err.str(),
            "canopyps: warning: canopy.txt:12: column 10 must be a whole number, line 12 skipped\n"
            "canopyps: note: the curves coincide\n"
            "canopyps: warning: with nd 0.5 cm\n");
  EXPECT_EQ(out.str(), "") << "notices never go to standard output, silent or not";
  ASSERT_EQ(log.notices().size(), 3u);
  EXPECT_EQ(log.notices()[0].kind, Notice::Kind::Warning);
  EXPECT_EQ(log.notices()[0].subject, "canopy.txt:12");
  EXPECT_EQ(log.notices()[0].text, "column 10 must be a whole number, line 12 skipped");
  EXPECT_EQ(log.notices()[1].kind, Notice::Kind::Note);
  EXPECT_EQ(log.notices()[2].message(), "with nd 0.5 cm");
}
