/*
 * Judges the values a parameter file set against one table of physical ranges and usual spans, and
 * words the findings as text. rangeFindings walks the table, takes the value from the record and
 * its line from the load report, and hands both to judge. Two checks that compare one key with
 * another follow, since a table row describes a single key. The report decides what is judged: a
 * key with no line there is passed over. The tables are constant, so calls share no changing
 * state.
 */
#include "inputs/ParameterRanges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Its present flag is false, so a test against this end passes for any number, NaN included.
constexpr RangeBound kNone{};
// Leaves the end itself out: above(0) refuses a Kmo0 of 0, while atLeast(0) accepts an Rd0 of 0.
constexpr RangeBound above(double v) { return {true, v, false}; }
constexpr RangeBound atLeast(double v) { return {true, v, true}; }
// Builds the same bound as atLeast. Which side it limits comes only from its place in the row, so
// the order low, high, usual low, usual high must be kept.
constexpr RangeBound atMost(double v) { return {true, v, true}; }

// The ranges. The physical ends are what no leaf, air or site can be; the
// usual spans are generous, so that only a slip of unit or decimal point
// (21 for 210, 8 for 0.08) falls outside them.
const std::vector<ParameterRange> kRanges = {
    {"Tair", "degrees C", atLeast(-50), atMost(60), atLeast(0), atMost(45),
     "few leaves photosynthesise outside 0 to 45 degrees C"},
    {"Ca", "umol mol-1", above(0), atMost(1e6), atLeast(50), atMost(2000),
     "air holds about 420 umol mol-1 of CO2"},
    {"Oa", "mmol mol-1", above(0), atMost(1000), atLeast(100), atMost(300),
     "air holds 210 mmol mol-1 of O2 (21 would be percent)"},
    {"RH", "%", above(0), atMost(100), atLeast(20), kNone,
     "below 20 % the stomata model takes 20 %, the energy balance the value itself"},
    {"windSpeed", "m s-1", atLeast(0), kNone, kNone, atMost(30), "a storm, not a crop's wind"},
    {"VcmaxList", "umol m-2 s-1", above(0), kNone, atLeast(1), atMost(300),
     "C3 leaves hold about 10 to 200 umol m-2 s-1 at 25 degrees C"},
    {"JmaxList", "umol m-2 s-1", above(0), kNone, atLeast(1), atMost(600),
     "C3 leaves hold about 20 to 400 umol m-2 s-1 at 25 degrees C"},
    {"Kmo0", "mmol mol-1", above(0), kNone, atLeast(100), atMost(1000),
     "about 280 mmol mol-1 at 25 degrees C for C3 Rubisco"},
    {"Kmc0", "umol mol-1", above(0), kNone, atLeast(100), atMost(1000),
     "about 400 umol mol-1 at 25 degrees C for C3 Rubisco"},
    {"Theta", "-", above(0), atMost(1), atLeast(0.3), kNone, "leaves give 0.7 to 0.9"},
    {"Gstar", "umol mol-1", above(0), kNone, atLeast(20), atMost(100),
     "about 43 umol mol-1 at 25 degrees C for C3 leaves"},
    {"Rd0", "umol m-2 s-1", atLeast(0), kNone, kNone, atMost(10), "leaves respire about 0.5 to 3 umol m-2 s-1"},
    {"g0", "mmol m-2 s-1", atLeast(0), kNone, kNone, atMost(200), "the residual conductance is a few tens"},
    {"g1", "-", above(0), kNone, atLeast(1), atMost(30), "the slope of the stomatal model is about 5 to 15"},
    {"AnnuMeanTemperature", "degrees C", atLeast(-50), atMost(60), atLeast(-20), atMost(35),
     "no crop site has an annual mean outside -20 to 35 degrees C"},
    // A negative amplitude turns the annual cycle round, as for a site in
    // the southern hemisphere.
    {"AmpAnnuTemperature", "degrees C", atLeast(-50), atMost(50), kNone, kNone, ""},
    {"MeanAmpDailyTemp", "degrees C", atLeast(0), atMost(40), kNone, atMost(20),
     "days rarely swing more than 20 degrees C about their mean"},
    {"MaxAmpDailyTemp", "degrees C", atLeast(0), atMost(40), kNone, atMost(20),
     "days rarely swing more than 20 degrees C about their mean"},
    {"DayStart", "day of year", atLeast(0), atMost(366), kNone, kNone, ""},
    {"AtmosphericTransmittance", "-", above(0), atMost(1), atLeast(0.3), atMost(0.9),
     "a clear sky passes about 0.6 to 0.8 of the beam"},
    {"solarTimeNoon", "clock hour", atLeast(0), atMost(24), atLeast(9), atMost(16),
     "solar noon lies within a few hours of clock noon"},
    {"latitude", "degrees", atLeast(-90), atMost(90), kNone, kNone, ""},
    {"longitude", "degrees", atLeast(-180), atMost(180), kNone, kNone, ""},
    {"DOY_interval", "days", atLeast(1), atMost(366), kNone, kNone, ""},
    {"DOY_start", "day of year", atLeast(1), atMost(366), kNone, kNone, ""},
    {"LAI", "m2 m-2", atLeast(0), kNone, kNone, atMost(15), "canopies hold at most about 10 m2 m-2"},
    {"ratioVerticaltoHorizontal", "-", atLeast(0), kNone, kNone, kNone, ""},
    {"Kn", "-", atLeast(0), kNone, kNone, atMost(2), "nitrogen profiles give about 0.1 to 0.7"},
    {"KtList", "-", atLeast(0), atMost(1), kNone, atMost(0.3),
     "leaves transmit about 0.05 to 0.15 of PAR (entries are fractions)"},
    {"KrList", "-", atLeast(0), atMost(1), kNone, atMost(0.3),
     "leaves reflect about 0.05 to 0.15 of PAR (entries are fractions)"},
    {"NirKtList", "-", atLeast(0), atMost(1), atLeast(0.1), atMost(0.7),
     "green leaves transmit about 0.3 to 0.5 of the near-infrared (entries are fractions)"},
    {"NirKrList", "-", atLeast(0), atMost(1), atLeast(0.1), atMost(0.7),
     "green leaves reflect about 0.35 to 0.5 of the near-infrared (entries are fractions)"},
};

// Stands outside kRanges, so rangeFindings does not walk it and parameterRange does not find it.
// Its ends repeat the Tair row's -50 and 60 and have to change with them.
const ParameterRange kWeatherAirTemperature = {"air temperature", "degrees C", atLeast(-50), atMost(60),
                                               kNone, kNone, ""};
// Sunlight above the atmosphere is about 2,600 umol m-2 s-1 of PAR.
const ParameterRange kWeatherPpfd = {"PPFD", "umol m-2 s-1", atLeast(0), atMost(3000), kNone, kNone, ""};

// Whole numbers without a decimal point or an exponent; others as a stream
// writes them.
std::string numberText(double v) {
  // Turns 1e6 into 1000000, where the stream below would write 1e+06. The limit keeps the digits
  // few enough for the buffer and sends infinity to the stream; NaN goes there too, as it equals
  // nothing.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
  }
  std::ostringstream out;
  out << v;
  return out.str();
}

// Two included ends read as "-90 to 90"; if either is left out, both are spelled out, as in "above
// 0 and at most 1" for Theta.
std::string endsText(const RangeBound& low, const RangeBound& high) {
  if (low.present && high.present) {
    if (low.included && high.included) return numberText(low.value) + " to " + numberText(high.value);
    return std::string(low.included ? "at least " : "above ") + numberText(low.value) + " and " +
           (high.included ? "at most " : "below ") + numberText(high.value);
  }
  if (low.present) return std::string(low.included ? "at least " : "above ") + numberText(low.value);
  if (high.present) return std::string(high.included ? "at most " : "below ") + numberText(high.value);
  return "any value";
}

// NaN fails both comparisons, so an end that is present refuses it.
bool aboveLow(const RangeBound& low, double v) {
  return !low.present || (low.included ? v >= low.value : v > low.value);
}
bool belowHigh(const RangeBound& high, double v) {
  return !high.present || (high.included ? v <= high.value : v < high.value);
}

std::string withUnit(const std::string& text, const ParameterRange& r) {
  // Made a string first because the unit is a plain char pointer, and == on pointers would compare
  // addresses, not text.
  return std::string(r.unit) == "-" ? text : text + " " + r.unit;
}

// "Theta is 1.5", "VcmaxList entry 3 (counting from 0) is -5".
std::string valueName(const std::string& key, long entry, double v) {
  std::string name = key;
  // A single value comes with entry -1 and is named by its key alone; 0 is already a list entry.
  if (entry >= 0) name += " entry " + std::to_string(entry) + " (counting from 0)";
  std::ostringstream out;
  out << name << " is " << v;
  return out.str();
}

std::string outsideText(const ParameterRange& r, long entry, double v) {
  return valueName(r.key, entry, v) + ", outside its range: " + withUnit(rangeText(r), r);
}

std::string unusualText(const ParameterRange& r, long entry, double v) {
  // The hint closes the sentence, so a row with a usual end needs one. The rows with an empty hint
  // have kNone at both usual ends and cannot get here.
  return valueName(r.key, entry, v) + ", unusual: " + withUnit(usualText(r), r) + " is usual; " + r.unusual;
}

// A relative humidity written as a fraction: the two sub-models that read
// RH would take it for different air.
std::string fractionalHumidityText(double rh) {
  std::ostringstream out;
  // EnergyBalance multiplies an RH between 0 and 1 by 100, so 0.65 counts as 65 % there. The text
  // gives both readings and ends with the number to write, 65.
  out << "RH is " << rh << ", a fraction, but RH is read in percent: the energy balance would read it as "
      << rh * 100 << " % and the stomata model as " << rh << " %, which it raises to its floor of 20 %; write RH "
      << rh * 100 << " for " << rh * 100 << " %";
  return out.str();
}

// The value's finding, if any.
void judge(const ParameterRange& r, long entry, double v, long line, std::vector<RangeFinding>& findings) {
  // Has to come before the range test: 0.65 lies within RH's range of above 0 to 100 and would
  // otherwise be only Unusual. Exactly 1 is taken as percent, as in EnergyBalance, and ends up
  // Unusual for being below 20.
  if (std::string(r.key) == "RH" && v > 0 && v < 1) {
    findings.push_back({RangeFinding::Kind::Outside, r.key, line, entry, fractionalHumidityText(v)});
  } else if (!withinRange(r, v)) {
    // The branches exclude each other, so a value gets at most one finding here, the graver kind
    // first.
    findings.push_back({RangeFinding::Kind::Outside, r.key, line, entry, outsideText(r, entry, v)});
  } else if (!withinUsual(r, v)) {
    findings.push_back({RangeFinding::Kind::Unusual, r.key, line, entry, unusualText(r, entry, v)});
  }
}

double scalarValue(const InputParameters& p, const std::string& key) {
  // These two fields are ints, which realField's pointer to a double member cannot reach.
  if (key == "DOY_interval") return p.DOY_interval;
  if (key == "DOY_start") return p.DOY_start;
  // realField gives null for a key it does not know, and that must not be applied to p. A new
  // single-valued row therefore needs a real field or a case above.
  return p.*InputParameters::realField(key);
}

// Null means "not a list", and rangeFindings chooses its path by it. A new list key needs a line
// here, or it would be looked up as a single value. The pointer leads into p and lasts no longer
// than p does.
const std::vector<double>* listValues(const InputParameters& p, const std::string& key) {
  if (key == "VcmaxList") return &p.VcmaxList;
  if (key == "JmaxList") return &p.JmaxList;
  if (key == "KtList") return &p.KtList;
  if (key == "KrList") return &p.KrList;
  if (key == "NirKtList") return &p.NirKtList;
  if (key == "NirKrList") return &p.NirKrList;
  return nullptr;
}

// Kt + Kr of every entry both lists give: a leaf that absorbs nothing would
// pass its light on without end.
// The lists ktKey and krKey: the PAR's or the near-infrared's.
void judgeOpticsPairs(const InputParameters& p, const InputParameters::LoadReport& report, const std::string& ktKey,
                      const std::string& krKey, std::vector<RangeFinding>& findings) {
  const auto kt = report.entryLines.find(ktKey), kr = report.entryLines.find(krKey);
  // A pair needs both lists from the file; with one alone there is nothing to add up.
  if (kt == report.entryLines.end() || kr == report.entryLines.end()) return;
  const std::vector<double>& kts = *listValues(p, ktKey);
  const std::vector<double>& krs = *listValues(p, krKey);
  // Entries of the longer list without a partner are left out. The line lookups below rely on the
  // report holding a line for each paired entry.
  const std::size_t n = std::min(kts.size(), krs.size());
  for (std::size_t k = 0; k < n; ++k) {
    const double t = kts[k], r = krs[k];
    // An entry outside its own range already has a finding from judge, so its sum would only
    // repeat the trouble. Both keys must have a row in kRanges, as the looked-up pointers are used
    // directly.
    if (!withinRange(*parameterRange(ktKey), t) || !withinRange(*parameterRange(krKey), r)) continue;
    // A sum of exactly 1 is reported too. Near-infrared entries of 0.6 and 0.5 are each usual, yet
    // add up to 1.1 and are caught only here.
    if (t + r < 1) continue;
    std::ostringstream text;
    text << ktKey << " entry " << k << " (" << t << ") and " << krKey << " entry " << k << " (" << r << ", line "
         << kr->second[k] << ") add up to " << t + r
         << ": a leaf absorbs some of its light, Kt + Kr must be below 1";
    // Filed under the Kt key and its line; the Kr line appears only in the text.
    findings.push_back({RangeFinding::Kind::Outside, ktKey, kt->second[k], static_cast<long>(k), text.str()});
  }
}

// A compensation point at or above the ambient CO2 leaves no leaf a
// positive assimilation.
void judgeCompensationPoint(const InputParameters& p, const InputParameters::LoadReport& report,
                            std::vector<RangeFinding>& findings) {
  const auto gstar = report.lines.find("Gstar");
  // A Ca that is zero, negative or NaN gives nothing to compare with, which also covers a file
  // that leaves Ca at its default of 0. With Ca 40 a Gstar of 43 is reported, with Ca 420 it is
  // not.
  if (gstar == report.lines.end() || !(p.Ca > 0) || !(p.Gstar >= p.Ca)) return;
  std::ostringstream text;
  text << "Gstar is " << p.Gstar << ", at or above Ca " << p.Ca
       << ": no leaf can assimilate more CO2 than it gives off";
  findings.push_back({RangeFinding::Kind::Unusual, "Gstar", gstar->second, -1, text.str()});
}

}  // namespace

const std::vector<ParameterRange>& parameterRanges() { return kRanges; }

const ParameterRange* parameterRange(const std::string& key) {
  for (const ParameterRange& r : kRanges) {
    // The pointer leads into the constant table, so callers may keep it.
    if (key == r.key) return &r;
  }
  return nullptr;
}

const ParameterRange& weatherAirTemperatureRange() { return kWeatherAirTemperature; }
const ParameterRange& weatherPpfdRange() { return kWeatherPpfd; }

std::string rangeText(const ParameterRange& r) { return endsText(r.low, r.high); }
std::string usualText(const ParameterRange& r) { return endsText(r.usualLow, r.usualHigh); }

bool withinRange(const ParameterRange& r, double v) { return aboveLow(r.low, v) && belowHigh(r.high, v); }
// Looks at the usual span alone: an RH of 150 passes, as that span has no upper end. Ask
// withinRange first, as judge does.
bool withinUsual(const ParameterRange& r, double v) { return aboveLow(r.usualLow, v) && belowHigh(r.usualHigh, v); }

std::vector<RangeFinding> rangeFindings(const InputParameters& p, const InputParameters::LoadReport& report) {
  std::vector<RangeFinding> findings;
  for (const ParameterRange& r : kRanges) {
    if (const std::vector<double>* list = listValues(p, r.key)) {
      const auto lines = report.entryLines.find(r.key);
      // The list may hold values the file did not set; without lines they are not judged.
      if (lines == report.entryLines.end()) continue;
      for (std::size_t k = 0; k < list->size() && k < lines->second.size(); ++k) {
        judge(r, static_cast<long>(k), (*list)[k], lines->second[k], findings);
      }
      // Keeps a list key away from scalarValue, which has no field for it.
      continue;
    }
    const auto line = report.lines.find(r.key);
    if (line == report.lines.end()) continue;
    judge(r, -1, scalarValue(p, r.key), line->second, findings);
  }
  judgeOpticsPairs(p, report, "KtList", "KrList", findings);
  judgeOpticsPairs(p, report, "NirKtList", "NirKrList", findings);
  // A compensation point at or above Ca says more than its usual span.
  const std::size_t before = findings.size();
  // Adds one finding at most, always at the end; the clean-up below counts on that.
  judgeCompensationPoint(p, report, findings);
  if (findings.size() > before) {
    // Stops before the last element because the new finding matches the test itself. With Gstar
    // 150 and Ca 100, judge has reported Gstar as above its usual 100; that one goes and the
    // comparison with Ca stays.
    findings.erase(std::remove_if(findings.begin(), findings.end() - 1,
                                  [](const RangeFinding& f) {
                                    return f.key == "Gstar" && f.kind == RangeFinding::Kind::Unusual;
                                  }),
                   findings.end() - 1);
  }
  // Until here the order is the table's, with pairs last. Stability matters where lines are equal:
  // a NirKtList entry of 0.8 keeps its own finding ahead of the one about its sum with NirKrList.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const RangeFinding& a, const RangeFinding& b) { return a.line < b.line; });
  return findings;
}

std::string valueOutside(const ParameterRange& r, const std::string& name, double v) {
  // The usual span plays no part, so an empty result means possible, not usual. The caller's name
  // replaces the row's key, which lets a weather column be named in full.
  if (withinRange(r, v)) return std::string();
  std::ostringstream out;
  out << name << " is " << v << ", outside its range: " << withUnit(rangeText(r), r);
  return out.str();
}
