// A run file is read into the positional command it stands for, word for
// word as a person would type it: booleans as 1 and 0, the single hour as
// position 15 = 0, relative paths from the run file's folder, the options
// only where they differ from their defaults; and a season expands into
// one run per day and scenario, named by both.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/settings/RunFailure.h"
#include "app/runfiles/RunFile.h"
#include "app/runfiles/RunFileCommand.h"
#include "app/seasons/SeasonRuns.h"
#include "tests/app/runfiles/RunFileFixtures.h"

using runfiletest::edited;
using runfiletest::folderWith;
using runfiletest::kBase;

namespace {

// The separator depends on whether the text is still empty, so no space leads the line: {"172",
// "12"} gives "172 12". An empty first word would leave no trace.
std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

// Fills in the folder that a case table cannot know beforehand. Each search starts again at the
// front, which ends only because a test folder's path does not itself hold "{dir}"; 5 is that
// mark's length.
std::string withFolder(std::string text, const std::string& dir) {
  for (std::size_t p = text.find("{dir}"); p != std::string::npos; p = text.find("{dir}")) text.replace(p, 5, dir);
  return text;
}

// Takes `dir` with its trailing slash, since the file name is appended as it is. The second
// argument is the folder a season's runs write to, the same "season" that the season tests name in
// their run file.
std::vector<PlannedRun> runsOf(const std::string& dir) {
  return plannedRuns(readRunFile(dir + "run.toml", folderOf(dir + "run.toml")), dir + "season/");
}

struct Mapping {
  const char* name;
  // Pairs of old and new text, applied in order, each to the result of the one before.
  std::vector<std::pair<std::string, std::string>> edits;  // lines of kBase replaced
  const char* positional;                                  // {dir}: the run file's folder
};

// Word 15 is the 0 of a single hour; the three words after it still hold that hour as start and
// end with a step of 1, here 12 12 1. The final 0 says that no curves file follows.
const char* const kBaseWords =
    "172 12 -1 3 -1 3 0 2 0.5 {dir}canopy.txt {dir}out.txt 0 0 2 0 12 12 1 0 {dir}parameters.txt 0 0 0 none "
    "0 0 0 0";

}  // namespace

TEST(RunFile, StandsForThePositionalCommandWordForWord) {
  // Expected words are written out in full, so a shifted position shows up as well as a wrong
  // value. With the hour range, word 2 becomes the start (6) and words 15 to 18 become 1 6 18.5
  // 0.5. `2e1` comes back as 20, and `threads = 0` still appears as an option, so zero is not
  // taken for unset. Without a table, word 11 is "none".
  const Mapping cases[] = {
      {"base", {}, kBaseWords},
      {"hour range",
       {{"hour = 12\n", "[hours]\nstart = 6\nend = 18.5\ninterval = 0.5\n"}},
       "172 6 -1 3 -1 3 0 2 0.5 {dir}canopy.txt {dir}out.txt 0 0 2 1 6 18.5 0.5 0 {dir}parameters.txt 0 0 0 none "
       "0 0 0 0"},
      {"switches and weather",
       {{"parameter_file = \"parameters.txt\"\n",
         "parameter_file = \"parameters.txt\"\nnitrogen_profile = true\nkn_profile = true\nenergy_balance = true\n"
         "thermal = true\nstomata = true\n[climate]\nweather_file = \"weather.txt\"\n[console]\nsilence = true\n"}},
       "172 12 -1 3 -1 3 0 2 0.5 {dir}canopy.txt {dir}out.txt 0 0 2 0 12 12 1 1 {dir}parameters.txt 1 1 1 "
       "{dir}weather.txt 1 1 1 0"},
      {"layout 3 optics and numbers that read back exactly",
       {{"layout = 2\n", "layout = 3\nleaf_transmittance = 0.1\nleaf_reflectance = 0.07\n"},
        {"nd_cm = 0.5", "nd_cm = 0.3333333333333333"},
        {"max_z_cm = 2", "max_z_cm = 2e1"}},
       "172 12 -1 3 -1 3 0 20 0.3333333333333333 {dir}canopy.txt {dir}out.txt 0.1 0.07 3 0 12 12 1 0 "
       "{dir}parameters.txt 0 0 0 none 0 0 0 0"},
      {"every option",
       {{"nd_cm = 0.5\n",
         "nd_cm = 0.5\nrandom = \"stream\"\nseed = 9\nthreads = 0\nrepeats = 3\nsky = \"overcast\"\n"
         "soil_reflectance = 0.2\n"},
        {"table = \"out.txt\"\n",
         "table = \"out.txt\"\nbudget = \"b.txt\"\nspread = \"s.txt\"\nlong = \"l.csv\"\ntotals = \"t.csv\"\n"
         "[console]\nprogress = true\n"}},
       "172 12 -1 3 -1 3 0 2 0.5 {dir}canopy.txt {dir}out.txt 0 0 2 0 12 12 1 0 {dir}parameters.txt 0 0 0 none "
       "0 0 0 0 --budget {dir}b.txt --spread {dir}s.txt --long {dir}l.csv --totals {dir}t.csv --random stream "
       "--seed 9 --threads 0 --repeats 3 --sky overcast --soil-reflectance 0.2 --progress"},
      {"the leaf model's air",
       {{"parameter_file = \"parameters.txt\"\n",
         "parameter_file = \"parameters.txt\"\n[climate]\nair_temperature = \"hourly\"\n"}},
       "172 12 -1 3 -1 3 0 2 0.5 {dir}canopy.txt {dir}out.txt 0 0 2 0 12 12 1 0 {dir}parameters.txt 0 0 0 none "
       "0 0 0 0 --air-temperature hourly"},
      {"the plants, leaves and profile",
       {{"layout = 2\n", "layout = 2\nplant_file = \"canopy.txt\"\n"},
        {"table = \"out.txt\"\n",
         "table = \"out.txt\"\nleaves = \"lv.csv\"\nplants = \"pl.csv\"\nprofile = \"pr.csv\"\n"
         "[profile]\nlayer_thickness_cm = 2.5\nlai_step = 0.25\n"}},
       "172 12 -1 3 -1 3 0 2 0.5 {dir}canopy.txt {dir}out.txt 0 0 2 0 12 12 1 0 {dir}parameters.txt 0 0 0 none "
       "0 0 0 0 --leaves {dir}lv.csv --plants {dir}pl.csv --profile {dir}pr.csv --layer-thickness 2.5 --lai-step 0.25 "
       "--plant-file {dir}canopy.txt"},
      {"curves and an absolute path",
       {{"table = \"out.txt\"\n", "curves = \"/tmp/curves.txt\"\n"}},
       "172 12 -1 3 -1 3 0 2 0.5 {dir}canopy.txt none 0 0 2 0 12 12 1 0 {dir}parameters.txt 0 0 0 none "
       "0 0 0 1 /tmp/curves.txt"},
  };
  for (const Mapping& c : cases) {
    std::string text = kBase;
    for (const auto& e : c.edits) text = edited(text, e.first, e.second);
    const std::string dir = folderWith("mapping", text);
    const std::vector<PlannedRun> runs = runsOf(dir);
    // Without a [season] table a run file plans a single run. The assertion guards runs[0] below
    // and ends the whole test when it fails.
    ASSERT_EQ(runs.size(), 1u) << c.name;
    EXPECT_EQ(joined(runs[0].words), withFolder(c.positional, dir)) << c.name;
  }
}

TEST(RunFile, RelativePathsAreTakenFromItsFolderAsGiven) {
  const std::string dir = folderWith("relative", kBase);
  EXPECT_EQ(readRunFile(dir + "run.toml", folderOf(dir + "run.toml")).canopy, dir + "canopy.txt");
  // The folder keeps its trailing slash so that it can be put straight in front of a name; a bare
  // file name gives an empty prefix, which leaves paths relative to the working directory.
  EXPECT_EQ(folderOf("run.toml"), "");
  EXPECT_EQ(folderOf("a/b/run.toml"), "a/b/");
  EXPECT_EQ(folderOf("/run.toml"), "/");
}

// Days vary fastest within a scenario, and both keep the order in which they are written: 172
// comes before 9, wet before dry. The day in an id is padded to three digits (9 gives day009), a
// range includes its end (170 to 176 by 3 gives 170, 173, 176), and a listed weather file adds its
// stem to the scenario, as in parameters+w2.
TEST(RunFile, ASeasonIsEveryDayOfEveryScenarioNamedByBoth) {
  struct Case {
    const char* name;
    const char* days;
    const char* files;  // lines after parameter_file's
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"a list of days", "days = [172, 9]", "", {"parameters_day172", "parameters_day009"}},
      {"a range with a step",
       "days = {from = 170, to = 176, step = 3}",
       "",
       {"parameters_day170", "parameters_day173", "parameters_day176"}},
      {"named parameter files",
       "day = 172",
       "parameter_file = {wet = \"parameters.txt\", dry = \"p2.txt\"}\n",
       {"wet_day172", "dry_day172"}},
      {"listed weather files",
       "days = [172, 173]",
       "parameter_file = \"parameters.txt\"\n[climate]\nweather_file = [\"weather.txt\", \"w2.txt\"]\n",
       {"parameters+weather_day172", "parameters+weather_day173", "parameters+w2_day172", "parameters+w2_day173"}},
  };
  for (const Case& c : cases) {
    std::string text = edited(kBase, "day = 172", c.days);
    // The season folder takes the place of the single table, so each run's outputs get their names
    // from its id.
    text = edited(text, "[outputs]\ntable = \"out.txt\"\n", "[season]\nfolder = \"season\"\n");
    // The whole parameter_file line is replaced, so a non-empty text has to set that key again; an
    // empty one keeps the line of kBase.
    if (*c.files) text = edited(text, "parameter_file = \"parameters.txt\"\n", c.files);
    const std::string dir = folderWith("season_ids", text);
    // Both extra files are written for every case, though only some name them. Only ids, paths and
    // the day word are compared here, so w2.txt can be empty.
    writeFile(dir + "p2.txt", kParameters);
    writeFile(dir + "w2.txt", "");
    std::vector<std::string> ids;
    for (const PlannedRun& r : runsOf(dir)) {
      ids.push_back(r.id);
      EXPECT_EQ(r.outputs.table, dir + "season/" + r.id + ".txt") << c.name;
      EXPECT_EQ(r.outputs.totals, dir + "season/" + r.id + ".totals.csv") << c.name;
      EXPECT_EQ(r.log, dir + "season/" + r.id + ".log") << c.name;
      // The first word is the plain day number, unpadded: "9" where the id says day009.
      EXPECT_EQ(r.words[0], std::to_string(r.day)) << c.name;
    }
    // Comparing whole vectors checks the number of runs and their order too.
    EXPECT_EQ(ids, c.ids) << c.name;
  }
}

// The keys 170 and 174 split the days 170, 172, 174, 176 in two: 172 falls back to 170's canopy,
// 176 to 174's. An entry that is only a file name keeps the run file's own box, while a box_file
// replaces all six box words.
TEST(RunFile, EachDayRunsTheCanopyOfTheLatestDayAtOrBeforeItWithItsBox) {
  std::string text = edited(kBase, "day = 172", "days = {from = 170, to = 176, step = 2}");
  text = edited(text, "[outputs]\ntable = \"out.txt\"\n", "[season]\nfolder = \"season\"\n");
  // Written out of order: the days decide.
  text = edited(text, "file = \"canopy.txt\"",
                "by_day = { 174 = { file = \"late.txt\", box_file = \"late_box.txt\", plant_file = \"late.csv\" }, "
                "170 = \"canopy.txt\" }");
  const std::string dir = folderWith("canopy_by_day", text);
  writeFile(dir + "late.txt", kCanopy);
  writeFile(dir + "late.csv", "plant\n1\n1\n1\n");
  writeFile(dir + "late_box.txt", "-2 4 -2.5 4.5 0 3.25\n");
  std::vector<std::string> canopies;
  for (const PlannedRun& r : runsOf(dir)) {
    const std::string words = joined(r.words);
    // Cuts out the words from the box to the table path. With a three-digit day, the first space
    // from index 4 on is the one after the hour; the cut ends before " 0 0 2 ", the two optics
    // words and the layout. The day is put back in front, without the hour.
    canopies.push_back(std::to_string(r.day) + words.substr(words.find(' ', 4), words.find(" 0 0 2 ") - words.find(' ', 4)));
    const bool late = r.day >= 174;
    // Tests both directions: the plant file must appear from day 174 on and must be absent before
    // it.
    EXPECT_EQ(words.find("--plant-file " + dir + "late.csv") != std::string::npos, late) << words;
  }
  const std::vector<std::string> expected = {
      "170 -1 3 -1 3 0 2 0.5 " + dir + "canopy.txt " + dir + "season/parameters_day170.txt",
      "172 -1 3 -1 3 0 2 0.5 " + dir + "canopy.txt " + dir + "season/parameters_day172.txt",
      "174 -2 4 -2.5 4.5 0 3.25 0.5 " + dir + "late.txt " + dir + "season/parameters_day174.txt",
      "176 -2 4 -2.5 4.5 0 3.25 0.5 " + dir + "late.txt " + dir + "season/parameters_day176.txt"};
  EXPECT_EQ(canopies, expected);
}

// Single quotes keep the shell from expanding $HOME or ending the command at a semicolon. A quote
// inside the word closes the quoting, adds an escaped quote and opens it again, so it's becomes
// 'it'\''s'. An empty word needs '' or it would vanish and shift every later position.
TEST(RunFile, ShellWordsAreQuotedOnlyWhenTheyMustBe) {
  const std::pair<const char*, const char*> cases[] = {{"plain/path-1.txt", "plain/path-1.txt"},
                                                       {"a b", "'a b'"},
                                                       {"it's", "'it'\\''s'"},
                                                       {"", "''"},
                                                       {"$HOME", "'$HOME'"},
                                                       {"x;rm", "'x;rm'"}};
  for (const auto& c : cases) EXPECT_EQ(shellWord(c.first), c.second) << c.first;
}
