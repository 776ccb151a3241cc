#pragma once
// The dates and clock times of hourly tables as exports write them:
// ISO 8601 ("2021-07-19T13:00", "2021-07-19 13:00:00+01:00"), with slashes
// ("2021/07/19 13:00"), compact ("20210719T1300", "2021071913",
// "20210719:1300") and, for a date alone, "19.07.2021". A date is always read
// year first or with dots, never month/day/year, which cannot be told from
// day/month/year.

#include <string>

namespace canopyimport {

struct ClockTime {
  int year = 0, month = 0, day = 0;
  double hour = 0;         // hours since the day's 0:00, 0 to 24 (minutes and seconds as a fraction)
  bool hasOffset = false;  // the stamp named its UTC offset ("Z", "+01:00", "-0500")
  double offsetHours = 0;  // that offset, hours ahead of UTC
};

// A date and time of day in one field. False when `text` is none of the forms.
bool parseDateTime(const std::string& text, ClockTime& time);

// A date alone (the time of day is 0). False when `text` is none of the forms.
bool parseDate(const std::string& text, ClockTime& time);

// A clock hour alone: "13", "13.5" (decimal hours), "13:30", "13:30:00".
// False unless 0 <= hour <= 24.
bool parseClockHour(const std::string& text, double& hour);

}  // namespace canopyimport
