// The fits against points whose parameters are known: made by canopyps
// curves (the program), with and without noise, and by a leaf model written
// from docs/model.md; and the data they must refuse or only partly use.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>

#include "app/leaf/LeafFits.h"
#include "app/leaf/LeastSquares.h"
#include "app/leaf/MeasuredData.h"
#include "app/settings/RunFailure.h"
#include "tests/app/RunProgram.h"
#include "tests/app/leaf/DocumentedLeaf.h"

namespace {

// The fits need Ceres; a build without it skips them, and CI counts that a
// failure.
#define REQUIRE_SOLVER()                                                                   \
  do {                                                                                     \
    if (!leastSquaresAvailable()) {                                                        \
      if (std::getenv("CI")) FAIL() << "CI: canopyps was built without Ceres Solver";      \
      GTEST_SKIP() << "built without Ceres Solver (libceres-dev): the fits cannot be tested"; \
    }                                                                                      \
  } while (0)

// Serves both as the truth that makes the points and as the start of a fit. The defaults are the
// usual start, so a test of recovery sets the fitted values of its truth apart from them.
struct Leaf {
  double Vcmax0 = 80, Jmax0 = 150, Rd0 = 1, Theta = 0.7, g0 = 20, g1 = 11.35;
};

// Each list holds one entry. The lines with fixed numbers are the same for truth and start, so the
// two files can differ only in the fields of Leaf.
std::string parameterText(const Leaf& l) {
  std::ostringstream t;
  t.precision(17);
  t << "Tair 25\nCa 400\nOa 210\nRH 65\nKmc0 404.9\nKmo0 278.4\nGstar 42.75\n"
    << "VcmaxList " << l.Vcmax0 << "\nJmaxList " << l.Jmax0 << "\nRd0 " << l.Rd0 << "\nTheta " << l.Theta << "\ng0 "
    << l.g0 << "\ng1 " << l.g1 << "\n";
  return t.str();
}

std::string writeParameters(const std::string& folder, const std::string& name, const Leaf& l) {
  const std::string path = folder + name;
  writeFile(path, parameterText(l));
  return path;
}

// The points canopyps curves writes for the leaf with these options.
std::string curvesOf(const std::string& folder, const Leaf& l, std::vector<std::string> options) {
  // The names are fixed, so a second call in the same folder replaces the curves and truth.txt of
  // the first.
  const std::string csv = folder + "curves.csv";
  std::vector<std::string> args = {"curves", "--parameters", writeParameters(folder, "truth.txt", l), "--out", csv};
  args.insert(args.end(), options.begin(), options.end());
  const ProgramRun run = runProgram(args);
  // Not ASSERT_EQ, which returns without a value and so cannot stand in a function that returns
  // one.
  EXPECT_EQ(run.status, 0) << run.err;
  return csv;
}

struct Fitted {
  FitResult result;
  std::string log;
};

// Fits in this process, not through the program, so that tests can read the FitResult itself.
// `thermal` has to be the setting the points were made with, or the fit would seek capacities
// under another model.
Fitted fit(FitKind kind, const std::string& csv, const Leaf& start, const std::string& folder, bool thermal,
           double noise = 0, unsigned seed = 0, bool theta = false) {
  FitRequest r;
  r.kind = kind;
  // Its own file name, so the truth.txt of the same folder stays as it was.
  r.leaf.parameterFile = writeParameters(folder, "start.txt", start);
  r.leaf.thermal = thermal;
  r.fitTheta = theta;
  std::ostringstream out, err;
  Log log(out, err);
  const InputParameters parameters = loadLeafParameters(r.leaf, log);
  // The data request is derived from r, so the kind, the thermal setting and Theta have to be set
  // before this line.
  MeasuredData data = readMeasuredData(csv, dataRequestFor(r));
  if (noise > 0) {
    std::mt19937 random(seed);
    std::normal_distribution<double> normal(0, noise);
    // Noise goes on the quantity the fit explains, gs for stomata and A for the others, and only
    // in memory. The CSV stays exact and serves both the exact and the noisy fit of a set.
    for (double& v : data.values[kind == FitKind::Stomata ? Measured::gs : Measured::A]) v += normal(random);
  }
  // Braces evaluate from left to right, so fitLeaf has written its messages before err.str()
  // copies them. The other order would lose them.
  Fitted f{fitLeaf(r, data, parameters, log), err.str()};
  return f;
}

double valueOf(const FitResult& r, const std::string& name) {
  for (const FittedParameter& p : r.parameters) {
    if (p.name == name) return p.value;
  }
  // NAN fails any EXPECT_NEAR that follows, so a missing parameter cannot pass as a recovered one.
  ADD_FAILURE() << "no parameter " << name;
  return NAN;
}

// Returns a reference into r, which has to outlive it. With no value to stand for a missing
// parameter it throws, where valueOf reports and goes on.
const FittedParameter& parameterOf(const FitResult& r, const std::string& name) {
  for (const FittedParameter& p : r.parameters) {
    if (p.name == name) return p;
  }
  throw std::runtime_error("no parameter " + name);
}

// Each call advances the generator, so adding or reordering draws changes the values drawn after
// it.
double uniform(std::mt19937& random, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }

// How the recoveries of one kind of fit went over its random sets.
struct Recovery {
  int values = 0, withinThreeErrors = 0;
  void count(const FitResult& r, const std::string& name, double truth) {
    const FittedParameter& p = parameterOf(r, name);
    ++values;
    // Adds 1 or 0. A NaN error makes the comparison false, so a parameter without a known error
    // counts as a miss.
    withinThreeErrors += std::fabs(p.value - truth) <= 3 * p.error;
  }
  // The cast prevents integer division, which would give 0 for 59 of 60. With nothing counted the
  // result is NaN, and the tests' lower bound fails.
  double share() const { return static_cast<double>(withinThreeErrors) / values; }
};

// The random A-Ci sets: capacities across the field's range, at leaf
// temperatures from 15 to 35 C (every other set without the thermal
// adjustment).
struct AciSet {
  Leaf truth;
  bool thermal;
  double Tleaf, PPFD;
};

AciSet aciSet(int k) {
  // A generator of its own for each k, so a set does not depend on which sets were made before it.
  std::mt19937 random(3000 + k);
  AciSet s;
  s.truth.Vcmax0 = uniform(random, 20, 150);
  // Drawn as a ratio to keep the two capacities in proportion: a Vcmax0 of 100 gives a Jmax0
  // between 150 and 220. Independent draws could leave one limitation out of the curve.
  s.truth.Jmax0 = s.truth.Vcmax0 * uniform(random, 1.5, 2.2);
  s.truth.Rd0 = uniform(random, 0.4, 2.5);
  s.thermal = k % 2 == 0;
  s.Tleaf = uniform(random, 15, 35);
  s.PPFD = uniform(random, 1200, 1800);
  return s;
}

std::vector<std::string> aciSweep(const AciSet& s) {
  std::vector<std::string> o = {"--sweep", "Ci", "--from", "60", "--to", "1400", "--points", "14", "--PPFD",
                                std::to_string(s.PPFD), "--Tleaf", std::to_string(s.Tleaf)};
  // The same flag goes to the fit in the test, so data and fit agree on the adjustment.
  if (s.thermal) o.push_back("--thermal");
  return o;
}

}  // namespace

TEST(LeafFits, AciCurvesOfTwentyLeavesFitBackToTheirParameters) {
  // The macro has to stand in the test body: its FAIL and GTEST_SKIP return from the function they
  // are in, and in a helper they would leave the test running.
  REQUIRE_SOLVER();
  Recovery recovery;
  for (int k = 0; k < 20; ++k) {
    const std::string folder = freshFolder("fit_aci_" + std::to_string(k));
    const AciSet s = aciSet(k);
    const std::string csv = curvesOf(folder, s.truth, aciSweep(s));
    const Leaf start;  // a typical leaf, not the truth
    const Fitted exact = fit(FitKind::Aci, csv, start, folder, s.thermal);
    EXPECT_EQ(exact.log, "") << k;
    // Relative, so small and large leaves are held to the same standard: for a Vcmax0 of 80 the
    // bound is 0.008.
    EXPECT_NEAR(valueOf(exact.result, "Vcmax0"), s.truth.Vcmax0, 1e-4 * s.truth.Vcmax0) << k;
    EXPECT_NEAR(valueOf(exact.result, "Jmax0"), s.truth.Jmax0, 1e-4 * s.truth.Jmax0) << k;
    EXPECT_NEAR(valueOf(exact.result, "Rd0"), s.truth.Rd0, 1e-4 * s.truth.Rd0) << k;
    int rubisco = 0;
    // Counts the points the fit puts under the Rubisco limit. With 0 or all 14 there, one of the
    // two capacities would have no points to be told from.
    for (const FitPoint& p : exact.result.points) rubisco += p.RbcLim == 1;
    EXPECT_GT(rubisco, 0) << k;
    EXPECT_LT(rubisco, 14) << k;  // both limitations, found by the fit

    // The same points and start, now with noise of 0.5 on A. The seeds from 100 are apart from
    // those that drew the leaves.
    const Fitted noisy = fit(FitKind::Aci, csv, start, folder, s.thermal, 0.5, 100 + k);
    for (const char* name : {"Vcmax0", "Jmax0", "Rd0"}) {
      // The first letter picks the true value: V, J, and otherwise Rd0.
      recovery.count(noisy.result, name, name[0] == 'V' ? s.truth.Vcmax0 : name[0] == 'J' ? s.truth.Jmax0 : s.truth.Rd0);
    }
    // Between 0.2 and 0.8: the misfit has to be about the noise put in. The range is wide because
    // 14 points estimate it roughly.
    EXPECT_NEAR(noisy.result.rmse, 0.5, 0.3) << k;
  }
  // Three values from each of 20 sets make 60, so at least 57 have to lie within three of their
  // own errors.
  EXPECT_GE(recovery.share(), 0.95) << recovery.withinThreeErrors << " of " << recovery.values;
}

TEST(LeafFits, LightResponsesOfTwentyLeavesFitBackToTheirParameters) {
  REQUIRE_SOLVER();
  Recovery recovery;
  for (int k = 0; k < 20; ++k) {
    std::mt19937 random(4000 + k);
    const std::string folder = freshFolder("fit_light_" + std::to_string(k));
    Leaf truth;
    truth.Jmax0 = uniform(random, 40, 300);
    // Vcmax0 high enough that electron transport limits most of the curve,
    // whose bend tells Jmax0 and Theta.
    truth.Vcmax0 = truth.Jmax0 / uniform(random, 1.0, 1.5);
    truth.Rd0 = uniform(random, 0.4, 2.5);
    // Odd sets fit Theta as well; even ones hold it at 0.7, which is also their true value.
    const bool theta = k % 2 == 1;
    if (theta) truth.Theta = uniform(random, 0.5, 0.9);
    const std::string csv = curvesOf(folder, truth, {"--sweep", "PPFD", "--from", "0", "--to", "2000", "--points", "15",
                                                     "--Ci", std::to_string(uniform(random, 300, 500))});
    // Vcmax0 is not fitted here, so a start with another value would bend the fitted Jmax0 and Rd0
    // away from the truth.
    Leaf start = truth;  // the light response takes Vcmax0 from the file
    // The fitted values are moved off the truth, so that a fit which only returns its start fails.
    start.Jmax0 = 0.6 * truth.Jmax0;
    start.Rd0 = 1;
    start.Theta = 0.7;
    const Fitted exact = fit(FitKind::Light, csv, start, folder, false, 0, 0, theta);
    EXPECT_NEAR(valueOf(exact.result, "Jmax0"), truth.Jmax0, 1e-4 * truth.Jmax0) << k;
    EXPECT_NEAR(valueOf(exact.result, "Rd0"), truth.Rd0, 1e-4 * truth.Rd0) << k;
    if (theta) {
      EXPECT_NEAR(valueOf(exact.result, "Theta"), truth.Theta, 1e-4 * truth.Theta) << k;
    }

    const Fitted noisy = fit(FitKind::Light, csv, start, folder, false, 0.5, 200 + k, theta);
    recovery.count(noisy.result, "Jmax0", truth.Jmax0);
    recovery.count(noisy.result, "Rd0", truth.Rd0);
    if (theta) {
      recovery.count(noisy.result, "Theta", truth.Theta);
    }
  }
  // Two values from each of 20 sets and Theta from the 10 odd ones make 50, so 48 have to be
  // within three errors.
  EXPECT_GE(recovery.share(), 0.95) << recovery.withinThreeErrors << " of " << recovery.values;
}

TEST(LeafFits, StomataOfTwentyLeavesFitBackToG0AndG1) {
  REQUIRE_SOLVER();
  Recovery recovery;
  for (int k = 0; k < 20; ++k) {
    std::mt19937 random(5000 + k);
    const std::string folder = freshFolder("fit_stomata_" + std::to_string(k));
    Leaf truth;
    truth.g0 = uniform(random, 5, 80);
    truth.g1 = uniform(random, 4, 20);
    // Conductance against CO2 at two humidities, the stomata settled with A.
    const std::string csv = curvesOf(folder, truth, {"--stomata", "--sweep", "Ca", "--from", "100", "--to", "1200",
                                                     "--points", "12", "--lines", "RH=45,80", "--PPFD", "1200"});
    // The truth changes only g0 and g1, so this start has the right capacities and is wrong just
    // in what is fitted.
    const Leaf start;
    const Fitted exact = fit(FitKind::Stomata, csv, start, folder, false);
    EXPECT_NEAR(valueOf(exact.result, "g0"), truth.g0, 1e-4 * truth.g0) << k;
    EXPECT_NEAR(valueOf(exact.result, "g1"), truth.g1, 1e-4 * truth.g1) << k;
    // Noise of 10 mmol m-2 s-1 on gs.
    const Fitted noisy = fit(FitKind::Stomata, csv, start, folder, false, 10, 300 + k);
    recovery.count(noisy.result, "g0", truth.g0);
    recovery.count(noisy.result, "g1", truth.g1);
  }
  // Two values from each of 20 sets make 40, of which 38 have to be within three errors.
  EXPECT_GE(recovery.share(), 0.95) << recovery.withinThreeErrors << " of " << recovery.values;
}

TEST(LeafFits, PointsOfTheLeafModelOfTheDocsFitBackToo) {
  REQUIRE_SOLVER();
  const std::string folder = freshFolder("fit_documented");
  for (bool thermal : {true, false}) {
    // Sets the three capacities and leaves the other constants at their defaults. Those equal the
    // lines of parameterText, as they must: with the thermal adjustment off both models use them
    // directly, and a difference would shift the fitted values.
    DocumentedLeaf leaf{95, 170, 1.3};
    leaf.thermal = thermal;
    std::ostringstream csv;
    csv.precision(17);
    csv << "Ci,A,Qin,Tleaf\n";
    for (int j = 0; j < 12; ++j) {
      // Ci runs from 70 to 1280 and T from 24 to 29.5. Since the temperature changes from point to
      // point, one set of capacities fits them all only if both models adjust them alike.
      const double Ci = 70 + 110 * j, T = 24 + 0.5 * j;
      csv << Ci << "," << leaf.A(1500, Ci, T) << ",1500," << T << "\n";
    }
    writeFile(folder + "documented.csv", csv.str());
    const Fitted f = fit(FitKind::Aci, folder + "documented.csv", Leaf(), folder, thermal);
    // A hundred times tighter than for the random sets: 0.000095 for a Vcmax0 of 95.
    EXPECT_NEAR(valueOf(f.result, "Vcmax0"), 95, 1e-6 * 95) << thermal;
    EXPECT_NEAR(valueOf(f.result, "Jmax0"), 170, 1e-6 * 170) << thermal;
    EXPECT_NEAR(valueOf(f.result, "Rd0"), 1.3, 1e-6 * 1.3) << thermal;
  }
}

TEST(LeafFits, ACurveWithoutElectronTransportLimitFitsVcmaxAndRdAndSaysJmaxCannotBeTold) {
  REQUIRE_SOLVER();
  const std::string folder = freshFolder("fit_no_jmax");
  Leaf truth;
  truth.Vcmax0 = 70;
  truth.Jmax0 = 160;
  truth.Rd0 = 0.9;
  const std::string csv =
      curvesOf(folder, truth, {"--sweep", "Ci", "--from", "60", "--to", "250", "--points", "8", "--PPFD", "1500"});
  Leaf start;
  // Neither the true 160 nor the default 150, so finding 140 in the result shows that the file's
  // value was kept.
  start.Jmax0 = 140;
  const Fitted f = fit(FitKind::Aci, csv, start, folder, false);
  EXPECT_NEAR(valueOf(f.result, "Vcmax0"), 70, 1e-4 * 70);
  EXPECT_NEAR(valueOf(f.result, "Rd0"), 0.9, 1e-4 * 0.9);
  const FittedParameter& jmax = parameterOf(f.result, "Jmax0");
  EXPECT_FALSE(jmax.fitted);
  EXPECT_EQ(jmax.value, 140);
  EXPECT_TRUE(std::isnan(jmax.error));
  // One parameter held back must not cost the others their errors.
  EXPECT_TRUE(f.result.errorsKnown);
  EXPECT_NE(f.log.find("no point is limited by electron transport: Jmax0 cannot be told from these points; it keeps "
                       "the parameter file's 140"),
            std::string::npos)
      << f.log;
}

TEST(LeafFits, TooFewPointsAreRefused) {
  REQUIRE_SOLVER();
  const std::string folder = freshFolder("fit_three_points");
  const std::string csv = curvesOf(folder, Leaf(), {"--sweep", "Ci", "--from", "100", "--to", "900", "--points", "3"});
  try {
    fit(FitKind::Aci, csv, Leaf(), folder, false);
    // Reached only if the fit returns. An exception of another type is not caught below and fails
    // the test as well.
    ADD_FAILURE() << "a curve of 3 points was fitted";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.status(), kExitBadFile);
    // Three fitted parameters and one point more make 4. The message has to open with the path of
    // the data file.
    EXPECT_EQ(std::string(failure.what()), csv + ": 3 points, but the aci fit of Vcmax0, Jmax0 and Rd0 needs at least 4 "
                                                 "(one more than the parameters it fits, for their errors)");
  }
}

TEST(LeafFits, AnInstrumentExportAndAPlainCsvOfTheSamePointsGiveTheSameFit) {
  REQUIRE_SOLVER();
  const std::string folder = freshFolder("fit_instrument");
  DocumentedLeaf leaf{60, 120, 0.8};
  std::ostringstream plain, export_;
  plain.precision(17);
  export_.precision(17);
  // Semicolons separate the fields because the numbers use decimal commas. The light column is
  // PARi here and Qin in the export, so both names have to lead to the same quantity.
  plain << "A;Ci;PARi;Tleaf\n";
  // The export has a header block before [Data], then three rows of groups, names and units; the
  // names are in the middle one.
  export_ << "[Header]\nOpenVersion\t\"1.4.02\"\nRemark\tleaf 3, sunlit\n[Data]\n"
          << "SysObs\tSysObs\tGasEx\tGasEx\tLeafQ\tMeas\nobs\telapsed\tA\tCi\tQin\tTleaf\n"
          << "\ts\tumol m-2 s-1\tumol mol-1\tumol m-2 s-1\tC\n";
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0, 0.5);
  for (int j = 0; j < 12; ++j) {
    // The noise is drawn once for each point and goes into both files, so they hold the same A.
    const double Ci = 80 + 100 * j, T = 25 + 0.2 * j, A = leaf.A(1400, Ci, T) + noise(random);
    std::ostringstream number;
    number.precision(17);
    number << A;
    std::string decimalComma = number.str();
    // Only the decimal sign changes, so both texts of A have the same digits.
    for (char& c : decimalComma) c = c == '.' ? ',' : c;
    // to_string writes six decimals, as in "25.200000". T stays between 25 and 27.2, so the point
    // is at index 2; a temperature of one or three digits before it would break this.
    plain << decimalComma << ";" << Ci << ";1400;" << std::to_string(T).replace(2, 1, ",") << "\n";
    export_ << j + 1 << "\t" << 30 * j << "\t" << A << "\t" << Ci << "\t1400\t" << T << "\n";
    // A line of the instrument's own amid the data, after the sixth point. It has to be passed
    // over without ending the table or losing a point.
    if (j == 5) export_ << "12:31:05 Stable: 3 of 3\n";
  }
  writeFile(folder + "plain.csv", plain.str());
  writeFile(folder + "export.txt", export_.str());
  const Fitted a = fit(FitKind::Aci, folder + "plain.csv", Leaf(), folder, true);
  const Fitted b = fit(FitKind::Aci, folder + "export.txt", Leaf(), folder, true);
  ASSERT_EQ(a.result.parameters.size(), b.result.parameters.size());
  for (std::size_t k = 0; k < a.result.parameters.size(); ++k) {
    // Exact equality, with no tolerance: the same points in the same order have to give the same
    // fit to the last bit, so a lost point or a rounded number shows.
    EXPECT_EQ(a.result.parameters[k].value, b.result.parameters[k].value) << k;
    EXPECT_EQ(a.result.parameters[k].error, b.result.parameters[k].error) << k;
  }
  // Two equal fits could still both be wrong, so one is held to the true value too.
  EXPECT_NEAR(valueOf(a.result, "Vcmax0"), 60, 3 * parameterOf(a.result, "Vcmax0").error);
}
