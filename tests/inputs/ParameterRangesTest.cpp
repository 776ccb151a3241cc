// The physical ranges of the parameter keys: which values a file may give,
// which are possible but unusual, and what each finding says and where.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "inputs/ParameterRanges.h"

namespace {

// The findings about a parameter file of these lines.
std::vector<RangeFinding> findingsOf(const std::string& text) {
  // The running test's name is part of the path, so tests run side by side in separate processes
  // do not overwrite each other's file.
  const std::string path =
      testing::TempDir() + "ranges_" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path, std::ios::binary) << text;
  std::ostringstream out, err;
  Log log(out, err, true);
  InputParameters p;
  const InputParameters::LoadReport report = p.loadReporting(path, log);
  std::remove(path.c_str());
  // Both are needed: the record holds the values, while only the load report knows which lines
  // gave them and which keys the file set at all.
  return rangeFindings(p, report);
}

}  // namespace

TEST(ParameterRanges, EveryNumberKeyHasARangeThatHoldsItsUsualSpan) {
  for (const std::string& key : InputParameters::keys()) {
    // These three hold words, so they must have no range; a number key added without one fails the
    // test.
    const bool word = key == "species" || key == "cultivar" || key == "stage";
    const ParameterRange* r = parameterRange(key);
    EXPECT_EQ(r == nullptr, word) << key;
    if (r == nullptr) continue;
    // Either usual bound may be absent, but one that is present must itself be an allowed value.
    // Otherwise a value could count as usual and be outside the range at once.
    for (const RangeBound* usual : {&r->usualLow, &r->usualHigh}) {
      if (usual->present) {
        EXPECT_TRUE(withinRange(*r, usual->value)) << key;
      }
    }
    // The usual span and its explanation come together or not at all: a span without a text would
    // leave an unusual value unexplained, and a text without a span could not be reached.
    const bool hasUsualSpan = r->usualLow.present || r->usualHigh.present;
    EXPECT_EQ(hasUsualSpan, std::string(r->unusual) != "") << key << ": an unusual value says why";
  }
  EXPECT_EQ(parameterRange("lattitude"), nullptr);
}

// The wording shows whether an end belongs to the range. Two included ends read as "-90 to 90", an
// excluded one as "above 0", and a range with a single end as "at least 0".
TEST(ParameterRanges, RangesReadAsTheDocsWriteThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"latitude", "-90 to 90"},        {"Theta", "above 0 and at most 1"}, {"Rd0", "at least 0"},
      {"Ca", "above 0 and at most 1000000"}, {"RH", "above 0 and at most 100"}, {"solarTimeNoon", "0 to 24"},
  };
  for (const auto& c : cases) EXPECT_EQ(rangeText(*parameterRange(c.first)), c.second) << c.first;
  EXPECT_EQ(usualText(*parameterRange("AtmosphericTransmittance")), "0.3 to 0.9");
  EXPECT_EQ(usualText(*parameterRange("Rd0")), "at most 10");
}

// The values the issue of impossible inputs named, and their neighbours at
// the ends of each range.
TEST(ParameterRanges, EachValueIsInItsRangeUnusualOrOutside) {
  enum Verdict { Fine, Unusual, Outside };
  struct Case {
    const char* line;
    Verdict verdict;
    const char* text;  // a fragment of the finding's text
  };
  // Several pairs probe one end from both sides: Theta 1 passes while Theta 0 is outside, because
  // only the upper end is included. RH 0.65 lies between 0 and 100 and is still Outside, since a
  // fraction is taken for a mistaken unit; RH 1 counts as one percent and is merely unusual.
  const Case cases[] = {
      {"Theta 1.5", Outside, "Theta is 1.5, outside its range: above 0 and at most 1"},
      {"Theta 1", Fine, ""},
      {"Theta 0", Outside, "Theta is 0, outside its range"},
      {"Theta 0.2", Unusual, "Theta is 0.2, unusual: at least 0.3 is usual"},
      {"RH 150", Outside, "RH is 150, outside its range: above 0 and at most 100 %"},
      {"RH 100", Fine, ""},
      {"RH 0", Outside, "RH is 0, outside"},
      {"RH 0.65", Outside,
       "RH is 0.65, a fraction, but RH is read in percent: the energy balance would read it as 65 % and the "
       "stomata model as 0.65 %, which it raises to its floor of 20 %; write RH 65 for 65 %"},
      {"RH 1", Unusual, "below 20 % the stomata model takes 20 %, the energy balance the value itself"},
      {"latitude 95", Outside, "latitude is 95, outside its range: -90 to 90 degrees"},
      {"latitude -90", Fine, ""},
      {"AtmosphericTransmittance 1.5", Outside, "AtmosphericTransmittance is 1.5, outside its range: above 0 and at most 1"},
      {"AtmosphericTransmittance 1", Unusual, "0.3 to 0.9 is usual"},
      {"Rd0 -3", Outside, "Rd0 is -3, outside its range: at least 0 umol m-2 s-1"},
      {"Rd0 0", Fine, ""},
      {"g0 0", Fine, ""},
      {"g1 0", Outside, "g1 is 0, outside its range: above 0"},
      {"Ca 0", Outside, "Ca is 0, outside its range: above 0 and at most 1000000 umol mol-1"},
      {"Oa 21", Unusual, "air holds 210 mmol mol-1 of O2 (21 would be percent)"},
      {"Tair 61", Outside, "Tair is 61, outside its range: -50 to 60 degrees C"},
      {"Tair -50", Unusual, ""},
      {"solarTimeNoon 24.5", Outside, "solarTimeNoon is 24.5, outside its range: 0 to 24 clock hour"},
      {"DOY_interval 0", Outside, "DOY_interval is 0, outside its range: 1 to 366 days"},
      {"Kn -0.1", Outside, "Kn is -0.1, outside its range: at least 0"},
      {"VcmaxList 60 -5", Outside, "VcmaxList entry 1 (counting from 0) is -5, outside its range: above 0"},
      {"JmaxList 0", Outside, "JmaxList entry 0 (counting from 0) is 0, outside"},
      {"VcmaxList 60 900", Unusual, "VcmaxList entry 1 (counting from 0) is 900, unusual"},
      {"KtList 0 8", Outside, "KtList entry 1 (counting from 0) is 8, outside its range: 0 to 1"},
      {"KrList 0.5", Unusual, "(entries are fractions)"},
  };
  for (const Case& c : cases) {
    const std::vector<RangeFinding> found = findingsOf(std::string(c.line) + "\n");
    // Fine means no finding of either kind, so a value that is allowed but unusual fails here too.
    if (c.verdict == Fine) {
      EXPECT_TRUE(found.empty()) << c.line << ": " << (found.empty() ? "" : found[0].text);
      continue;
    }
    // An assertion that ends the test, because the checks below read found[0].
    ASSERT_FALSE(found.empty()) << c.line;
    EXPECT_EQ(found[0].kind, c.verdict == Outside ? RangeFinding::Kind::Outside : RangeFinding::Kind::Unusual)
        << c.line;
    // Only the first finding is compared. A list line can give more: VcmaxList 60 900 is stored as
    // 60 900 900, so entry 2 is unusual as well as the entry 1 named here.
    EXPECT_NE(found[0].text.find(c.text), std::string::npos) << c.line << ": " << found[0].text;
    EXPECT_EQ(found[0].line, 1) << c.line;
  }
}

TEST(ParameterRanges, FindingsNameTheLineThatGaveTheValue) {
  // The last line of a key is the value the run takes; list entries keep the
  // line that added them, the repeated last number included.
  const std::vector<RangeFinding> found =
      findingsOf("# heading\nTheta 1.5\nTheta 0.7\nlatitude 95\nVcmaxList 60 70\nVcmaxList -1\n");
  // One finding for latitude and two for VcmaxList. Theta 1.5 gives none, since Theta 0.7 replaced
  // it before the ranges were judged.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].key, "latitude");
  EXPECT_EQ(found[0].line, 4);
  for (int k = 1; k < 3; ++k) {
    EXPECT_EQ(found[k].key, "VcmaxList");
    EXPECT_EQ(found[k].line, 6);
    EXPECT_EQ(found[k].entry, k + 2);  // entries 3 and 4: -1 and its repetition
  }
  EXPECT_TRUE(findingsOf("Theta 0.7\nCa 400\n").empty());
  EXPECT_TRUE(findingsOf("").empty());  // keys the file does not set are not judged
}

TEST(ParameterRanges, PairsAcrossKeys) {
  // Kt + Kr of an entry must stay below 1: the leaf would absorb nothing.
  // Entries 1 and 2 (the repeated last number) of each list are unusual,
  // and the pairs they make impossible.
  std::vector<RangeFinding> found = findingsOf("KtList 0.1 0.5\nKrList 0.1 0.5\n");
  std::vector<RangeFinding> pairs;
  for (const RangeFinding& f : found) {
    if (f.kind == RangeFinding::Kind::Outside) pairs.push_back(f);
  }
  // Four unusual entries, 1 and 2 of each list, and two pairs outside. Entry 0 adds up to only 0.2
  // and gives nothing.
  EXPECT_EQ(found.size(), 6u);
  ASSERT_EQ(pairs.size(), 2u);
  const RangeFinding& pair = pairs[0];
  EXPECT_EQ(pair.key, "KtList");
  // A pair is filed under KtList with that key's line; the line of the KrList entry appears only
  // in the text.
  EXPECT_EQ(pair.line, 1);
  EXPECT_EQ(pair.entry, 1);
  // 0.5 + 0.5 reaches the limit exactly, and that is already too much: the sum must stay below 1.
  EXPECT_EQ(pair.text, "KtList entry 1 (0.5) and KrList entry 1 (0.5, line 2) add up to 1: a leaf absorbs some of "
                       "its light, Kt + Kr must be below 1");
  EXPECT_TRUE(findingsOf("KtList 0.1 0.2\nKrList 0.1 0.2\n").empty());
  // A compensation point at or above Ca leaves no positive assimilation.
  found = findingsOf("Ca 400\nGstar 500\n");
  ASSERT_EQ(found.size(), 1u);
  // Unusual and not Outside: each value is possible by itself, and the run could still be
  // computed. The finding points at the Gstar line, not at the Ca line it is compared with.
  EXPECT_EQ(found[0].kind, RangeFinding::Kind::Unusual);
  EXPECT_EQ(found[0].line, 2);
  EXPECT_EQ(found[0].text, "Gstar is 500, at or above Ca 400: no leaf can assimilate more CO2 than it gives off");
  EXPECT_TRUE(findingsOf("Ca 400\nGstar 42.75\n").empty());
}

// Weather values come from columns, not keys, so the caller supplies the name that opens the
// message. An empty text means the value is in range, and the ends belong to it: 3000 passes.
TEST(ParameterRanges, WeatherColumns) {
  EXPECT_EQ(valueOutside(weatherPpfdRange(), "the total PPFD (column 6)", 3500),
            "the total PPFD (column 6) is 3500, outside its range: 0 to 3000 umol m-2 s-1");
  EXPECT_EQ(valueOutside(weatherPpfdRange(), "the total PPFD (column 6)", 3000), "");
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // message begins with the column's name.
  EXPECT_EQ(valueOutside(weatherPpfdRange(), "the diffuse PPFD (column 7)", -1).rfind("the diffuse PPFD", 0), 0u);
  EXPECT_EQ(valueOutside(weatherAirTemperatureRange(), "the air temperature (column 4)", -60),
            "the air temperature (column 4) is -60, outside its range: -50 to 60 degrees C");
}
