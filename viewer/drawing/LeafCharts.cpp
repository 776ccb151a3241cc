/*
 * Turns leaf result tables into line charts. Rows are first gathered into named lines by
 * curveLines, then addLimitedPieces cuts each line wherever its limitation flag changes and
 * appends the pieces to a panel as separate series. leafCurvesChart is that path alone; fitChart
 * uses it for the optional model curve and adds point series built from its own table. Both label
 * their axes through columnTitle, so a column name is the key to its data and to its title.
 */
#include "viewer/drawing/LeafCharts.h"

#include <algorithm>
#include <numeric>

#include "viewer/tables/ViewerError.h"

namespace viewer {

namespace {

// Line k takes colour k % 6, so the six entries and that 6 must change together; fitChart also
// picks entries 0 and 1 directly.
const char* const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};
const char* const kElectronDash = "8 5";

// One line of the curves: its points and their limitation.
struct CurveLine {
  // The three vectors run in parallel, one entry per point; rubisco holds 1 where the point is
  // Rubisco-limited and 0 elsewhere.
  std::string name;
  std::vector<double> x, y;
  std::vector<int> rubisco;
};

// Groups the rows by their "line" cell and hands the swept column's name back through xColumn. The
// table needs at least one row, because the first row decides which column is x.
std::vector<CurveLine> curveLines(const CsvTable& t, const std::string& yColumn, std::string& xColumn) {
  const std::size_t lineCol = t.column("line"), sweepCol = t.column("sweep"), yCol = t.column(yColumn);
  const std::size_t limitCol = t.column("RbcLim");
  // The sweep cell holds the name of another column of the same table, so its text is looked up as
  // a column in turn.
  xColumn = t.rows.front()[sweepCol];
  const std::size_t xCol = t.column(xColumn);
  std::vector<CurveLine> lines;
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    // All lines share one x axis, so a row that sweeps another column cannot be placed on it and
    // stops the chart.
    if (t.rows[r][sweepCol] != xColumn) {
      throw ViewerError(kExitBadInput, t.name + ":" + std::to_string(t.lineNumbers[r]) + ": this line sweeps " +
                                           t.rows[r][sweepCol] + ", the first swept " + xColumn +
                                           ": draw one sweep at a time");
    }
    const std::string& name = t.rows[r][lineCol];
    // Searching the lines found so far keeps them in order of first appearance, which later
    // settles their colours, and lets rows of different lines be interleaved.
    auto it = std::find_if(lines.begin(), lines.end(), [&](const CurveLine& l) { return l.name == name; });
    if (it == lines.end()) it = lines.insert(lines.end(), CurveLine{name, {}, {}, {}});
    it->x.push_back(t.real(r, xCol));
    it->y.push_back(t.real(r, yCol));
    it->rubisco.push_back(t.real(r, limitCol) == 1);
  }
  return lines;
}

// The pieces of a line under one limitation each, solid for Rubisco and
// dashed for electron transport, each piece starting where the last ended.
void addLimitedPieces(ChartPanel& panel, const CurveLine& line, const std::string& colour, double width) {
  // With flags 1 1 0 0 the loop closes a solid piece at k = 2 holding points 0 to 2, then a dashed
  // one at k = 4 holding points 2 and 3. Point 2 is in both, so no gap shows at the change. A line
  // without points adds nothing.
  std::size_t start = 0;
  bool first = true;
  // k goes one past the last point so that the final piece is closed too; the size test must come
  // first in the condition below, before rubisco[k] is read.
  for (std::size_t k = 1; k <= line.x.size(); ++k) {
    if (k < line.x.size() && line.rubisco[k] == line.rubisco[start]) continue;
    ChartSeries piece;
    piece.name = line.name;
    // The end is exclusive, so k + 1 takes in the point where the next piece starts; the minimum
    // holds it at the line's end for the last piece.
    const std::size_t end = std::min(k + 1, line.x.size());
    piece.x.assign(line.x.begin() + static_cast<long>(start), line.x.begin() + static_cast<long>(end));
    piece.y.assign(line.y.begin() + static_cast<long>(start), line.y.begin() + static_cast<long>(end));
    piece.stroke = Stroke{colour, width, line.rubisco[start] ? "" : kElectronDash};
    piece.markers = false;
    // Only the first piece asks for a legend entry, so a line cut into several pieces is named
    // once.
    piece.inLegend = first;
    panel.series.push_back(piece);
    first = false;
    start = k;
  }
}

const char* const kLimitationNotes[] = {"solid: Rubisco-limited", "dashed: electron-transport-limited"};

}  // namespace

std::string columnTitle(const std::string& column) {
  static const std::pair<const char*, const char*> titles[] = {
      {"A_umol_m2_s", "net assimilation A (µmol m⁻² s⁻¹)"},
      {"gs_mmol_m2_s", "stomatal conductance gs (mmol m⁻² s⁻¹)"},
      {"E_mmol_m2_s", "transpiration E (mmol m⁻² s⁻¹)"},
      {"Ci_umol_mol", "intercellular CO₂ Ci (µmol mol⁻¹)"},
      {"Ca_umol_mol", "ambient CO₂ Ca (µmol mol⁻¹)"},
      {"PPFD_umol_m2_s", "absorbed PPFD (µmol m⁻² s⁻¹)"},
      {"Tleaf_C", "leaf temperature (°C)"},
      {"Isat_umol_m2_s", "light-saturation PPFD Isat (µmol m⁻² s⁻¹)"},
      {"BallBerry_index", "100 A h / Cs of the stomata model (leaf-surface humidity and CO₂)"},
  };
  for (const auto& t : titles) {
    if (column == t.first) return t.second;
  }
  return column;
}

LineChart leafCurvesChart(const CsvTable& curves, const std::string& yColumn) {
  std::string xColumn;
  const std::vector<CurveLine> lines = curveLines(curves, yColumn, xColumn);
  LineChart chart;
  // The title drops the unit by cutting at " (". For a name without one, find gives npos and
  // substr keeps the whole text.
  chart.title = "Leaf response curves: " + columnTitle(yColumn).substr(0, columnTitle(yColumn).find(" ("));
  chart.subtitle = "the whole leaf model, each point settled; one line per leaf or condition";
  chart.xTitle = columnTitle(xColumn);
  chart.xFromZero = true;
  ChartPanel panel;
  panel.yTitle = columnTitle(yColumn);
  for (std::size_t k = 0; k < lines.size(); ++k) addLimitedPieces(panel, lines[k], kColours[k % 6], 2.5);
  panel.notes.assign(std::begin(kLimitationNotes), std::end(kLimitationNotes));
  chart.panels.push_back(panel);
  return chart;
}

LineChart fitChart(const CsvTable& points, const CsvTable* curve) {
  // x, measured and fitted values are read by position (2, 3 and 4), so five columns must exist
  // before those indexes are used; only "used" is found by name.
  if (points.columns.size() < 5) {
    throw ViewerError(kExitBadInput, points.name + ":1: expected the columns of canopyps fit --points");
  }
  const std::size_t used = points.column("used"), xCol = 2, measuredCol = 3, fittedCol = 4;
  LineChart chart;
  chart.title = "Measured points against the fitted model";
  chart.subtitle = "dots: measured; small dots: the model at each point's conditions; line: at their mean";
  chart.xTitle = columnTitle(points.columns[xCol]);
  chart.xFromZero = true;
  ChartPanel panel;
  panel.yTitle = columnTitle(points.columns[measuredCol]);

  ChartSeries measured{"measured", {}, {}, Stroke{"#222222", 1, ""}, true, false, true, 4.5};
  ChartSeries leftOut{"measured, left out of the fit", {}, {}, Stroke{"#aaaaaa", 1, ""}, true, false, true, 4.5};
  ChartSeries fitted{"fitted at the point", {}, {}, Stroke{kColours[1], 1.2, ""}, true, false, true, 2.5};
  std::vector<std::size_t> order(points.rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<double> xs;
  for (std::size_t r = 0; r < points.rows.size(); ++r) xs.push_back(points.real(r, xCol));
  // Row numbers are sorted instead of the rows, so each x stays tied to its measured and fitted
  // values. The order matters once the fitted points are joined: unsorted rows would make the line
  // run back and forth.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });
  for (std::size_t r : order) {
    // A row counts as measured only when "used" is exactly 1. Its fitted value is added either
    // way, so points left out of the fit can still be compared with the model.
    ChartSeries& m = points.real(r, used) == 1 ? measured : leftOut;
    m.x.push_back(xs[r]);
    m.y.push_back(points.real(r, measuredCol));
    fitted.x.push_back(xs[r]);
    fitted.y.push_back(points.real(r, fittedCol));
  }
  if (curve != nullptr) {
    std::string xColumn;
    // The curve's y column is looked up under the measured column's name, so both tables must
    // spell it alike.
    const std::vector<CurveLine> lines = curveLines(*curve, points.columns[measuredCol], xColumn);
    for (const CurveLine& line : lines) {
      CurveLine model = line;
      model.name = "fitted model";
      addLimitedPieces(panel, model, kColours[0], 2);
    }
    panel.notes.assign(std::begin(kLimitationNotes), std::end(kLimitationNotes));
  } else {
    // Without a curve the fitted values are joined in the order of x.
    fitted.joined = true;
  }
  panel.series.push_back(measured);
  if (!leftOut.x.empty()) panel.series.push_back(leftOut);
  panel.series.push_back(fitted);
  chart.panels.push_back(panel);
  return chart;
}

}  // namespace viewer
