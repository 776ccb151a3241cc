#include "physiology/LeafPS.h"

#include <climits>
#include <cmath>
#include <sstream>

#include "physiology/CiModel.h"
#include "physiology/EnergyBalance.h"
#include "physiology/FarquharModel.h"
#include "physiology/LeafChain.h"
#include "physiology/StomataModel.h"
#include "physiology/ThermalModel.h"
#include "physiology/Transpiration.h"

LeafCheckReport LeafPS::run_FarquharModel(const std::vector<Triangle>& facets, FacetResults& results,
                                          InputParameters& parameters, const std::vector<double>* airTemperature,
                                          const LeafModelSwitches& on, Log& log, int threads) {
  LeafCheckReport report;
  PSparameters leaf;
  const std::size_t hours = results.hours();
  // Each hour's air as the loop below sets it, kept for the tables; also for
  // a canopy without leaves, whose hours still have an air temperature.
  for (std::size_t i = 0; i < hours; i++) {
    results.airTemperature[i] = airTemperature != nullptr ? (*airTemperature)[i] : parameters.Tair;
  }
  if (threads > 1) return runLeafChainOnThreads(facets, results, parameters, on, threads, log);
  for (std::size_t f = 0; f < facets.size(); ++f) {
    if (facets[f].leafID <= 0) continue;  // stems and other non-leaf facets keep zeros
    evaluateFacetHours(f, facets[f], results, parameters, on, leaf, log, report);
  }
  return report;
}

bool LeafPS::run_FarquharModel_core(PSparameters& leaf, InputParameters& parameters, int useEnergyBalanceModel,
                                    int useThermalModel, int useStomataModel, Log& log) {
  LeafEvaluation how;
  how.energyBalance = useEnergyBalanceModel == 1;
  how.thermal = useThermalModel == 1;
  how.stomata = useStomataModel == 1;
  return run_FarquharModel_core(leaf, parameters, how, log);
}

bool LeafPS::run_FarquharModel_core(PSparameters& leaf, InputParameters& parameters, const LeafEvaluation& how,
                                    Log& log) {
  EnergyBalance energyBalance;
  bool valid = true;

  if (how.thermal) leaf = ThermalModel::temperatureAdj(leaf);
  if (how.stomata) {
    // gs follows the A that the previous evaluation left in the record.
    leaf = StomataModel::emperical_model_1(leaf, parameters);
    if (how.ciModel) {
      valid &= CiModel::check(leaf, parameters);
      leaf = CiModel::calculateCi(leaf, parameters, log);
    }
  }
  valid &= FarquharModel::calculation(leaf, log);

  if (!how.energyBalance) return valid;

  // Couple leaf temperature, conductance and assimilation until Tleaf
  // settles. The results stay those of the temperature at the start of the
  // last pass: no Farquhar evaluation follows the last temperature update.
  double change = 100;
  int counter = 0;
  while (std::fabs(change) > 0.02 && counter <= 19) {
    const double previousT = leaf.Tleaf;
    leaf = ThermalModel::temperatureAdj(leaf);
    leaf = StomataModel::emperical_model_1(leaf, parameters);
    if (how.ciModel) {
      valid &= CiModel::check(leaf, parameters);
      leaf = CiModel::calculateCi(leaf, parameters, log);
    }
    valid &= FarquharModel::calculation(leaf, log);
    leaf = energyBalance.calculateLeafT_withWindSpeed(leaf, parameters);
    change = leaf.Tleaf - previousT;
    counter++;
  }
  return valid;
}

namespace {

std::string holds(std::size_t count) {
  std::ostringstream text;
  text << "(it holds " << count << (count == 1 ? " value)" : " values)");
  return text.str();
}

}  // namespace

bool LeafPS::check_leaf_entries(int leafID, const InputParameters& parameters, int useN_profile_Vcmax_Jmax,
                                std::string& error) {
  const std::vector<double>* lists[] = {&parameters.VcmaxList, &parameters.JmaxList};
  const char* names[] = {"VcmaxList", "JmaxList"};

  if (useN_profile_Vcmax_Jmax == 0) {
    if (leafID <= 0) return true;  // fixed capacities, no list is read
    for (int l = 0; l < 2; l++) {
      if (static_cast<std::size_t>(leafID) > lists[l]->size()) {
        std::ostringstream text;
        text << "leaf number " << leafID << " has no entry in " << names[l] << " " << holds(lists[l]->size());
        error = text.str();
        return false;
      }
    }
    return true;
  }

  if (parameters.DOY_interval == 0) {
    error = "DOY_interval is 0: the day lists cannot be indexed";
    return false;
  }
  // prepare() forms the difference in int; refuse what would overflow there.
  const long long difference = static_cast<long long>(parameters.DOY) - parameters.DOY_start;
  if (difference < INT_MIN || difference > INT_MAX) {
    std::ostringstream text;
    text << "DOY " << parameters.DOY << " minus DOY_start " << parameters.DOY_start
         << " does not fit an int: the day lists cannot be indexed";
    error = text.str();
    return false;
  }
  // In long long, so INT_MIN / -1 is an index out of range, not an overflow.
  const long long k = difference / parameters.DOY_interval;
  for (int l = 0; l < 2; l++) {
    if (k < 0 || static_cast<unsigned long long>(k) >= lists[l]->size()) {
      std::ostringstream text;
      text << "day index " << k << " (DOY " << parameters.DOY << ", DOY_start " << parameters.DOY_start
           << ", DOY_interval " << parameters.DOY_interval << ") has no entry in " << names[l] << " "
           << holds(lists[l]->size());
      error = text.str();
      return false;
    }
  }
  return true;
}

bool LeafPS::check_list_entries(const std::vector<Triangle>& facets, const InputParameters& parameters,
                                int useN_profile_Vcmax_Jmax, std::string& error) {
  for (const Triangle& facet : facets) {
    if (facet.leafID <= 0) continue;  // skipped by the run, reads nothing
    if (!check_leaf_entries(facet.leafID, parameters, useN_profile_Vcmax_Jmax, error)) return false;
  }
  return true;
}
