#include "physiology/LeafPS.h"

#include <climits>
#include <cmath>
#include <sstream>

#include "geometry/HourRange.h"
#include "physiology/CiModel.h"
#include "physiology/EnergyBalance.h"
#include "physiology/FarquharModel.h"
#include "physiology/StomataModel.h"
#include "physiology/ThermalModel.h"

void LeafPS::run_FarquharModel(Grid* grid, double startHour, double endHour, double intervalHour,
                               InputParameters& parameters, Climate& climate, int useWeatherDatafile,
                               int useKn_profile, int useEnergyBalanceModel, int useThermalModel,
                               int useStomataModel, int useN_profile_Vcmax_Jmax) {
  PSparameters leaf;
  const std::vector<Triangle*>& facets = grid->get_triangles();
  const int n = hourCount(startHour, endHour, intervalHour);
  for (Triangle* facet : facets) {
    if (facet->leafID <= 0) continue;  // stems and other non-leaf facets keep zeros
    for (int i = 0; i <= n; i++) {
      // Photon flux of the whole facet (umol s-1) per m2 of leaf; the
      // order of the sum fixes its rounding. A facet of zero area can
      // absorb nothing: its PPFD is 0, not 0 / 0.
      const double PPFD = facet->area == 0
                              ? 0.0
                              : (facet->directFront[i] + facet->diffuseFront[i] + facet->scatteredFront[i] +
                                 facet->directBack[i] + facet->diffuseBack[i] + facet->scatteredBack[i]) /
                                    (1e-4 * facet->area);
      if (useWeatherDatafile == 1) parameters.Tair = climate.airTemperature[i];

      leaf.prepare(parameters, facet->leafID, facet->depth, PPFD, useKn_profile, useN_profile_Vcmax_Jmax);
      run_FarquharModel_core(leaf, parameters, useEnergyBalanceModel, useThermalModel, useStomataModel);

      facet->Isat[i] = leaf.Isat;
      facet->RbcLim[i] = leaf.RbcLim;
      facet->Tleaf[i] = leaf.Tleaf;
      facet->gs[i] = leaf.gs;
      facet->Ci[i] = leaf.Ci;
      facet->A[i] = leaf.A;
    }
  }
}

void LeafPS::run_FarquharModel_core(PSparameters& leaf, InputParameters& parameters, int useEnergyBalanceModel,
                                    int useThermalModel, int useStomataModel) {
  EnergyBalance energyBalance;

  if (useThermalModel == 1) leaf = ThermalModel::temperatureAdj(leaf);
  if (useStomataModel == 1) {
    // gs follows the A that the previous evaluation left in the record.
    leaf = StomataModel::emperical_model_1(leaf, parameters);
    leaf = CiModel::calculateCi(leaf, parameters);
  }
  FarquharModel::calculation(leaf);

  if (useEnergyBalanceModel != 1) return;

  // Couple leaf temperature, conductance and assimilation until Tleaf
  // settles. The results stay those of the temperature at the start of the
  // last pass: no Farquhar evaluation follows the last temperature update.
  double change = 100;
  int counter = 0;
  while (std::fabs(change) > 0.02 && counter <= 19) {
    const double previousT = leaf.Tleaf;
    leaf = ThermalModel::temperatureAdj(leaf);
    leaf = StomataModel::emperical_model_1(leaf, parameters);
    leaf = CiModel::calculateCi(leaf, parameters);
    FarquharModel::calculation(leaf);
    leaf = energyBalance.calculateLeafT_withWindSpeed(leaf, parameters);
    change = leaf.Tleaf - previousT;
    counter++;
  }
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

bool LeafPS::check_list_entries(const std::vector<Triangle*>& facets, const InputParameters& parameters,
                                int useN_profile_Vcmax_Jmax, std::string& error) {
  for (const Triangle* facet : facets) {
    if (facet->leafID <= 0) continue;  // skipped by the run, reads nothing
    if (!check_leaf_entries(facet->leafID, parameters, useN_profile_Vcmax_Jmax, error)) return false;
  }
  return true;
}
