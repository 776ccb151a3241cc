/*
 * Translates between measured quantities and the text of a data file: option words, usual column
 * headings and units. The functions keep no state beyond one constant table. Only conductance has
 * a unit that changes its numbers; the other quantities pass through with a factor of 1.
 */
#include "app/leaf/DataColumns.h"

#include <algorithm>
#include <cctype>

namespace {

// The cast is needed because std::tolower is undefined for a negative char, which a byte of a
// non-ASCII unit can be.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The unit without blanks, dots, carets, brackets or the micro sign's
// spellings, in lower case: "mol m-2 s-1", "mol m^-2 s^-1", "mol.m-2.s-1"
// all read "molm-2s-1".
std::string bareUnit(const std::string& unit) {
  std::string bare;
  for (char c : lower(unit)) {
    if (c == ' ' || c == '.' || c == '^' || c == '(' || c == ')' || c == '[' || c == ']' || c == '*') continue;
    bare += c;
  }
  return bare;
}

}  // namespace

const char* measuredName(Measured q) {
  switch (q) {
    case Measured::A: return "A";
    case Measured::Ci: return "Ci";
    case Measured::Ca: return "Ca";
    case Measured::PPFD: return "PPFD";
    case Measured::Tleaf: return "Tleaf";
    case Measured::Tair: return "Tair";
    case Measured::RH: return "RH";
    default: return "gs";
  }
}

// The match is exact and case-sensitive, so "gsw" is refused here, and q is written only on a
// match.
bool measuredNamed(const std::string& word, Measured& q) {
  for (Measured m : {Measured::A, Measured::Ci, Measured::Ca, Measured::PPFD, Measured::Tleaf, Measured::Tair,
                     Measured::RH, Measured::gs}) {
    if (word == measuredName(m)) {
      q = m;
      return true;
    }
  }
  return false;
}

// Rows are picked by the enum's value, so they must stay in the order of Measured.
const std::vector<std::string>& usualNames(Measured q) {
  static const std::vector<std::string> names[] = {
      {"A", "Photo", "A_umol_m2_s", "Anet", "An"},
      {"Ci", "Ci_umol_mol"},
      {"Ca", "CO2_s", "CO2S", "Ca_umol_mol", "CO2"},
      {"Qin", "PARi", "PPFD", "PPFD_umol_m2_s", "PAR", "Qamb_in"},
      {"Tleaf", "Tleaf_C", "TleafCnd", "Tleaf_c"},
      {"Tair", "Tair_C", "Tchamb", "Tch"},
      {"RH_s", "RHs", "RH_S", "RH", "RH_percent", "RH_a"},
      {"gsw", "Cond", "gs", "gs_mmol_m2_s", "gsw_mmol_m2_s"},
  };
  return names[static_cast<int>(q)];
}

double unitFactor(Measured q, const std::string& column, const std::string& unit) {
  if (q != Measured::gs) return 1;
  const std::string u = bareUnit(unit);
  // Without a unit, "gs_mmol_m2_s" gives 1 and "gsw" gives 1000, which turns 0.2 into 200.
  if (u.empty()) return lower(column).find("mmol") != std::string::npos ? 1 : 1000;
  if (u.rfind("mmol", 0) == 0) return 1;
  if (u.rfind("mol", 0) == 0) return 1000;
  return 0;
}
