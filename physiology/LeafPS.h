#pragma once
// The leaf model run over the whole canopy after light tracing: for every
// leaf facet and hour, PPFD from the absorbed photons, one leaf evaluation,
// and the results stored in the facet's series.

#include <string>
#include <vector>

#include "app/InputParameters.h"
#include "climate/Climate.h"
#include "geometry/Triangle.h"
#include "physiology/PSparameters.h"
#include "tracing/Grid.h"

class LeafPS {
 public:
  LeafPS() = default;
  virtual ~LeafPS() = default;

  // Fills Isat, RbcLim, Tleaf, gs, Ci and A of every facet with leafID > 0
  // for hour indices 0..n. One record serves the whole run, so A, Isat and
  // RbcLim carry over from one evaluation to the next. With
  // useWeatherDatafile == 1, writes climate.airTemperature[i] into
  // parameters.Tair before hour i. The list positions must exist
  // (check_list_entries).
  static void run_FarquharModel(Grid* grid, double startHour, double endHour, double intervalHour,
                                InputParameters& parameters, Climate& climate, int useWeatherDatafile,
                                int useKn_profile, int useEnergyBalanceModel, int useThermalModel,
                                int useStomataModel, int useN_profile_Vcmax_Jmax);

  // One leaf evaluation in place: optional thermal adjustment, optional
  // stomata and Ci, Farquhar, then optionally the leaf temperature loop.
  // A switch is on only when it equals 1.
  static void run_FarquharModel_core(PSparameters& leaf, InputParameters& parameters, int useEnergyBalanceModel,
                                     int useThermalModel, int useStomataModel);

  // False, with a one-line message in `error`, when the leaf model would
  // read a VcmaxList or JmaxList position that does not exist for some
  // facet with leafID > 0 (or when DOY_interval is 0 in day mode).
  // `error` is left alone on success.
  static bool check_list_entries(const std::vector<Triangle*>& facets, const InputParameters& parameters,
                                 int useN_profile_Vcmax_Jmax, std::string& error);

  // The same check for one leaf number, as prepare() would read it.
  static bool check_leaf_entries(int leafID, const InputParameters& parameters, int useN_profile_Vcmax_Jmax,
                                 std::string& error);
};
