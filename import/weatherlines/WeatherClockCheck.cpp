#include "import/weatherlines/WeatherClockCheck.h"

#include <algorithm>
#include <cmath>

#include "import/weatherlines/SolarNoon.h"
#include "import/weatherlines/WeatherModelSun.h"

namespace canopyimport {

namespace {

// The day's light at clock hour `t`, between the whole hours on a straight
// line; 0 beyond the day's first and last hour.
double lightAt(const std::vector<double>& ppfd, double t) {
  const double last = static_cast<double>(ppfd.size() - 1);
  if (!(t >= 0 && t <= last)) return 0;
  const std::size_t below = static_cast<std::size_t>(std::floor(t));
  if (below + 1 >= ppfd.size()) return ppfd[below];
  const double f = t - static_cast<double>(below);
  return ppfd[below] * (1 - f) + ppfd[below + 1] * f;
}

// Whether the model's sun is above the horizon at some moment from clock
// hour `hour` - 1 to `hour` + 1, the hours a clock hour's light is made of
// (the radiation of the hour before it and of the hour after it). The
// model's day is solarTimeNoon +- halfDay on every day, and its sun comes
// back every 24 h.
bool sunUpAround(double hour, double solarTimeNoon, double halfDay) {
  if (halfDay >= 12) return true;
  for (int k = -1; k <= 1; ++k) {
    const double rise = solarTimeNoon - halfDay + 24 * k, set = solarTimeNoon + halfDay + 24 * k;
    if (halfDay > 0 && hour - 1 < set && hour + 1 > rise) return true;
  }
  return false;
}

struct Day {
  int dayOfYear = 0;
  std::vector<double> ppfd;  // total, clock hours 0 to 23
  double light = 0;
};

std::vector<Day> daysOf(const std::vector<ModelWeatherLine>& lines) {
  std::vector<Day> days;
  for (const ModelWeatherLine& l : lines) {
    if (days.empty() || days.back().dayOfYear != l.dayOfYear) days.push_back(Day{l.dayOfYear, {}, 0});
    days.back().ppfd.push_back(l.totalPpfd);
    days.back().light += l.totalPpfd;
  }
  return days;
}

void findDarkLight(const Day& day, const ModelSite& site, ClockCheck& c) {
  const double halfDay = halfDayHours(site.latitude, modelDeclinationDegrees(day.dayOfYear));
  // In polar night the model's sun never rises, and noon's twilight is light.
  if (halfDay <= 0) return;
  double brightest = 0;
  for (double ppfd : day.ppfd) brightest = std::max(brightest, ppfd);
  const double twilight = std::max(kTwilightPpfd, kTwilightShare * brightest);
  for (std::size_t h = 0; h < day.ppfd.size(); ++h) {
    const double ppfd = day.ppfd[h];
    if (!(ppfd > twilight) || sunUpAround(static_cast<double>(h), site.solarTimeNoon, halfDay)) continue;
    ++c.darkHoursLit;
    if (ppfd > c.darkPpfd) {
      c.darkPpfd = ppfd;
      c.darkDay = day.dayOfYear;
      c.darkHour = static_cast<int>(h);
    }
  }
}

}  // namespace

double dayLightCentre(const std::vector<double>& ppfd) {
  double weight = 0, moment = 0;
  for (std::size_t h = 0; h < ppfd.size(); ++h) {
    weight += ppfd[h];
    moment += ppfd[h] * static_cast<double>(h);
  }
  return moment / weight;
}

double dayLopsidedness(const std::vector<double>& ppfd, double centre) {
  double light = 0, difference = 0;
  for (std::size_t h = 0; h < ppfd.size(); ++h) {
    light += ppfd[h];
    difference += std::fabs(ppfd[h] - lightAt(ppfd, 2 * centre - static_cast<double>(h)));
  }
  return difference / (2 * light);
}

ClockCheck checkClock(const std::vector<ModelWeatherLine>& lines, const ModelSite& site) {
  ClockCheck c;
  double symmetricSum = 0, allSum = 0;
  int symmetric = 0;
  c.leastLopsided = HUGE_VAL;
  for (const Day& day : daysOf(lines)) {
    findDarkLight(day, site, c);
    if (!(day.light > 0)) continue;
    ++c.litDays;
    const double centre = dayLightCentre(day.ppfd);
    const double lopsided = dayLopsidedness(day.ppfd, centre);
    allSum += centre;
    if (lopsided <= kLopsided) {
      symmetricSum += centre;
      ++symmetric;
    } else if (lopsided < c.leastLopsided) {
      c.leastLopsided = lopsided;
      c.leastLopsidedDay = day.dayOfYear;
    }
  }
  // No light at all: nothing to judge the clock by, nor any to lose.
  if (c.litDays == 0) {
    c.centre = std::nan("");
    c.leastLopsided = 0;
    return c;
  }
  c.judgedDays = symmetric > 0 ? symmetric : c.litDays;
  c.centre = (symmetric > 0 ? symmetricSum : allSum) / c.judgedDays;
  c.centred = std::fabs(c.centre - site.solarTimeNoon) <= kLightCentreTolerance;
  if (symmetric > 0) c.leastLopsided = 0;
  if (c.darkHoursLit > 0 || (!c.centred && symmetric > 0)) {
    c.verdict = ClockVerdict::Disagrees;
  } else if (!c.centred) {
    c.verdict = ClockVerdict::CannotTell;
  }
  return c;
}

}  // namespace canopyimport
