/*
 * Fits leaf parameters to measured points by least squares on the model's own evaluation of each
 * point. Data rows become Points, layoutOf names the parameters and their bounds, and Fitter runs
 * the solver from several starts. What the points cannot determine is then held at the file's
 * value and the rest fitted again, before errors, residuals and a curve are made from the last
 * attempt. The order of the parameter vector is shared: layoutOf, withValues, startsOf and the
 * index of Theta in fitLeaf must agree on it.
 */
#include "app/leaf/LeafFits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "app/leaf/LeastSquares.h"
#include "app/settings/RunFailure.h"
#include "physiology/LeafSteadyState.h"
#include "physiology/PSparameters.h"
#include "physiology/StomataModel.h"
#include "shared/TextOf.h"

const char* fitKindName(FitKind kind) {
  switch (kind) {
    case FitKind::Aci: return "aci";
    case FitKind::Light: return "light";
    default: return "stomata";
  }
}

DataRequest dataRequestFor(const FitRequest& r) {
  DataRequest d;
  switch (r.kind) {
    case FitKind::Aci:
      d.needed = {Measured::A, Measured::Ci};
      d.optional = {Measured::PPFD, Measured::Tleaf};
      break;
    case FitKind::Light:
      d.needed = {Measured::A, Measured::PPFD, Measured::Ci};
      d.optional = {Measured::Tleaf};
      break;
    case FitKind::Stomata:
      d.needed = {Measured::gs, Measured::A, Measured::Ca, Measured::RH, Measured::Tleaf};
      d.optional = {Measured::Tair};
      break;
  }
  return d;
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

[[noreturn]] void fail(const std::string& message) { throw RunFailure(kExitBadFile, message); }

// One measured point in the model's terms.
struct Point {
  double PPFD = 0;  // the model's (absorbed) PPFD
  double Ci = kNaN, Tleaf = kNaN, Tair = kNaN, Ca = kNaN, RH = kNaN, A = kNaN;
  double measured = 0;
};

// A quantity per point: the data's column, else the option's value for all.
std::vector<double> column(const MeasuredData& data, Measured q, double everyPoint) {
  if (data.has(q)) return data[q];
  return std::vector<double>(data.size(), everyPoint);
}

// Makes one Point per data row, in the same order; fitLeaf relies on that when it pairs points
// with data.lines. Missing PPFD or leaf temperature is refused here, with the option that would
// supply it, rather than surfacing later as a fit that never converges.
std::vector<Point> pointsOf(const FitRequest& r, const MeasuredData& data, const InputParameters& parameters,
                            std::vector<std::string>& remarks) {
  const std::size_t n = data.size();
  std::vector<Point> points(n);
  const bool aFit = r.kind != FitKind::Stomata;
  if (aFit && !data.has(Measured::PPFD) && !std::isfinite(r.PPFD)) {
    fail(data.name + ": no PPFD column (" + std::string(usualNames(Measured::PPFD)[0]) +
         ", ...): name it with --column PPFD=NAME, or give every point's incident PPFD with --PPFD");
  }
  // Leaf temperature is demanded only with the thermal adjustment on; with it off, Tleaf may stay
  // NaN.
  if (aFit && r.leaf.thermal && !data.has(Measured::Tleaf) && !std::isfinite(r.Tleaf)) {
    fail(data.name + ": no leaf temperature column (Tleaf): the thermal adjustment needs each point's; name it with "
                     "--column Tleaf=NAME, or give it with --Tleaf");
  }
  const std::vector<double> ppfd = column(data, Measured::PPFD, r.PPFD);
  const std::vector<double> tleaf = column(data, Measured::Tleaf, r.Tleaf);
  const double airEverywhere = std::isfinite(r.leaf.Tair) ? r.leaf.Tair : kNaN;
  if (r.kind == FitKind::Stomata && !data.has(Measured::Tair)) {
    remarks.push_back(std::isfinite(airEverywhere)
                          ? textOf("no air temperature column: every point's air is at --Tair ", airEverywhere, " C")
                          : "no air temperature column (Tair): the air of every point is taken at its leaf's "
                            "temperature");
  }
  for (std::size_t i = 0; i < n; ++i) {
    Point& p = points[i];
    // With an absorptance of 0.85, an incident 1000 becomes 850 for the model.
    p.PPFD = r.absorptance * ppfd[i];
    p.Tleaf = tleaf[i];
    if (data.has(Measured::Ci)) p.Ci = data[Measured::Ci][i];
    if (r.kind == FitKind::Stomata) {
      p.A = data[Measured::A][i];
      p.Ca = data[Measured::Ca][i];
      p.RH = data[Measured::RH][i];
      // The column comes first, then --Tair, then the leaf's own temperature. In the last case the
      // two saturation pressures in ballBerryIndex cancel.
      p.Tair = data.has(Measured::Tair) ? data[Measured::Tair][i] : std::isfinite(airEverywhere) ? airEverywhere : p.Tleaf;
      p.measured = data[Measured::gs][i];
    } else {
      p.measured = data[Measured::A][i];
    }
  }
  (void)parameters;
  return points;
}

// The parameters a fit estimates and where they go in the parameter file.
struct Layout {
  std::vector<std::string> names;
  std::vector<double> fileValues, lower, upper;
};

// Lists the parameters of the fit with the file's values and the solver's bounds. `entry` is the
// place in VcmaxList and JmaxList that belongs to the fitted leaf.
Layout layoutOf(const FitRequest& r, const InputParameters& p, std::size_t entry) {
  Layout l;
  auto add = [&](const char* name, double value, double lo, double hi) {
    l.names.push_back(name);
    l.fileValues.push_back(value);
    l.lower.push_back(lo);
    l.upper.push_back(hi);
  };
  switch (r.kind) {
    case FitKind::Aci:
      add("Vcmax0", p.VcmaxList[entry], 1e-3, 1e4);
      add("Jmax0", p.JmaxList[entry], 1e-3, 1e4);
      add("Rd0", p.Rd0, -50, 50);
      break;
    case FitKind::Light:
      add("Jmax0", p.JmaxList[entry], 1e-3, 1e4);
      add("Rd0", p.Rd0, -50, 50);
      // Theta is listed even when it is not to be fitted, so that index 2 always exists; fitLeaf
      // then marks it as held.
      add("Theta", p.Theta, 0.01, 0.999);
      break;
    case FitKind::Stomata:
      add("g0", p.g0, 1e-6, 1e4);
      add("g1", p.g1, 0, 1e3);
      break;
  }
  return l;
}

// The parameter file with the values of `theta` written into it.
InputParameters withValues(const FitRequest& r, InputParameters p, std::size_t entry, const std::vector<double>& theta) {
  switch (r.kind) {
    case FitKind::Aci:
      p.VcmaxList[entry] = theta[0];
      p.JmaxList[entry] = theta[1];
      p.Rd0 = theta[2];
      break;
    case FitKind::Light:
      p.JmaxList[entry] = theta[0];
      p.Rd0 = theta[1];
      p.Theta = theta[2];
      break;
    case FitKind::Stomata:
      p.g0 = theta[0];
      p.g1 = theta[1];
      break;
  }
  return p;
}

struct Prediction {
  double value = kNaN;
  int RbcLim = -1;
};

// The canopy run's evaluation of the point with these parameters.
Prediction predict(const FitRequest& r, const InputParameters& p, const Point& point, Log& log) {
  Prediction out;
  const int leafID = r.leaf.leaves.front();
  if (r.kind == FitKind::Stomata) {
    // The stomata model's own step, from the measured A at the measured
    // conditions.
    PSparameters leaf;
    leaf.prepare(p, leafID, r.leaf.depth, point.PPFD, r.leaf.knProfile ? 1 : 0, r.leaf.dayLists ? 1 : 0);
    // Set after prepare, so that the measured A and leaf temperature are what the stomata step
    // sees.
    leaf.A = point.A;
    leaf.Tleaf = point.Tleaf;
    // The measured air goes into a copy of the parameters, which also carries the g0 and g1 under
    // trial.
    InputParameters air = p;
    air.Ca = point.Ca;
    air.RH = point.RH;
    air.Tair = point.Tair;
    out.value = StomataModel::emperical_model_1(leaf, air).gs;
    return out;
  }
  LeafChoice choice = leafChoice(r.leaf, leafID);
  choice.how.stomata = false;  // Ci is measured: no stomata, no Ci model
  choice.how.energyBalance = false;
  LeafHeld held;
  held.PPFD = point.PPFD;
  held.Ci = point.Ci;
  held.Tleaf = point.Tleaf;
  const SettledLeaf s = settleLeaf(p, choice, held, log);
  out.value = s.leaf.A;
  out.RbcLim = s.leaf.RbcLim;
  return out;
}

// A fit of the parameters marked free, the others held at `held`.
struct Attempt {
  std::vector<bool> free;
  std::vector<double> theta;  // all parameters
  LeastSquaresSolution solution;
};

// Keeps references to the request, parameters, points and layout, so those must outlive it; in
// fitLeaf they do. Only the used points give residuals. What the model logs during trial
// evaluations goes to a stream without a buffer and is dropped, since a solver may try many poor
// values on its way.
class Fitter {
 public:
  Fitter(const FitRequest& r, const InputParameters& p, std::size_t entry, const std::vector<Point>& points,
         const std::vector<bool>& used, const Layout& layout)
      : r_(r), p_(p), entry_(entry), points_(points), layout_(layout), quietStream_(nullptr),
        quiet_(quietStream_, quietStream_) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Maps residual numbers to points: with used = {true, false, true} it holds 0 and 2.
      if (used[i]) usedIndex_.push_back(i);
    }
  }

  std::size_t usedCount() const { return usedIndex_.size(); }

  // Covers left-out points as well, so that the report can show them against the model.
  std::vector<Prediction> predictAll(const std::vector<double>& theta) {
    const InputParameters p = withValues(r_, p_, entry_, theta);
    std::vector<Prediction> out;
    for (const Point& point : points_) out.push_back(predict(r_, p, point, quiet_));
    return out;
  }

  // The best of several starts for the free parameters.
  Attempt fit(const std::vector<bool>& free, const std::vector<double>& held,
              const std::vector<std::vector<double>>& starts) {
    Attempt best;
    best.free = free;
    bool any = false;
    for (const std::vector<double>& start : starts) {
      Attempt a = fitFrom(free, held, start);
      if (!a.solution.converged) continue;
      if (!any || a.solution.sumOfSquares < best.solution.sumOfSquares) best = a;
      any = true;
    }
    if (!any) fail("the fit found no parameters for which the model holds at every point; check the data and the parameter file");
    return best;
  }

 private:
  // Packs the free parameters into a shorter problem for the solver and unpacks the estimate
  // afterwards. With free = {false, true, true}, index is {1, 2}, so q[0] goes to theta[1].
  Attempt fitFrom(const std::vector<bool>& free, const std::vector<double>& held, const std::vector<double>& start) {
    std::vector<std::size_t> index;
    for (std::size_t k = 0; k < free.size(); ++k) {
      if (free[k]) index.push_back(k);
    }
    LeastSquaresProblem problem;
    problem.residuals = usedIndex_.size();
    for (std::size_t k : index) {
      problem.start.push_back(start[k]);
      problem.lower.push_back(layout_.lower[k]);
      problem.upper.push_back(layout_.upper[k]);
    }
    // Residuals are asked for one point at a time, so the parameter copy is rebuilt only when q
    // changes. The first call always builds it, because cachedAt starts empty and q never is: Rd0
    // or g0 stays free in every fit. The lambda captures these locals by reference and must not be
    // called after this function returns.
    std::vector<double> cachedAt;
    InputParameters cached;
    problem.residual = [&](const std::vector<double>& q, std::size_t i, double& residual) {
      if (q != cachedAt) {
        std::vector<double> theta = held;
        for (std::size_t j = 0; j < index.size(); ++j) theta[index[j]] = q[j];
        cached = withValues(r_, p_, entry_, theta);
        cachedAt = q;
      }
      const Point& point = points_[usedIndex_[i]];
      residual = point.measured - predict(r_, cached, point, quiet_).value;
      // A false return tells the solver that the model gives no finite value at these parameters.
      return std::isfinite(residual);
    };
    Attempt a;
    a.free = free;
    a.solution = solveLeastSquares(problem);
    // Held parameters keep their values from `held`; only the free ones are overwritten.
    a.theta = held;
    for (std::size_t j = 0; j < index.size(); ++j) a.theta[index[j]] = a.solution.estimate[j];
    return a;
  }

  const FitRequest& r_;
  const InputParameters& p_;
  std::size_t entry_;
  const std::vector<Point>& points_;
  const Layout& layout_;
  std::vector<std::size_t> usedIndex_;
  // Must be declared before quiet_, which is built on it: members are initialized in order of
  // declaration.
  std::ostream quietStream_;
  Log quiet_;
};

// Starting values: the parameter file's, and spread about them, so that the
// fit does not settle with the change of limitation in the wrong place.
std::vector<std::vector<double>> startsOf(const FitRequest& r, const Layout& l) {
  std::vector<double> base = l.fileValues;
  // One row per kind of fit, picked by the enum's value, so rows must follow the order of FitKind
  // and columns the order of layoutOf.
  const double defaults[][3] = {{80, 150, 1}, {150, 1, 0.7}, {20, 10, 0}};
  const int kind = static_cast<int>(r.kind);
  for (std::size_t k = 0; k < base.size(); ++k) {
    // The test is strict, so a file value on a bound is replaced as well: a g1 of 0 starts from
    // 10.
    if (!(base[k] > l.lower[k] && base[k] < l.upper[k])) base[k] = defaults[kind][k];
  }
  std::vector<std::vector<double>> starts{base};
  if (r.kind == FitKind::Aci) {
    // Adds nine starts to the base. Jmax0 is set as a ratio to Vcmax0, not from the file: a Vcmax0
    // of 80 gives 40, 80 and 160, and at 40 Jmax0 starts from 48, 72 and 120.
    for (double v : {0.5, 1.0, 2.0}) {
      for (double ratio : {1.2, 1.8, 3.0}) starts.push_back({v * base[0], ratio * v * base[0], base[2]});
    }
  } else if (r.kind == FitKind::Light) {
    for (double j : {0.5, 1.0, 2.0}) {
      for (double theta : {0.3, base[2], 0.95}) starts.push_back({j * base[0], base[1], theta});
    }
  } else {
    for (double g : {0.5, 2.0}) starts.push_back({base[0], g * base[1]});
  }
  return starts;
}

// Names for a message: "Vcmax0, Jmax0 and Rd0" for three, "Jmax0 and Rd0" for two.
std::string parameterList(const Layout& l, const std::vector<bool>& free) {
  std::vector<std::string> names;
  for (std::size_t k = 0; k < free.size(); ++k) {
    if (free[k]) names.push_back(l.names[k]);
  }
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
  }
  return text;
}

void requireEnoughPoints(const std::string& name, std::size_t used, std::size_t points, const FitRequest& r,
                         const Layout& l, const std::vector<bool>& free) {
  const std::size_t p = static_cast<std::size_t>(std::count(free.begin(), free.end(), true));
  // Demands at least one degree of freedom. The variance in fitLeaf divides by n - p in unsigned
  // numbers, so this must have passed for a fit with at least as many free parameters.
  if (used > p) return;
  fail(textOf(name, ": ", used, used == 1 ? " point" : " points",
              used < points ? textOf(" in the fit (of ", points, ")") : std::string(), ", but the ",
              fitKindName(r.kind), " fit of ", parameterList(l, free), " needs at least ", p + 1,
              " (one more than the parameters it fits, for their errors)"));
}

// Which held parameters the points cannot tell, and why; the rest stays free.
std::vector<bool> identifiable(const FitRequest& r, const Layout& l, const std::vector<Point>& points,
                               const std::vector<bool>& used, const std::vector<Prediction>& at,
                               std::vector<bool> free, std::vector<std::string>& remarks) {
  int rubisco = 0, electron = 0, positive = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!used[i]) continue;
    rubisco += at[i].RbcLim == 1;
    electron += at[i].RbcLim == 0;
    positive += points[i].A > 0;
  }
  auto hold = [&](const char* name, const std::string& why) {
    for (std::size_t k = 0; k < l.names.size(); ++k) {
      // A parameter that is already held is passed over, so it gets no second remark.
      if (l.names[k] != name || !free[k]) continue;
      free[k] = false;
      remarks.push_back(textOf(why, ": ", name, " cannot be told from these points; it keeps the parameter file's ",
                               l.fileValues[k], ", and the rest is fitted with it"));
    }
  };
  if (r.kind != FitKind::Stomata && electron == 0) hold("Jmax0", "no point is limited by electron transport");
  if (r.kind == FitKind::Aci && rubisco == 0) hold("Vcmax0", "no point is limited by Rubisco");
  if (r.kind == FitKind::Stomata && positive == 0) hold("g1", "no point has a positive A");
  return free;
}

// Gives the x value of a stomata point for the report and the CSV; the fit itself does not use it.
// A negative A counts as 0, which makes the index 0, and relative humidity below 20 % counts as 20
// %. Ca is divided by 10, so 400 enters as 40.
double ballBerryIndex(const Point& p) {
  const double An = p.A > 0 ? p.A : 0;
  double rh = p.RH / 100;
  if (rh < 0.2) rh = 0.2;
  const double hs = rh * StomataModel::saturationVapourPressure(p.Tair) / StomataModel::saturationVapourPressure(p.Tleaf);
  const double Cs = -140 / kBoundaryLayerConductance * An + p.Ca / 10;
  return 100 * An * hs / Cs;
}

// Needs at least one point, and a single NaN makes the mean NaN.
double meanOf(const std::vector<Point>& points, double Point::*field) {
  double sum = 0;
  for (const Point& p : points) sum += p.*field;
  return sum / static_cast<double>(points.size());
}

// The fitted model along the data's range at their mean conditions: Ci for
// an A-Ci fit, PPFD for a light response. None for stomata.
std::vector<CurvePoint> fittedCurve(const FitRequest& r, const FitResult& result, const std::vector<Point>& points,
                                    Log& log) {
  if (r.kind == FitKind::Stomata) return {};
  CurveRequest c;
  c.leaf = r.leaf;
  c.leaf.stomata = false;
  c.leaf.energyBalance = false;
  c.points = 61;
  double lo = kInf, hi = -kInf;
  // The range and the mean conditions include the points left out of the fit, so the curve spans
  // all the data.
  for (const FitPoint& p : result.points) {
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  const bool leafT = std::isfinite(points.front().Tleaf);
  c.Tleaf = leafT ? meanOf(points, &Point::Tleaf) : kNotGiven;
  if (r.kind == FitKind::Aci) {
    c.sweep = LeafQuantity::Ci;
    c.PPFD = meanOf(points, &Point::PPFD);
    // Starts a little below the lowest Ci, but never below 1: a lowest Ci of 50 gives 45, one of
    // 0.5 gives 1.
    c.from = std::max(1.0, std::min(lo, 0.9 * lo));
  } else {
    c.sweep = LeafQuantity::PPFD;
    c.Ci = meanOf(points, &Point::Ci);
    c.from = 0;
  }
  // Keeps the range from being empty or reversed when no point lies above its start.
  c.to = hi > c.from ? hi : c.from + 1;
  return sweepCurves(c, result.fittedParameters, log);
}

}  // namespace

// Refuses anything but one leaf, then fits up to three times, each time with fewer free
// parameters. Remarks are collected on the way and logged once the fit has succeeded; a failure
// throws before they are logged.
FitResult fitLeaf(const FitRequest& r, const MeasuredData& data, const InputParameters& parameters, Log& log) {
  if (r.leaf.leaves.size() != 1) refuseLeafCommand("fit takes one leaf number (--leaf N)");
  FitResult result;
  result.kind = r.kind;
  result.entry = capacityEntry(r.leaf, parameters, r.leaf.leaves.front());
  const std::vector<Point> points = pointsOf(r, data, parameters, result.remarks);
  std::vector<bool> used(points.size(), true);
  if (std::isfinite(r.ciMax)) {
    // A point exactly at ciMax stays in the fit; only those above it are left out.
    for (std::size_t i = 0; i < points.size(); ++i) used[i] = !(points[i].Ci > r.ciMax);
  }
  const Layout layout = layoutOf(r, parameters, result.entry);
  std::vector<bool> free(layout.names.size(), true);
  if (r.kind == FitKind::Light && !r.fitTheta) free[2] = false;

  Fitter fitter(r, parameters, result.entry, points, used, layout);
  requireEnoughPoints(data.name, fitter.usedCount(), points.size(), r, layout, free);
  const std::vector<std::vector<double>> starts = startsOf(r, layout);
  Attempt attempt = fitter.fit(free, layout.fileValues, starts);

  // What the points cannot tell is held at the file's value, and the rest
  // fitted again without it.
  const std::vector<bool> told =
      identifiable(r, layout, points, used, fitter.predictAll(attempt.theta), free, result.remarks);
  if (told != free) {
    free = told;
    // Fewer parameters need fewer points, so this cannot fail where the first check passed.
    requireEnoughPoints(data.name, fitter.usedCount(), points.size(), r, layout, free);
    attempt = fitter.fit(free, layout.fileValues, starts);
  }
  // Theta and Jmax0 both shape the light response, so points can fail to separate them. Theta is
  // then given up first, and no new check of the count is needed with one parameter fewer.
  if (!attempt.solution.covarianceKnown && r.kind == FitKind::Light && free[2]) {
    free[2] = false;
    result.remarks.push_back("the points do not tell Theta apart from Jmax0: Theta keeps the parameter file's " +
                             textOf(layout.fileValues[2]) + ", and the rest is fitted with it");
    attempt = fitter.fit(free, layout.fileValues, starts);
  }

  // Errors: the covariance of Ceres scaled by the residual variance.
  const std::size_t p = static_cast<std::size_t>(std::count(free.begin(), free.end(), true));
  const std::size_t n = fitter.usedCount();
  result.used = static_cast<int>(n);
  result.degreesOfFreedom = static_cast<int>(n - p);
  // A sum of squares of 12 from 11 points and 3 free parameters gives 12 / 8 = 1.5, and a residual
  // deviation of about 1.22.
  const double variance = attempt.solution.sumOfSquares / static_cast<double>(n - p);
  result.rmse = std::sqrt(variance);
  result.errorsKnown = attempt.solution.covarianceKnown;
  if (!result.errorsKnown) {
    result.remarks.push_back("the standard errors are unknown: the points do not tell the fitted parameters apart "
                             "(their Jacobian is rank-deficient at the estimate)");
  }
  const std::size_t all = layout.names.size();
  // Gives each free parameter its row in the solver's covariance and -1 to a held one: free =
  // {true, false, true} gives {0, -1, 1}.
  std::vector<int> slot(all, -1);
  for (std::size_t k = 0, j = 0; k < all; ++k) {
    if (free[k]) slot[k] = static_cast<int>(j++);
  }
  // The covariance is a flat p x p table stored by rows. With the slots {0, -1, 1} and p = 2,
  // cov(2, 0) reads element 1 * 2 + 0 = 2. Held parameters and unknown errors give NaN, which
  // carries on into the errors and correlations.
  auto cov = [&](std::size_t a, std::size_t b) {
    if (!result.errorsKnown || slot[a] < 0 || slot[b] < 0) return kNaN;
    return variance * attempt.solution.covariance[static_cast<std::size_t>(slot[a]) * p + static_cast<std::size_t>(slot[b])];
  };
  for (std::size_t k = 0; k < all; ++k) {
    result.parameters.push_back({layout.names[k], attempt.theta[k], free[k] ? std::sqrt(cov(k, k)) : kNaN, free[k]});
  }
  result.correlation.assign(all, std::vector<double>(all, kNaN));
  for (std::size_t a = 0; a < all; ++a) {
    for (std::size_t b = 0; b < all; ++b) result.correlation[a][b] = cov(a, b) / std::sqrt(cov(a, a) * cov(b, b));
  }

  // Evaluated again at the final estimate, as a refit may have changed it since identifiable was
  // called.
  const std::vector<Prediction> at = fitter.predictAll(attempt.theta);
  for (std::size_t i = 0; i < points.size(); ++i) {
    FitPoint fp;
    fp.line = data.lines[i];
    fp.used = used[i];
    fp.x = r.kind == FitKind::Aci ? points[i].Ci : r.kind == FitKind::Light ? points[i].PPFD : ballBerryIndex(points[i]);
    fp.measured = points[i].measured;
    fp.fitted = at[i].value;
    fp.residual = fp.measured - fp.fitted;
    fp.RbcLim = at[i].RbcLim;
    // The flag is only information: the point stays in the fit, and a left-out point can be
    // flagged too. When the fit is exact, rmse is 0 and nothing is flagged.
    fp.flagged = result.degreesOfFreedom > 0 && std::fabs(fp.residual) > 3 * result.rmse && result.rmse > 0;
    result.points.push_back(fp);
  }
  result.fittedParameters = withValues(r, parameters, result.entry, attempt.theta);
  for (const std::string& remark : result.remarks) log.warn(data.name, remark);
  // Both streams of this log are the warning stream, so whatever the sweep reports lands with the
  // warnings.
  std::ostream& err = log.at(Log::Level::Warning);
  Log model(err, err);
  result.curve = fittedCurve(r, result, points, model);
  return result;
}
