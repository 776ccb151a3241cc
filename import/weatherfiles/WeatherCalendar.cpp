/*
 * Converts between calendar dates and a running day count, using integer arithmetic and no stored
 * state. The month lengths and the day of the year rest on isLeapYear, while the two conversions
 * carry the leap rule in their own divisions.
 */
#include "import/weatherfiles/WeatherCalendar.h"

namespace canopyimport {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  // The month must be 1 to 12, or the index leaves the table; isValidDate tests it before calling.
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  return kDays[month - 1];
}

bool isValidDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

int dayOfYear(int year, int month, int day) {
  // For 18 July 2020: 18 + 31 + 29 + 31 + 30 + 31 + 30 = 200.
  int days = day;
  for (int m = 1; m < month; ++m) days += daysInMonth(year, m);
  return days;
}

// Howard Hinnant's days-from-civil algorithm: years start in March so that
// the leap day is the last day of the shifted year.
long daysFromCivil(int year, int month, int day) {
  const long y = static_cast<long>(year) - (month <= 2 ? 1 : 0);
  // Integer division rounds toward zero, so negative years are shifted first to round down: year
  // -1 gives era -1 and yearOfEra 399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;                                                    // [0, 399]
  const long dayOfShiftedYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // [0, 365]
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfShiftedYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(long days) {
  const long z = days + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long dayOfEra = z - era * 146097;
  // The corrections remove the leap days counted so far, so that dividing by 365 gives whole
  // years.
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfShiftedYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long shiftedMonth = (5 * dayOfShiftedYear + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(dayOfShiftedYear - (153 * shiftedMonth + 2) / 5 + 1);
  date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

}  // namespace canopyimport
