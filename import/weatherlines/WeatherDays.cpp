/*
 * Picks a run of consecutive days out of the records by day of year. The first day is searched for
 * in the whole file, so that one found in several years is noticed. From that single start the
 * rest are looked up by axisDay, and a day that cannot be found ends the selection with an error
 * that also tells what the file covers.
 */
#include "import/weatherlines/WeatherDays.h"

#include "import/weatherfiles/WeatherErrors.h"

namespace canopyimport {

namespace {

// A year of 0 stands for none given and is left out of the text.
std::string dayText(int dayOfYear, int year) {
  return "day " + std::to_string(dayOfYear) + (year ? " of " + std::to_string(year) : std::string());
}

// "(its records run from day 1 of 2001 to day 90 of 2001)".
std::string extentText(const WeatherRecords& r) {
  const WeatherDay& a = r.days.front();
  const WeatherDay& b = r.days.back();
  return "(its records run from " + dayText(a.dayOfYear, a.year) + " to " + dayText(b.dayOfYear, b.year) + ")";
}

// Searches by axis day, not by position, so a gap in the records gives null instead of a wrong
// day.
const WeatherDay* dayAt(const WeatherRecords& r, long axisDay) {
  for (const WeatherDay& d : r.days) {
    if (d.axisDay == axisDay) return &d;
  }
  return nullptr;
}

}  // namespace

std::vector<WeatherDay> selectDays(const WeatherRecords& records, int firstDay, int lastDay, int year) {
  std::vector<const WeatherDay*> starts;
  for (const WeatherDay& d : records.days) {
    if (d.dayOfYear == firstDay && (year == 0 || d.year == year)) starts.push_back(&d);
  }
  if (starts.empty()) {
    throw weatherFileError(records.file, 0, dayText(firstDay, year) + " is not in the file " + extentText(records));
  }
  if (starts.size() > 1) {
    throw weatherFileError(records.file, 0,
                           "day " + std::to_string(firstDay) + " occurs in " + std::to_string(starts[0]->year) +
                               " and in " + std::to_string(starts[1]->year) + ": choose the year with --year");
  }
  std::vector<WeatherDay> days;
  for (int k = 0; k <= lastDay - firstDay; ++k) {
    // For days 364 to 366 in a year of 365 days, k = 2 lands on day 1 of the next year, which is
    // not 366, and throws.
    const WeatherDay* d = dayAt(records, starts[0]->axisDay + k);
    // A day past the year's end would count from 1 again.
    if (!d || d->dayOfYear != firstDay + k) {
      throw weatherFileError(records.file, 0,
                             dayText(firstDay + k, starts[0]->year) + " is not in the file " + extentText(records));
    }
    days.push_back(*d);
  }
  return days;
}

}  // namespace canopyimport
