#pragma once
// The leaf model run over the whole canopy after light tracing: for every
// leaf facet and hour, PPFD from the absorbed photons, one leaf evaluation,
// and the results stored in the run's results table.

#include <string>
#include <vector>

#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"
#include "inputs/InputParameters.h"
#include "physiology/PSparameters.h"
#include "shared/Log.h"

// The leaf model's switches as the command line gives them. The first two
// are on when not 0; the other three only when they equal 1.
struct LeafModelSwitches {
  int useN_profile_Vcmax_Jmax = 0;  // Vcmax, Jmax from the day lists instead of by leaf number
  int useKn_profile = 0;            // with the day lists: lowered with depth by exp(-Kn depth)
  int useEnergyBalanceModel = 0;    // leaf temperature from the energy balance
  int useThermalModel = 0;          // temperature adjustment of the leaf parameters
  int useStomataModel = 0;          // stomatal conductance and intercellular CO2
};

// How the leaf model's input checks went over a whole run: evaluations
// whose Farquhar or Ci inputs were out of range (each also logged where the
// model found it), and the first of them.
struct LeafCheckReport {
  long evaluations = 0;
  long failed = 0;
  std::size_t firstFacet = 0;  // position in the canopy, valid when failed > 0
  std::size_t firstHour = 0;   // hour index
  // On several threads (see LeafChain.h): the blocks started from a guess,
  // and the facets evaluated again because a guess was not the record the
  // chain handed on.
  long facetsGuessed = 0;
  long facetsEvaluatedAgain = 0;
};

// How one evaluation runs: the run's three switches, and whether the Ci
// model sets Ci. With it off, Ci stays as the record holds it: a leaf whose
// Ci is given, as a gas-exchange system reports it (an A-Ci curve).
struct LeafEvaluation {
  bool energyBalance = false;  // leaf temperature from the energy balance
  bool thermal = false;        // temperature adjustment of the leaf parameters
  bool stomata = false;        // stomatal conductance (and, with ciModel, Ci from it)
  bool ciModel = true;         // Ci from A and gs wherever the stomata model runs
};

class LeafPS {
 public:
  // Fills Isat, RbcLim, Tleaf, gs, Ci, A and the transpiration E of every
  // facet with leafID > 0 for every hour index of `results`, from the
  // absorbed light there. One record serves the whole run, so A, Isat and
  // RbcLim carry over from one evaluation to the next. With airTemperature
  // given (a weather file), writes its entry i into parameters.Tair before
  // hour i. The air temperature of every hour goes to
  // results.airTemperature. The list positions must exist
  // (check_list_entries). On `threads` threads the same chain runs by
  // speculation (LeafChain.h), with the same results, report and diagnostic
  // lines.
  static LeafCheckReport run_FarquharModel(const std::vector<Triangle>& facets, FacetResults& results,
                                           InputParameters& parameters, const std::vector<double>* airTemperature,
                                           const LeafModelSwitches& switches, Log& log, int threads = 1);

  // One leaf evaluation in place: optional thermal adjustment, optional
  // stomata and Ci, Farquhar, then optionally the leaf temperature loop.
  // A switch is on only when it equals 1. Returns whether every input check
  // of the evaluation passed.
  static bool run_FarquharModel_core(PSparameters& leaf, InputParameters& parameters, int useEnergyBalanceModel,
                                     int useThermalModel, int useStomataModel, Log& log);

  // The same evaluation with its steps named; the canopy run's is the one
  // above, with the Ci model on.
  static bool run_FarquharModel_core(PSparameters& leaf, InputParameters& parameters, const LeafEvaluation& how,
                                     Log& log);

  // False, with a one-line message in `error`, when the leaf model would
  // read a VcmaxList or JmaxList position that does not exist for some
  // facet with leafID > 0 (or when DOY_interval is 0 in day mode).
  // `error` is left alone on success.
  static bool check_list_entries(const std::vector<Triangle>& facets, const InputParameters& parameters,
                                 int useN_profile_Vcmax_Jmax, std::string& error);

  // The same check for one leaf number, as prepare() would read it.
  static bool check_leaf_entries(int leafID, const InputParameters& parameters, int useN_profile_Vcmax_Jmax,
                                 std::string& error);
};
