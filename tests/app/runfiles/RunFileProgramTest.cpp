// canopyps run FILE.toml end to end: a bad run file is refused in one line
// naming the file, the line and the key (exit 1) before anything is read;
// a good one gives every output byte for byte as its positional command
// does; canopyps init writes a run file that runs as it is.

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/runfiles/RunFileCommand.h"
#include "tests/app/runfiles/RunFileFixtures.h"
#include "tests/app/RunProgram.h"
#include "viewer/web/PageShell.h"

using runfiletest::edited;
using runfiletest::folderWith;
using runfiletest::kBase;

namespace {

// An absolute path, because the run files written here lie in other folders and a relative name in
// a run file is taken from that file's own folder.
const std::string kSmall = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";

// Fills in the test's folder, which is not yet known when the expected messages are written down.
// Each search starts again from the front, so `dir` must not itself contain the placeholder; 5 is
// the placeholder's length.
std::string withFolder(std::string text, const std::string& dir) {
  for (std::size_t p = text.find("{dir}"); p != std::string::npos; p = text.find("{dir}")) text.replace(p, 5, dir);
  return text;
}

// Every file of the folder but `except`, by name, with its bytes.
std::map<std::string, std::string> snapshot(const std::string& dir, const std::string& except) {
  // Keyed by name, so two snapshots compare equal whatever order the folder is listed in.
  std::map<std::string, std::string> files;
  // A folder that cannot be opened gives an empty map, the same as an empty folder. A caller that
  // compares two snapshots should therefore first check that one of them holds files.
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      // Copied into a string because the next readdir may overwrite the entry.
      const std::string name = e->d_name;
      if (name != "." && name != ".." && name != except) files[name] = readFile(dir + name);
    }
    closedir(d);
  }
  return files;
}

// Runs an sh command line in `dir`; standard output and error to files.
ProgramRun runShell(const std::string& dir, const std::string& line) {
  ProgramRun run;
  // The parentheses make the redirections cover the whole line, even if it holds several commands.
  // The cd comes first so that relative names land in `dir`, and the && keeps the line from
  // running elsewhere if the cd fails. Input comes from /dev/null, so a command that reads it
  // meets the end at once instead of waiting.
  const std::string command = "cd " + shellQuoted(dir) + " && (" + line + ") > " + shellQuoted(dir + "sh.out") +
                              " 2> " + shellQuoted(dir + "sh.err") + " < /dev/null";
  const int raw = std::system(command.c_str());
  // std::system returns a raw wait status, which has to be unpacked. A shell that did not exit
  // normally, for instance one killed by a signal, gives -1, which no exit status can equal.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readFile(dir + "sh.out");
  run.err = readFile(dir + "sh.err");
  // Both capture files lie in `dir` itself, so they must be gone before the caller takes a
  // snapshot, or they would count as outputs of the run.
  std::remove((dir + "sh.out").c_str());
  std::remove((dir + "sh.err").c_str());
  return run;
}

// One edit of kBase and the refusal it must cause. `from` may be part of a line or span several,
// but it has to match kBase exactly, and only its first occurrence is replaced.
struct Refusal {
  const char* name;
  const char* from;     // a line of kBase
  const char* to;       // what replaces it
  const char* message;  // after "canopyps: {dir}run.toml"
};

const Refusal kRefusals[] = {
    {"UnknownKey", "min_x_cm = -1", "min_x = -1", ":4: key 'box.min_x' is unknown; did you mean 'box.min_x_cm'?"},
    {"KeyOfAnotherTable", "[tracing]\nnd_cm = 0.5", "nd_cm = 0.5\n[tracing]",
     ":10: key 'box.nd_cm' is unknown; did you mean 'tracing.nd_cm'?"},
    {"StringForANumber", "nd_cm = 0.5", "nd_cm = \"0.5\"",
     ":11: key 'tracing.nd_cm' is a string; it takes a number (cm, > 0)"},
    {"FractionForAWholeNumber", "day = 172", "day = 172.5",
     ":1: key 'day' is a number with a fraction; it takes a whole number (day of year, 1-366)"},
    {"NumberForABoolean", "[outputs]", "stomata = 1\n[outputs]",
     ":17: key 'leaf.stomata' is a whole number; it takes true or false"},
    {"ListOfTables", "[box]", "[[box]]", ":3: key 'box' is a list; it takes a table of keys"},
    {"MissingKeyOfATable", "max_z_cm = 2\n", "",
     ":3: key 'box.max_z_cm' is missing: upper z of the box, where the rays start, cm (position 8)"},
    {"MissingDay", "day = 172\n", "",
     ": key 'day' is missing: the simulated day, day of year, 1-366 (position 1); or days"},
    {"MissingOutputs", "[outputs]\ntable = \"out.txt\"\n", "",
     ": key 'outputs.table' is missing: the facet result table (position 11)"},
    {"MissingInputFile", "canopy.txt", "nocanopy.txt",
     ":13: key 'canopy.file' names '{dir}nocanopy.txt', which cannot be read: No such file or directory"},
    {"FolderForAFile", "\"parameters.txt\"", "\"/tmp\"",
     ":16: key 'leaf.parameter_file' names '/tmp', which cannot be read: it is a folder"},
    {"OutputInAMissingFolder", "\"out.txt\"", "\"no/out.txt\"",
     ":18: key 'outputs.table' names '{dir}no/out.txt', whose folder '{dir}no/' does not exist"},
    {"EmptyPath", "\"out.txt\"", "\"\"", ":18: key 'outputs.table' is empty; it takes a file name"},
    {"LayoutOutOfRange", "layout = 2", "layout = 7",
     ":14: key 'canopy.layout' is 7; it takes a whole number from 1 to 4"},
    {"BoxOfNoWidth", "max_x_cm = 3", "max_x_cm = -1", ":5: key 'box.max_x_cm' is -1; it must exceed box.min_x_cm (-1)"},
    {"NotFinite", "nd_cm = 0.5", "nd_cm = inf", ":11: key 'tracing.nd_cm' is inf; a finite number is needed"},
    {"OpticsOfAnotherLayout", "layout = 2", "layout = 2\nleaf_reflectance = 0.1",
     ":15: key 'canopy.leaf_reflectance' is read only with layout 3 (canopy.layout is 2)"},
    {"AirTemperatureOfNoKind", "[outputs]", "[climate]\nair_temperature = \"daily\"\n[outputs]",
     ":18: key 'climate.air_temperature' is \"daily\"; it takes one of \"hourly\", \"parameter\""},
    {"AirTemperatureWithTheCurves", "table = \"out.txt\"",
     "curves = \"curves.txt\"\n[climate]\nair_temperature = \"hourly\"",
     ":20: key 'climate.air_temperature' needs the facet run, and outputs.curves asks for the leaf curves instead"},
    {"SeedWithoutStream", "nd_cm = 0.5", "nd_cm = 0.5\nseed = 2",
     ":12: key 'tracing.seed' needs tracing.random = \"stream\": the rand mode is never seeded"},
    {"DaysWithoutASeason", "day = 172", "days = [172, 173]",
     ":1: key 'days' needs a [season] table (season.folder): a season writes each day's outputs there"},
    {"ScenariosWithoutASeason", "\"parameters.txt\"", "[\"parameters.txt\"]",
     ":16: key 'leaf.parameter_file' is a list; several files make scenarios, which need a [season] table "
     "(season.folder)"},
    {"NotToml", "hour = 12", "hour = 12 o'clock",
     ":2:11: Error while parsing key-value pair: expected a comment or whitespace, saw 'o'"},
    {"HourAfterTheDay", "hour = 12", "hour = 25",
     ":2: key 'hour' is 25; it takes a clock hour of the day, from 0 to 24"},
    {"HourBeforeTheDay", "hour = 12", "[hours]\nstart = -3\nend = 18",
     ":3: key 'hours.start' is -3; it takes a clock hour of the day, from 0 to 24"},
    {"HoursRunBackward", "hour = 12", "[hours]\nstart = 18\nend = 6",
     ":4: key 'hours.end' is 6, before hours.start 18: the run would simulate no hour"},
    {"IntervalZero", "hour = 12", "[hours]\nstart = 6\nend = 18\ninterval = 0",
     ":5: key 'hours.interval' is 0; the step must be above 0"},
    {"HourCountRefusedAsPositions", "hour = 12", "[hours]\nstart = 6\nend = 18\ninterval = 0.0001",
     ": positions 16 to 18 (startHour 6, endHour 18, intervalHour 0.0001) give 120001 hours; a run simulates at "
     "most 100000 (in the positional command of day 172, scenario parameters: canopyps run --print-positional "
     "{dir}run.toml shows it)"},
    {"WebOfTheLeafCurves", "table = \"out.txt\"\n", "curves = \"c.txt\"\nweb = \"w.html\"\n",
     ":19: key 'outputs.web' needs the facet run, and outputs.curves asks for the leaf curves instead"},
    {"WebOverTheTable", "table = \"out.txt\"", "table = \"out.txt\"\nweb = \"out.txt\"",
     ": outputs.web '{dir}out.txt' is also the result file (position 11): each file of the run needs a name of its "
     "own"},
    {"ProfileCutWithoutAProfile", "table = \"out.txt\"", "table = \"out.txt\"\n[profile]\nlayers = 4",
     ":20: key 'profile.layers' cuts the profile: it needs outputs.profile"},
    {"ProfileCutTwice", "table = \"out.txt\"",
     "table = \"out.txt\"\nprofile = \"p.csv\"\n[profile]\nlayers = 4\nlayer_thickness_cm = 2",
     ":22: key 'profile.layer_thickness_cm' and profile.layers both say how thick the height layers are: give one "
     "of them"},
    {"NoLeafAreaIndexStep", "table = \"out.txt\"",
     "table = \"out.txt\"\nprofile = \"p.csv\"\n[profile]\nlai_step = 0", ":21: key 'profile.lai_step' must be above 0"},
    {"MissingPlantFile", "layout = 2", "layout = 2\nplant_file = \"plants.csv\"",
     ":15: key 'canopy.plant_file' names '{dir}plants.csv', which cannot be read: No such file or directory"},
    {"CanopyByDayAndFile", "layout = 2", "layout = 2\nby_day = { 172 = \"canopy.txt\" }",
     ":15: key 'canopy.by_day' and key 'canopy.file' are both given: give one of them"},
    {"CanopyByDayAfterTheDay", "file = \"canopy.txt\"", "by_day = { 173 = \"canopy.txt\", 180 = \"canopy.txt\" }",
     ":13: key 'canopy.by_day' begins on day 173, after day 172 of the run, which would have no canopy"},
    {"CanopyByDayNoDay", "file = \"canopy.txt\"", "by_day = { first = \"canopy.txt\" }",
     ":13: key 'canopy.by_day.first' is no day: the keys of canopy.by_day are days of the year, 1 to 366"},
    {"CanopyByDayUnknownField", "file = \"canopy.txt\"",
     "by_day = { 172 = { file = \"canopy.txt\", box = \"box.txt\" } }",
     ":13: key 'canopy.by_day.172.box' is unknown; a day's canopy takes file, box_file and plant_file"},
    {"CanopyByDayWithoutItsFile", "file = \"canopy.txt\"", "by_day = { 172 = { box_file = \"canopy.txt\" } }",
     ":13: key 'canopy.by_day.172.file' is missing: the canopy file from day 172 on"},
    {"CanopyByDayBoxFileOfNoBox", "file = \"canopy.txt\"",
     "by_day = { 172 = { file = \"canopy.txt\", box_file = \"canopy.txt\" } }",
     ":13: key 'canopy.by_day.172.box_file' names '{dir}canopy.txt': it is no box file: one line of six numbers, "
     "min_x max_x min_y max_y min_z max_z (cm), as canopyps-import --box-file writes it"},
    {"CanopyByDayWithoutAnyBox",
     "[box]\nmin_x_cm = -1\nmax_x_cm = 3\nmin_y_cm = -1\nmax_y_cm = 3\nmin_z_cm = 0\nmax_z_cm = 2\n[tracing]\n"
     "nd_cm = 0.5\n[canopy]\nfile = \"canopy.txt\"",
     "[tracing]\nnd_cm = 0.5\n[canopy]\nby_day = { 172 = \"canopy.txt\" }",
     ":6: key 'canopy.by_day.172' has no box_file, and the run file has no [box] for it"},
    {"CanopyByDayWithOnePlantFile", "file = \"canopy.txt\"",
     "by_day = { 172 = \"canopy.txt\" }\nplant_file = \"canopy.txt\"",
     ":14: key 'canopy.plant_file' names one plant file for canopy.by_day's many canopies: give each its own "
     "plant_file, or none to read the one beside each canopy"},
    {"RefusedAsPositions", "nd_cm = 0.5", "nd_cm = 1e-300",
     ": position 9 (nd) is 1e-300: too small to step the ray lattice across x = 3 (in the positional command of "
     "day 172, scenario parameters: canopyps run --print-positional {dir}run.toml shows it)"},
};

}  // namespace

// Each case gets a folder of its own, named after it, with the small inputs beside the run file.
// What is wrong is thus the edit alone, and no output of another case can be mistaken for this
// one's.
TEST(RunFileProgram, RefusesEachBadRunFileInOneLineNamingFileLineAndKey) {
  for (const Refusal& r : kRefusals) {
    const std::string text = edited(kBase, r.from, r.to);
    // If `from` no longer occurs in kBase, edited returns the text unchanged and the case would
    // run a good file. This stops the test and names the entry to mend after a change to kBase.
    ASSERT_NE(text, kBase) << r.name;
    const std::string dir = folderWith(std::string("refusal_") + r.name, text);
    const ProgramRun run = runProgram({"run", dir + "run.toml"});
    EXPECT_EQ(run.status, 1) << r.name;
    // Compares the whole of standard error, so a second line or an extra warning fails the case
    // too.
    EXPECT_EQ(run.err, "canopyps: " + dir + "run.toml" + withFolder(r.message, dir) + "\n") << r.name;
    EXPECT_EQ(run.out, "") << r.name << ": nothing is read or traced";
    EXPECT_FALSE(fileExists(dir + "out.txt")) << r.name;
  }
  const ProgramRun missing = runProgram({"run", "/nonexistent/run.toml"});
  // A run file that cannot be opened gives status 2, while one that is read and refused gives 1.
  // There is no line to name here either.
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "canopyps: cannot open run file '/nonexistent/run.toml': No such file or directory\n");
}

// Runs the file, keeps the bytes of its outputs, deletes them, and lets the printed command make
// them again. Both runs use the same folder, so paths written into outputs or messages are the
// same and cannot cause a difference.
TEST(RunFileProgram, GivesEveryOutputByteForByteAsItsPositionalCommand) {
  // The text shared by both cases. The day stands first because TOML puts a key after a table
  // header into that table. It ends inside [leaf], so whatever is appended must begin with a table
  // header of its own, or its keys would be read as leaf keys.
  const std::string common =
      "day = 200\n[hours]\nstart = 10\nend = 14\n"
      "[box]\nmin_x_cm = 0\nmax_x_cm = 40\nmin_y_cm = 0\nmax_y_cm = 40\nmin_z_cm = 0\nmax_z_cm = 59.5\n"
      "[canopy]\nfile = \"" +
      kSmall +
      "canopy.txt\"\nlayout = 2\n"
      "[leaf]\nparameter_file = \"" +
      kSmall +
      "parameters.txt\"\nenergy_balance = true\nthermal = true\n"
      "stomata = true\n";
  // Between them the two cases cover both random modes: the first with a weather file, a budget
  // and the long table, the second with seed, threads, repeats, a spread table and a silenced
  // console. The web page is asked for only where this build has the page shell.
  const std::pair<const char*, std::string> cases[] = {
      {"rand_weather", common + "[climate]\nweather_file = \"" + kSmall +
                           "weather.txt\"\n"
                           "[tracing]\nnd_cm = 0.5\n"
                           "[outputs]\ntable = \"t.txt\"\nbudget = \"b.txt\"\nlong = \"l.csv\"\ntotals = \"s.csv\"\n" +
                           // The web page, made by canopyps-view after the run: its command is printed too.
                           (viewer::havePageShell() ? "web = \"w.html\"\n" : "")},
      {"stream_repeats", common + "[tracing]\nnd_cm = 0.5\nrandom = \"stream\"\nseed = 5\nthreads = 2\nrepeats = 2\n"
                                  "sky = \"isotropic\"\nsoil_reflectance = 0.1\n"
                                  "[outputs]\ntable = \"t.txt\"\nspread = \"p.txt\"\ntotals = \"s.csv\"\n"
                                  "[console]\nsilence = true\n"},
  };
  for (const auto& c : cases) {
    const std::string dir = freshFolder(std::string("identical_") + c.first);
    writeFile(dir + "run.toml", c.second);
    const ProgramRun fromFile = runProgram({"run", dir + "run.toml"});
    ASSERT_EQ(fromFile.status, 0) << c.first << ": " << fromFile.err;
    const std::map<std::string, std::string> outputs = snapshot(dir, "run.toml");
    // Guards the comparison further down: two empty snapshots would be equal and prove nothing.
    ASSERT_GE(outputs.size(), 5u) << c.first;  // the table, its record, the totals and the day's, one more
    // The positional command has to write each file itself. A file left over from the first run
    // would match its own copy even if the command never wrote it.
    for (const auto& file : outputs) std::remove((dir + file.first).c_str());

    const ProgramRun printed = runProgram({"run", "--print-positional", dir + "run.toml"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(snapshot(dir, "run.toml").size(), 0u) << "printing runs nothing";
    // The printed text goes through a real shell, as if pasted by a user, so its quoting is tested
    // along with its values.
    const ProgramRun positional = runShell(dir, printed.out);
    ASSERT_EQ(positional.status, 0) << positional.err;
    // Compares names as well as bytes: a missing file or an additional one fails just like a
    // changed one.
    EXPECT_EQ(snapshot(dir, "run.toml"), outputs) << c.first << ": " << printed.out;
    // The console text must agree too, both streams. For the silenced case this shows that the
    // setting reaches the positional command.
    EXPECT_EQ(positional.out, fromFile.out) << c.first;
    EXPECT_EQ(positional.err, fromFile.err) << c.first;
  }
}

// Writes the default run file, runs it unedited and holds its table against a run of the
// positional command below. The two runs write differently named tables in one folder, so neither
// replaces the other before they are compared.
TEST(RunFileProgram, InitWritesTheSmallExampleWhoseTableIsTheReadmes) {
  const std::string dir = freshFolder("init_small");
  const ProgramRun init = runProgram({"init", dir + "noon.toml"});
  ASSERT_EQ(init.status, 0) << init.err;
  EXPECT_NE(init.out.find("wrote " + dir + "noon.toml, the bundled small example"), std::string::npos) << init.out;
  const ProgramRun fromFile = runProgram({"run", dir + "noon.toml"});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  // No warning: only the one note of the values that take no part.
  EXPECT_EQ(fromFile.err.rfind("canopyps: note: these values take no part in this run: ", 0), 0u) << fromFile.err;
  // The first newline is the last character, so the text is exactly one line. Empty text would
  // pass as well, since npos equals 0 - 1 in an unsigned size, but the prefix check before this
  // one rules that out.
  EXPECT_EQ(fromFile.err.find('\n'), fromFile.err.size() - 1) << fromFile.err;

  // The README's worked example, as it stands there.
  const ProgramRun readme = runProgram({"200",
                                        "12",
                                        "0",
                                        "40",
                                        "0",
                                        "40",
                                        "0",
                                        "59.5",
                                        "0.5",
                                        kSmall + "canopy.txt",
                                        dir + "readme.txt",
                                        "0",
                                        "0",
                                        "2",
                                        "0",
                                        "6",
                                        "18",
                                        "1",
                                        "0",
                                        kSmall + "parameters.txt",
                                        "0",
                                        "0",
                                        "0",
                                        "none",
                                        "1",
                                        "1",
                                        "1",
                                        "0"});
  ASSERT_EQ(readme.status, 0) << readme.err;
  EXPECT_EQ(readFile(dir + "noon.txt"), readFile(dir + "readme.txt"));
  // Standard output must match although the two runs write tables of different names.
  EXPECT_EQ(fromFile.out, readme.out);
  // The positional command above asks for no totals, so these two files can only come from the run
  // file, whose outputs take their names from noon.toml.
  EXPECT_TRUE(fileExists(dir + "noon_totals.csv"));
  EXPECT_TRUE(fileExists(dir + "noon_totals.daily.csv"));
}

// Covers three things in turn: init on a path that exists, an example name it does not know, and
// the positions the soybean file stands for.
TEST(RunFileProgram, InitReplacesNoFileAndWritesTheSoybeanDay) {
  const std::string dir = freshFolder("init_twice");
  ASSERT_EQ(runProgram({"init", "--example", "soybean", dir + "day.toml"}).status, 0);
  const std::string written = readFile(dir + "day.toml");
  // Asks for the default example this time, not soybean, so a file that was replaced after all
  // would differ from the bytes kept above.
  const ProgramRun again = runProgram({"init", dir + "day.toml"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err,
            "canopyps: '" + dir + "day.toml' exists: canopyps init writes a new run file and replaces none\n");
  EXPECT_EQ(readFile(dir + "day.toml"), written);
  // An example name that init does not know is refused with status 1, like the existing file.
  EXPECT_EQ(runProgram({"init", "--example", "maize", dir + "m.toml"}).status, 1);

  // Printing checks the soybean settings without tracing that canopy, as --print-positional only
  // writes the command.
  const ProgramRun printed = runProgram({"run", "--print-positional", dir + "day.toml"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  const std::string soybean = std::string(CANOPYPS_SOURCE_DIR) + "/examples/soybean/";
  // The whole text is compared, so it must be one command with a single newline at its end. The
  // output names come from the run file's own: day.toml gives day.txt, day_budget.txt and
  // day_totals.csv in the same folder. Paths go through shellWord on this side too, so the test
  // holds wherever the sources and the test folder lie, even if a path needs quoting.
  EXPECT_EQ(printed.out, shellWord(CANOPYPS_BIN) + " 200 6 0 152 0 100 0 104.5 0.5 " +
                             shellWord(soybean + "canopy.txt") + " " + shellWord(dir + "day.txt") +
                             " 0 0 2 1 6 18 1 0 " + shellWord(soybean + "parameters.txt") +
                             " 0 0 0 none 1 1 1 0 --budget " + shellWord(dir + "day_budget.txt") + " --totals " +
                             shellWord(dir + "day_totals.csv") + "\n");
}
