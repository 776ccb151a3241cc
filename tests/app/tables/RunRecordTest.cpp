// The run's record beside its table: a key<TAB>value file that says what was
// run and where the light went, that gives back the box exactly, and that
// the viewer reads in place of --box.

#include <gtest/gtest.h>

#include <cstdio>

#include <cstdlib>
#include <sstream>
#include <unistd.h>
#include <utility>

#include "tests/app/RunProgram.h"
#include "app/tables/BudgetWriter.h"
#include "app/settings/RunFailure.h"
#include "app/tables/RunIdentity.h"
#include "app/tables/RunRecord.h"
#include "viewer/front/ViewerRun.h"

namespace {

using Record = std::vector<std::pair<std::string, std::string>>;

// The record's lines split at their first tab, the format line included.
Record readRecord(const std::string& path) {
  std::istringstream in(readFile(path));
  Record record;
  std::string line;
  while (std::getline(in, line)) {
    // A value's own tabs are escaped in the record, so the first tab is the separator. A line
    // without one fails the check but is still kept, as a key with an empty value, so that the
    // other lines can be compared.
    const std::size_t tab = line.find('\t');
    EXPECT_NE(tab, std::string::npos) << line;
    record.emplace_back(line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1));
  }
  return record;
}

// An absent key is reported as a failure and not just returned as empty text; otherwise the tests
// that expect an empty value would also pass when the key is missing.
std::string valueOf(const Record& record, const std::string& key) {
  for (const auto& entry : record) {
    if (entry.first == key) return entry.second;
  }
  ADD_FAILURE() << "no key " << key;
  return "";
}

// Each word goes through strtod, which gives back the exact double when the text has enough
// digits. The box test compares with ==, so a rounding here would fail it.
std::vector<double> numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> values;
  std::string word;
  while (in >> word) values.push_back(std::strtod(word.c_str(), nullptr));
  return values;
}

// A finished run of 40 x 40 cm (0.16 m2 of ground) whose table, "foobar",
// lies in `dir`.
RunSettings finishedRun(const std::string& dir) {
  RunSettings s;
  s.d = 200;
  s.min_x = 0, s.max_x = 40, s.min_y = 0, s.max_y = 40, s.min_z = 0, s.max_z = 59.5;
  s.nd = 0.5;
  s.Model = "canopy.txt";
  s.out = dir + "table.txt";
  s.modelType = 2;
  s.isWholeDay = 1;
  // Both ends count, so the hours are 6, 9, 12, 15 and 18, which the record gives as an hour_count
  // of 5.
  s.startHour = 6, s.endHour = 18, s.intervalHour = 3;
  s.ParameterFile = "parameters.txt";
  s.useN_profile_Vcmax_Jmax = 1;
  s.useWeatherDatafile = 0;
  s.weatherFile = "none";
  s.useEnergyBalanceModel = 1, s.useThermalModel = 0, s.useStomataModel = 1;
  s.commandLine = "canopyps 200 12 0 40 0 40 0 59.5 0.5 canopy.txt table.txt ...";
  // The table has to exist before writeRunRecord is called, as the record gives its size and
  // checksum: 6 bytes for this text.
  writeFile(s.out, "foobar");
  return s;
}

// The unused-parameters text holds a real tab, so the record must escape it to stay at one key per
// line. The empty third digest is the climate's.
const RunSummary kSummary{240, 2057, 5, 81000, 350000, {"00000000000000c1", "00000000000000f2", ""},
                          "windSpeed: read by no part\tof the model", ""};

// The fields not set here stay zero, so what is unaccounted in an hour is direct + diffuse -
// absorbed - leftBottom.
HourBudget hour(double direct, double diffuse, double absorbed, double leftBottom) {
  HourBudget h;
  h.directIncident = direct;
  h.diffuseIncident = diffuse;
  h.absorbedDirect = absorbed;
  h.leftBottom = leftBottom;
  return h;
}

}  // namespace

TEST(RunRecord, StartsWithItsFormatAndGivesEveryKeyOnceInOrder) {
  const std::string dir = freshFolder("record_keys");
  const RunSettings s = finishedRun(dir);
  // A budget without hours still writes all its total keys, so the set of keys does not depend on
  // the run.
  writeRunRecord(s, kSummary, LightBudget{});
  EXPECT_EQ(runRecordPath(s.out), dir + "table.txt.run");
  const Record record = readRecord(dir + "table.txt.run");

  std::vector<std::string> keys;
  for (const auto& entry : record) keys.push_back(entry.first);
  std::vector<std::string> expected = {"format", "program", "command", "day", "hours", "hour_count", "box_cm", "nd_cm",
                                       "canopy", "canopy_fnv1a64", "layout", "leaf_t", "r", "plant_file",
                                       "parameter_file", "parameter_file_fnv1a64", "useWeatherDatafile", "climate",
                                       "climate_fnv1a64", "air_temperature", "useN_profile_Vcmax_Jmax", "useKn_profile",
                                       "useEnergyBalanceModel", "useThermalModel", "useStomataModel", "sky",
                                       "soil_reflectance", "random", "identity_fnv1a64", "facets", "leaf_area_index", "cells",
                                       "lattice_rays", "traced_rays", "unused_parameters", "table", "table_bytes",
                                       "table_fnv1a64", "budget_table", "long_table", "totals_table",
                                       "daily_totals_table", "leaves_table", "daily_leaves_table", "plants_table",
                                       "daily_plants_table", "profile_table"};
  // The unit is the outer loop: ten totals in umol s-1 come first, then the same ten per m2 of
  // ground. With the 47 keys above this makes 67.
  for (const char* unit : {"_umol_s-1", "_umol_m-2_s-1"}) {
    for (const char* part : {"direct_in", "diffuse_in", "absorbed_direct", "absorbed_diffuse", "absorbed_scattered",
                             "left_top", "left_bottom", "below_cutoff", "tracing_bound", "unaccounted"}) {
      expected.push_back(std::string(part) + unit);
    }
  }
  // Comparing whole lists catches a missing, repeated, added or moved key at once.
  EXPECT_EQ(keys, expected);

  const std::string formatLine = "format\tcanopyps run record 1\n";
  // The format line is checked at the very start of the file, so a reader can recognise the format
  // before it reads other keys.
  EXPECT_EQ(readFile(dir + "table.txt.run").compare(0, formatLine.size(), formatLine), 0);
  const std::string program = valueOf(record, "program");
  EXPECT_EQ(program.compare(0, 9, "canopyps "), 0);
  EXPECT_NE(program, "canopyps unknown");  // the build gives the version
  const std::pair<const char*, const char*> values[] = {
      {"command", "canopyps 200 12 0 40 0 40 0 59.5 0.5 canopy.txt table.txt ..."},
      {"day", "200"},
      {"hours", "6 18 3"},
      {"hour_count", "5"},
      {"nd_cm", "0.5"},
      {"layout", "2"},
      {"climate", "computed"},
      {"canopy_fnv1a64", "00000000000000c1"},
      {"parameter_file_fnv1a64", "00000000000000f2"},
      {"climate_fnv1a64", ""},
      {"air_temperature", "parameter"},  // the computed climate's reference: the parameter file's Tair
      {"useN_profile_Vcmax_Jmax", "1"},
      {"useKn_profile", "0"},
      {"useThermalModel", "0"},
      {"facets", "240"},
      {"cells", "2057"},
      {"lattice_rays", "81000"},
      {"traced_rays", "350000"},
      {"unused_parameters", "windSpeed: read by no part\\tof the model"},  // escaped as every text value
      {"table_bytes", "6"},
      {"table_fnv1a64", "85944171f73967e8"},  // the published FNV-1a 64 of "foobar"
      {"budget_table", ""},
      {"plant_file", "none: one plant"},
      {"leaves_table", ""},
      {"profile_table", ""},
  };
  for (const auto& v : values) EXPECT_EQ(valueOf(record, v.first), v.second) << v.first;
  // The record must hold the identity that runIdentity gives for the same settings and digests, as
  // a season compares the two.
  EXPECT_EQ(valueOf(record, "identity_fnv1a64"), runIdentity(s, kSummary.inputs));
}

TEST(RunRecord, TheClimateIsTheWeatherFileWhenOneIsRead) {
  const std::string dir = freshFolder("record_weather");
  RunSettings s = finishedRun(dir);
  s.useWeatherDatafile = 1;
  // The test creates neither this file nor the budget file: the record gives both paths as the
  // settings hold them.
  s.weatherFile = "weather/day200.txt";
  s.budgetFile = dir + "budget.txt";
  writeRunRecord(s, kSummary, LightBudget{});
  const Record record = readRecord(runRecordPath(s.out));
  EXPECT_EQ(valueOf(record, "useWeatherDatafile"), "1");
  EXPECT_EQ(valueOf(record, "climate"), "weather/day200.txt");
  EXPECT_EQ(valueOf(record, "air_temperature"), "hourly");  // the weather file's, hour by hour
  EXPECT_EQ(valueOf(record, "budget_table"), dir + "budget.txt");
}

// The viewer must find the very doubles that filtered the table: atof of
// the command line's words.
TEST(RunRecord, TheBoxReadsBackAsExactlyTheDoublesOfTheRun) {
  // The words are hard to print back: 1.0000000000000002 and 1.0000000000000004 are neighbouring
  // doubles that 15 digits would both turn into 1. Others have a tiny exponent, a hexadecimal form
  // or trailing letters. The expected value is what parseRealArgument makes of the word, not the
  // word itself.
  const std::vector<std::vector<std::string>> boxes = {
      {"0", "40", "0", "40", "0", "59.5"},
      {"0.1", "0.7", "-3.3333333333333335", "1e-7", "1e-300", "12345.678901234567"},
      {"1.0000000000000002", "1.0000000000000004", "-0", "0x1.8p1", "40cm", "152.4000000000000057"},
  };
  const std::string dir = freshFolder("record_box");
  for (const auto& words : boxes) {
    RunSettings s = finishedRun(dir);
    // The pointers follow the order of box_cm, the lower then the upper bound of x, y and z, so
    // one index serves the words, the settings and the record.
    double* fields[] = {&s.min_x, &s.max_x, &s.min_y, &s.max_y, &s.min_z, &s.max_z};
    for (int k = 0; k < 6; ++k) *fields[k] = parseRealArgument(words[k].c_str());
    writeRunRecord(s, kSummary, LightBudget{});
    const std::vector<double> box = numbers(valueOf(readRecord(runRecordPath(s.out)), "box_cm"));
    // This has to stop the test, as the loop below reads six entries.
    ASSERT_EQ(box.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(box[k], *fields[k]) << words[k];
  }
}

TEST(RunRecord, TabsLineEndsAndBackslashesInTextAreEscaped) {
  // The backslash is doubled so that escaping can be undone: a real tab becomes one backslash and
  // t, while a backslash followed by t in the text becomes two backslashes and t.
  const std::pair<std::string, std::string> cases[] = {
      {"plain/path-1.txt", "plain/path-1.txt"}, {"a\tb", "a\\tb"},         {"a\nb", "a\\nb"},
      {"a\rb", "a\\rb"},                        {"C:\\runs\\t", "C:\\\\runs\\\\t"}, {"\\t", "\\\\t"},
  };
  for (const auto& c : cases) EXPECT_EQ(recordText(c.first), c.second) << c.second;

  // A table in a folder whose name holds a tab and a line feed keeps the
  // record one line per key.
  const std::string dir = freshFolder("record_tab") + "run\t1\nday 200/";
  // Within single quotes the shell takes the tab and the line feed as they are. Without the folder
  // the table could not be written, so the test stops here on failure.
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  RunSettings s = finishedRun(dir);
  s.commandLine = "canopyps ... '" + s.out + "'";
  writeRunRecord(s, kSummary, LightBudget{});
  const Record record = readRecord(runRecordPath(s.out));
  // The full count of keys, 47 plus twice ten totals. A line feed left unescaped in the path would
  // split a line and raise it.
  EXPECT_EQ(record.size(), 67u);
  EXPECT_EQ(valueOf(record, "table"), recordText(s.out));
  EXPECT_NE(valueOf(record, "table").find("run\\t1\\nday 200/table.txt"), std::string::npos);
  // Quotes, spaces and dots pass through unchanged, so escaping the path alone gives the same text
  // as escaping the whole command.
  EXPECT_EQ(valueOf(record, "command"), "canopyps ... '" + recordText(s.out) + "'");
}

TEST(RunRecord, BudgetTotalsSumTheHoursUnderTheBudgetTableNames) {
  LightBudget budget;
  budget.hours = {hour(10, 4, 6, 7.5), hour(30, 8, 20, 17)};  // half a unit unaccounted in each hour
  const std::string dir = freshFolder("record_budget");
  const RunSettings s = finishedRun(dir);
  writeRunRecord(s, kSummary, budget);
  const Record record = readRecord(runRecordPath(s.out));

  // The same names as the budget table's columns, in the same order.
  std::ostringstream table;
  // Only the header line is used below, so a frame without facets is enough.
  writeBudgetTable(table, budget, tableFrame(s, {}));
  std::istringstream header(table.str().substr(0, table.str().find('\n')));
  std::vector<std::string> columns;
  std::string name;
  while (std::getline(header, name, '\t')) columns.push_back(name);
  columns.erase(columns.begin());  // "hour"
  std::vector<std::string> keys;
  // The totals close the record, so its last entries, as many as the budget table has columns
  // after the hour, must bear the same names. A column added to one writer and not to the other
  // fails here.
  for (std::size_t k = record.size() - columns.size(); k < record.size(); ++k) keys.push_back(record[k].first);
  EXPECT_EQ(keys, columns);

  // Direct light is 10 + 30 = 40. What is unaccounted is 10 + 4 - 6 - 7.5 = 0.5 in the first hour
  // and 30 + 8 - 20 - 17 = 1 in the second, together 1.5.
  const std::pair<std::string, double> totals[] = {
      {"direct_in", 40},   {"diffuse_in", 12},        {"absorbed_direct", 26},
      {"left_bottom", 24.5}, {"absorbed_scattered", 0}, {"unaccounted", 1.5},
  };
  for (const auto& t : totals) {
    // These sums are exact in binary, so they are compared for equality. The values per ground
    // area come from a division by 0.16 m2, as in 40 / 0.16 = 250, and are allowed a few units in
    // the last place.
    EXPECT_EQ(std::strtod(valueOf(record, t.first + "_umol_s-1").c_str(), nullptr), t.second) << t.first;
    EXPECT_DOUBLE_EQ(std::strtod(valueOf(record, t.first + "_umol_m-2_s-1").c_str(), nullptr), t.second / 0.16)
        << t.first;
  }
}

TEST(RunRecord, ATableThatIsNoFileOfItsOwnGetsNone) {
  const std::string dir = freshFolder("record_link");
  RunSettings s = finishedRun(dir);
  // The link leads to a regular table, so it is the link itself that must keep the record from
  // being written.
  ASSERT_EQ(symlink(s.out.c_str(), (dir + "link.txt").c_str()), 0);
  s.out = dir + "link.txt";
  writeRunRecord(s, kSummary, LightBudget{});
  EXPECT_FALSE(fileExists(dir + "link.txt.run"));
  s.out = "/dev/null";
  // For the device the test only asks that the call returns without an exception, so a run that
  // discards its table still succeeds.
  EXPECT_NO_THROW(writeRunRecord(s, kSummary, LightBudget{}));
}

TEST(RunRecord, ARecordThatCannotBeWrittenFailsTheRunWithStatusTwo) {
  const std::string dir = freshFolder("record_folder");
  const RunSettings s = finishedRun(dir);
  // A folder that already has the record's name makes opening it for writing fail.
  ASSERT_EQ(std::system(("mkdir '" + dir + "table.txt.run'").c_str()), 0);
  try {
    writeRunRecord(s, kSummary, LightBudget{});
    // Reached only when nothing was thrown. An exception of another type is not caught below and
    // fails the test too.
    FAIL() << "no failure";
  } catch (const RunFailure& f) {
    EXPECT_EQ(f.status(), kExitBadFile);
    EXPECT_NE(std::string(f.what()).find("cannot open run record file '" + dir + "table.txt.run' for writing"),
              std::string::npos)
        << f.what();
  }
}

namespace {

const std::string kSmall = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";

// The words follow the positional order of the command line, with the same 40 x 40 cm box and
// hours as finishedRun. The parameter file is an argument so that the last test can name one that
// does not exist.
std::vector<std::string> smallRun(const std::string& dir, const std::string& parameters) {
  return {"200", "12", "0", "40", "0", "40", "0", "59.5", "0.5", kSmall + "canopy.txt", dir + "table.txt", "0", "0",
          "2", "1", "6", "18", "3", "1", parameters, "0", "0", "0", "none", "1", "1", "1", "0",
          "--budget", dir + "budget.txt"};
}

// Column `name` of a tab-separated table, summed over its lines.
double columnSum(const std::string& text, const std::string& name) {
  // The header is read cell by cell until `name` turns up, which gives its index; the header must
  // hold that name. Each later line is then read up to that cell, and the last one read is added.
  std::istringstream in(text);
  std::string line, cell;
  std::getline(in, line);
  std::istringstream header(line);
  int column = 0;
  while (std::getline(header, cell, '\t') && cell != name) ++column;
  double sum = 0;
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    for (int k = 0; k <= column; ++k) std::getline(cells, cell, '\t');
    sum += std::strtod(cell.c_str(), nullptr);
  }
  return sum;
}

// The viewer runs inside the test process and its status comes back through `status`. Text on its
// error stream fails the test even when the status is 0.
std::string viewerTotals(const std::vector<std::string>& args, int& status) {
  std::ostringstream out, err;
  status = viewer::runViewer(args, out, err);
  EXPECT_EQ(err.str(), "");
  return out.str();
}

}  // namespace

TEST(RunRecord, TheProgramWritesItBesideTheTableAndTheViewerTakesTheBoxFromIt) {
  const std::string dir = freshFolder("record_run");
  const std::vector<std::string> args = smallRun(dir, kSmall + "parameters.txt");
  const ProgramRun run = runProgram(args);
  ASSERT_EQ(run.status, 0) << run.err;

  const Record record = readRecord(dir + "table.txt.run");
  // The expected command is the program's path and its arguments joined by single spaces.
  std::string command = CANOPYPS_BIN;
  for (const std::string& a : args) command += " " + a;
  EXPECT_EQ(valueOf(record, "command"), command);
  EXPECT_EQ(valueOf(record, "box_cm"), "0 40 0 40 0 59.5");
  EXPECT_EQ(valueOf(record, "hour_count"), "5");
  EXPECT_EQ(valueOf(record, "facets"), "240");
  EXPECT_EQ(valueOf(record, "table_bytes"), std::to_string(readFile(dir + "table.txt").size()));
  // The checksum taken as the table was written is the written file's.
  FileDigest file;
  // The file is read again here, independently of the program, to compare with the checksum in the
  // record.
  ASSERT_TRUE(digestFile(dir + "table.txt", file));
  char hex[17];
  // Leading zeros are kept, so the text has 16 digits whatever the checksum; the 17th character is
  // the terminator.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(file.checksum));
  EXPECT_EQ(valueOf(record, "table_fnv1a64"), hex);
  EXPECT_EQ(valueOf(record, "budget_table"), dir + "budget.txt");
  // The inputs as read, and the identity a season plans the run by.
  RunSettings settings;
  // These two paths are enough for the digests compared below.
  settings.Model = kSmall + "canopy.txt";
  settings.ParameterFile = kSmall + "parameters.txt";
  const InputDigests inputs = digestInputs(settings);
  EXPECT_EQ(valueOf(record, "canopy_fnv1a64"), inputs.canopy);
  EXPECT_EQ(valueOf(record, "parameter_file_fnv1a64"), inputs.parameters);
  EXPECT_EQ(inputs.canopy.size(), 16u);
  std::vector<std::string> words = {CANOPYPS_BIN};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `words`, so that vector must stay unchanged until
  // parseCommandLine has returned.
  for (std::string& w : words) argv.push_back(&w[0]);
  Log quiet;
  // Parsing the same words again gives the settings that the program had, so the identity can be
  // worked out here without running it.
  EXPECT_EQ(valueOf(record, "identity_fnv1a64"),
            runIdentity(parseCommandLine(static_cast<int>(argv.size()), argv.data(), quiet), inputs));
  const std::string budget = readFile(dir + "budget.txt");
  for (const char* part : {"direct_in_umol_s-1", "absorbed_direct_umol_s-1", "left_bottom_umol_s-1",
                           "absorbed_scattered_umol_m-2_s-1"}) {
    const double total = std::strtod(valueOf(record, part).c_str(), nullptr);
    // Record and table are both decimal text, so they may differ by rounding. The tolerance is
    // relative, and a total of zero would have to match exactly. The column per ground area can be
    // summed as well, since the ground is the same in each hour.
    EXPECT_NEAR(total, columnSum(budget, part), 1e-8 * total) << part;
  }

  // The viewer's own reader of the record agrees with the writer, checksum
  // and all: the totals are those of the box given by hand.
  int status = -1;
  // Without --box the viewer has to take the box from the record beside the table. The second call
  // gives the same x and y bounds by hand and must print the same text.
  const std::string fromRecord = viewerTotals({"totals", dir + "table.txt"}, status);
  EXPECT_EQ(status, 0);
  const std::string fromBox = viewerTotals({"totals", dir + "table.txt", "--box", "0", "40", "0", "40"}, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fromRecord, fromBox);
  // Two outputs without a table would also be equal, so the header is looked for.
  EXPECT_NE(fromRecord.find("hour\tabsorbed_PPFD"), std::string::npos);
}

TEST(RunRecord, ARunThatFailsWritesNone) {
  const std::string dir = freshFolder("record_failed");
  // The missing parameter file ends the run with status 2. Neither a table nor a record may
  // remain, as either could be taken for the result of a finished run.
  const ProgramRun run = runProgram(smallRun(dir, dir + "no-such-parameters.txt"));
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(fileExists(dir + "table.txt"));
  EXPECT_FALSE(fileExists(dir + "table.txt.run"));
}
