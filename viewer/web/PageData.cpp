/*
 * Builds the page's JSON description and its binary part in one pass. The column writer shares the
 * JSON writer and the byte string with the functions below: they write a key or open an array, and
 * it then puts the column's descriptor at that place and appends the deflated bytes. The order of
 * the calls therefore fixes both the layout of the JSON and the order of the columns in the binary
 * part.
 */
#include "viewer/web/PageData.h"

#include "viewer/drawing/ColourScale.h"
#include "viewer/tables/CanopyTotals.h"
#include "viewer/web/Deflate.h"
#include "viewer/web/JsonText.h"
#include "viewer/web/PackedColumn.h"
#include "viewer/web/PageQuantities.h"

namespace viewer {

namespace {

constexpr int kCoordinateDigits = 2;  // the table's vertices, cm
constexpr int kAreaDigits = 4;        // facetS, cm2

// Appends columns to the binary part and describes each where it is called.
class ColumnWriter {
 public:
  // Both are held by reference, so the JSON writer and the string must outlive this object.
  ColumnWriter(JsonText& json, std::string& columns) : json_(json), columns_(columns) {}

  // Packed both ways, the smaller kept: steps suit the slowly changing
  // quantities (leaf temperature, Ci), plain values the noisy light.
  void column(const std::vector<double>& values, int digits) {
    const PackedColumn plain = packColumn(values, digits, false);
    std::string bytes = deflated(plain.planes);
    PackedColumn chosen = plain;
    // A column already stored as doubles is kept as it is. The step packing may itself fall back
    // to doubles: two values 3e9 apart fit four bytes plain, but their zigzag step of 6e9 does
    // not. The descriptor is therefore taken from the chosen packing, whose width and steps flag
    // tell how to read it.
    if (plain.width != 8) {
      const PackedColumn steps = packColumn(values, digits, true);
      std::string stepBytes = deflated(steps.planes);
      if (stepBytes.size() < bytes.size()) {
        chosen = steps;
        bytes.swap(stepBytes);
      }
    }
    json_.beginObject();
    // The position has to be read before the bytes are appended: if the first column deflates to
    // 500 bytes, it is at 0 and the next at 500. The length counts deflated bytes, while the count
    // is of values.
    json_.key("at").integer(static_cast<long long>(columns_.size()));
    json_.key("length").integer(static_cast<long long>(bytes.size()));
    json_.key("count").integer(static_cast<long long>(chosen.count));
    json_.key("width").integer(chosen.width);
    json_.key("digits").integer(chosen.digits);
    json_.key("offset").integer(chosen.offset);
    json_.key("steps").boolean(chosen.steps);
    json_.endObject();
    columns_ += bytes;
  }

 private:
  JsonText& json_;
  std::string& columns_;
};

void writeBox(JsonText& json, const WebPageInput& in) {
  json.key("box").beginObject();
  json.key("minX").number(in.box.minX).key("maxX").number(in.box.maxX);
  json.key("minY").number(in.box.minY).key("maxY").number(in.box.maxY);
  json.key("minZ").number(in.minZ).key("maxZ").number(in.maxZ);
  json.endObject();
}

// Entry h belongs to table hour h, so a list of any other length, the empty one included, is
// written as null rather than matched to the wrong hours.
void writeIncident(JsonText& json, const WebPageInput& in) {
  json.key("incident");
  if (in.incident.size() != in.table->hours.size()) {
    json.null();
    return;
  }
  json.beginArray();
  for (const IncidentHour& h : in.incident) {
    json.beginObject();
    json.key("sun").numbers({h.sun.x, h.sun.y, h.sun.z});
    json.key("direct").number(h.directPPFD);
    json.key("diffuse").number(h.diffusePPFD);
    json.endObject();
  }
  json.endArray();
}

// Turns the record per hour into one array per total, with hours in the order canopyTotals returns
// them. A total that is not finite goes out as null, so the later hours keep their index.
void writeTotals(JsonText& json, const WebPageInput& in) {
  const std::vector<HourTotals> totals = canopyTotals(*in.table, in.box);
  const DailyIntegrals daily = dailyIntegrals(totals);
  std::vector<double> ppfd, netA, rubisco, light, tleaf;
  for (const HourTotals& t : totals) {
    ppfd.push_back(t.absorbedPPFD);
    netA.push_back(t.netAssimilation);
    rubisco.push_back(t.rubiscoLimitedArea);
    light.push_back(t.lightLimitedArea);
    tleaf.push_back(t.meanTleaf);
  }
  json.key("totals").beginObject();
  json.key("groundArea").number(in.box.groundArea());
  json.key("absorbedPPFD").numbers(ppfd);
  json.key("netA").numbers(netA);
  json.key("rubiscoLimitedArea").numbers(rubisco);
  json.key("lightLimitedArea").numbers(light);
  json.key("meanTleaf").numbers(tleaf);
  json.key("daily").beginObject();
  json.key("defined").boolean(daily.defined);
  json.key("absorbedPhotons").number(daily.absorbedPhotons);
  json.key("netAssimilation").number(daily.netAssimilation);
  json.endObject();
  json.endObject();
}

// The per-facet columns: the vertices, leaf, area and, with the light, the
// facet's canopy position and plant.
void writeFacetColumns(JsonText& json, ColumnWriter& columns, const WebPageInput& in) {
  const std::vector<FacetRecord>& facets = in.table->facets;
  const char* const names[] = {"x1", "y1", "z1", "x2", "y2", "z2", "x3", "y3", "z3"};
  // k / 3 picks the vertex and k % 3 the coordinate, in the order of the names: k = 5 is the z of
  // v[1], "z2". Changing the order of one means changing the other.
  for (int k = 0; k < 9; ++k) {
    std::vector<double> values;
    values.reserve(facets.size());
    for (const FacetRecord& f : facets) {
      const Vertex& v = f.v[k / 3];
      values.push_back(k % 3 == 0 ? v.x : k % 3 == 1 ? v.y : v.z);
    }
    json.key(names[k]);
    columns.column(values, kCoordinateDigits);
  }
  std::vector<double> leaf, area;
  for (const FacetRecord& f : facets) {
    leaf.push_back(f.leafID);
    area.push_back(f.facetS);
  }
  json.key("leaf");
  columns.column(leaf, 0);
  json.key("area");
  columns.column(area, kAreaDigits);
  // Without the light neither key is written, and with light but no plants only "plant" is left
  // out, so a reader has to test for the keys.
  if (!in.light) return;
  json.key("number");
  columns.column(std::vector<double>(in.light->canopyNumbers.begin(), in.light->canopyNumbers.end()), 0);
  if (in.light->plants.empty()) return;
  json.key("plant");
  columns.column(std::vector<double>(in.light->plants.begin(), in.light->plants.end()), 0);
}

// The sum of the quantity's columns for every facet at hour index h.
std::vector<double> quantityValues(const WebPageInput& in, const PageQuantity& q, int h) {
  std::vector<double> sum;
  for (const std::string& part : q.parts) {
    const std::vector<double> values = hourlyValues(*in.table, in.light, part, h);
    // Empty means that no part has been added yet. Later parts are added facet by facet, which
    // relies on hourlyValues giving one value per facet in table order; "direct", for example, is
    // directFront plus directBack.
    if (sum.empty()) {
      sum = values;
    } else {
      for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += values[i];
    }
  }
  return sum;
}

void writeRange(JsonText& json, const ColourScale& scale) { json.numbers({scale.lo(), scale.hi()}); }

// Each quantity with its colour ranges: the robust range (the colour bar's,
// as the static pictures have it) and the full span, of each hour and of the
// whole day, over the facets that carry it.
void writeQuantities(JsonText& json, const WebPageInput& in) {
  const int hours = static_cast<int>(in.table->hours.size());
  json.key("quantities").beginArray();
  for (const PageQuantity& q : pageQuantities(in.light != nullptr)) {
    json.beginObject();
    json.key("key").text(q.key).key("title").text(q.title).key("unit").text(q.unit);
    json.key("digits").integer(q.digits).key("leafOnly").boolean(q.leafOnly);
    json.key("parts").beginArray();
    for (const std::string& part : q.parts) json.text(part);
    json.endArray();
    // Gathers the carried values of all hours, so that the day's ranges are worked out from the
    // values themselves and not from the hourly ranges.
    std::vector<double> day;
    json.key("hourRange").beginArray();
    // Held back until the loop is over: the JSON can only be appended to, and "hourSpan" cannot
    // begin before "hourRange" is closed.
    std::vector<ColourScale> spans;
    for (int h = 0; h < hours; ++h) {
      const std::vector<double> all = quantityValues(in, q, h);
      std::vector<double> carried;
      for (std::size_t i = 0; i < all.size(); ++i) {
        // The index i is the facet's place in the table, so the values must still be unfiltered
        // here.
        if (!q.leafOnly || in.table->facets[i].isLeaf()) carried.push_back(all[i]);
      }
      writeRange(json, ColourScale::robust(carried));
      spans.push_back(ColourScale::spanning(carried));
      day.insert(day.end(), carried.begin(), carried.end());
    }
    json.endArray();
    json.key("hourSpan").beginArray();
    for (const ColourScale& s : spans) writeRange(json, s);
    json.endArray();
    json.key("dayRange");
    writeRange(json, ColourScale::robust(day));
    json.key("daySpan");
    writeRange(json, ColourScale::spanning(day));
    json.endObject();
  }
  json.endArray();
}

// Each name gets an array whose element h describes that column at hour index h. In the binary
// part all hours of one column come before the next column. The names are those that a quantity's
// parts list, so a quantity can be summed from these columns.
void writeHourlyColumns(JsonText& json, ColumnWriter& columns, const WebPageInput& in) {
  const int hours = static_cast<int>(in.table->hours.size());
  json.key("hourly").beginObject();
  for (const HourlyColumn& c : hourlyColumns(in.light != nullptr)) {
    json.key(c.name).beginArray();
    for (int h = 0; h < hours; ++h) columns.column(hourlyValues(*in.table, in.light, c.name, h), c.digits);
    json.endArray();
  }
  json.endObject();
}

}  // namespace

// The table pointer must be set, while a null light only leaves out what depends on it.
PageData pageData(const WebPageInput& in) {
  PageData data;
  JsonText json;
  ColumnWriter columns(json, data.columns);
  const FacetTable& table = *in.table;
  json.beginObject();
  json.key("format").integer(1);
  json.key("title").text(in.title);
  json.key("facetCount").integer(static_cast<long long>(table.facets.size()));
  json.key("hours").numbers(table.hours);
  json.key("hourLabels").beginArray();
  for (const std::string& label : table.hourLabels) json.text(label);
  json.endArray();
  json.key("initialHour").integer(in.hourIndex);
  json.key("initialQuantity").text(in.quantity);
  writeBox(json, in);
  writeIncident(json, in);
  writeTotals(json, in);
  writeQuantities(json, in);
  json.key("facetColumns").beginObject();
  // Written ahead of the hourly columns so that the geometry comes first in the binary part.
  writeFacetColumns(json, columns, in);
  json.endObject();
  writeHourlyColumns(json, columns, in);
  json.endObject();
  // Taken after the last endObject(), since str() gives just the text written so far.
  data.description = json.str();
  return data;
}

}  // namespace viewer
