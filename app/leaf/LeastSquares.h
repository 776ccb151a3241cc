#pragma once
// Nonlinear least squares and the covariance of its estimates, by Ceres
// Solver (Debian's libceres-dev). The residuals come from a function of the
// parameters, differentiated numerically: they are the leaf model's own
// functions, written in double, not templates for automatic derivatives.
// Without Ceres at build time the solver is absent and says so.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct LeastSquaresProblem {
  std::size_t residuals = 0;
  // Residual i at the parameters; false when the model cannot be evaluated
  // there (the solver then steps back).
  std::function<bool(const std::vector<double>& parameters, std::size_t i, double& residual)> residual;
  std::vector<double> start;         // one per parameter
  std::vector<double> lower, upper;  // bounds, -inf and inf where none
  std::vector<double> steps;         // the numeric derivative's step per parameter, relative
};

struct LeastSquaresSolution {
  std::vector<double> estimate;
  double sumOfSquares = 0;
  bool converged = false;
  int iterations = 0;
  // (J'J)^-1 at the estimate, parameter by parameter (p x p, row-major),
  // when Ceres could compute it: the Jacobian has full rank there.
  bool covarianceKnown = false;
  std::vector<double> covariance;
  std::string solverMessage;
};

// Whether this build has the solver.
bool leastSquaresAvailable();

// Minimises the sum of squared residuals from problem.start (Levenberg-
// Marquardt, central differences). Throws RunFailure (status 2) when the
// build has no solver.
LeastSquaresSolution solveLeastSquares(const LeastSquaresProblem& problem);
