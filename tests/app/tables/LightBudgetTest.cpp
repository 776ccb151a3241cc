// The light budget of a run: every photon of the lattices is absorbed, leaves
// through the top or the bottom, or is let go by the tracer, hour by hour.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/app/RunProgram.h"

namespace {

const std::string kSmall = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";

// Words for the program without its name, so position n is index n - 1 here. `layout` goes to
// position 14 (modelType) and `hours` to position 15 (isWholeDay); with "1" there the run covers 6
// to 18 in steps of 3, five hours.
std::vector<std::string> smallRun(const std::string& out, const std::string& layout, const std::string& leaf_t,
                                  const std::string& r, const std::string& hours) {
  return {"200", "12", "0", "40", "0", "40", "0", "59.5", "0.5", kSmall + "canopy.txt", out, leaf_t, r, layout,
          hours, "6", "18", "3", "1", kSmall + "parameters.txt", "0", "0", "0", "none", "1", "1", "1", "0"};
}

// Reads a tab-separated table with one header line. The names are appended to `header`, so it must
// come in empty. A cell that does not start with a number makes std::stod() throw, which fails the
// test.
std::vector<std::vector<double>> budgetRows(const std::string& text, std::vector<std::string>& header) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  std::istringstream h(line);
  std::string name;
  while (std::getline(h, name, '\t')) header.push_back(name);
  std::vector<std::vector<double>> rows;
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::vector<double> row;
    std::string cell;
    while (std::getline(cells, cell, '\t')) row.push_back(std::stod(cell));
    rows.push_back(row);
  }
  return rows;
}

// Column k of the first (umol s-1) block.
double part(const std::vector<double>& row, int k) { return row[1 + k]; }

// Runs the small canopy with --budget and checks the balance of each hour. `black` must agree with
// leaf_t and r: it is true when both are 0. The folder takes its name from `layout` and `leaf_t`,
// so calls that differ in neither would share one.
void expectClosure(const std::string& layout, const std::string& leaf_t, const std::string& r, bool black) {
  const std::string dir = freshFolder("budget_" + layout + leaf_t);
  std::vector<std::string> args = smallRun(dir + "table.txt", layout, leaf_t, r, "1");
  args.push_back("--budget");
  args.push_back(dir + "budget.txt");
  ProgramRun run = runProgram(args);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> header;
  const auto rows = budgetRows(readFile(dir + "budget.txt"), header);
  // The hour and two blocks of ten: columns 1 to 10 per second, 11 to 20 the same parts per ground
  // area.
  ASSERT_EQ(header.size(), 21u);
  EXPECT_EQ(header[0], "hour");
  EXPECT_EQ(header[1], "direct_in_umol_s-1");
  EXPECT_EQ(header[11], "direct_in_umol_m-2_s-1");
  ASSERT_EQ(rows.size(), 5u);  // 6, 9, 12, 15, 18
  EXPECT_EQ(rows[2][0], 12);
  for (const auto& row : rows) {
    const double incident = part(row, 0) + part(row, 1);
    // The tolerances below are fractions of the incoming light, so it has to be above 0 for them
    // to mean anything.
    ASSERT_GT(incident, 0);
    double parts = 0;
    // Parts 0 and 1 are what comes in, and 2 to 8 are where it goes. Part 9 is left out of the sum
    // and checked by itself to be near 0.
    for (int k = 2; k <= 8; ++k) {
      EXPECT_GE(part(row, k), 0) << header[1 + k];
      parts += part(row, k);
    }
    EXPECT_NEAR(parts, incident, 1e-9 * incident) << "hour " << row[0];
    EXPECT_NEAR(part(row, 9), 0, 1e-9 * incident);
    // Without scattering nothing is ever added to these parts, so they are compared with exactly 0
    // and not within a tolerance.
    if (black) {
      EXPECT_EQ(part(row, 4), 0);  // no scattered light
      EXPECT_EQ(part(row, 5), 0);  // nothing reflected out of the top
      EXPECT_EQ(part(row, 7), 0);
    } else {
      EXPECT_GT(part(row, 4), 0);
      EXPECT_GT(part(row, 5), 0);
      EXPECT_GT(part(row, 7), 0);
    }
    EXPECT_GT(part(row, 6), 0);  // gaps in the canopy let light reach the ground
    // Per ground area: the box is 40 x 40 cm = 0.16 m2.
    EXPECT_NEAR(row[11], part(row, 0) / 0.16, 1e-8 * row[11]);
  }
}

}  // namespace

TEST(LightBudget, BlackCanopyClosesEveryHour) { expectClosure("3", "0", "0", true); }

TEST(LightBudget, ScatteringCanopyClosesEveryHour) { expectClosure("3", "0.3", "0.45", false); }

TEST(LightBudget, AskingForItChangesNoTableByte) {
  const std::string dir = freshFolder("budget_same");
  std::vector<std::string> plain = smallRun(dir + "plain.txt", "2", "0", "0", "1");
  std::vector<std::string> withBudget = smallRun(dir + "budget_run.txt", "2", "0", "0", "1");
  withBudget.push_back("--budget");
  withBudget.push_back(dir + "budget.txt");
  ProgramRun a = runProgram(plain);
  ProgramRun b = runProgram(withBudget);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(readFile(dir + "plain.txt"), readFile(dir + "budget_run.txt"));
  // The two runs write to differently named tables, so equal output also means that standard
  // output does not carry the name.
  EXPECT_EQ(a.out, b.out);
}

TEST(LightBudget, OptionErrors) {
  const std::string dir = freshFolder("budget_options");
  struct Case { std::vector<std::string> extra; bool curves; const char* mentions; };
  const Case cases[] = {
      {{"--budget"}, false, "option --budget needs a file name"},
      {{"--bogus"}, false, "unknown option '--bogus'"},
      {{"--budget", dir + "b.txt"}, true, "option --budget needs the facet run"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = smallRun(dir + "t.txt", "2", "0", "0", "1");
    if (c.curves) {
      // Index 27 is position 28 (useLeafCurves), and the curves file becomes position 29. Both
      // must be in place before the options are appended.
      args[27] = "1";
      args.push_back(dir + "curves.txt");
    }
    for (const std::string& e : c.extra) args.push_back(e);
    ProgramRun run = runProgram(args);
    EXPECT_EQ(run.status, 1) << c.mentions;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    // A refused line must leave no table behind.
    EXPECT_FALSE(fileExists(dir + "t.txt"));
  }
  // A budget file that cannot be written fails before tracing.
  std::vector<std::string> args = smallRun(dir + "t.txt", "2", "0", "0", "1");
  args.push_back("--budget");
  args.push_back(dir + "no/such/folder/b.txt");
  ProgramRun run = runProgram(args);
  // Status 2 sets a file that cannot be opened apart from a refused command line, which gives 1.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot open budget file"), std::string::npos) << run.err;
}
