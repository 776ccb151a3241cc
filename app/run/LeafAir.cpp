/*
 * Gives the leaf model the climate's hourly air temperatures by reference, without copying, so the
 * climate must outlive the result.
 */
#include "app/run/LeafAir.h"

#include <algorithm>

const std::vector<double>& leafModelAir(const RunSettings& s, const InputParameters& p, const Climate& climate,
                                         Log& log) {
  const std::vector<double>& air = climate.airTemperature;
  if (s.useWeatherDatafile == 1 || air.empty()) return air;
  // The return above has already taken the empty series, so both iterators point at an hour and
  // can be dereferenced.
  const auto range = std::minmax_element(air.begin(), air.end());
  log.note("", "the leaf model takes the computed air temperature of every hour (", *range.first, " to ",
           *range.second, " degrees C over the run's hours; --air-temperature hourly) in place of ",
           s.ParameterFile, "'s Tair ", p.Tair, "; its RH ", p.RH,
           " is held at every hour, so the air's vapour pressure deficit grows with its temperature");
  return air;
}
