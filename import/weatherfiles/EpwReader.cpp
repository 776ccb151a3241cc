/*
 * Turns the text lines of an EPW file into WeatherRecords: the site, four hourly series and a list
 * of days. readEpw drives the work: it takes the site from the first line, looks for the DATA
 * PERIODS line that ends the header, parses what follows into EpwLine entries, and only then lays
 * them on the time axis. The data are walked twice because the year that days are counted in
 * depends on whether the lines share one year and hold 29 February. The helpers throw at the first
 * fault, so no partial result is returned.
 */
#include "import/weatherfiles/EpwReader.h"

#include <cmath>
#include <limits>

#include "import/common/TextFields.h"
#include "import/weatherfiles/CsvFields.h"
#include "import/weatherfiles/WeatherCalendar.h"
#include "import/weatherfiles/WeatherErrors.h"

namespace canopyimport {

namespace {

// Fields of a data line, counted from 0 (the header comment counts from 1).
constexpr std::size_t kYear = 0, kMonth = 1, kDay = 2, kHour = 3;
constexpr std::size_t kDryBulb = 6, kHumidity = 8, kGlobal = 13, kDiffuse = 15;
// Index 15 is the 16th field, so a line that stops after diffuse radiation still passes. Every
// index used on a data line is below this count, which lets readDataLine check the size once and
// then index freely.
constexpr std::size_t kFieldsNeeded = kDiffuse + 1;
// Fields of the LOCATION line, counted from 0.
constexpr std::size_t kLatitude = 6, kLongitude = 7, kTimeZone = 8, kElevation = 9;
// The EnergyPlus marks of a missing value: at or above these.
constexpr double kMissingTemperature = 99.9, kMissingHumidity = 999, kMissingRadiation = 9999;

// Stands for a missing value in the series. valueAt tests for it with isnan and throws only when
// that sample is needed.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// rfind from position 0 can match only at the start, so the rest of the text is not searched.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The caller must have checked that k is within fields. Messages add 1 to it, so index 13 is
// reported as field 14.
double numberField(const std::vector<std::string>& fields, std::size_t k, const char* what, const std::string& path,
                   long line) {
  double v = 0;
  if (!parseNumber(fields[k], v)) {
    throw weatherFileError(path, line,
                           std::string("field ") + std::to_string(k + 1) + " (" + what + ") is " +
                               shownText(fields[k]) + ", not a number");
  }
  return v;
}

int wholeField(const std::vector<std::string>& fields, std::size_t k, const char* what, const std::string& path,
               long line) {
  const double v = numberField(fields, k, what, path, line);
  // 12.0 passes and 12.5 does not; a NaN also fails, being unequal to itself. The size limit keeps
  // the cast below in range, since converting a double that does not fit an int is undefined.
  if (v != std::floor(v) || std::fabs(v) > 100000) {
    throw weatherFileError(path, line,
                           std::string("field ") + std::to_string(k + 1) + " (" + what + ") is " +
                               shownText(fields[k]) + ", not a whole number");
  }
  return static_cast<int>(v);
}

WeatherSite readLocation(const std::string& text, const std::string& path) {
  const std::vector<std::string> f = splitFields(text, ',');
  if (f.size() <= kElevation) {
    throw weatherFileError(path, 1,
                           "the LOCATION line has " + std::to_string(f.size()) +
                               " fields; latitude, longitude, time zone and elevation are fields 7 to 10");
  }
  WeatherSite site;
  site.latitude = numberField(f, kLatitude, "latitude", path, 1);
  site.longitude = numberField(f, kLongitude, "longitude", path, 1);
  site.timezone = numberField(f, kTimeZone, "time zone", path, 1);
  site.elevation = numberField(f, kElevation, "elevation", path, 1);
  if (std::fabs(site.latitude) > 90 || std::fabs(site.longitude) > 180 || std::fabs(site.timezone) > 14) {
    throw weatherFileError(path, 1, "the LOCATION line's latitude, longitude or time zone is out of range");
  }
  return site;
}

// "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31": the second number is the
// records per hour.
void requireHourlyPeriod(const std::string& text, const std::string& path, long line) {
  const std::vector<std::string> f = splitFields(text, ',');
  double perHour = 0;
  if (f.size() < 3 || !parseNumber(f[2], perHour)) {
    throw weatherFileError(path, line, "DATA PERIODS does not give the records per hour (field 3)");
  }
  // Later steps take each record as one hour: radiation in Wh/m2 is used unscaled as mean W/m2 and
  // moved by half an hour at most. Neither would hold for 4 records per hour.
  if (perHour != 1) {
    throw weatherFileError(
        path, line, "DATA PERIODS gives " + f[2] + " records per hour; only hourly EPW files are read");
  }
}

// A value, or NaN when it is the EPW mark of a missing one.
double unlessMissing(double v, double mark) { return v >= mark ? kNaN : v; }

// One data line as read, before the calendar is known.
struct EpwLine {
  int year, month, day, hour;
  double temperature, humidity, global, diffuse;
  long line;
};

EpwLine readDataLine(const std::string& text, const std::string& path, long line) {
  const std::vector<std::string> f = splitFields(text, ',');
  if (f.size() < kFieldsNeeded) {
    throw weatherFileError(path, line,
                           "a data line needs at least " + std::to_string(kFieldsNeeded) +
                               " comma-separated fields (up to diffuse horizontal radiation), this one has " +
                               std::to_string(f.size()));
  }
  // The members start uninitialised, so each one has to be set before the return; a member added
  // to EpwLine needs its line here.
  EpwLine r;
  r.year = wholeField(f, kYear, "year", path, line);
  r.month = wholeField(f, kMonth, "month", path, line);
  r.day = wholeField(f, kDay, "day", path, line);
  r.hour = wholeField(f, kHour, "hour", path, line);
  // A leap year stands in for the check: 29 February is a date here.
  if (!isValidDate(2000, r.month, r.day)) {
    throw weatherFileError(path, line,
                           "month " + shownText(f[kMonth]) + " day " + shownText(f[kDay]) + " is not a date");
  }
  if (r.hour < 1 || r.hour > 24) throw weatherFileError(path, line, "hour " + shownText(f[kHour]) + " is not 1 to 24");
  // The mark is compared after parsing, so a missing value must still be written as a number; an
  // empty or non-numeric field is judged by parseNumber first.
  r.temperature = unlessMissing(numberField(f, kDryBulb, "dry bulb temperature", path, line), kMissingTemperature);
  r.humidity = unlessMissing(numberField(f, kHumidity, "relative humidity", path, line), kMissingHumidity);
  r.global = unlessMissing(numberField(f, kGlobal, "global horizontal radiation", path, line), kMissingRadiation);
  r.diffuse = unlessMissing(numberField(f, kDiffuse, "diffuse horizontal radiation", path, line), kMissingRadiation);
  r.line = line;
  return r;
}

}  // namespace

WeatherRecords readEpw(const std::string& path, const std::vector<std::string>& lines, TimeStamp stamp) {
  if (lines.empty() || !startsWith(lines[0], "LOCATION")) {
    throw weatherFileError(path, 1, "not an EPW file: the first line does not begin with LOCATION");
  }
  WeatherRecords records;
  records.file = path;
  records.siteSource = "the EPW LOCATION line";
  records.site = readLocation(lines[0], path);

  // 0 can mean "not found" because the search starts at index 1, which makes the smallest real
  // result 2. Setting it also ends the loop, so only the first DATA PERIODS line counts.
  std::size_t first = 0;  // index of the first data line
  for (std::size_t i = 1; i < lines.size() && first == 0; ++i) {
    if (startsWith(lines[i], "DATA PERIODS")) {
      requireHourlyPeriod(lines[i], path, static_cast<long>(i + 1));
      first = i + 1;
    }
  }
  if (first == 0) throw weatherFileError(path, 0, "no DATA PERIODS line: the EPW header is incomplete");

  std::vector<EpwLine> data;
  bool leapDay = false;
  bool oneYear = true;
  for (std::size_t i = first; i < lines.size(); ++i) {
    // Blank lines are skipped, but i still counts them, so i + 1 stays the line number in the
    // file.
    if (trimmed(lines[i]).empty()) continue;
    data.push_back(readDataLine(lines[i], path, static_cast<long>(i + 1)));
    leapDay = leapDay || (data.back().month == 2 && data.back().day == 29);
    // The first data line is compared with itself, so a file with a single record counts as one
    // year.
    oneYear = oneYear && data.back().year == data.front().year;
  }
  if (data.empty()) throw weatherFileError(path, 0, "the EPW file holds no data line");

  // The days are counted in the file's own year when its lines name one,
  // as a CSV's dates are: day 200 of 2020 is 18 July whether or not the file
  // holds 29 February. A typical-year file names a different year for each
  // month and has no 29 February: its days are counted in a common year,
  // or in a leap year when it holds 29 February.
  const int calendarYear = oneYear ? data.front().year : leapDay ? 2000 : 2001;
  // With lines from 2003 and 1998, 1 March is day 60 of 365 (counted in 2001), or day 61 of 366
  // (counted in 2000) if the file holds 29 February.
  const bool leapYear = isLeapYear(calendarYear);
  // readDataLine accepts 29 February in any year, so it is checked here once the year is settled.
  // Left in, 29 February 2021 would get the same axisDay as 1 March 2021.
  if (oneYear && leapDay && !leapYear) {
    for (const EpwLine& r : data) {
      if (r.month == 2 && r.day == 29) {
        throw weatherFileError(path, r.line,
                               "29 February " + std::to_string(r.year) + " is not a date: " +
                                   std::to_string(r.year) + " is no leap year");
      }
    }
  }
  records.globalRadiation.name = "global horizontal radiation (field 14)";
  records.diffuseRadiation.name = "diffuse horizontal radiation (field 16)";
  records.airTemperature.name = "dry bulb temperature (field 7)";
  records.relativeHumidity.name = "relative humidity (field 9)";
  // Applied to the radiation only; it is -0.5 for stamps at the end of the hour.
  const double toMiddle = stampToIntervalMiddle(stamp);
  // Minus infinity lets the first record pass the order check, even one dated before 1970.
  double previous = -std::numeric_limits<double>::infinity();
  for (const EpwLine& r : data) {
    const long axisDay = daysFromCivil(calendarYear, r.month, r.day);
    // Hour 24 equals 0:00 of the next day on this axis, but the record stays with the day it
    // closes. Day 0 runs from 1 to 24, and day 1 starts at 25.
    const double at = 24.0 * static_cast<double>(axisDay) + r.hour;
    // Equal times are refused too, so the samples strictly increase, as the binary search in
    // valueAt requires. Gaps pass here. December followed by January fails, because both are
    // placed in the same calendarYear.
    if (at <= previous) {
      throw weatherFileError(path, r.line,
                             "this record is not later than the one before it (the data must run forward, "
                             "within one calendar year)");
    }
    previous = at;
    // Times only increase, so comparing with the last entry is enough to list each day once. The
    // year shown is that of the day's first record, while the day number comes from calendarYear.
    if (records.days.empty() || records.days.back().axisDay != axisDay) {
      records.days.push_back(WeatherDay{axisDay, r.year, dayOfYear(calendarYear, r.month, r.day),
                                                leapYear ? 366 : 365});
    }
    records.airTemperature.samples.push_back({at, r.temperature, r.line});
    records.relativeHumidity.samples.push_back({at, r.humidity, r.line});
    // With end stamps, the radiation of hour 14 sits at 13.5, while the temperature of that record
    // sits at 14. The shift is the same for every record, so the order is kept.
    records.globalRadiation.samples.push_back({at + toMiddle, r.global, r.line});
    records.diffuseRadiation.samples.push_back({at + toMiddle, r.diffuse, r.line});
  }
  return records;
}

}  // namespace canopyimport
