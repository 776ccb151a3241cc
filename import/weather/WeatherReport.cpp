/*
 * Turns a finished import into text: lines for the parameter file and a sun comparison on `out`,
 * warnings on `err`. printWeatherReport runs checkClock once and hands the same ClockCheck to
 * printSunComparison, to the closing verdict and to warnClock, so both streams speak from one
 * judgement. The result is only read here; the corrections it counts were made before. It must
 * hold at least one day and one line, since the helpers read the first and last day and divide by
 * the number of lines.
 */
#include "import/weather/WeatherReport.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "import/weatherlines/SolarNoon.h"
#include "import/weatherlines/WeatherClockCheck.h"
#include "import/weatherlines/WeatherModelSun.h"

namespace canopyimport {

namespace {

// Solar noon moving more than this over the days (hours) puts the model's
// sun noticeably off at the ends of the range.
constexpr double kNoonDriftTolerance = 0.25;

// Formats in a stream of its own, so the precision never sticks to the caller's `out` or `err`.
// fixed(12.3456, 3) gives "12.346".
std::string fixed(double v, int decimals) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(decimals) << v;
  return out.str();
}

// The default stream format keeps six significant digits and drops trailing zeros: 52.50 gives
// "52.5", 51.1234567 gives "51.1235".
std::string general(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// "1 hour has", "3 hours have": `n` with the singular or plural words.
std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A negative number brings its own minus sign, so only the others need the "+": 5.5 gives
// "UTC+5.5", 0 gives "UTC+0", -3 gives "UTC-3".
std::string utcText(double timezone) { return "UTC" + std::string(timezone < 0 ? "" : "+") + general(timezone); }

// Mean relative humidity of the hours with light (of all hours when none has).
double daylightHumidity(const std::vector<ModelWeatherLine>& lines) {
  double lit = 0, all = 0;
  int litHours = 0;
  for (const ModelWeatherLine& l : lines) {
    all += l.relativeHumidity;
    if (l.totalPpfd > 0) {
      lit += l.relativeHumidity;
      ++litHours;
    }
  }
  // Testing litHours first keeps a table without any light from dividing by zero.
  return litHours ? lit / litHours : all / static_cast<double>(lines.size());
}

std::string dayRangeText(const std::vector<WeatherDay>& days) {
  const std::string year = " (" + std::to_string(days.front().year) + ")";
  if (days.size() == 1) return "day " + std::to_string(days.front().dayOfYear) + year;
  return "days " + std::to_string(days.front().dayOfYear) + " to " + std::to_string(days.back().dayOfYear) + year;
}

void printParameterLines(const WeatherImportResult& r, std::ostream& out) {
  const NoonChoice& n = r.noon;
  // A single day needs only its number. Several days add the span of solar noon over them, which
  // shows how much the one solarTimeNoon value has to stand for.
  std::string which = "on day " + std::to_string(n.day);
  if (r.days.size() > 1) {
    which += ", the middle of days " + std::to_string(r.days.front().dayOfYear) + " to " +
             std::to_string(r.days.back().dayOfYear) + " (from " + fixed(n.earliest, 3) + " to " + fixed(n.latest, 3) +
             " over them)";
  }
  out << "for the parameter file:\n";
  out << "latitude " << general(r.site.latitude) << "   # degrees north (" << r.siteSource << ")\n";
  // Three decimals of an hour are steps of 3.6 seconds. The longitude, time zone and equation of
  // time follow the # so that the user can trace where the noon came from.
  out << "solarTimeNoon " << fixed(n.solarTimeNoon, 3) << "   # clock hour of solar noon " << which << "; longitude "
      << general(r.site.longitude) << " (east +), " << utcText(r.site.timezone) << ", equation of time "
      << fixed(n.equationOfTime, 1) << " min\n";
  out << "RH " << fixed(daylightHumidity(r.lines), 1)
      << "   # percent, mean of the hours with light; the leaf model reads RH here, not in the weather file\n";
}

// Where the data's light is centred, and on which days.
std::string centreText(const ClockCheck& c) {
  // Written to continue a sentence, after "; " in the report or "warning: " in warnClock. With 3
  // of 5 lit days judged it reads "the light of its 3 clear days (of 5) is centred at 12.40 h".
  const std::string at = " is centred at " + fixed(c.centre, 2) + " h";
  if (c.judgedDays == c.litDays) return "the data's light" + at;
  return "the light of its " + std::to_string(c.judgedDays) + " clear days (of " + std::to_string(c.litDays) + ")" + at;
}

// The model's sun next to the real one on the noon day, and where the
// data's light is centred.
void printSunComparison(const WeatherImportResult& r, const ClockCheck& clock, std::ostream& out) {
  const NoonChoice& n = r.noon;
  // Takes the year length from the middle day, the earlier of the two middle ones for an even
  // count: 4 days give index 1, 5 days give index 2.
  const int daysInYear = r.days[(r.days.size() - 1) / 2].daysInYear;
  const double modelDeclination = modelDeclinationDegrees(n.day);
  const double declination = solarDeclinationDegrees(n.day, 12, daysInYear);
  // The hour asked for is solarTimeNoon itself, so this is the height of the model's sun at its
  // own noon.
  const double modelNoonElevation = modelSunElevationDegrees(r.site.latitude, n.solarTimeNoon, n.day, n.solarTimeNoon);
  // The sun's height at noon is 90 degrees less the distance between latitude and declination;
  // fabs makes it hold on both sides of the equator. Latitude 52 and declination 20 give 58,
  // latitude -30 and declination 20 give 40.
  const double noonElevation = 90 - std::fabs(r.site.latitude - declination);
  // Both day lengths come from the same halfDayHours, doubled, so they differ only through the
  // declination put in.
  out << "the model's sun on day " << n.day << " (astronomical in brackets): declination " << fixed(modelDeclination, 2)
      << " (" << fixed(declination, 2) << ") deg, noon elevation " << fixed(modelNoonElevation, 2) << " ("
      << fixed(noonElevation, 2) << ") deg, day length "
      << fixed(2 * halfDayHours(r.site.latitude, modelDeclination), 2) << " ("
      << fixed(2 * halfDayHours(r.site.latitude, declination), 2) << ") h";
  // The line is left open without a newline: printWeatherReport ends it with the verdict, so
  // nothing may be written to `out` in between.
  if (clock.litDays > 0) out << "; " << centreText(clock);
}

// How far the light's centre is from solarTimeNoon, and on which side.
std::string offsetText(const WeatherImportResult& r, const ClockCheck& c) {
  // The distance is printed without a sign and the word gives the side: a centre of 13.10 against
  // a noon of 12.350 reads "0.75 h after solarTimeNoon 12.350".
  return fixed(std::fabs(c.centre - r.noon.solarTimeNoon), 2) + " h " +
         (c.centre > r.noon.solarTimeNoon ? "after" : "before") + " solarTimeNoon " + fixed(r.noon.solarTimeNoon, 3);
}

const char* const kClockCauses = "the time zone, the sign of the longitude (east positive) and --stamp";

// Two separate signs are looked at: light while the sun is down, then the centre of the light. The
// first does not end the function, so one import can get both messages.
void warnClock(const WeatherImportResult& r, const ClockCheck& c, std::ostream& err) {
  if (c.darkHoursLit > 0) {
    err << "canopyps-import: warning: " << counted(c.darkHoursLit, "clock hour has", "clock hours have")
        << " light while the model's sun is below the horizon from the hour before to the hour after (brightest: day "
        << c.darkDay << " hour " << c.darkHour << ", " << fixed(c.darkPpfd, 2) << " umol/m2/s; latitude "
        << general(r.site.latitude) << ", solarTimeNoon " << fixed(r.noon.solarTimeNoon, 3)
        << "): clouds cannot bring light while the sun is down: check " << kClockCauses << "\n";
  }
  // Without a lit day there is no centre to speak of, and a centred light needs no message.
  if (c.litDays == 0 || c.centred) return;
  // Every day lopsided: its centre says nothing of the clock, whether light
  // while the sun is down has told it already or not.
  if (c.leastLopsided > 0) {
    // With only lopsided days the centre is no evidence, so it is never a warning here: it becomes
    // a note when the verdict is open, and nothing is added when the verdict is already settled.
    if (c.verdict != ClockVerdict::CannotTell) return;
    // leastLopsided is a fraction of the day's light, so 0.25 is shown as 25 %.
    err << "canopyps-import: note: the data's light is centred at " << fixed(c.centre, 2) << " h, " << offsetText(r, c)
        << ", but clouds make " << (c.litDays == 1 ? "the day's light" : "every day's light")
        << " lopsided (day " << c.leastLopsidedDay << ": its light and its mirror image about its centre differ by "
        << fixed(100 * c.leastLopsided, 0) << " % of it), so its centre cannot tell whether the clock is right; "
        << "a clear day would: make sure of " << kClockCauses << "\n";
    return;
  }
  // Reached only when the light is off centre and leastLopsided is not above 0, so the centre
  // itself counts as evidence and this is a warning, not a note.
  err << "canopyps-import: warning: " << centreText(c) << ", " << offsetText(r, c) << ": check " << kClockCauses
      << "\n";
}

// The three counts are tested separately, so an import can print anything from no line to three.
// Each line pairs the count with the largest size of the change, which lets the user tell sensor
// noise from a wrong column.
void warnCorrections(const WeatherImportResult& r, std::ostream& err) {
  const PpfdCorrections& c = r.corrections;
  const std::string w = "canopyps-import: warning: ";
  if (c.negative > 0) {
    err << w << counted(c.negative, "radiation value", "radiation values") << " below 0 (down to "
        << fixed(c.mostNegative, 2) << " umol/m2/s of PPFD, a sensor's night offset) written as 0\n";
  }
  if (c.diffuseAboveTotal > 0) {
    err << w << counted(c.diffuseAboveTotal, "hour", "hours") << " had diffuse above total PPFD (by up to "
        << fixed(c.largestExcess, 2) << " umol/m2/s); their diffuse is written equal to the total\n";
  }
  if (c.directWithSunDown > 0) {
    err << w << counted(c.directWithSunDown, "hour has", "hours have") << " direct light (up to "
        << fixed(c.largestDirectWithSunDown, 2) << " umol/m2/s) while the model's sun is below the horizon (latitude "
        << general(r.site.latitude) << ", solarTimeNoon " << fixed(r.noon.solarTimeNoon, 3)
        << "); it is written as diffuse, which the model traces from the whole sky\n";
  }
}

}  // namespace

void printWeatherReport(const WeatherImportResult& r, std::ostream& out, std::ostream& err) {
  out << "wrote " << r.output << ": " << dayRangeText(r.days) << ", " << r.lines.size()
      << " lines, clock hours 0 to 23 on the file's clock (" << utcText(r.site.timezone) << ")\n";
  if (!r.siteFile.empty()) {
    out << "wrote " << r.siteFile << ": the site (latitude, longitude, time zone, solar noon), which canopyps "
        << "checks the parameter file against\n";
  }
  if (r.ppfdPerWatt > 0) {
    out << "PPFD = " << general(r.ppfdPerWatt) << " x global (and diffuse) shortwave in W/m2\n";
  }
  printParameterLines(r, out);
  // The check uses the same latitude and noon that were just printed for the parameter file, so
  // the verdict is about the values the user will paste.
  const ClockCheck clock = checkClock(r.lines, ModelSite{r.site.latitude, r.noon.solarTimeNoon});
  printSunComparison(r, clock, out);
  // Noon moving from 12.10 to 12.30 spreads 0.20 h and counts as steady; from 12.05 to 12.40 it
  // spreads 0.35 h and does not.
  const bool steadyNoon = r.noon.latest - r.noon.earliest <= kNoonDriftTolerance;
  // Direct light moved at sunrise or sunset is no disagreement: the clock
  // hour next to sunrise takes half of the first hour of light.
  if (clock.verdict == ClockVerdict::Disagrees || !steadyNoon) {
    out << ": not consistent, see the warnings\n";
  } else if (clock.verdict == ClockVerdict::CannotTell) {
    // Comes after the test for a moving noon, which therefore wins: an open verdict on the clock
    // is still reported as not consistent when noon is unsteady.
    out << ": cannot tell, see the note\n";
  } else {
    out << ": consistent\n";
  }

  warnCorrections(r, err);
  warnClock(r, clock, err);
  const std::string w = "canopyps-import: warning: ";
  if (!steadyNoon) {
    // The error is largest at whichever end lies farther from the chosen noon, times 60 for
    // minutes. Noon from 12.20 to 12.60 with solarTimeNoon 12.35 gives max(0.25, 0.15) h, printed
    // as 15 min.
    err << w << "solar noon moves from " << fixed(r.noon.earliest, 3) << " (day " << r.noon.earliestDay << ") to "
        << fixed(r.noon.latest, 3) << " (day " << r.noon.latestDay
        << ") over the days, but the model takes one solarTimeNoon: its sun is up to "
        << fixed(60 * std::max(r.noon.latest - r.noon.solarTimeNoon, r.noon.solarTimeNoon - r.noon.earliest), 0)
        << " min off; import fewer days per parameter file\n";
  }
}

}  // namespace canopyimport
