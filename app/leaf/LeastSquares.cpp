/*
 * Minimises a sum of squares by handing each residual to Ceres as its own cost function over one
 * shared parameter block, then asks for the covariance at the point reached. Ceres works directly
 * in the solution's estimate vector, so the result needs no copying back. A build without Ceres
 * gets the same two functions, one answering false and the other throwing, so callers need no
 * conditional code.
 */
#include "app/leaf/LeastSquares.h"

#include <algorithm>
#include <cmath>

#include "app/settings/RunFailure.h"

#if CANOPYPS_HAVE_CERES

#include <ceres/ceres.h>
#include <ceres/covariance.h>

namespace {

// One residual of the problem, for the numeric derivatives of Ceres.
class Residual {
 public:
  // Keeps a reference, so the problem must outlive the Ceres problem that holds this object;
  // solveLeastSquares keeps both within one call.
  Residual(const LeastSquaresProblem& problem, std::size_t i) : problem_(problem), i_(i) {}
  bool operator()(double const* const* parameters, double* residual) const {
    const std::vector<double> p(parameters[0], parameters[0] + problem_.start.size());
    return problem_.residual(p, i_, residual[0]);
  }

 private:
  const LeastSquaresProblem& problem_;
  std::size_t i_;
};

// Ceres reports through glog; its words (a rank-deficient Jacobian, say)
// are the solver's own, and this program tells the user in its own terms.
void quietSolver() { FLAGS_minloglevel = google::GLOG_FATAL; }

}  // namespace

bool leastSquaresAvailable() { return true; }

LeastSquaresSolution solveLeastSquares(const LeastSquaresProblem& problem) {
  quietSolver();
  LeastSquaresSolution solution;
  solution.estimate = problem.start;
  const int p = static_cast<int>(problem.start.size());
  double* theta = solution.estimate.data();

  ceres::Problem::Options problemOptions;
  problemOptions.cost_function_ownership = ceres::TAKE_OWNERSHIP;
  ceres::Problem lsq(problemOptions);
  ceres::NumericDiffOptions diff;
  double smallest = 1e-6;
  // One relative step serves all parameters: the smallest given, and at most 1e-6. Steps of 1e-4
  // and 1e-7 give 1e-7; steps of 1e-3 and 1e-4 give 1e-6.
  for (double s : problem.steps) smallest = std::min(smallest, s);
  diff.relative_step_size = problem.steps.empty() ? 1e-6 : smallest;
  for (std::size_t i = 0; i < problem.residuals; ++i) {
    // Ownership is a chain: the Ceres problem frees the cost, and the cost frees its Residual, so
    // nothing is deleted here.
    auto* cost = new ceres::DynamicNumericDiffCostFunction<Residual, ceres::CENTRAL>(new Residual(problem, i),
                                                                                       ceres::TAKE_OWNERSHIP, diff);
    cost->AddParameterBlock(p);
    cost->SetNumResiduals(1);
    lsq.AddResidualBlock(cost, nullptr, theta);
  }
  for (int k = 0; k < p; ++k) {
    // Bounds can be set only once the residual blocks have made theta known to the problem.
    // Vectors shorter than p, and infinite entries, leave a parameter free on that side.
    if (k < static_cast<int>(problem.lower.size()) && std::isfinite(problem.lower[k])) {
      lsq.SetParameterLowerBound(theta, k, problem.lower[k]);
    }
    if (k < static_cast<int>(problem.upper.size()) && std::isfinite(problem.upper[k])) {
      lsq.SetParameterUpperBound(theta, k, problem.upper[k]);
    }
  }

  ceres::Solver::Options options;
  options.linear_solver_type = ceres::DENSE_QR;
  options.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
  options.max_num_iterations = 500;
  options.function_tolerance = 1e-15;
  options.parameter_tolerance = 1e-14;
  options.gradient_tolerance = 1e-16;
  options.logging_type = ceres::SILENT;
  options.minimizer_progress_to_stdout = false;
  options.num_threads = 1;
  ceres::Solver::Summary summary;
  ceres::Solve(options, &lsq, &summary);
  solution.converged = summary.IsSolutionUsable();
  solution.iterations = static_cast<int>(summary.iterations.size());
  // Ceres defines its cost as half the sum of squares: a final cost of 1.5 is a sum of 3.
  solution.sumOfSquares = 2 * summary.final_cost;
  solution.solverMessage = summary.message;

  ceres::Covariance::Options covarianceOptions;
  covarianceOptions.algorithm_type = ceres::DENSE_SVD;
  // With rank 0 allowed, a rank-deficient Jacobian makes Compute fail instead of yielding a
  // pseudo-inverse, and covarianceKnown stays false.
  covarianceOptions.null_space_rank = 0;
  covarianceOptions.num_threads = 1;
  ceres::Covariance covariance(covarianceOptions);
  const std::vector<std::pair<const double*, const double*>> blocks = {{theta, theta}};
  if (covariance.Compute(blocks, &lsq)) {
    // GetCovarianceBlock writes into the caller's memory, so the p x p entries must exist first.
    // They are not scaled by the residual variance.
    solution.covariance.assign(static_cast<std::size_t>(p * p), 0.0);
    solution.covarianceKnown = covariance.GetCovarianceBlock(theta, theta, solution.covariance.data());
  }
  return solution;
}

#else

bool leastSquaresAvailable() { return false; }

LeastSquaresSolution solveLeastSquares(const LeastSquaresProblem&) {
  throw RunFailure(kExitBadFile,
                   "this canopyps was built without Ceres Solver, which the fits need: install the Debian package "
                   "libceres-dev (make build does it when run as root) and build again");
}

#endif
