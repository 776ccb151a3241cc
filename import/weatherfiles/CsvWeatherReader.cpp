/*
 * Turns the rows below the header into four hourly series on one time axis, counted in hours so
 * that days, months and years run on without a break. The header search fixes the column
 * positions; each row then gives one time and four values. The previous time and the file's UTC
 * offset are carried from row to row, so rows must be read in file order. Text that cannot be read
 * stops the import with its file and line, while a missing-value mark becomes NaN and keeps its
 * place in the series.
 */
#include "import/weatherfiles/CsvWeatherReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "import/common/TextFields.h"
#include "import/weatherfiles/CsvFields.h"
#include "import/weatherfiles/CsvHeader.h"
#include "import/weatherfiles/CsvTimeStamp.h"
#include "import/weatherfiles/WeatherCalendar.h"
#include "import/weatherfiles/WeatherErrors.h"

namespace canopyimport {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Records closer than this (hours) are not hourly: a minute's slack for
// stamps rounded to the minute.
constexpr double kShortestStep = 59.0 / 60;

// The wanted columns in the order findCsvHeader is asked for them.
enum Column { kTime, kHour, kGlobal, kDiffuse, kTemperature, kHumidity, kColumns };

// The names must follow the order of Column, whose values index the header's columns. A single
// time column fills both time slots, so the later positions stay the same in either layout.
std::vector<std::string> wantedNames(const CsvWeatherLayout& l) {
  const bool oneTimeColumn = !l.timeColumn.empty();
  return {oneTimeColumn ? l.timeColumn : l.dateColumn,
          oneTimeColumn ? l.timeColumn : l.hourColumn,
          l.globalColumn,
          l.diffuseColumn,
          l.temperatureColumn,
          l.humidityColumn};
}

std::string offsetText(double hours) {
  std::ostringstream out;
  out << (hours < 0 ? "" : "+") << hours << " h";
  return out.str();
}

// Reads the time of a row from its time column, or its date and hour columns.
ClockTime rowTime(const std::vector<std::string>& f, const CsvHeader& h, const CsvWeatherLayout& l,
                  const std::string& path, long line) {
  ClockTime t;
  if (!l.timeColumn.empty()) {
    if (!parseDateTime(f[h.columns[kTime]], t)) {
      throw weatherFileError(path, line,
                             "column '" + l.timeColumn + "' holds " + shownText(f[h.columns[kTime]]) +
                                 ", not a date and time such as 2021-07-19T13:00 or 2021-07-19 13:00");
    }
    return t;
  }
  // parseDate sets no offset, so tables with separate date and hour columns pass checkOffset
  // untouched and take the time zone from the layout.
  if (!parseDate(f[h.columns[kTime]], t)) {
    throw weatherFileError(path, line,
                           "column '" + l.dateColumn + "' holds " + shownText(f[h.columns[kTime]]) +
                               ", not a date such as 2021-07-19, 20210719 or 19.07.2021");
  }
  if (!parseClockHour(f[h.columns[kHour]], t.hour)) {
    throw weatherFileError(path, line,
                           "column '" + l.hourColumn + "' holds " + shownText(f[h.columns[kHour]]) +
                               ", not a clock hour from 0 to 24 such as 13 or 13:00");
  }
  return t;
}

// The value of a column in the import's unit; NaN for a missing-value mark.
double cellValue(const std::vector<std::string>& f, std::size_t column, const std::string& name, const ColumnUnit& unit,
                 const std::string& path, long line) {
  const std::string& text = f[column];
  // Asked before parsing, since an empty field or "NA" would otherwise be reported as not a
  // number.
  if (isMissingMark(text)) return kNaN;
  double v = 0;
  if (!parseNumber(text, v))
    throw weatherFileError(path, line, "column '" + name + "' holds " + shownText(text) + ", not a number");
  // Scale first, then offset: a scale of 1 and an offset of -273.15 turn 293.15 into 20.
  return v * unit.scale + unit.offset;
}

// Keeps the file's UTC offset consistent: the command line's, or the first
// stamp's.
void checkOffset(const ClockTime& t, double& fileOffset, const CsvWeatherLayout& l, const std::string& path,
                 long line) {
  if (!t.hasOffset) return;
  // NaN means no offset is known yet, so the first stamp that names one sets it for the rest. It
  // equals nothing, itself included, so it has to be caught before the comparison below.
  if (std::isnan(fileOffset)) {
    fileOffset = t.offsetHours;
    return;
  }
  if (t.offsetHours == fileOffset) return;
  // Asks the layout, not fileOffset, which is filled by now whether it came from the command line
  // or from a stamp.
  const std::string expected = std::isnan(l.timezone) ? "the earlier lines' " : "--timezone ";
  throw weatherFileError(path, line,
                         "the time stamp's UTC offset is " + offsetText(t.offsetHours) + ", not " + expected +
                             offsetText(fileOffset) + " (daylight saving time?): export the data in one standard time");
}

}  // namespace

WeatherRecords readCsvWeather(const std::string& path, const std::vector<std::string>& lines,
                              const CsvWeatherLayout& layout) {
  const std::vector<std::string> names = wantedNames(layout);
  const CsvHeader header = findCsvHeader(lines, names, layout.separator, path);
  // The highest index plus one: columns 0, 3 and 5 need 6 fields. Checking each row against it
  // keeps all later indexing within the row; longer rows are fine.
  std::size_t needed = 0;  // fields a row must have
  for (std::size_t k : header.columns) needed = std::max(needed, k + 1);

  WeatherRecords records;
  records.file = path;
  records.siteSource = "the command line";
  records.radiationIsPpfd = layout.radiationUnit.isPpfd;
  records.globalRadiation.name = "global radiation (column '" + layout.globalColumn + "')";
  records.diffuseRadiation.name = "diffuse radiation (column '" + layout.diffuseColumn + "')";
  records.airTemperature.name = "air temperature (column '" + layout.temperatureColumn + "')";
  records.relativeHumidity.name = "relative humidity (column '" + layout.humidityColumn + "')";
  double fileOffset = layout.timezone;
  const double toMiddle = stampToIntervalMiddle(layout.stamp);
  // Minus infinity lets the first row pass both the order test and the spacing test.
  double previous = -std::numeric_limits<double>::infinity();

  for (std::size_t i = header.lineIndex + 1; i < lines.size(); ++i) {
    const std::string row = trimmed(lines[i]);
    if (row.empty() || row[0] == '#') continue;
    const long line = static_cast<long>(i + 1);
    // Splits the line as it stands, not the trimmed row, so that a tab separator at either end
    // still marks an empty field.
    const std::vector<std::string> f = splitFields(lines[i], header.separator);
    if (f.size() < needed) {
      throw weatherFileError(path, line,
                             "this line has " + std::to_string(f.size()) + " fields; the columns asked for need " +
                                 std::to_string(needed));
    }
    const ClockTime t = rowTime(f, header, layout, path, line);
    checkOffset(t, fileOffset, layout, path, line);
    const long axisDay = daysFromCivil(t.year, t.month, t.day);
    // Midnight needs no special case: day 100 at 23:00 is 2423 and day 101 at 0:00 is 2424, one
    // hour apart.
    const double at = 24.0 * static_cast<double>(axisDay) + t.hour;
    if (at <= previous) {
      throw weatherFileError(path, line,
                             "this time is not later than the line before (a repeated hour: daylight saving "
                             "time?); the times must run forward");
    }
    // Radiation is placed half an hour from its stamp: only hourly records
    // stand for the hour around their stamp.
    if (at - previous < kShortestStep) {
      // 13:00 followed by 13:30 is half an hour and is reported as 30 min. Longer gaps pass.
      throw weatherFileError(path, line,
                             "this time is " + std::to_string(static_cast<int>(std::lround((at - previous) * 60))) +
                                 " min after the line before; the import reads hourly records");
    }
    previous = at;
    // The day is taken from the hour count, not from the stamp's date, because 24:00 belongs to
    // the next day: day 100 at hour 24 is 2424, which gives day 101. The date is then worked out
    // anew, so 24:00 on 31 December opens the new year.
    const long day = static_cast<long>(std::floor(at / 24));
    // Times only run forward, so comparing with the last day is enough to list each day once. Days
    // without a row get no entry.
    if (records.days.empty() || records.days.back().axisDay != day) {
      const CivilDate d = civilFromDays(day);
      records.days.push_back(
          WeatherDay{day, d.year, dayOfYear(d.year, d.month, d.day), isLeapYear(d.year) ? 366 : 365});
    }
    const auto value = [&](Column c, const std::string& name, const ColumnUnit& unit) {
      return cellValue(f, header.columns[c], name, unit, path, line);
    };
    // Every row adds one sample to each of the four series, NaN included, so they stay equally
    // long. Radiation moves from its stamp to the middle of its interval; temperature and humidity
    // stay at the stamp. The line number goes along with each sample.
    records.globalRadiation.samples.push_back(
        {at + toMiddle, value(kGlobal, layout.globalColumn, layout.radiationUnit), line});
    records.diffuseRadiation.samples.push_back(
        {at + toMiddle, value(kDiffuse, layout.diffuseColumn, layout.radiationUnit), line});
    records.airTemperature.samples.push_back(
        {at, value(kTemperature, layout.temperatureColumn, layout.temperatureUnit), line});
    records.relativeHumidity.samples.push_back(
        {at, value(kHumidity, layout.humidityColumn, layout.humidityUnit), line});
  }
  // Blank lines and # lines add no day, so a table holding only those ends here too.
  if (records.days.empty())
    throw weatherFileError(path, static_cast<long>(header.lineIndex + 1), "no data below the header");
  // Still NaN when neither the command line nor a stamp gave an offset.
  records.site.timezone = fileOffset;
  return records;
}

}  // namespace canopyimport
