// canopyps curves and canopyps fit as a user runs them: a fitted parameter
// file that the soybean example runs with, curves through the data it came
// from, and the command lines they refuse.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "app/leaf/LeastSquares.h"
#include "tests/app/RunProgram.h"

namespace {

// Ends in a slash, so file names are appended to it directly.
const std::string kSoybean = std::string(CANOPYPS_SOURCE_DIR) + "/examples/soybean/";

// A newline at the end of the text adds no empty last entry, and an empty text gives no lines at
// all.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Splits at each comma and knows no quotes. An empty field between two commas is kept, but one
// after the last comma is not: "a,,b," gives "a", "" and "b".
std::vector<std::string> commas(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) out.push_back(field);
  return out;
}

// Column `name` of a curves CSV, as numbers.
std::vector<double> csvColumn(const std::string& text, const std::string& name) {
  const std::vector<std::string> rows = lines(text);
  const std::vector<std::string> header = commas(rows.at(0));
  // Without a match col ends at header.size(), so at(col) below throws on the first data row. A
  // wrong column name thus stops the test instead of reading another column.
  std::size_t col = 0;
  while (col < header.size() && header[col] != name) ++col;
  std::vector<double> values;
  for (std::size_t r = 1; r < rows.size(); ++r) values.push_back(std::stod(commas(rows[r]).at(col)));
  return values;
}

// Returns the CSV with normal noise of standard deviation sd on one column and the other fields as
// they were. The seed fixes the draws, so a repeated run of the same build sees the same data.
std::string withNoiseOnA(const std::string& text, double sd, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0, sd);
  std::vector<std::string> rows = lines(text);
  std::string out = rows[0] + "\n";
  for (std::size_t r = 1; r < rows.size(); ++r) {
    std::vector<std::string> f = commas(rows[r]);
    std::ostringstream a;
    // 17 significant digits bring a double back unchanged, so the noise is the only change to the
    // value.
    a.precision(17);
    // The column is taken by position, the eleventh, and not by name as in csvColumn. A column put
    // before it in the CSV means changing this index, here and in the line below.
    a << std::stod(f[10]) + noise(random);  // A_umol_m2_s
    f[10] = a.str();
    for (std::size_t k = 0; k < f.size(); ++k) out += (k ? "," : "") + f[k];
    out += "\n";
  }
  return out;
}

// Changes the first match only. When there is none the check reports the text sought, and replace
// then throws on npos, so a test cannot go on with an unedited file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

}  // namespace

TEST(LeafCommands, AFittedParameterFileRunsTheSoybeanExampleAndItsCurvesPassThroughTheData) {
  // FAIL and GTEST_SKIP both return from the test, so nothing below runs without the solver. With
  // CI set a missing solver is a failure, so it cannot pass unnoticed as a skip.
  if (!leastSquaresAvailable()) {
    if (std::getenv("CI")) FAIL() << "CI: canopyps was built without Ceres Solver";
    GTEST_SKIP() << "built without Ceres Solver (libceres-dev): the fits cannot be tested";
  }
  const std::string dir = freshFolder("leaf_commands_soybean");
  // The leaf measured: soybean's leaf 10 with other capacities.
  std::string truth = readFile(kSoybean + "parameters.txt");
  // The neighbours 74 and 82 only find the place in the list; the middle value alone goes from 78
  // to 91.
  truth = replaced(truth, "74 78 82", "74 91 82");
  truth = replaced(truth, "141 148 156", "141 172 156");
  truth = replaced(truth, "Rd0 1.0 ", "Rd0 1.3 ");
  writeFile(dir + "truth.txt", truth);
  // Used for the data and again for the fitted curves, so both CSVs have the same rows and can be
  // compared one by one.
  const std::vector<std::string> sweep = {"--leaf", "10", "--sweep", "Ci", "--points", "14", "--thermal", "--Tleaf",
                                          "29", "--PPFD", "1600"};
  std::vector<std::string> make = {"curves", "--parameters", dir + "truth.txt", "--out", dir + "exact.csv"};
  make.insert(make.end(), sweep.begin(), sweep.end());
  ASSERT_EQ(runProgram(make).status, 0);
  const std::string data = withNoiseOnA(readFile(dir + "exact.csv"), 0.5, 11);
  writeFile(dir + "data.csv", data);

  // The fit starts from the soybean file and never sees truth.txt. Here --points names an output
  // file, while in the curves commands it is the number of points.
  const ProgramRun fit = runProgram({"fit", "aci", dir + "data.csv", "--parameters", kSoybean + "parameters.txt",
                                     "--leaf", "10", "--thermal", "--write", dir + "fitted.txt", "--points",
                                     dir + "points.csv", "--curve", dir + "curve.csv"});
  ASSERT_EQ(fit.status, 0) << fit.err;
  EXPECT_EQ(fit.err, "");
  // The line must open with 42 46 and not with a value near 91, so it is the whole list, ready for
  // a parameter file, and not leaf 10's entry alone.
  EXPECT_NE(fit.out.find("parameter-file lines:\nVcmaxList 42 46 "), std::string::npos) << fit.out;
  for (const char* file : {"points.csv", "curve.csv"}) EXPECT_TRUE(fileExists(dir + file)) << file;

  // The copy differs from the soybean file in the fitted lines alone.
  const std::vector<std::string> original = lines(readFile(kSoybean + "parameters.txt"));
  const std::vector<std::string> fitted = lines(readFile(dir + "fitted.txt"));
  // Fatal, because the loop below reads both files by the same index.
  ASSERT_EQ(fitted.size(), original.size());
  for (std::size_t k = 0; k < original.size(); ++k) {
    // The key is the text before the first space. A line without a space is its own key, since
    // substr to npos takes all of it.
    const std::string key = original[k].substr(0, original[k].find(' '));
    if (key == "VcmaxList" || key == "JmaxList" || key == "Rd0") {
      // The fitted lines have to change too: a copy of the soybean file as it was would fail here.
      EXPECT_NE(fitted[k], original[k]);
    } else {
      EXPECT_EQ(fitted[k], original[k]);
    }
  }

  // The soybean example runs with it as with its own, and warns about nothing.
  std::ifstream boxFile(kSoybean + "box.txt");
  // These arguments are known by position alone, so the numbers of the box file have to come
  // between the first two and the rest.
  std::vector<std::string> args = {"200", "12"};
  for (std::string b; boxFile >> b;) args.push_back(b);
  const std::vector<std::string> rest = {"0.5", kSoybean + "canopy.txt", dir + "table.txt", "0", "0", "2", "0", "6",
                                         "18", "1", "1", dir + "fitted.txt", "0", "0", "0", "none", "1", "1", "1", "0"};
  args.insert(args.end(), rest.begin(), rest.end());
  const ProgramRun canopy = runProgram(args);
  EXPECT_EQ(canopy.status, 0) << canopy.err;
  // Only the warnings have to be absent; other lines on standard error are allowed.
  EXPECT_EQ(warningLines(canopy.err), "") << canopy.err;

  // Its curves pass through the measured points within the noise.
  std::vector<std::string> again = {"curves", "--parameters", dir + "fitted.txt"};
  again.insert(again.end(), sweep.begin(), sweep.end());
  const ProgramRun curves = runProgram(again);
  ASSERT_EQ(curves.status, 0) << curves.err;
  const std::vector<double> model = csvColumn(curves.out, "A_umol_m2_s"), measured = csvColumn(data, "A_umol_m2_s");
  ASSERT_EQ(model.size(), measured.size());
  // Three standard deviations of the added noise, 1.5 in the units of A. The bound covers the
  // noise of the point together with the error of the fit.
  for (std::size_t k = 0; k < model.size(); ++k) EXPECT_NEAR(model[k], measured[k], 3 * 0.5) << k;
}

// Needs no solver: the refusals and the help are checked in a build without Ceres too.
TEST(LeafCommands, RefusedCommandLinesAndBadDataSayWhyAndWhere) {
  const std::string dir = freshFolder("leaf_commands_refused");
  const std::string parameters = kSoybean + "parameters.txt";
  writeFile(dir + "bad.csv", "A,Ci,Qin\n10,300,1500\n12,x,1500\n");
  // Status 1 is for a command line that is wrong in itself, 2 for a file that cannot serve, such
  // as one with too few leaves for --leaf 40. The case with --write gets 1 although its data are
  // bad too, so the clash of output and input has to be reported ahead of the bad number.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"curves"}, 1, "a parameter file is needed: --parameters FILE"},
      {{"curves", "--bogus"}, 1, "curves: unknown option '--bogus' (canopyps curves --help)"},
      {{"curves", "--parameters", parameters, "--sweep", "T", "--energy-balance"}, 1,
       "--energy-balance sets the leaf temperature, which --Tleaf or a sweep of T holds: give one of them"},
      {{"curves", "--parameters", parameters, "--sweep", "RH"}, 1,
       "option --sweep needs PPFD, Ca, Ci or T, not 'RH'"},
      {{"curves", "--parameters", parameters, "--leaf", "40"}, 2,
       parameters + ": leaf number 40 has no entry in VcmaxList (it holds 21 values)"},
      {{"curves", "--parameters", dir + "none.txt"}, 2,
       "cannot open parameter file '" + dir + "none.txt': No such file or directory"},
      {{"fit"}, 1, "fit needs aci, light or stomata, then a data file (canopyps fit --help)"},
      {{"fit", "photosynthesis", "data.csv"}, 1, "fit needs aci, light or stomata first, not 'photosynthesis' (canopyps fit --help)"},
      {{"fit", "aci", dir + "bad.csv", "--parameters", parameters, "--write", dir + "bad.csv"}, 1,
       "the output '" + dir + "bad.csv' is an input of the fit: an output must not replace an input"},
      {{"fit", "aci", dir + "bad.csv", "--parameters", parameters}, 2,
       dir + "bad.csv:3: column 'Ci' (Ci) holds 'x', not a number"},
      {{"fit", "stomata", dir + "bad.csv", "--parameters", parameters, "--theta"}, 1, "--theta is for light fits"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0] << " " << c.message;
    // The whole of standard error is compared, so a second message or a warning beside the refusal
    // fails the case.
    EXPECT_EQ(run.err, "canopyps: " + c.message + "\n") << c.message;
  }
  for (const char* command : {"curves", "fit"}) {
    const ProgramRun help = runProgram({command, "--help"});
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 can match only at the start, so the usage line has to come first.
    EXPECT_EQ(help.out.rfind(std::string("usage: canopyps ") + command, 0), 0u) << help.out;
  }
}
