/*
 * Checks parseMeasuredData, which turns the text of a measurement table into columns of numbers
 * chosen by a DataRequest. The first test feeds one pair of points through several layouts and
 * wants identical columns, the second lets the request override column name and unit, and the last
 * compares whole failure messages. The request is built by stomataColumns, and failureOf turns a
 * thrown RunFailure into a string that can be compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/leaf/MeasuredData.h"
#include "app/settings/RunFailure.h"

namespace {

DataRequest stomataColumns() {
  DataRequest r;
  r.needed = {Measured::gs, Measured::A, Measured::Ci};
  r.optional = {Measured::Tleaf};
  return r;
}

// Returns an empty string when nothing is thrown, so text that parses by mistake fails the
// comparison with the expected message.
std::string failureOf(const std::string& text, const DataRequest& request) {
  try {
    parseMeasuredData(text, "data.csv", request);
  } catch (const RunFailure& f) {
    EXPECT_EQ(f.status(), kExitBadFile);
    return f.what();
  }
  return "";
}

}  // namespace

TEST(MeasuredData, EveryLayoutGivesTheSamePointsInTheModelsUnits) {
  // Two points, gs 0.25 and 0.3 mol m-2 s-1 (250 and 300 mmol), as
  // spreadsheets and instruments write them.
  const struct {
    const char* layout;
    const char* text;
  } files[] = {
      {"comma", "A,Ci,gsw,Tleaf\n12.5,250,0.25,25\n20,400.5,0.3,26\n"},
      {"semicolon, decimal comma", "Photo;Ci;Cond;Tleaf\r\n12,5;250;0,25;25\r\n20;400,5;0,3;26\r\n"},
      {"tabs, quoted names", "\"A\"\t\"Ci\"\t\"gsw\"\t\"Tleaf\"\n12.5\t250\t0.25\t25\n20\t400.5\t0.3\t26\n"},
      {"instrument export",
       "[Header]\nChamber\t6800-01A\nRemark\tsunny leaf, 25 C\n[Data]\nSysObs\tSysObs\tGasEx\tGasEx\tGasEx\tMeas\n"
       "obs\ttime\tA\tCi\tgsw\tTleaf\n\ts\tumol m-2 s-1\tumol mol-1\tmol m-2 s-1\tC\n"
       "1\t10\t12.5\t250\t0.25\t25\n14:02:11 stable\n2\t70\t20\t400.5\t0.3\t26\n"},
      {"units row in mmol", "A,Ci,gs,Tleaf\numol m-2 s-1,umol mol-1,mmol m-2 s-1,C\n12.5,250,250,25\n20,400.5,300,26\n"},
      {"the table of canopyps curves", "line,A_umol_m2_s,Ci_umol_mol,gs_mmol_m2_s,Tleaf_C\nleaf 1,12.5,250,250,25\nleaf 1,20,400.5,300,26\n"},
  };
  for (const auto& f : files) {
    const MeasuredData d = parseMeasuredData(f.text, "data", stomataColumns());
    // Stops here on a wrong count, and names the layout, since the table index alone would say
    // little.
    ASSERT_EQ(d.size(), 2u) << f.layout;
    EXPECT_EQ(d[Measured::A], (std::vector<double>{12.5, 20})) << f.layout;
    EXPECT_EQ(d[Measured::Ci], (std::vector<double>{250, 400.5})) << f.layout;
    EXPECT_EQ(d[Measured::gs], (std::vector<double>{250, 300})) << f.layout;
    EXPECT_EQ(d[Measured::Tleaf], (std::vector<double>{25, 26})) << f.layout;
  }
  const MeasuredData export_ = parseMeasuredData(files[3].text, "data", stomataColumns());
  EXPECT_EQ(export_.lines, (std::vector<long>{8, 10}));
  EXPECT_EQ(export_.remarks, 1);
}

TEST(MeasuredData, NamedColumnsAndAGivenUnitWin) {
  DataRequest r = stomataColumns();
  r.named[Measured::A] = "Anet_corrected";
  // A bare gsw column is otherwise read in mol and multiplied by 1000, as 0.25 becomes 250 above.
  // With scale 1 the 150 stays 150.
  r.scale[Measured::gs] = 1;
  const MeasuredData d = parseMeasuredData("A,Anet_corrected,Ci,gsw\n1,2,300,150\n", "data", r);
  EXPECT_EQ(d[Measured::A], std::vector<double>{2});
  EXPECT_EQ(d[Measured::gs], std::vector<double>{150});
  // Tleaf is only optional in the request, so a table without it parses and has() tells the
  // difference.
  EXPECT_FALSE(d.has(Measured::Tleaf));
  EXPECT_EQ(d.columns.at(Measured::A), "Anet_corrected");
}

TEST(MeasuredData, BadInputNamesFileAndLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"A,Cond,Tleaf\n1,0.2,25\n",
       "data.csv: no line names the columns this fit needs (gs: one of gsw, Cond, gs, gs_mmol_m2_s, gsw_mmol_m2_s; "
       "A: one of A, Photo, A_umol_m2_s, Anet, An; Ci: one of Ci, Ci_umol_mol); name a column with --column Q=NAME"},
      {"A,Ci,gsw\n1,300,0.2\n2,abc,0.3\n", "data.csv:3: column 'Ci' (Ci) holds 'abc', not a number"},
      {"A,Ci,gsw\n1,300,0.2\n2,,0.3\n", "data.csv:3: column 'Ci' (Ci) holds '', not a number"},
      {"A,Ci,gsw\n1,300,0.2\n\n2,300\n", "data.csv:4: expected 3 fields as the header on line 1 names, found 2 (no "
                                         "value for gsw)"},
      {"A,Ci,gsw\numol,ppm,furlongs\n1,300,0.2\n",
       "data.csv:2: the unit 'furlongs' of column 'gsw' is not one canopyps reads for gs (mol m-2 s-1 or mmol m-2 s-1)"},
      {"# a comment\nA,Ci,gsw\n\n", "data.csv:2: no line of numbers follows the header"},
      {"A,Ci,gsw\n1,300,0.2\n2,nan,0.3\n", "data.csv:3: column 'Ci' (Ci) holds 'nan', not a number"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(c.text, stomataColumns()), c.message);
}
