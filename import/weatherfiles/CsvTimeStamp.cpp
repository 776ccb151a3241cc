/*
 * Reads dates and times by moving a Cursor from left to right over a trimmed copy of the field,
 * with readDate, readTime and readOffset each using up their part. The public functions fill a
 * local value and hand it over only when the whole text is used up, so text left over is refused
 * and the caller's value is untouched on failure.
 */
#include "import/weatherfiles/CsvTimeStamp.h"

#include <cctype>

#include "import/common/TextFields.h"
#include "import/weatherfiles/CsvFields.h"
#include "import/weatherfiles/WeatherCalendar.h"

namespace canopyimport {

namespace {

// A left-to-right reader over the characters of one field.
struct Cursor {
  // Only a reference: the string must outlive the cursor, so callers keep the trimmed copy in a
  // variable.
  const std::string& s;
  std::size_t at = 0;

  bool done() const { return at >= s.size(); }
  bool peek(char c) const { return !done() && s[at] == c; }
  bool take(char c) {
    if (!peek(c)) return false;
    ++at;
    return true;
  }
  bool digitNext() const { return !done() && std::isdigit(static_cast<unsigned char>(s[at])); }
  // Reads between `least` and `most` digits; false (and nothing read) when
  // fewer than `least` are there.
  bool number(int least, int most, int& value) {
    // Digits past `most` stay for the next read, which is how compact stamps are split. The
    // callers ask for nine at most, so the value fits an int.
    std::size_t n = 0;
    int v = 0;
    while (n < static_cast<std::size_t>(most) && at + n < s.size() &&
           std::isdigit(static_cast<unsigned char>(s[at + n]))) {
      v = v * 10 + (s[at + n] - '0');
      ++n;
    }
    if (n < static_cast<std::size_t>(least)) return false;
    at += n;
    value = v;
    return true;
  }
};

bool readDate(Cursor& c, ClockTime& t) {
  const std::size_t start = c.at;
  int a = 0;
  if (c.number(4, 4, a)) {
    if (c.take('-') || c.take('/')) {
      // The second separator must equal the first: 2021-07/19 is refused.
      const char separator = c.s[c.at - 1];
      if (!c.number(1, 2, t.month) || !c.take(separator) || !c.number(1, 2, t.day)) return false;
      t.year = a;
    } else if (c.number(4, 4, a)) {  // YYYYMMDD: the first four digits were the year
      // `a` has been overwritten with month and day, so the year is read again from the text. For
      // 20210719, `a` is now 719, which gives month 7 and day 19.
      t.year = std::stoi(c.s.substr(start, 4));
      t.month = a / 100;
      t.day = a % 100;
    } else {
      return false;
    }
  } else {
    c.at = start;  // DD.MM.YYYY
    if (!c.number(1, 2, t.day) || !c.take('.') || !c.number(1, 2, t.month) || !c.take('.') || !c.number(4, 4, t.year)) {
      return false;
    }
  }
  return isValidDate(t.year, t.month, t.day);
}

// HH[:MM[:SS[.fff]]] or HHMM; minutes and seconds below 60, 24:00 at most.
bool readTime(Cursor& c, double& hour) {
  int h = 0, m = 0, sec = 0;
  const std::size_t start = c.at;
  // Four digits in a row are tried first: 1330 splits into 13 and 30, while 13:30 has only two
  // before the colon and takes the other branch.
  if (c.number(4, 4, h)) {  // HHMM
    m = h % 100;
    h /= 100;
  } else {
    c.at = start;
    if (!c.number(1, 2, h)) return false;
    if (c.take(':')) {
      if (!c.number(2, 2, m)) return false;
      if (c.take(':')) {
        if (!c.number(2, 2, sec)) return false;
        int fraction = 0;
        if (c.take('.') && !c.number(1, 9, fraction)) return false;  // fractions of a second ignored
      }
    }
  }
  // 24:00 passes as the end of the day, 24:01 does not.
  if (m > 59 || sec > 59 || h > 24 || (h == 24 && (m > 0 || sec > 0))) return false;
  hour = h + m / 60.0 + sec / 3600.0;
  return true;
}

// "Z", "+01:00", "+0100", "-05": hours ahead of UTC.
bool readOffset(Cursor& c, ClockTime& t) {
  if (c.take('Z')) {
    t.hasOffset = true;
    return true;
  }
  // A stamp without an offset is valid; hasOffset stays false to tell it from UTC.
  if (!c.peek('+') && !c.peek('-')) return true;  // no offset
  const bool negative = c.take('-');
  if (!negative) c.take('+');
  int h = 0, m = 0;
  if (!c.number(2, 2, h)) return false;
  c.take(':');
  if (c.digitNext() && !c.number(2, 2, m)) return false;
  if (h > 14 || m > 59) return false;
  t.hasOffset = true;
  // The sign covers hours and minutes together: -03:30 gives -3.5.
  t.offsetHours = (negative ? -1 : 1) * (h + m / 60.0);
  return true;
}

}  // namespace

bool parseDate(const std::string& text, ClockTime& time) {
  const std::string s = trimmed(text);
  Cursor c{s};
  ClockTime t;
  if (!readDate(c, t) || !c.done()) return false;
  time = t;
  return true;
}

bool parseDateTime(const std::string& text, ClockTime& time) {
  const std::string s = trimmed(text);
  Cursor c{s};
  ClockTime t;
  // digitNext only looks, so the digit stays for readTime: in 2021071913 the date takes eight
  // digits and "13" is left as the hour.
  if (!readDate(c, t)) return false;
  // "T", a blank or ":" between date and time; compact stamps run on.
  if (!c.take('T') && !c.take(' ') && !c.take(':') && !c.digitNext()) return false;
  while (c.take(' ')) {
  }
  if (!readTime(c, t.hour) || !readOffset(c, t) || !c.done()) return false;
  time = t;
  return true;
}

bool parseClockHour(const std::string& text, double& hour) {
  const std::string s = trimmed(text);
  double decimal = 0;
  // Plain numbers are decimal hours and are settled here, so 1330 is out of range rather than half
  // past one.
  if (parseNumber(s, decimal)) {
    if (decimal < 0 || decimal > 24) return false;
    hour = decimal;
    return true;
  }
  Cursor c{s};
  double h = 0;
  if (!readTime(c, h) || !c.done()) return false;
  hour = h;
  return true;
}

}  // namespace canopyimport
