/*
 * Adds up the direct light of those hours in which the model's sun is not above the horizon, and
 * turns the sum into one warning. sunDownLight walks the climate's hourly lists and looks at no
 * switch; warnLightWithSunDown calls it for runs with a weather file and stays silent when no hour
 * qualifies. The two text helpers shape the hours and the lost share for the message.
 */
#include "app/warnings/SunDownLight.h"

#include <cstdio>
#include <string>

namespace {

// Hours named one by one before the rest are counted.
constexpr std::size_t kHoursNamed = 8;

// Ten hours give the first eight and " and 2 more"; eight or fewer are written out in full.
std::string hourList(const std::vector<double>& hours) {
  std::string list;
  for (std::size_t k = 0; k < hours.size() && k < kHoursNamed; ++k) list += textOf(k ? ", " : "", hours[k]);
  if (hours.size() > kHoursNamed) list += textOf(" and ", hours.size() - kHoursNamed, " more");
  return list;
}

// A share in percent to two significant digits: "4.2", "0.031".
std::string percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2g", 100 * share);
  return text;
}

}  // namespace

SunDownLight sunDownLight(const RunSettings& s, const Climate& climate) {
  SunDownLight r;
  for (std::size_t i = 0; i < climate.sunDirection.size() && i < climate.directPPFD.size(); ++i) {
    const double direct = climate.directPPFD[i];
    // Added before the skip below, so that the lost share is measured against the light of sunlit
    // hours too.
    r.incident += direct + climate.diffusePPFD[i];
    // A sun at or below the horizon sends its light along no downward
    // direction: the lattice traces none of it.
    if (!(direct > 0) || climate.sunDirection[i].z < 0) continue;
    // From list index to clock: startHour 6 and intervalHour 0.5 put index 3 at hour 7.5.
    const double hour = s.startHour + static_cast<double>(i) * s.intervalHour;
    r.hours.push_back(hour);
    r.lost += direct;
    // Strictly greater, so of equal hours the earliest is kept as the worst.
    if (direct > r.worstDirect) {
      r.worstDirect = direct;
      r.worstTotal = direct + climate.diffusePPFD[i];
      r.worstHour = hour;
    }
  }
  return r;
}

void warnLightWithSunDown(const RunSettings& s, const InputParameters& p, const Climate& climate, Log& log) {
  if (s.useWeatherDatafile != 1) return;
  const SunDownLight r = sunDownLight(s, climate);
  if (r.hours.empty()) return;
  log.warn(s.weatherFile, "direct light at ", r.hours.size() == 1 ? "hour " : "hours ", hourList(r.hours),
           " falls while the model's sun is below the horizon (day ", s.d, ", latitude ", p.latitude,
           ", solarTimeNoon ", p.solarTimeNoon, "): it reaches no facet and is lost as tracing_bound (", r.worstDirect,
           " of ", r.worstTotal, " umol/m2/s at hour ", r.worstHour, "; ", percent(r.lost / r.incident),
           " % of the light of the run's hours); is the weather of another site or clock? "
           "canopyps-import weather prints the latitude and solarTimeNoon that fit it");
}
