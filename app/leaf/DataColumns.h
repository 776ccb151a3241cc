#pragma once
// The measured quantities a fit reads, the names instruments and
// spreadsheets give their columns, and their units.

#include <string>
#include <vector>

enum class Measured { A, Ci, Ca, PPFD, Tleaf, Tair, RH, gs };

// "A", "Ci", "Ca", "PPFD", "Tleaf", "Tair", "RH", "gs".
const char* measuredName(Measured q);
// The same read back; false for any other word.
bool measuredNamed(const std::string& word, Measured& q);

// The usual column names of a quantity, most common first: "A", "Photo",
// "A_umol_m2_s" for A; "gsw", "Cond", "gs", "gs_mmol_m2_s" for gs. Matched
// without regard to case.
const std::vector<std::string>& usualNames(Measured q);

// The factor from a column's unit to the model's: 1000 for a conductance in
// mol m-2 s-1 (the model's gs is in mmol m-2 s-1), 1 for everything else.
// `unit` is the units row's entry (may be empty); without one the name
// decides (gsw, Cond and gs are mol m-2 s-1 as instruments write them,
// gs_mmol_m2_s is mmol). Returns 0 for a unit it does not know.
double unitFactor(Measured q, const std::string& column, const std::string& unit);
