// The viewer's own reader of the run record: the box exactly as written, and
// a clear refusal naming file and line for anything that is no record.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/viewer/ViewerTestData.h"
#include "viewer/tables/RunRecordFile.h"
#include "viewer/tables/ViewerError.h"

using namespace viewer;

namespace {

// The record as it lies on disk, read in binary; the tests below derive their variants from this
// text.
std::string fixture() {
  std::ifstream file(viewertest::dataFile(viewertest::kThreeFacetsRecord), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The fixture with the line of `key` replaced by `line` (removed when empty).
std::string withLine(const std::string& key, const std::string& line) {
  std::istringstream in(fixture());
  std::string result, current;
  bool found = false;
  while (std::getline(in, current)) {
    // The tab belongs to the comparison, so a key does not match a longer key that begins the same
    // way.
    if (current.compare(0, key.size() + 1, key + "\t") == 0) {
      found = true;
      // The new text may itself hold a line break, which is how a test puts two lines in the place
      // of one.
      if (!line.empty()) result += line + "\n";
    } else {
      result += current + "\n";
    }
  }
  // A key that the fixture lacks would leave the record unchanged and the case without meaning, so
  // it fails here.
  EXPECT_TRUE(found) << key;
  return result;
}

RunRecord parse(const std::string& text) {
  std::istringstream in(text);
  return parseRunRecord(in, "t.txt.run");
}

std::string errorOf(const std::string& text) {
  try {
    parse(text);
  } catch (const ViewerError& e) {
    EXPECT_EQ(e.status(), kExitBadInput);
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(RunRecordFile, ReadsTheBoxAndTheTablesIdentity) {
  const RunRecord r = readRunRecord(viewertest::dataFile(viewertest::kThreeFacetsRecord));
  EXPECT_EQ(r.box.minX, 0);
  EXPECT_EQ(r.box.maxX, 10);
  EXPECT_EQ(r.box.minY, 0);
  EXPECT_EQ(r.box.maxY, 10);
  // The place is kept as file and line, so that a later message about the box can point to where
  // it was written.
  EXPECT_EQ(r.boxPlace, viewertest::dataFile(viewertest::kThreeFacetsRecord) + ":" +
                            std::to_string(viewertest::kRecordBoxLine));
  // The record carries the size of the table it was written for, and a table_fnv1a64 value
  // besides. Its own table must be accepted and another file turned down.
  EXPECT_EQ(r.tableBytes, 627u);
  EXPECT_TRUE(recordDescribesTable(r, viewertest::dataFile(viewertest::kThreeFacets)));
  EXPECT_FALSE(recordDescribesTable(r, viewertest::dataFile("curves.txt")));
}

TEST(RunRecordFile, TheBoxIsExactToTheLastDigitAndCarriageReturnsDoNotMatter) {
  // These bounds need up to 17 digits: 0.1 + 0.2 in double precision is 0.30000000000000004, not
  // 0.3, and any rounding on the way would change it.
  std::string text = withLine("box_cm", "box_cm\t0.1 0.30000000000000004 -1e-300 10.000000000000002 0 6");
  std::string crlf;
  // Turns every line end into CR LF; a carriage return left on a value would spoil its last
  // number.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const RunRecord r = parse(crlf);
  EXPECT_EQ(r.box.minX, 0.1);
  EXPECT_EQ(r.box.maxX, 0.1 + 0.2);
  EXPECT_EQ(r.box.minY, -1e-300);
  EXPECT_EQ(r.box.maxY, 10.000000000000002);
  // Written with just enough digits to read back as the same number, so 0.1 stays 0.1. The text
  // has the four ground bounds and leaves out the height.
  EXPECT_EQ(boxText(r.box), "0.1 0.30000000000000004 -1e-300 10.000000000000002");
}

TEST(RunRecordFile, WhatIsNoRecordIsRefusedWithFileAndLine) {
  const std::string line7 = "t.txt.run:" + std::to_string(viewertest::kRecordBoxLine) + ": ";
  const std::pair<std::string, std::string> cases[] = {
      {"", "t.txt.run: is empty, expected a canopyps run record"},
      {"x1\ty1\tz1\n", "t.txt.run:1: not a canopyps run record: the first line must be 'format<TAB>canopyps run"},
      {"format\tcanopyps run record 2\nbox_cm\t0 1 0 1 0 1\n",
       "t.txt.run:1: record format 'canopyps run record 2' is not one this viewer reads ('canopyps run record 1')"},
      {withLine("box_cm", ""), "t.txt.run: no box_cm line: the record does not give the run's box"},
      {withLine("table_fnv1a64", ""), "t.txt.run: no table_fnv1a64 line"},
      {withLine("box_cm", "box_cm\t0 10 0 10 0"), line7 + "box_cm: expected six numbers MIN_X MAX_X MIN_Y MAX_Y"},
      {withLine("box_cm", "box_cm\t0  10 0 10 0 6"), line7 + "box_cm: expected six numbers"},
      {withLine("box_cm", "box_cm\t0 10 0 ten 0 6"), line7 + "box_cm: expected a finite number, found 'ten'"},
      {withLine("box_cm", "box_cm\t0 10 0 nan 0 6"), line7 + "box_cm: expected a finite number, found 'nan'"},
      {withLine("box_cm", "box_cm\t10 0 0 10 0 6"), line7 + "box_cm: each upper bound must exceed its lower bound"},
      {withLine("box_cm", "box_cm 0 10 0 10 0 6"), line7 + "expected KEY<TAB>VALUE, found 'box_cm 0 10 0 10 0 6'"},
      {withLine("day", "day\t200\nbox_cm\t0 1 0 1 0 1"), "t.txt.run:8: key 'box_cm' appears twice (first on line 5)"},
      {withLine("table_bytes", "table_bytes\t-627"), "table_bytes: expected a count of bytes, found '-627'"},
      {withLine("table_fnv1a64", "table_fnv1a64\tDEC31367CC34BDC7"), "table_fnv1a64: expected 16 lowercase hex"},
      {fixture() + "sun_direction\t0 0 -1 0 0 -1\ndirect_ppfd_umol_m-2_s-1\t1 2\n",
       "t.txt.run: the light above the canopy is incomplete"},
      {fixture() + "sun_direction\t0 0 -1\ndirect_ppfd_umol_m-2_s-1\t1 2\ndiffuse_ppfd_umol_m-2_s-1\t3 4\n",
       "t.txt.run: the light above the canopy is incomplete"},
      {fixture() + "sun_direction\t0 0 down\ndirect_ppfd_umol_m-2_s-1\t1\ndiffuse_ppfd_umol_m-2_s-1\t3\n",
       "t.txt.run:29: sun_direction: expected a finite number, found 'down'"},
  };
  for (const auto& c : cases) {
    const std::string error = errorOf(c.first);
    // Looks for the words anywhere in the message, because some cases give only the part after the
    // file and line.
    EXPECT_NE(error.find(c.second), std::string::npos) << "expected: " << c.second << "\ngot: " << error;
  }
}

// The light above the canopy, hour by hour, as the run writes it last; a
// record from before it held them has none, and its box still its height.
TEST(RunRecordFile, ReadsTheSunAndTheLightAboveTheCanopyOfEachHour) {
  const RunRecord without = parse(fixture());
  EXPECT_TRUE(without.incident.empty());
  EXPECT_EQ(without.minZ, 0);
  EXPECT_EQ(without.maxZ, 6);
  // The sun takes three numbers per hour and the two light lines one each, so six, two and two
  // make two hours. The first direction has length 1: 0.25 + 0.0625 + 0.6875 = 1.
  const RunRecord with = parse(fixture() + "sun_direction\t0.5 0.25 -0.8291561975888499 0 0 0\n"
                                           "direct_ppfd_umol_m-2_s-1\t1200.5 0\n"
                                           "diffuse_ppfd_umol_m-2_s-1\t300.25 12\n");
  // The entries below are read by index, so a wrong number of hours must end the test here.
  ASSERT_EQ(with.incident.size(), 2u);
  EXPECT_EQ(with.incident[0].sun.x, 0.5);
  EXPECT_EQ(with.incident[0].sun.y, 0.25);
  EXPECT_EQ(with.incident[0].sun.z, -0.8291561975888499);
  EXPECT_EQ(with.incident[0].directPPFD, 1200.5);
  EXPECT_EQ(with.incident[0].diffusePPFD, 300.25);
  EXPECT_EQ(with.incident[1].sun.z, 0);  // night
  // The hour without sun keeps its diffuse light; it is not dropped or set to zero.
  EXPECT_EQ(with.incident[1].diffusePPFD, 12);
}

TEST(RunRecordFile, AFolderOrAMissingFileIsNoRecord) {
  const std::pair<std::string, std::string> cases[] = {
      {viewertest::dataFile(""), "is a folder, expected a run record"},
      {viewertest::dataFile("no_such.run"), "cannot open a run record"},
  };
  for (const auto& c : cases) {
    try {
      readRunRecord(c.first);
      // Reached only when a record was returned, which must not happen for either path.
      ADD_FAILURE() << c.first;
    } catch (const ViewerError& e) {
      EXPECT_EQ(e.status(), kExitBadInput);
      EXPECT_NE(std::string(e.what()).find(c.second), std::string::npos) << e.what();
    }
  }
}
