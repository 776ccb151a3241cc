/*
 * Writes a header and then one CSV row for each table facet and hour, built in a single string
 * reused from row to row. Each field brings its own trailing comma and the last one is turned into
 * the line break, so the near-infrared columns can be added or left out without touching the
 * fields before them.
 */
#include "app/tables/LongTable.h"

#include <string>

#include "app/settings/ExactNumber.h"
#include "app/tables/NirTables.h"
#include "app/tables/ResultWriter.h"

// The appends in writeLongTable follow this order one for one, so a column added or moved here
// needs the same change there.
const char* const kLongTableColumns[kLongTableColumnCount] = {
    "facet", "leaf", "hour", "area_cm2",
    "direct_front_umol_s", "direct_back_umol_s", "diffuse_front_umol_s", "diffuse_back_umol_s",
    "scattered_front_umol_s", "scattered_back_umol_s",
    "PPFD_umol_m2_s", "Isat_umol_m2_s", "RbcLim", "Tleaf_C", "gs_mmol_m2_s", "Ci_umol_mol", "A_umol_m2_s",
    "E_mmol_m2_s", "Tair_C"};

namespace {

// appendFixed ends the value with a tab; a CSV field ends with a comma.
void appendField(std::string& line, double value, int digits) {
  appendFixed(line, value, digits);
  // Replaces the tab, so 12.34 with one digit goes out as "12.3,".
  line.back() = ',';
}

void appendExact(std::string& line, double value) {
  line += exactNumber(value);
  line += ',';
}

void writeLongHeader(std::ostream& out, bool nir) {
  for (int k = 0; k < kLongTableColumnCount; ++k) out << (k ? "," : "") << kLongTableColumns[k];
  for (int k = 0; nir && k < kNirLongTableColumnCount; ++k) out << "," << kNirLongTableColumns[k];
  out << "\n";
}

// The band's light of entry k by kind and face (W), then per leaf area.
void appendNir(std::string& line, const FacetResults& nir, std::size_t k, double area) {
  for (const std::vector<double>* light : {&nir.directFront, &nir.directBack, &nir.diffuseFront, &nir.diffuseBack,
                                           &nir.scatteredFront, &nir.scatteredBack}) {
    appendExact(line, (*light)[k]);
  }
  appendExact(line, nir.tablePPFD(k, area));
}

}  // namespace

void writeLongTable(std::ostream& out, const std::vector<Triangle>& facets, const FacetResults& results,
                    const TableFrame& table, const FacetResults* nir) {
  writeLongHeader(out, nir != nullptr);
  const std::vector<std::string>& hours = table.hourLabels;
  std::string line;
  for (std::size_t f : table.facets) {
    const Triangle& facet = facets[f];
    // f indexes the whole canopy rather than the table's rows, so the numbers have gaps where
    // table.facets leaves a facet out.
    const std::string head = std::to_string(f + 1) + "," + std::to_string(facet.leafID) + ",";
    for (std::size_t i = 0; i < results.hours(); ++i) {
      const std::size_t k = results.at(f, i);
      // The assignment drops the previous row's text. The hour is a ready-made label, and
      // hourLabels needs one for each hour of the results.
      line = head + hours[i] + ",";
      appendField(line, facet.area, 4);
      for (const std::vector<double>* light : {&results.directFront, &results.directBack, &results.diffuseFront,
                                               &results.diffuseBack, &results.scatteredFront, &results.scatteredBack}) {
        appendExact(line, (*light)[k]);
      }
      appendField(line, results.tablePPFD(k, facet.area), 1);
      appendField(line, results.Isat[k], 1);
      line += std::to_string(results.RbcLim[k]) + ",";
      appendField(line, results.Tleaf[k], 1);
      appendField(line, results.gs[k], 2);
      appendField(line, results.Ci[k], 1);
      appendField(line, results.A[k], 2);
      appendExact(line, results.E[k]);
      // Indexed by the hour i, not by k: the air temperature is one value per hour, shared by the
      // facets.
      appendExact(line, results.airTemperature[i]);
      // The same k is used in both results, so nir must be laid out by facet and hour as results
      // is.
      if (nir) appendNir(line, *nir, k, facet.area);
      line.back() = '\n';
      out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
  }
}
