// End-to-end runs of the built program on bad input: every row gives its exit
// status and message, and no run leaves a half-written, temporary or
// undefined table behind.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/app/SmallRunInputs.h"

namespace {

// An upright wall across the whole period at x = 5 in a box 1e6 cm tall,
// with its optics in columns 14 and 15 (percent), and a small leaf below.
std::string wallCanopy(const char* transmittance, const char* reflectance) {
  // Follows the nine vertex numbers of a facet: seven more make sixteen, with transmittance
  // landing in column 14 and reflectance in column 15.
  const std::string optics = std::string(" -1 0 0 0 ") + transmittance + " " + reflectance + " 0\n";
  // Two triangles share the diagonal of the wall. In y they reach from -0.00005 to 10.00005, a
  // little past a box of 0 to 10 on both sides, so that no ray slips by at the edge.
  return "5 -0.00005 0 5 10.00005 0 5 10.00005 1000000" + optics +
         "5 -0.00005 0 5 10.00005 1000000 5 -0.00005 1000000" + optics + "1 1 1 2 1 1 1 2 1 1 1 0 0.5 10 10 1\n";
}

// Day 172, hours 6 to 18, ascending; a line of another day first.
std::string weatherLines(bool descending = false) {
  std::vector<std::string> lines;
  for (int hour = 6; hour <= 18; ++hour) {
    std::ostringstream s;
    // Light rises to noon and falls again: hour 6 gives 150 * 6 = 900 total and 40 * 6 = 240
    // diffuse, hour 12 gives 1800 and 480. The temperature uses integer division, so hours 12 and
    // 13 both have 24.
    s << "1 172 " << hour << " " << 18 + hour / 2 << " 60 " << 150 * (12 - std::abs(12 - hour)) << " "
      << 40 * (12 - std::abs(12 - hour)) << "\n";
    lines.push_back(s.str());
  }
  // This line is also for hour 12, so a reader that ignored the day would find two matches for
  // noon, which the program refuses.
  std::string text = "1 171 12 30 60 1800 300\n";
  if (descending) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) text += *it;
  } else {
    for (const std::string& l : lines) text += l;
  }
  return text;
}

// Bytes of every value, from a fixed generator: no line starts with a key.
std::string binaryGarbage() {
  std::string bytes;
  unsigned state = 12345;
  for (int k = 0; k < 20000; ++k) {
    // Unsigned arithmetic wraps by definition, so every run of the tests gets the same bytes.
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>((state >> 16) & 0xff);
  }
  return bytes;
}

// The closing newline keeps the long line apart from whatever is appended after it.
std::string tenMegabyteLine(const std::string& start) { return start + std::string(10 * 1000 * 1000, 'x') + "\n"; }

// The ten-megabyte files, made only by the rows that use them (every test of
// the binary builds the table of rows).
std::string parametersWithALongWord() { return kParameters + tenMegabyteLine("species "); }
std::string canopyWithALongWord() { return kCanopy + tenMegabyteLine(""); }
// Sixteen valid columns come first, then five million words of two bytes each, so the line is long
// but the leaf on it is good.
std::string canopyWithTenMegabytesOfWords() {
  std::string line = "0.5 0.5 0.5 1.5 0.5 0.5 0.5 1.5 0.5 2 3 0.25 0.1 5 10 2";
  for (int k = 0; k < 5 * 1000 * 1000; ++k) line += " 9";
  return kCanopy + line + "\n";
}
std::string weatherAfterALongLine() { return tenMegabyteLine("1 172 12 ") + weatherLines(); }

// The text with its line `line` replaced by `by`.
std::string replacedLine(std::string text, const std::string& line, const std::string& by) {
  // The newline in the search ties the match to the end of a line, so 'Ca 400' does not match
  // inside 'Ca 4000'. The newline itself is not replaced, which keeps the line numbers in the
  // expected messages valid. A text without the line comes back unchanged.
  const std::size_t at = text.find(line + "\n");
  if (at != std::string::npos) text.replace(at, line.size(), by);
  return text;
}

std::string withCrlfAndTabs(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\r\n";
    } else if (c == ' ') {
      out += "\t";
    } else {
      out += c;
    }
  }
  return out;
}

// None is for rows that change the command line only; their input files stay the plain ones.
enum class File { None, Parameters, Canopy, Weather };
// How the replaced file is set up: written with the row's text, removed, turned into a folder, or
// written and then stripped of all permissions.
enum class Content { Text, Missing, Directory, Unreadable };

// What the result table must be after the run.
enum class Table {
  Absent,   // no table (any failure)
  Written,  // a complete table of finite values
  // The same table as a run on the plain inputs: with the row's command line
  // when the row replaces a file, with the plain command line otherwise.
  AsPlainRun,
};

// One run of the program and what it must leave behind. The test writes plain inputs, swaps in the
// row's file, applies args to the plain command line, and then compares exit status, both output
// streams and the result table.
struct Row {
  // Serves as test name and as folder name, so it must be unique among the rows and made of
  // letters, digits and underscores, as GoogleTest asks of parameter names.
  std::string name;
  File file;  // the input the row replaces
  Content content;
  std::string text;                               // its content
  // Positions count from 1. They are applied in order, so a later entry for the same position
  // wins.
  std::vector<std::pair<int, std::string>> args;  // positions changed; "{dir}" is the row's folder
  int status;
  std::string err;  // a fragment of standard error; empty: no failure line
  std::string out;  // a fragment of standard output, if any
  Table table;
  std::string tableHas;       // a fragment the table holds, if any
  // A plain function pointer, so a lambda given here cannot capture anything. When set, it takes
  // the place of `text`.
  std::string (*makeText)();  // makes `text` when the test runs, if set
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Position 23 makes the run read the weather file; the plain command line has 0 there, so a
// weather row without this would test nothing.
const std::vector<std::pair<int, std::string>> kWeatherOn = {{23, "1"}};
// Switches to a whole-day run from hour 6 to hour 18 in steps of 1, the same 13 hours that
// weatherLines() covers.
const std::vector<std::pair<int, std::string>> kWholeDay = {{15, "1"}, {16, "6"}, {17, "18"}, {18, "1"}};

std::vector<std::pair<int, std::string>> plus(std::vector<std::pair<int, std::string>> a,
                                              const std::vector<std::pair<int, std::string>>& b) {
  // The entries of b go last and so override those of a: kWholeDay plus {18, "0"} ends with a step
  // of 0, not 1.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Row> rows() {
  std::vector<Row> r;
  using Args = std::vector<std::pair<int, std::string>>;
  // Most rows need neither a table fragment nor generated text, hence the two defaults at the end.
  auto add = [&r](std::string name, File file, Content content, std::string text, Args args, int status,
                  std::string err, std::string out, Table table, std::string tableHas = "",
                  std::string (*makeText)() = nullptr) {
    r.push_back(Row{name, file, content, text, args, status, err, out, table, tableHas, makeText});
  };
  const std::string P = kParameters, C = kCanopy, W = weatherLines();

  // The parameter file.
  add("ParameterFileMissing", File::Parameters, Content::Missing, "", {}, 2, "cannot open parameter file '", "",
      Table::Absent);
  add("ParameterFileIsADirectory", File::Parameters, Content::Directory, "", {}, 2, "': Is a directory", "",
      Table::Absent);
  // The content is valid, so only the missing permission can make this run fail.
  add("ParameterFileUnreadable", File::Parameters, Content::Unreadable, P, {}, 2, "': Permission denied", "",
      Table::Absent);
  add("ParameterFileEmpty", File::Parameters, Content::Text, "", {}, 2,
      "' sets no parameter: no line holds a known key and its value", "", Table::Absent);
  add("ParameterFileBinaryGarbage", File::Parameters, Content::Text, binaryGarbage(), {}, 2, "sets no parameter", "",
      Table::Absent);
  add("ParameterFileCrlfAndTabs", File::Parameters, Content::Text, withCrlfAndTabs(P), {}, 0, "", "",
      Table::AsPlainRun);
  // A key without a readable value keeps the value of its earlier line.
  add("ParameterFileWordWhereANumberBelongs", File::Parameters, Content::Text, P + "Tair warm\n", {}, 0,
      "Tair is followed by 'warm', not a value it can take; the line is ignored", "", Table::AsPlainRun);
  // 1e400 is beyond the range of a double and 99999999999 beyond a 32-bit int. The message checked
  // is the one for the third appended line, 27, but the table can equal the plain one only if none
  // of the four values took effect.
  add("ParameterFileNanInfAndOverflow", File::Parameters, Content::Text,
      P + "Tair nan\nCa inf\nOa 1e400\nDOY_start 99999999999\n", {}, 0, ":27: Oa is followed by '1e400'", "",
      Table::AsPlainRun);
  add("ParameterFileKeyWithoutValue", File::Parameters, Content::Text, P + "Tair\nVcmaxList\n", {}, 0,
      ":25: Tair has no value", "", Table::AsPlainRun);
  add("ParameterFileTenMegabyteLine", File::Parameters, Content::Text, "", {}, 0, "", "", Table::AsPlainRun, "",
      parametersWithALongWord);
  // The file is readable and sets known keys, so it passes the check for an empty file; it fails
  // because a leaf of the canopy needs a JmaxList entry and the list is empty.
  add("ParameterFileLacksTheListEntryOfALeaf", File::Parameters, Content::Text, "Tair 25\nVcmaxList 60\n", {}, 2,
      "parameters.txt: leaf number 1 has no entry in JmaxList (it holds 0 values)", "", Table::Absent);
  add("ParameterFileDayIntervalZeroInDayMode", File::Parameters, Content::Text,
      replacedLine(P, "DOY_interval 7", "# no DOY_interval"), {{21, "1"}}, 2,
      "DOY_interval is 0: the day lists cannot be indexed", "", Table::Absent);
  add("ParameterFileGivesDayIntervalZeroInDayMode", File::Parameters, Content::Text, P + "DOY_interval 0\n",
      {{21, "1"}}, 2, "parameters.txt:25: DOY_interval is 0, outside its range: 1 to 366 days", "", Table::Absent);
  // A repeated list key adds to the list instead of replacing it. The 25 extra values land behind
  // the entries the leaves use, so the table does not change.
  add("ParameterFileListsLongerThanAnyUse", File::Parameters, Content::Text,
      P + "VcmaxList 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25\n", {}, 0, "", "",
      Table::AsPlainRun);
  // Leaf parameters that make the leaf model undefined stop the run before
  // any light is traced.
  add("ParameterFileMakesTheLeafModelUndefined", File::Parameters, Content::Text, replacedLine(P, "Ca 400", "# no Ca"),
      {}, 2, "parameters.txt has Ca 0, each must be above 0: the leaf model is undefined there; no light was traced",
      "", Table::Absent);
  // A value given outside its physical range is refused with its line.
  add("ParameterFileGivesAValueOutsideItsRange", File::Parameters, Content::Text, P + "Ca 0\n", {}, 2,
      "parameters.txt:25: Ca is 0, outside its range: above 0 and at most 1000000 umol mol-1", "", Table::Absent);
  // Unlike Ca 0 in the row above, g0 0 is expected to be refused by the check of the leaf model,
  // whose message gives the key and value but no line.
  add("ParameterFileNamesTheKeyOutOfRange", File::Parameters, Content::Text, P + "g0 0\n", {}, 2,
      "parameters.txt has g0 0, each must be above 0", "", Table::Absent);
  // Entry 1 counting from 0 is the second value, which a leaf of the plain canopy reads. The next
  // row puts the 0 in the third value, which no leaf reads, and that run must finish.
  add("ParameterFileWithAZeroListEntryTheRunReads", File::Parameters, Content::Text,
      replacedLine(P, "VcmaxList 60 70 80", "VcmaxList 60 0 80"), {}, 2,
      "parameters.txt:12: VcmaxList entry 1 (counting from 0) is 0, outside its range: above 0 umol m-2 s-1", "",
      Table::Absent);
  add("ParameterFileWithAZeroListEntryNoLeafReads", File::Parameters, Content::Text,
      replacedLine(P, "VcmaxList 60 70 80", "VcmaxList 60 70 0"), {}, 0, "", "", Table::Written);
  // Position 28 set to 1 asks for leaf curves, written to the file in position 29. The same
  // parameter checks must hold on that path, and the failed run may not leave a curves file
  // either.
  add("ParameterFileMakesTheCurvesUndefined", File::Parameters, Content::Text, replacedLine(P, "Ca 400", "# no Ca"),
      {{28, "1"}, {29, "{dir}curves.txt"}}, 2, "parameters.txt has Ca 0, each must be above 0", "", Table::Absent);
  add("ParameterFileGivesTheCurvesAValueOutsideItsRange", File::Parameters, Content::Text, P + "Ca 0\n",
      {{28, "1"}, {29, "{dir}curves.txt"}}, 2, "parameters.txt:25: Ca is 0, outside its range", "", Table::Absent);

  // The canopy model file.
  add("CanopyMissing", File::Canopy, Content::Missing, "", {}, 2, "cannot open canopy model file '",
      "Unable to open file", Table::Absent);
  add("CanopyIsADirectory", File::Canopy, Content::Directory, "", {}, 2, "': Is a directory", "Unable to open file",
      Table::Absent);
  add("CanopyUnreadable", File::Canopy, Content::Unreadable, C, {}, 2, "': Permission denied", "Unable to open file",
      Table::Absent);
  add("CanopyEmpty", File::Canopy, Content::Text, "", {}, 2, "canopy.txt' holds no facet", "", Table::Absent);
  add("CanopyBinaryGarbage", File::Canopy, Content::Text, binaryGarbage(), {}, 2, "canopy.txt' holds no facet", "",
      Table::Absent);
  add("CanopyCrlfAndTabs", File::Canopy, Content::Text, withCrlfAndTabs(C), {}, 0, "", "", Table::AsPlainRun);
  // Nine vertex numbers and three more make 12 of the 16 columns. A malformed line is skipped with
  // a warning and does not stop the run, so the table equals the one without it.
  add("CanopyTooFewColumns", File::Canopy, Content::Text, C + "0 0 1 2 0 1 0 2 1 2 3 0.25\n", {}, 0,
      "canopy.txt:4: expected 16 numbers for layout 2, found 12, line skipped", "", Table::AsPlainRun);
  // Each line spoils one number in a different way: a word, nan, inf, and a value too large for a
  // double. They are reported together in one count, not line by line.
  add("CanopyWordsNanInfAndOverflow", File::Canopy, Content::Text,
      C + "0 0 1 2 0 1 0 2 one 2 3 0.25 0.1 5 10 2\n0 0 1 2 0 1 0 2 nan 2 3 0.25 0.1 5 10 2\n"
          "0 0 1 2 0 1 0 inf 1 2 3 0.25 0.1 5 10 2\n0 0 1 2 0 1e400 0 2 1 2 3 0.25 0.1 5 10 2\n",
      {}, 0, "canopy.txt: 4 lines skipped (not the numbers of layout 2)", "", Table::AsPlainRun);
  // The whole ten megabytes form a single word, which is why the message counts 1.
  add("CanopyTenMegabyteLine", File::Canopy, Content::Text, "", {}, 0,
      "canopy.txt:4: expected 16 numbers for layout 2, found 1, line skipped", "", Table::AsPlainRun, "",
      canopyWithALongWord);
  // Ten megabytes of words after the columns of a leaf: ignored.
  add("CanopyTenMegabyteLineOfWords", File::Canopy, Content::Text, "", {}, 0, "", "", Table::Written,
      "0.50\t0.50\t0.50\t1.50\t0.50\t0.50\t0.50\t1.50\t0.50\t2\t3.00\t0.25\t0.00\t0.05\t",
      canopyWithTenMegabytesOfWords);
  // Each coordinate is finite, but the area is not: the z difference of 2e200 squared is 4e400,
  // above the largest double of about 1.8e308.
  add("CanopyVerticesTooFarApartForAnArea", File::Canopy, Content::Text,
      C + "0.5 0.5 1e200 1.5 0.5 -1e200 0.5 1.5 1e200 2 3 0.25 0.1 5 10 2\n", {}, 0,
      "canopy.txt:4: the vertices are too far apart for a finite area, line skipped", "", Table::AsPlainRun);
  // Outside the box: in no cell and not in the table, but counted.
  add("CanopyFacetOutsideTheBox", File::Canopy, Content::Text, C + "50 50 1 52 50 1 50 52 1 2 3 0.25 0.1 5 10 2\n",
      {{19, "0"}}, 0, "", "write data to output file Finish, total 4 triangles", Table::AsPlainRun);
  // The three corners lie on one line, from (1, 1) over (1.5, 1.5) to (2, 2). Such a facet is kept
  // and listed in the table, where a line that cannot be read is dropped.
  add("CanopyZeroAreaFacet", File::Canopy, Content::Text, C + "1 1 1 1.5 1.5 1 2 2 1 2 3 0.25 0.1 5 10 2\n", {}, 0,
      "canopy.txt: 1 facet has zero area; no ray can meet it", "", Table::Written,
      "1.00\t1.00\t1.00\t1.50\t1.50\t1.00\t2.00\t2.00\t1.00\t2\t3.00\t0.25\t0.00\t0.05\t0.10\t2.00\t0.0000\t0.0\t");
  // Every facet coincides with its copy. The table has other contents than the plain one, so it is
  // only checked for being complete and finite.
  add("CanopyDuplicateFacets", File::Canopy, Content::Text, C + C, {}, 0, "", "", Table::Written);
  // The columns are percentages: 60 and 50 become 0.6 and 0.5, together 1.1. Optics that break
  // this rule stop the run, while a line that is not numbers is merely skipped.
  add("CanopyOpticsAboveOne", File::Canopy, Content::Text, C + "0.5 0.5 0.2 1.5 0.5 0.2 0.5 1.5 0.2 2 3 0 0 60 50 2\n",
      {}, 2,
      "canopy.txt:4: leaf 2 has Kt 0.6 and Kr 0.5: transmittance and reflectance must each be at least 0 and add up "
      "to at most 1",
      "", Table::Absent);
  // Layout 3 takes the optics from positions 12 and 13 instead of the file, so the sum of 0.7 and
  // 0.4 has to be checked there as well.
  add("CanopyOpticsAboveOneFromTheCommandLine", File::Canopy, Content::Text, C, {{14, "3"}, {12, "0.7"}, {13, "0.4"}},
      2, "positions 12 and 13 (leaf_t 0.7, r 0.4)", "", Table::Absent);
  // Light trapped by a wall that lets everything through: the chain of
  // transmitted rays ends at the deepest generation, with one warning.
  const std::vector<std::pair<int, std::string>> tallBox = {{3, "0"}, {4, "10"},      {5, "0"}, {6, "10"},
                                                            {7, "0"}, {8, "1000000"}, {9, "2"}};
  // A sum of exactly 1 is allowed by the optics rule, so this must end with status 0.
  add("CanopyWallWithTransmittanceOne", File::Canopy, Content::Text, wallCanopy("100", "0"), tallBox, 0,
      "canopyps: warning: scattering stopped after 200 bounces; facets with Kr or Kt of 1 may trap light", "",
      Table::Written);
  // The empty fragment means standard error is not searched for a warning; the row still fails on
  // any line that is neither warning nor note.
  add("CanopyWallWithReflectanceOne", File::Canopy, Content::Text, wallCanopy("0", "100"), tallBox, 0, "", "",
      Table::Written);

  // The weather data file.
  add("WeatherMissing", File::Weather, Content::Missing, "", kWeatherOn, 2,
      "weather.txt: cannot open the weather data file: No such file or directory", "", Table::Absent);
  add("WeatherIsADirectory", File::Weather, Content::Directory, "", kWeatherOn, 2,
      "weather.txt: is a directory, not a weather data file", "", Table::Absent);
  add("WeatherUnreadable", File::Weather, Content::Unreadable, W, kWeatherOn, 2,
      "cannot open the weather data file: Permission denied", "", Table::Absent);
  // The plain run simulates hour 12 only, so that is the one hour reported as missing.
  add("WeatherEmpty", File::Weather, Content::Text, "", kWeatherOn, 2, "weather.txt: no line for day 172 at hours 12",
      "", Table::Absent);
  add("WeatherBinaryGarbage", File::Weather, Content::Text, binaryGarbage(), kWeatherOn, 2,
      "weather.txt: no line for day 172 at hours 12", "", Table::Absent);
  add("WeatherCrlfAndTabs", File::Weather, Content::Text, withCrlfAndTabs(W), kWeatherOn, 0, "", "", Table::AsPlainRun);
  // All five bad lines are for noon of day 172. Accepting any of them would give noon a second
  // match beside the good line in W and end the run with status 2.
  add("WeatherTooFewColumnsWordsNanInfAndOverflow", File::Weather, Content::Text,
      "1 172 12 25\n1 172 12 warm 60 1800 300\n1 172 12 nan 60 1800 300\n1 172 12 25 60 inf 300\n"
      "1 172 12 25 60 1e400 300\n" +
          W,
      kWeatherOn, 0, "weather.txt:5: expected 7 numbers, line skipped", "", Table::AsPlainRun);
  add("WeatherTenMegabyteLine", File::Weather, Content::Text, "", kWeatherOn, 0,
      "weather.txt:1: expected 7 numbers, line skipped", "", Table::AsPlainRun, "", weatherAfterALongLine);
  // Cutting the text where hour 13 begins keeps hours 6 to 12. The whole-day run then has to list
  // each of the six hours it lacks, not just the first.
  add("WeatherMissingHoursOfTheRun", File::Weather, Content::Text, W.substr(0, W.find("1 172 13 ")),
      plus(kWeatherOn, kWholeDay), 2, "weather.txt: no line for day 172 at hours 13, 14, 15, 16, 17, 18", "",
      Table::Absent);
  // The reader matches lines to hours by their hour, not by their order.
  add("WeatherHoursOutOfOrder", File::Weather, Content::Text, weatherLines(true), plus(kWeatherOn, kWholeDay), 0, "",
      "", Table::AsPlainRun);
  add("WeatherWithoutTheRunsDay", File::Weather, Content::Text, "1 171 12 30 60 1800 300\n", kWeatherOn, 2,
      "weather.txt: no line for day 172 at hours 12", "", Table::Absent);
  // An hour of 12.2 counts as a match for hour 12, so together with the line in W there are two,
  // and the run refuses to choose.
  add("WeatherHourMatchedTwice", File::Weather, Content::Text, W + "1 172 12.2 30 60 1800 300\n", kWeatherOn, 2,
      "weather.txt: hours 12 matched by more than one line of day 172", "", Table::Absent);
  // 1.6e15 rays a lattice: refused at once, not traced for years.
  add("LatticeBeyondADaysTracing", File::None, Content::Text, "", {{9, "1e-6"}}, 1,
      "position 9 (nd) 1e-06 cm gives about 3.2e+13 lattice rays", "", Table::Absent);
  // Light beyond any sun would be traced bounce by bounce for hours.
  add("WeatherDiffuseLightBeyondAnySun", File::Weather, Content::Text, "1 172 11 30 60 1800 300\n1 172 12 30 60 1800 1e308\n",
      kWeatherOn, 2, "weather.txt:2: the diffuse PPFD (column 7) is 1e+308, outside its range: 0 to 3000 umol m-2 s-1", "", Table::Absent);
  add("WeatherNegativeTotalLight", File::Weather, Content::Text, "1 172 12 30 60 -5 0\n", kWeatherOn, 2,
      "weather.txt:1: the total PPFD (column 6) is -5, outside its range: 0 to 3000 umol m-2 s-1", "", Table::Absent);

  // The command line: every position empty or a word. Numbers read as atoi
  // and atof do, so both read 0; what 0 means decides the outcome.
  struct Position {
    int pos;
    int status;
    const char* err;
    const char* out;
    Table table;
  };
  // The path positions 10, 11, 20 and 24 are left out, because for them an empty string and a word
  // mean different things; they have rows of their own below.
  const Position positions[] = {
      {1, 1, "position 1 (d) is 0: a day of the year, from 1 to 366, is needed", "", Table::Absent},
      {2, 0, "", "", Table::Written},  // hour 0: night
      {3, 0, "", "", Table::Written},  // box 0 to 3 in x
      {4, 0, "", "", Table::Written},  // box -1 to 0 in x
      {5, 0, "", "", Table::Written},
      {6, 0, "", "", Table::Written},
      {7, 0, "", "", Table::AsPlainRun},  // min_z is 0 anyway
      {8, 1, "positions 7 and 8 (min_z 0, max_z 0) give a box of no width: max_z must exceed min_z", "", Table::Absent},
      {9, 1, "position 9 (nd) is 0: the lattice spacing must be above 0", "", Table::Absent},
      {12, 0, "", "", Table::AsPlainRun},  // leaf_t: used by layout 3 only
      {13, 0, "", "", Table::AsPlainRun},
      {14, 0, "", "", Table::Written},     // layout 0 reads like layout 1
      {15, 0, "", "", Table::AsPlainRun},  // isWholeDay 0, as in the plain run
      {16, 0, "", "", Table::AsPlainRun},  // the hour range is not used with isWholeDay 0
      {17, 0, "", "", Table::AsPlainRun},
      {18, 0, "", "", Table::AsPlainRun},
      {19, 0, "", "program End", Table::AsPlainRun},  // silence 0: progress messages
      {21, 0, "", "", Table::Written},                // switches: 0 is off
      {22, 0, "", "", Table::AsPlainRun},
      {23, 0, "", "", Table::AsPlainRun},
      {25, 0, "", "", Table::Written},
      {26, 0, "", "", Table::Written},
      {27, 0, "", "", Table::Written},
      {28, 0, "", "", Table::AsPlainRun},  // 0: the facet run
  };
  for (const Position& p : positions) {
    for (const char* word : {"", "abc"}) {
      // Makes two rows from each entry, for example Position7Empty and Position7Word, with the
      // same expectations.
      add(std::string("Position") + std::to_string(p.pos) + (*word ? "Word" : "Empty"), File::None, Content::Text, "",
          {{p.pos, word}}, p.status, p.err, p.out, p.table);
    }
  }
  // Paths: empty names no file.
  add("Position10Empty", File::None, Content::Text, "", {{10, ""}}, 2,
      "cannot open canopy model file '': ", "Unable to open file", Table::Absent);
  add("Position11Empty", File::None, Content::Text, "", {{11, ""}}, 2, "cannot open result file '' for writing",
      "Unable to open file", Table::Absent);
  add("Position20Empty", File::None, Content::Text, "", {{20, ""}}, 2, "cannot open parameter file '': ", "",
      Table::Absent);
  // With position 23 at 0 the weather path is never opened, so an empty one does no harm. The next
  // row switches the weather file on and the same empty path becomes an error.
  add("Position24EmptyNotUsed", File::None, Content::Text, "", {{24, ""}}, 0, "", "", Table::AsPlainRun);
  add("Position24EmptyUsed", File::None, Content::Text, "", {{23, "1"}, {24, ""}}, 2,
      "canopyps: '': cannot open the weather data file: No such file or directory", "", Table::Absent);
  add("Position16To18EmptyForAWholeDay", File::None, Content::Text, "", {{15, "1"}, {18, ""}}, 1,
      "position 18 (intervalHour) is 0: the step must be above 0", "", Table::Absent);
  // The largest 32-bit int still reads as a number, so it is the range of days that refuses it.
  add("DayBeyondAnyYear", File::None, Content::Text, "", {{1, "2147483647"}}, 1,
      "position 1 (d) is 2147483647: a day of the year, from 1 to 366, is needed", "", Table::Absent);

  add("LatticeSpacingNegative", File::None, Content::Text, "", {{9, "-0.5"}}, 1,
      "position 9 (nd) is -0.5: the lattice spacing must be above 0", "", Table::Absent);
  add("BoxInverted", File::None, Content::Text, "", {{3, "3"}, {4, "-1"}}, 1,
      "positions 3 and 4 (min_x 3, max_x -1) give a box of no width: max_x must exceed min_x", "", Table::Absent);
  // The plain min_y is -1, so both sides of the box fall together.
  add("BoxFlat", File::None, Content::Text, "", {{6, "-1"}}, 1,
      "positions 5 and 6 (min_y -1, max_y -1) give a box of no width", "", Table::Absent);
  // The box is 2e9 wide in x but only 1e-9 high, and each side alone is valid. What is refused is
  // the number of grid cells such a shape would need.
  add("BoxOfExtremeShape", File::None, Content::Text, "", {{3, "-1e9"}, {4, "1e9"}, {8, "1e-9"}}, 1,
      "positions 3 to 8 (x -1e+09 to 1e+09, y -1 to 3, z 0 to 1e-09) give a box whose grid for 3 facets would "
      "need ",
      "", Table::Absent);
  // 1e-50 is above 0 as a double, so the box passes the check of its width, but it is below the
  // smallest float and becomes 0 in single precision.
  add("BoxTooThinForSinglePrecision", File::None, Content::Text, "", {{8, "1e-50"}}, 1,
      "would need more cells than can be counted; the run builds at most 67108864", "", Table::Absent);
  add("IntervalZero", File::None, Content::Text, "", plus(kWholeDay, {{18, "0"}}), 1,
      "position 18 (intervalHour) is 0: the step must be above 0", "", Table::Absent);
  add("IntervalNegative", File::None, Content::Text, "", plus(kWholeDay, {{18, "-1"}}), 1,
      "position 18 (intervalHour) is -1: the step must be above 0", "", Table::Absent);
  // 12 hours in steps of 1e-300 are about 1.2e301 steps, far more than an int can hold. The
  // fragment stops before the count, so its printed form is left open.
  add("HourCountOverflowsAnInt", File::None, Content::Text, "", plus(kWholeDay, {{18, "1e-300"}}), 1,
      "positions 16 to 18 (startHour 6, endHour 18, intervalHour 1e-300) give ", "", Table::Absent);
  // 12 / 0.0001 is 120000 steps, and counting both ends gives the 120001 hours of the message.
  add("HourCountBeyondTheLongestRun", File::None, Content::Text, "", plus(kWholeDay, {{18, "0.0001"}}), 1,
      "positions 16 to 18 (startHour 6, endHour 18, intervalHour 0.0001) give 120001 hours; a run simulates at most "
      "100000",
      "", Table::Absent);
  // Clock hours of the one day, and a range that runs forward.
  add("HoursRunBackward", File::None, Content::Text, "", plus(kWholeDay, {{16, "18"}, {17, "6"}}), 1,
      "positions 16 to 18 (startHour 18, endHour 6, intervalHour 1) give no hour: the start is after the end", "",
      Table::Absent);
  add("HourAfterTheDay", File::None, Content::Text, "", plus(kWholeDay, {{17, "25"}}), 1,
      "position 17 (endHour) is 25: a clock hour of the day, from 0 to 24, is needed", "", Table::Absent);
  add("HourBeforeTheDay", File::None, Content::Text, "", plus(kWholeDay, {{16, "-3"}}), 1,
      "position 16 (startHour) is -3: a clock hour of the day, from 0 to 24, is needed", "", Table::Absent);
  add("SingleHourAfterTheDay", File::None, Content::Text, "", {{2, "25"}}, 1,
      "position 2 (h) is 25: a clock hour of the day, from 0 to 24, is needed", "", Table::Absent);
  // The plain command line ends at position 28, so switching the curves on leaves position 29 out
  // altogether.
  add("LeafCurvesWithoutTheirFile", File::None, Content::Text, "", {{28, "1"}}, 1,
      "position 29 (curvesFile) is missing: position 28 (useLeafCurves) is 1", "error, not enough parameters !\n",
      Table::Absent);

  // The result files.
  add("OutputInAFolderThatDoesNotExist", File::None, Content::Text, "", {{11, "{dir}no/such/folder/result.txt"}}, 2,
      "no/such/folder/result.txt' for writing: No such file or directory", "Unable to open file", Table::Absent);
  add("OutputNamesAFolder", File::None, Content::Text, "", {{11, "{dir}"}}, 2, "' for writing", "Unable to open file",
      Table::Absent);
  // Absent refers to result.txt: the run succeeds, but its table goes to standard output, where
  // the header is looked for.
  add("OutputToStandardOutput", File::None, Content::Text, "", {{11, "/dev/stdout"}}, 0, "",
      "x1\ty1\tz1\tx2\ty2\tz2\tx3\ty3\tz3\tleafID\t", Table::Absent);
  add("CurvesInAFolderThatDoesNotExist", File::None, Content::Text, "",
      {{28, "1"}, {29, "{dir}no/such/folder/curves.txt"}}, 2, "cannot open curves file '", "PPFD\tA_100CO2",
      Table::Absent);

  // Runs that finish but whose results may not be what was meant: a warning
  // says so, once per cause.
  add("LatticeTooCoarse", File::None, Content::Text, "", {{9, "2"}}, 0,
      "canopyps: warning: with nd 2 cm, 1 of 1 leaf facets (100 % of the leaf area) expect fewer than 3 "
      "direct-light rays at hour 12",
      "", Table::Written);
  // A misspelt key that the file sets after all is only warned about; one
  // the run reads and no line sets refuses the run.
  add("KeyMisspelt", File::Parameters, Content::Text, P + "lattitude 40\n", {}, 0,
      ":25: 'lattitude' is no parameter key; did you mean 'latitude'? The line is ignored", "", Table::Written);
  // The misspelt key takes the place of the only latitude line, so nothing sets latitude and the
  // run stops. In the row above the correct line is still there and the run goes on.
  add("KeyTheRunNeedsMisspelt", File::Parameters, Content::Text, replacedLine(P, "latitude 40", "lattitude 40"), {},
      2,
      "parameters.txt:21: 'lattitude 40' names no parameter key, and latitude, which this run reads, is set by no "
      "line: write 'latitude 40'",
      "", Table::Absent);
  // A latitude that is missing outright costs only a warning and the value 0, whereas the
  // misspelling above ends the run.
  add("KeyTheRunNeedsMissing", File::Parameters, Content::Text, replacedLine(P, "latitude 40", "longitude 8"), {},
      0, "parameters.txt sets no latitude: the sun is computed for latitude 0, the equator", "", Table::Written);
  // Without any Ca line the leaf model check would report Ca 0, as in an earlier row. Here the CO2
  // line is recognised as the likely cause and the message names it.
  add("CO2InsteadOfCa", File::Parameters, Content::Text, replacedLine(P, "Ca 400", "CO2 400"), {}, 2,
      "parameters.txt:2: 'CO2 400' names no parameter key, and Ca, which this run reads, is set by no line: write "
      "'Ca 400'",
      "", Table::Absent);
  add("CanopyAboveTheBox", File::None, Content::Text, "", {{8, "0.3"}}, 0,
      "canopy.txt: 2 of 3 facets stick out of the box (2 above max_z 0.3, 0 below min_z 0, 0 beyond it in x or y): "
      "no ray can meet them",
      "", Table::Written);
  // All three facets are left out, so the table is a header without data lines, which still counts
  // as complete.
  add("BoxNarrowerThanTheCanopy", File::None, Content::Text, "", {{4, "1"}}, 0,
      "canopy.txt: 3 of 3 facets are not strictly inside the box in x and y: they are left out of the table", "",
      Table::Written);
  // The same run as the row above. A row can look for one fragment of standard error, so the
  // second warning needs its own row.
  add("BoxNarrowerThanTheCanopySaysWhatHoldsIt", File::None, Content::Text, "", {{4, "1"}}, 0,
      "canopy.txt: the canopy spans x -1 to 2, y 0 to 2, z 0.2 to 1 cm; a box of x -2 to 3, y -1 to 3, z 0 to 2 "
      "(positions 3 to 8) holds it",
      "", Table::Written);
  add("LayoutOneOnSixteenColumns", File::None, Content::Text, "", {{14, "1"}}, 0,
      "canopy.txt: layout 1 reads the nine vertex columns, but 3 of 3 lines hold 16 numbers or more", "",
      Table::Written);
  // Position 28 is 0 here, so the extra argument has no use and must change nothing in the table.
  add("StrayArgument", File::None, Content::Text, "", {{29, "stray"}}, 0,
      "canopyps: warning: argument 29 ('stray') is not an option and is ignored (a curves file is read only when "
      "position 28 is 1)",
      "", Table::AsPlainRun);
  return r;
}

// Paths of one test's folder. `dir` ends with a slash, since file names are appended to it
// directly.
struct Inputs {
  std::string dir, parameters, canopy, weather, out, curves;
};

std::string replaced(std::string text, const std::string& dir) {
  // The search starts over after each replacement, so a folder name containing "{dir}" itself
  // would never let the loop end. The 5 is the length of that mark.
  for (std::size_t p = text.find("{dir}"); p != std::string::npos; p = text.find("{dir}")) text.replace(p, 5, dir);
  return text;
}

// The command line of a single-hour run at noon, silenced.
std::vector<std::string> arguments(const Inputs& in, const std::vector<std::pair<int, std::string>>& changes) {
  // Holds 28 values, with position n at index n - 1: day 172, hour 12, a box of -1 to 3 in x and y
  // and 0 to 2 in z, a spacing of 0.5 and layout 2. Rows marked AsPlainRun rely on these values,
  // as does each message that quotes one.
  std::vector<std::string> a = {"172",  "12",   "-1",  "3",        "-1", "3", "0",  "2", "0.5", in.canopy,
                                in.out, "0.05", "0.1", "2",        "0",  "6", "18", "1", "1",   in.parameters,
                                "0",    "0",    "0",   in.weather, "1",  "1", "1",  "0"};
  for (const auto& c : changes) {
    // Position 29 is optional and lies past the end of the list, so the list has to grow by one
    // before the assignment below can index it.
    if (c.first == 29 && a.size() == 28) a.push_back("");
    a[c.first - 1] = replaced(c.second, in.dir);
  }
  return a;
}

Inputs plainInputs(const std::string& name) {
  Inputs in;
  in.dir = freshFolder(name);
  in.parameters = in.dir + "parameters.txt";
  in.canopy = in.dir + "canopy.txt";
  in.weather = in.dir + "weather.txt";
  // The two result paths are only named here, not created. A file found there after the run was
  // therefore written by the program.
  in.out = in.dir + "result.txt";
  in.curves = in.dir + "curves.txt";
  writeFile(in.parameters, kParameters);
  writeFile(in.canopy, kCanopy);
  writeFile(in.weather, weatherLines());
  return in;
}

std::string plainTable(const Row& row) {
  // Uses a folder of its own, so the comparison run cannot overwrite the table under test.
  Inputs in = plainInputs("plain_" + row.name);
  // When the row replaces a file, its args choose the kind of run and must stay:
  // WeatherCrlfAndTabs keeps position 23 at 1. Without a replaced file the args are the very thing
  // tested, so they are dropped.
  const auto changes = row.file == File::None ? std::vector<std::pair<int, std::string>>() : row.args;
  ProgramRun run = runProgram(arguments(in, changes));
  // The ASSERT macros return without a value and would not compile in a function that returns a
  // string.
  EXPECT_EQ(run.status, 0) << run.err;
  return readFile(in.out);
}

std::vector<std::string> leftoverTemporaries(const std::string& dir) {
  std::vector<std::string> found;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      // Temporary files carry ".tmp." inside their names, followed by random characters, so the
      // search is for a part of the name.
      if (std::string(e->d_name).find(".tmp.") != std::string::npos) found.push_back(e->d_name);
    }
    closedir(d);
  }
  return found;
}

// Every data line holds one value less than the header has tab stops (the
// header ends with an extra tab), and none is nan or inf.
void expectCompleteFiniteTable(const std::string& table) {
  std::istringstream s(table);
  std::string header, line;
  // A failure here leaves only this function; the calling test carries on with its other checks.
  ASSERT_TRUE(std::getline(s, header));
  const auto tabs = [](const std::string& l) { return std::count(l.begin(), l.end(), '\t'); };
  while (std::getline(s, line)) {
    EXPECT_EQ(tabs(line), tabs(header) - 1) << line.substr(0, 200);
    // Each value is followed by a tab, the last one too, so the number of tabs is the number of
    // values.
    EXPECT_EQ(line.back(), '\t');
    EXPECT_EQ(line.find("nan"), std::string::npos) << line.substr(0, 200);
    EXPECT_EQ(line.find("inf"), std::string::npos) << line.substr(0, 200);
  }
  // getline accepts a last line without its newline, so a table cut off right after a tab would
  // pass the loop and is caught only here.
  EXPECT_EQ(table.back(), '\n');
}

// Holds no state of its own; it only carries the Row to the test.
class BadInput : public testing::TestWithParam<Row> {};

// Runs one row from start to end. The checks on standard error and on leftover files come before
// the test returns for an absent table, so they hold for failing and succeeding runs alike.
TEST_P(BadInput, GivesItsStatusAndMessageAndNoBrokenTable) {
  const Row& row = GetParam();
  Inputs in = plainInputs(row.name);
  const std::string* target = row.file == File::Parameters ? &in.parameters
                              : row.file == File::Canopy   ? &in.canopy
                              : row.file == File::Weather  ? &in.weather
                                                           : nullptr;
  if (target != nullptr) {
    // The plain file goes first in every case: that alone makes the Missing case, and mkdir needs
    // the name to be free.
    std::remove(target->c_str());
    if (row.content == Content::Text || row.content == Content::Unreadable) {
      writeFile(*target, row.makeText != nullptr ? row.makeText() : row.text);
    }
    if (row.content == Content::Directory) mkdir(target->c_str(), 0755);
    if (row.content == Content::Unreadable) {
      // Has to follow the writing, since a file without permissions could not be opened to fill
      // it.
      chmod(target->c_str(), 0);
      // Permissions do not stop root (nor some file systems) from reading.
      if (access(target->c_str(), R_OK) == 0) GTEST_SKIP() << "file stays readable (running as root?)";
    }
  }

  ProgramRun run = runProgram(arguments(in, row.args));
  // Gives the permissions back before the first check, so that no failing check can leave the file
  // locked. For a missing file the call simply fails, and its result is not used.
  if (target != nullptr) chmod(target->c_str(), 0644);

  EXPECT_EQ(run.status, row.status) << run.err;
  // An empty fragment does not demand silence: warnings and notes may still appear, only a failure
  // line may not.
  if (!row.err.empty()) {
    EXPECT_NE(run.err.find(row.err), std::string::npos) << run.err;
  }
  if (!row.out.empty()) {
    EXPECT_NE(run.out.find(row.out), std::string::npos) << run.out.substr(0, 2000);
  }

  // Standard error holds only lines of this program, and a failure exactly
  // one line that is neither a warning nor a note.
  std::istringstream errLines(run.err);
  std::string line;
  int failures = 0;
  while (std::getline(errLines, line)) {
    // rfind with start 0 can match at the beginning only, so this asks whether the line starts
    // with the prefix.
    EXPECT_EQ(line.rfind("canopyps: ", 0), 0u) << line;
    // Only printable ASCII is allowed. Bytes from a garbage file, tabs or carriage returns echoed
    // unescaped into a message would fail here.
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c <= 0x7e; })) << line;
    if (line.rfind("canopyps: warning: ", 0) != 0 && line.rfind("canopyps: note: ", 0) != 0) ++failures;
  }
  EXPECT_EQ(failures, row.status == 0 ? 0 : 1) << run.err;

  EXPECT_EQ(leftoverTemporaries(in.dir), std::vector<std::string>());
  // Applies to every failing row, whether or not it asked for curves.
  if (row.status != 0) {
    EXPECT_FALSE(fileExists(in.curves));
  }
  if (row.table == Table::Absent) {
    EXPECT_FALSE(fileExists(in.out));
    return;
  }
  // Stops here if there is no table, because the checks that follow would have nothing to read.
  ASSERT_TRUE(fileExists(in.out));
  const std::string table = readFile(in.out);
  expectCompleteFiniteTable(table);
  if (!row.tableHas.empty()) {
    EXPECT_NE(table.find(row.tableHas), std::string::npos) << table;
  }
  if (row.table == Table::AsPlainRun) {
    // Runs the program a second time and compares the two tables character by character, so even a
    // change in the last printed digit counts.
    EXPECT_EQ(table, plainTable(row));
  }
}

// The last argument names each test after its row, so a single one can be picked with a filter
// such as *CanopyEmpty instead of by index.
INSTANTIATE_TEST_SUITE_P(Rows, BadInput, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
