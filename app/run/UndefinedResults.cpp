/*
 * Looks through results and leaf parameters for numbers that must not reach a table, and puts what
 * it finds into words. An empty string means nothing was found, so callers test the text itself.
 * The facet and curve searches stop at the first value that is not finite, while the parameter
 * checks gather several names into one message. leafParametersOutOfRange builds on
 * leafScalarsOutOfRange and adds the two lists and the closing words.
 */
#include "app/run/UndefinedResults.h"

#include <cmath>
#include <sstream>

#include "app/tables/ResultWriter.h"

namespace {

struct Cell {
  const char* column;
  double value;
};

// facetIndex counts from 0 and the message from 1: index 2 reads "facet 3".
std::string describe(const Cell& c, std::size_t facetIndex, const Triangle& f) {
  std::ostringstream text;
  text << c.value << " for " << c.column << " of facet " << facetIndex + 1 << " (leaf " << f.leafID
       << ", first vertex " << f.vertex1.x << " " << f.vertex1.y << " " << f.vertex1.z << ")";
  return text.str();
}

}  // namespace

std::string firstUndefinedFacetValue(const std::vector<Triangle>& facets, const FacetResults& results,
                                     const TableFrame& table) {
  // Walks the table's own facets, so a bad value in a facet the table leaves out is not reported.
  for (std::size_t n : table.facets) {
    const Triangle& f = facets[n];
    const Cell fixed[] = {
        {"x1", f.vertex1.x}, {"y1", f.vertex1.y}, {"z1", f.vertex1.z}, {"x2", f.vertex2.x},
        {"y2", f.vertex2.y}, {"z2", f.vertex2.z}, {"x3", f.vertex3.x}, {"y3", f.vertex3.y},
        {"z3", f.vertex3.z}, {"leafL", f.leafL},   {"pos", f.pos},       {"SPAD", f.SPAD},
        {"Kt", f.Kt},        {"Kr", f.Kr},         {"NpArea", f.NpArea}, {"facetS", f.area},
    };
    for (const Cell& c : fixed) {
      if (!std::isfinite(c.value)) return describe(c, n, f);
    }
    for (std::size_t i = 0; i < results.hours(); ++i) {
      const std::size_t k = results.at(n, i);
      const Cell hourly[] = {
          {"PPFD", results.tablePPFD(k, f.area)}, {"Isat", results.Isat[k]}, {"Tleaf", results.Tleaf[k]},
          {"gs", results.gs[k]},                  {"Ci", results.Ci[k]},     {"A", results.A[k]},
      };
      for (const Cell& c : hourly) {
        if (std::isfinite(c.value)) continue;
        std::ostringstream text;
        text << describe(c, n, f) << " at hour " << table.hours[i];
        return text.str();
      }
    }
  }
  return std::string();
}

std::string firstUndefinedCurveValue(const std::vector<double>& values, const double co2[3]) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (std::isfinite(values[k])) continue;
    std::ostringstream text;
    // Index 120 is point 20 of block 2, so the message names co2[2].
    text << values[k] << " for A at PPFD " << curvesPPFD(static_cast<int>(k % 50)) << " and CO2 " << co2[k / 50];
    return text.str();
  }
  return std::string();
}

std::string leafScalarsOutOfRange(const InputParameters& p, bool stomataUsed, bool kineticsUsed) {
  // The leaf model's own input checks ask these to be above 0; below or at
  // 0 its formulas divide by 0 or take roots of negative numbers.
  const Cell positive[] = {
      {"Ca", p.Ca},
      {"Oa", p.Oa},
      {"Kmc0", kineticsUsed ? p.Kmc0 : 1.0},
      {"Kmo0", kineticsUsed ? p.Kmo0 : 1.0},
      {"Gstar", kineticsUsed ? p.Gstar : 1.0},
      {"Theta", p.Theta},
      {"g0", stomataUsed ? p.g0 : 1.0},
  };
  std::ostringstream text;
  const char* separator = "";
  for (const Cell& c : positive) {
    // Written as a skip of what passes, so that NaN, which compares false, is listed too.
    if (c.value > 0) continue;
    text << separator << c.column << " " << c.value;
    separator = ", ";
  }
  return text.str();
}

std::string leafParametersOutOfRange(const InputParameters& p, bool stomataUsed, bool kineticsUsed) {
  std::ostringstream text;
  text << leafScalarsOutOfRange(p, stomataUsed, kineticsUsed);
  // The separator doubles as the record of a find: still empty at the end, neither a single value
  // nor a list entry failed.
  const char* separator = text.str().empty() ? "" : ", ";
  for (const auto* list : {&p.VcmaxList, &p.JmaxList}) {
    for (double v : *list) {
      if (v > 0) continue;
      text << separator << (list == &p.VcmaxList ? "a VcmaxList entry " : "a JmaxList entry ") << v;
      separator = ", ";
      // One entry is enough for each list; the message does not count them.
      break;
    }
  }
  if (*separator == '\0') return std::string();
  text << " (each must be above 0)";
  return text.str();
}
