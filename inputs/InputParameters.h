#pragma once
// The model parameters of a run, keyed by their parameter-file names.
// A plain record, copied by value into the sub-models.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "shared/Log.h"

class InputParameters {
 public:
  double Tair = 0;       // air temperature, degrees C
  double Ca = 0;         // ambient CO2, umol mol-1
  double Oa = 0;         // ambient O2, mmol mol-1
  double RH = 0;         // relative humidity, percent (or a fraction for the energy balance)
  double windSpeed = 1.0;  // m s-1; enters no result
  std::vector<double> VcmaxList;  // umol m-2 s-1, by day step or by leaf number
  std::vector<double> JmaxList;   // umol m-2 s-1, indexed like VcmaxList
  double Kmo0 = 0;       // Michaelis constant for O2 at 25 C, mmol mol-1
  double Kmc0 = 0;       // Michaelis constant for CO2 at 25 C, umol mol-1
  double Theta = 0;      // curvature of the light response
  double Gstar = 0;      // CO2 compensation point without dark respiration, umol mol-1
  double Rd0 = 0;        // dark respiration at 25 C, umol m-2 s-1
  double g0 = 0;         // residual stomatal conductance, mmol m-2 s-1
  double g1 = 0;         // stomatal slope
  std::string species;   // descriptive words, at most 99 characters each
  std::string cultivar;
  std::string stage;
  double AnnuMeanTemperature = 0;  // degrees C
  double AmpAnnuTemperature = 0;   // degrees C
  double MeanAmpDailyTemp = 0;     // degrees C
  double MaxAmpDailyTemp = 0;      // degrees C
  double DayStart = 0;             // day of year, phase of the annual temperature cycle
  double AtmosphericTransmittance = 0;  // fraction
  double solarTimeNoon = 0;        // clock hour of solar noon
  double latitude = 0;             // degrees, north positive
  double longitude = 0;            // degrees; not used
  int DOY = 0;                     // day of year, set from the command line
  int DOY_interval = 0;            // days between entries of the day lists
  int DOY_start = 0;               // day of year of the first entry of the day lists
  double LAI = 0;                  // not used
  double ratioVerticaltoHorizontal = 0;  // not used
  double Kn = 0;                   // extinction coefficient of the nitrogen profile
  std::vector<double> KtList;      // transmittance by leaf number (canopy layout 4)
  std::vector<double> KrList;      // reflectance by leaf number (canopy layout 4)
  // The near-infrared band's leaf optics by leaf number like KtList, the
  // last entry past the end (one value: every facet); empty: a green
  // leaf's (app/run/NirBand.h).
  std::vector<double> NirKtList;
  std::vector<double> NirKrList;

  static constexpr std::size_t kMaxWordLength = 99;

  InputParameters() = default;

  // Reads "key value" lines into the record; fields whose keys do not occur
  // keep their values. Returns false when the file cannot be opened.
  bool loadFromFile(const std::string& path, Log& log);

  // What loading found: whether the file opened (and why not), and how
  // many lines set a field.
  // A line whose first word is no key but close to one ("lattitude", "G1",
  // "CO2"), and the key it most likely meant.
  struct NearMiss {
    long line = 0;
    std::string word;
    std::string value;       // the line's second word, if any
    bool moreWords = false;  // whether more words follow it
    std::string key;
  };
  struct LoadReport {
    bool opened = false;
    std::string reason;
    long linesApplied = 0;
    std::set<std::string> keysSet;  // the keys some line gave a value
    long readErrorLine = 0;         // the line a read error stopped at; 0 when the file was read to its end
    std::map<std::string, long> lines;                     // the line that last set each single-valued key
    std::map<std::string, std::vector<long>> entryLines;   // the line of every entry of each list key
    std::vector<NearMiss> nearMisses;                      // in the order of the file's lines
  };
  // loadFromFile telling what it found. Warns, naming file and line, about
  // every key whose value could not be read. The words close to a key are
  // found, not told: whether one is a mistake that stops the run depends on
  // the run (app/run/ParameterChecks.h).
  LoadReport loadReporting(const std::string& path, Log& log);

  // The key a word that is no key most likely meant: the same but for case,
  // the same but for a missing or other suffix or digit ("Rd" for Rd0,
  // "Vcmax" for VcmaxList), a misspelling of one letter (two for keys of
  // five letters or more), or a common other name ("CO2" for Ca). Among
  // equally close keys one that `present` lacks is preferred: a word that
  // stands for a key the file sets anyway is less likely. Empty when none
  // is close.
  static std::string closestKey(const std::string& word, const std::set<std::string>& present = {});

  // Every key of the parameter file.
  static const std::vector<std::string>& keys();

  // The field a key that takes one real number sets (Tair, Ca, ..., Kn),
  // from the one table the file is read by; null for any other key.
  static double InputParameters::*realField(const std::string& key);

  // What one line did: nothing (short line, no key), set a field, or named
  // a key that no readable value followed.
  enum class LineEffect { Ignored, Applied, KeyWithoutValue };

  // Applies one line of a parameter file (already stripped of its '\n').
  LineEffect applyLine(const std::string& line);
};
