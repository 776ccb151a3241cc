/*
 * Pins down how parameter text becomes an InputParameters record: first single lines handed to
 * applyLine, then whole files read by loadFromFile and loadReporting. The line tests look at the
 * fields left behind and at the effect applyLine returns. The file tests write a temporary file in
 * binary mode, so that line ends reach the parser exactly as spelled, and delete it once it has
 * been read. What loadReporting tells beyond the record (line numbers, warnings, near misses of
 * keys) is checked against small files whose lines can be counted by eye.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "inputs/InputParameters.h"
#include "shared/Log.h"

namespace {

// Warnings go to the process's standard error, where the tests capture them.
Log console;

}  // namespace

namespace {

// Applies the lines in order to one fresh record, so a later line meets what the earlier ones
// left. The effect of each line is dropped here; a rejected line shows only as a field that kept
// its default.
InputParameters fromLines(std::initializer_list<const char*> lines) {
  InputParameters p;
  for (const char* line : lines) p.applyLine(line);
  return p;
}

// The preprocessor splits macro arguments at commas inside bare braces; the parentheses of this
// call keep a braced list together as one argument of EXPECT_EQ.
std::vector<double> list(std::initializer_list<double> v) { return v; }

}  // namespace

// Other tests lean on these defaults: Ca or DOY_start still at 0 is their proof that no line set
// it.
TEST(InputParameters, ConstructorSetsWindSpeedAndZeroes) {
  InputParameters p;
  EXPECT_EQ(p.windSpeed, 1.0);
  EXPECT_TRUE(p.VcmaxList.empty());
  EXPECT_TRUE(p.KrList.empty());
  EXPECT_EQ(p.Tair, 0);
  EXPECT_EQ(p.DOY_interval, 0);
  EXPECT_EQ(p.species, "");
}

TEST(InputParameters, LaterScalarLinesOverwrite) {
  EXPECT_EQ(fromLines({"Tair 25", "Tair 30"}).Tair, 30);
}

TEST(InputParameters, ListLinesAddTheirLastNumberOnceMore) {
  EXPECT_EQ(fromLines({"VcmaxList 80 90 100"}).VcmaxList, list({80, 90, 100, 100}));
  // Lines of a list key append instead of overwriting, and each line repeats its own last number:
  // 80 gives 80 80, then 90 adds 90 90.
  EXPECT_EQ(fromLines({"VcmaxList 80", "VcmaxList 90"}).VcmaxList, list({80, 80, 90, 90}));
  // Reading stops at the first word that is not a number: x ends the list after 5 6, the 6 is
  // repeated, and the 7 is not reached.
  EXPECT_EQ(fromLines({"KtList 5 6 x 7"}).KtList, list({5, 6, 6}));
  EXPECT_EQ(fromLines({"JmaxList\t1\t2"}).JmaxList, list({1, 2, 2}));
  // A list key without a number adds nothing.
  EXPECT_TRUE(fromLines({"KrList  ", "KrList x 1"}).KrList.empty());
}

TEST(InputParameters, KeyRules) {
  struct Case { const char* line; double expectedTair; };
  const Case cases[] = {
      {"tair 25", 7},           // keys are case-sensitive
      {"Tair", 7},              // a key alone keeps the value
      {"Tair x", 7},            // not a number
      {"  \tTair 25", 25},      // leading blanks and tabs
      {"Tair 25 Ca 400", 25},   // rest of the line ignored
      {"Tairs 25", 7},          // whole words only
      {"# Tair 25", 7},         // comment lines
      {"Tair 1e400", 7},        // out of range is not a number
      {"Tair 25\r", 25},        // CRLF
      {"Tair\t-3.5e1", -35},
  };
  // Tair starts at 7, which no case line gives, so an expected 7 means the line changed nothing,
  // as distinct from a line that reset the value to 0.
  for (const Case& c : cases) {
    InputParameters p;
    p.Tair = 7;
    p.applyLine(c.line);
    EXPECT_EQ(p.Tair, c.expectedTair) << c.line;
  }
  // One line sets one key: the Ca further along must not be taken as a second one.
  InputParameters p = fromLines({"Tair 25 Ca 400"});
  EXPECT_EQ(p.Ca, 0);
}

// Lines under four characters are not read. The limit costs no value, since the shortest useful
// line, a two-letter key with a blank and one digit, has exactly four.
TEST(InputParameters, ShortLinesAreSkipped) {
  InputParameters p;
  p.Ca = 5;
  p.applyLine("Ca 4");   // 4 characters: read
  EXPECT_EQ(p.Ca, 4);
  p.applyLine("Ca9");    // 3 characters: skipped
  EXPECT_EQ(p.Ca, 4);
  p.applyLine("Ca ");    // the key alone, 3 characters
  EXPECT_EQ(p.Ca, 4);
}

TEST(InputParameters, IntegerAndWordKeys) {
  // Integer keys drop the fraction (150.7 becomes 150, not 151). Word keys take one word, so
  // Glycine max keeps Glycine, and a carriage return does not become part of R2.
  InputParameters p = fromLines({"DOY_start 150.7", "DOY_interval 7", "species Glycine max", "stage R2\r"});
  EXPECT_EQ(p.DOY_start, 150);
  EXPECT_EQ(p.DOY_interval, 7);
  EXPECT_EQ(p.species, "Glycine");
  EXPECT_EQ(p.stage, "R2");
  // Words are cut to 99 characters: of the 150 written here the last 51 are lost, without the line
  // being refused.
  std::string longWord(150, 'w');
  p.applyLine(("cultivar " + longWord).c_str());
  EXPECT_EQ(p.cultivar, std::string(99, 'w'));
}

TEST(InputParameters, EveryKeyIsRead) {
  // Each number is the key's place in the list, so two keys stored in each other's fields would
  // show up as two mismatches. The array below must keep the same order, as its element i is
  // expected to hold i + 1.
  InputParameters p = fromLines({
      "Tair 1", "Ca 2", "Oa 3", "RH 4", "windSpeed 5", "Kmo0 6", "Kmc0 7", "Theta 8", "Gstar 9", "Rd0 10",
      "g0 11", "g1 12", "AnnuMeanTemperature 13", "AmpAnnuTemperature 14", "MeanAmpDailyTemp 15",
      "MaxAmpDailyTemp 16", "DayStart 17", "AtmosphericTransmittance 18", "solarTimeNoon 19", "latitude 20",
      "longitude 21", "DOY_interval 22", "DOY_start 23", "LAI 24", "ratioVerticaltoHorizontal 25", "Kn 26",
      "cultivar Williams", "DOY 99"});
  const double reals[] = {p.Tair, p.Ca, p.Oa, p.RH, p.windSpeed, p.Kmo0, p.Kmc0, p.Theta, p.Gstar, p.Rd0,
                          p.g0, p.g1, p.AnnuMeanTemperature, p.AmpAnnuTemperature, p.MeanAmpDailyTemp,
                          p.MaxAmpDailyTemp, p.DayStart, p.AtmosphericTransmittance, p.solarTimeNoon,
                          p.latitude, p.longitude, static_cast<double>(p.DOY_interval),
                          static_cast<double>(p.DOY_start), p.LAI, p.ratioVerticaltoHorizontal, p.Kn};
  for (int i = 0; i < 26; ++i) EXPECT_EQ(reals[i], i + 1) << i;
  EXPECT_EQ(p.cultivar, "Williams");
  EXPECT_EQ(p.DOY, 0);  // never read from the file
}

TEST(InputParameters, LoadsFilesWithWindowsLineEndsAndNoFinalNewline) {
  const std::string path = testing::TempDir() + "params_crlf.txt";
  {
    // The inner block closes the stream, so the whole text is on disk before the load. The last
    // line has no newline on purpose: Ca 370 must still be read.
    std::ofstream f(path, std::ios::binary);
    f << "# heading line\r\nTair 25\r\nVcmaxList 80 90\r\n\r\nCa 370";
  }
  InputParameters p;
  ASSERT_TRUE(p.loadFromFile(path, console));
  EXPECT_EQ(p.Tair, 25);
  EXPECT_EQ(p.VcmaxList, list({80, 90, 90}));
  EXPECT_EQ(p.Ca, 370);
  std::remove(path.c_str());
}

TEST(InputParameters, MissingFileLeavesTheRecordUnchanged) {
  InputParameters p;
  // A value other than the default, so a load that cleared the record before failing to open the
  // file would be caught.
  p.Tair = 3;
  EXPECT_FALSE(p.loadFromFile(testing::TempDir() + "no_such_parameter_file.txt", console));
  EXPECT_EQ(p.Tair, 3);
}

// KeyWithoutValue is for a line whose key was recognised but whose value cannot be used; Ignored
// is for comments and lines too short to read. Hence Ca alone is Ignored, while Tair alone, at
// four characters, gets as far as its key.
TEST(InputParameters, LineEffectsTellKeysWithoutValues) {
  InputParameters p;
  using E = InputParameters::LineEffect;
  EXPECT_EQ(p.applyLine("Tair 25"), E::Applied);
  EXPECT_EQ(p.applyLine("# Tair 30"), E::Ignored);
  EXPECT_EQ(p.applyLine("Ca"), E::Ignored);  // too short to be read
  // C's strtod accepts nan and inf as numbers, but a parameter may be neither. The DOY_start value
  // does not fit a 32-bit int and is refused, not wrapped or clamped.
  for (const char* line : {"Tair warm", "Tair nan", "Tair inf", "Tair 1e400", "Tair", "VcmaxList x", "species ",
                           "DOY_start 99999999999"}) {
    EXPECT_EQ(p.applyLine(line), E::KeyWithoutValue) << line;
  }
  // Tair still holds the 25 of the first line: none of the refused lines touched the record.
  EXPECT_EQ(p.Tair, 25);
  EXPECT_TRUE(p.VcmaxList.empty());
  EXPECT_EQ(p.DOY_start, 0);
}

TEST(InputParameters, LoadingReportsWhatItReadAndWarnsWithFileAndLine) {
  const std::string path = testing::TempDir() + "params_report.txt";
  {
    std::ofstream f(path, std::ios::binary);
    f << "# heading\nTair 25\nCa four hundred\nTair\nVcmaxList 60 70\n";
  }
  InputParameters p;
  testing::internal::CaptureStderr();
  const InputParameters::LoadReport report = p.loadReporting(path, console);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(report.opened);
  EXPECT_EQ(report.linesApplied, 2);
  EXPECT_EQ(err, "canopyps: warning: " + path +
                     ":3: Ca is followed by 'four', not a value it can take; the line is ignored\n"
                     "canopyps: warning: " + path + ":4: Tair has no value; the line is ignored\n");
  std::remove(path.c_str());
}

// On Linux a directory can be opened for reading and fails only when read, so a successful open
// alone does not prove there is a parameter file.
TEST(InputParameters, AFolderIsNoParameterFile) {
  InputParameters p;
  const InputParameters::LoadReport report = p.loadReporting(testing::TempDir(), console);
  EXPECT_FALSE(report.opened);
  EXPECT_EQ(report.reason, "Is a directory");
  EXPECT_FALSE(p.loadFromFile(testing::TempDir(), console));
}

TEST(InputParameters, TheClosestKeyPrefersCaseSuffixesAndKeysTheFileLacks) {
  struct Case {
    const char* word;
    std::set<std::string> present;  // keys the file sets
    const char* key;                // the suggestion; "" for none
  };
  const Case cases[] = {
      {"G1", {}, "g1"},                 // case only
      {"G1", {"g1", "g0"}, "g1"},       // case beats a missing digit of g0
      {"Rd", {"RH"}, "Rd0"},            // a missing digit beats a misspelling of RH
      {"Rd", {}, "Rd0"},
      {"kmc0", {}, "Kmc0"},
      {"Kmc", {}, "Kmc0"},
      {"g2", {"g0"}, "g1"},             // a digit of two keys: the one the file lacks
      {"g2", {}, "g0"},
      {"Vcmax", {}, "VcmaxList"},       // a key's last letters left off
      {"Ca_ppm", {}, "Ca"},             // a unit joined to the key
      {"Tair(C)", {}, "Tair"},
      {"lattitude", {}, "latitude"},    // one letter too many
      {"Lattitude", {"latitude"}, "latitude"},
      {"CO2", {}, "Ca"},                // another name
      {"o2", {}, "Oa"},
      {"Cause", {}, ""},                // a word that starts like a key is none
      {"Temperature", {}, ""},
      {"#", {}, ""},
      {"12", {}, ""},
  };
  // The word's ending decides between Ca_ppm and Cause: both start with Ca, but only a key
  // followed by something other than a letter counts as a key with a unit joined on. The set of
  // present keys breaks ties, so g2 suggests g0 by itself and g1 once g0 is in the file.
  for (const Case& c : cases) {
    EXPECT_EQ(InputParameters::closestKey(c.word, c.present), c.key) << c.word;
  }
}

TEST(InputParameters, LoadingTellsTheLinesOfKeysAndEntriesAndTheNearMisses) {
  const std::string path = testing::TempDir() + "params_lines.txt";
  {
    std::ofstream f(path, std::ios::binary);
    f << "Tair 20\nRH 65\nTair 25\nVcmaxList 60 70\n# comment\nVcmaxList 80\nRd 1.0\nG1 7\nlattitude\n";
  }
  InputParameters p;
  std::ostringstream out, err;
  Log log(out, err);
  const InputParameters::LoadReport report = p.loadReporting(path, log);
  std::remove(path.c_str());
  EXPECT_EQ(err.str(), "");  // near misses are found, not told
  EXPECT_EQ(report.lines.at("Tair"), 3);
  EXPECT_EQ(report.lines.at("RH"), 2);
  EXPECT_EQ(report.entryLines.at("VcmaxList"), std::vector<long>({4, 4, 4, 6, 6}));
  EXPECT_EQ(report.lines.count("VcmaxList"), 0u);
  ASSERT_EQ(report.nearMisses.size(), 3u);
  const std::pair<long, const char*> expected[] = {{7, "Rd0"}, {8, "g1"}, {9, "latitude"}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(report.nearMisses[k].line, expected[k].first);
    EXPECT_EQ(report.nearMisses[k].key, expected[k].second);
  }
  EXPECT_EQ(report.nearMisses[1].word, "G1");
  EXPECT_EQ(report.nearMisses[1].value, "7");
  EXPECT_EQ(report.nearMisses[2].value, "");
}
