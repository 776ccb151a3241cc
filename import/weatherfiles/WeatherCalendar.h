#pragma once

namespace canopyimport {
// Calendar arithmetic of the weather import: leap years, the day of the year
// the model's weather file wants in its column 2, and a continuous day count
// so that hours can be followed across midnight, month and year ends.

// Whether `year` has a 29 February (Gregorian rule).
bool isLeapYear(int year);

// Days in `month` (1-12) of `year`.
int daysInMonth(int year, int month);

// Whether year-month-day names a real date.
bool isValidDate(int year, int month, int day);

// Day of the year, 1 January = 1, counting 29 February in leap years.
int dayOfYear(int year, int month, int day);

// Days since 1970-01-01 of a date (negative before); continuous across
// months and years, for the time axis of the readers.
long daysFromCivil(int year, int month, int day);

// The date of a day count of daysFromCivil.
struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
};
CivilDate civilFromDays(long days);

}  // namespace canopyimport
