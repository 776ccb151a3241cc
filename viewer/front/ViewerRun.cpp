/*
 * Hands a parsed command line to the function that carries out the command and turns the outcome
 * into an exit status. The run functions read their tables first, build each output as a string
 * and pass it to writeFile. Data goes to out and messages to err, and failures travel as
 * exceptions up to runViewer, which is where they become text and a status.
 */
#include "viewer/front/ViewerRun.h"

#include <sstream>

#include "formats/outputs/OutputRule.h"
#include "formats/outputs/TemporaryFiles.h"
#include "viewer/drawing/CanopyViews.h"
#include "viewer/drawing/Charts.h"
#include "viewer/drawing/LeafCharts.h"
#include "viewer/drawing/ProfileChart.h"
#include "viewer/exports/ObjWriter.h"
#include "viewer/exports/PlyWriter.h"
#include "viewer/front/RunBox.h"
#include "viewer/front/ShownHour.h"
#include "viewer/front/ViewerFiles.h"
#include "viewer/front/ViewerOptions.h"
#include "viewer/front/WebCommand.h"
#include "viewer/tables/CanopyFile.h"
#include "viewer/tables/CanopyTotals.h"
#include "viewer/tables/CsvTable.h"
#include "viewer/tables/CurvesTable.h"
#include "viewer/tables/FacetTable.h"
#include "viewer/tables/ProfileTable.h"
#include "viewer/tables/RunRecordFile.h"
#include "viewer/tables/ViewerError.h"

namespace viewer {

namespace {

// Formats both tables once and sends the same text to out and to the files, so the two cannot
// differ. Without toFiles nothing is written to disk.
void printAndWriteTotals(const FacetTable& table, const GroundBox& box, const ViewerOptions& o, bool toFiles,
                         std::ostream& out, std::ostream& err) {
  const std::vector<HourTotals> totals = canopyTotals(table, box);
  const DailyIntegrals daily = dailyIntegrals(totals);
  std::ostringstream hourly, day;
  writeHourTotals(hourly, totals);
  writeDailyIntegrals(day, totals, daily);
  out << hourly.str() << "\n" << day.str();
  if (!toFiles) return;
  // An empty o.out means the current folder here, so the totals command has to pass toFiles as
  // false when --out is absent.
  const std::string dir = makeFolder(o.out);
  writeFile(dir + "totals.tsv", hourly.str(), err);
  writeFile(dir + "daily.tsv", day.str(), err);
  writeFile(dir + "daily_course.svg", lineChartSvg(dailyCourseChart(totals, daily, box)), err);
}

void runFacets(const ViewerOptions& o, std::ostream& out, std::ostream& err) {
  // The box is settled before the table is read, so a missing box is refused first.
  const GroundBox box = runBox(o, "facets", err);
  const FacetTable table = readFacetTable(o.input);
  if (table.hours.empty()) {
    throw ViewerError(kExitBadInput, o.input + ": the table holds no hourly columns, so there is nothing to draw");
  }
  const std::vector<HourTotals> totals = canopyTotals(table, box);
  ViewSettings view;
  view.box = box;
  // This index picks the hour for the scale, the pictures, the mesh and the file names alike, so
  // it has to be set before the scale is made.
  view.hourIndex = shownHour(table, o, totals);
  view.quantity = o.quantity;
  // One scale serves both views and the mesh, so a colour means the same value in all three.
  view.scale = o.haveRange ? ColourScale(o.rangeLo, o.rangeHi) : scaleOf(table, view.hourIndex, o.quantity);

  const int outside = facetsOutside(table, box);
  if (outside > 0) {
    err << "canopyps-view: warning: " << outside
        << " facets reach outside the box of the run; the pictures cut them off at the frame\n";
  }

  printAndWriteTotals(table, box, o, true, out, err);
  const std::string dir = makeFolder(o.out);
  // PPFD with the hour label 12.5 gives top_PPFD_12.5h.svg.
  const std::string stem = quantityName(o.quantity) + "_" + table.hourLabels[view.hourIndex] + "h";
  writeFile(dir + "top_" + stem + ".svg", topViewSvg(table, view), err);
  writeFile(dir + "side_" + stem + ".svg", sideViewSvg(table, view), err);
  std::ostringstream ply(std::ios::binary);
  writePly(ply, table, view.hourIndex, o.quantity, view.scale);
  writeFile(dir + "facets_" + stem + ".ply", ply.str(), err);
}

void runCurves(const ViewerOptions& o, std::ostream& err) {
  const std::string out = o.out.empty() ? "curves.svg" : o.out;
  // Refused before any reading, since writeFile would rename the output over the input.
  requireOtherThanInput(out, o.input);
  // The CSV of canopyps curves names its swept column; the curves mode's
  // table is tab-separated.
  if (csvHeaderHas(o.input, "sweep")) {
    writeFile(out, lineChartSvg(leafCurvesChart(readCsvTable(o.input, "a curves table"), o.yColumn)), err);
    return;
  }
  const CurvesTable curves = readCurvesTable(o.input);
  writeFile(out, lineChartSvg(responseCurvesChart(curves)), err);
}

void runFit(const ViewerOptions& o, std::ostream& err) {
  const std::string out = o.out.empty() ? "fit.svg" : o.out;
  requireOtherThanInput(out, o.input);
  // The curve is an input too, and must not be overwritten.
  if (!o.curve.empty()) requireOtherThanInput(out, o.curve);
  const CsvTable points = readCsvTable(o.input, "the points of a fit");
  // The curve is optional; a null pointer tells fitChart that there is none.
  if (o.curve.empty()) {
    writeFile(out, lineChartSvg(fitChart(points, nullptr)), err);
    return;
  }
  const CsvTable curve = readCsvTable(o.curve, "a fit's curve");
  writeFile(out, lineChartSvg(fitChart(points, &curve)), err);
}

void runProfile(const ViewerOptions& o, std::ostream& err) {
  const std::string out = o.out.empty() ? "profile.svg" : o.out;
  requireOtherThanInput(out, o.input);
  writeFile(out, lineChartSvg(profileChart(readProfileTable(o.input))), err);
}

void runObj(const ViewerOptions& o, std::ostream& err) {
  const std::string out = o.out.empty() ? "canopy.obj" : o.out;
  requireOtherThanInput(out, o.input);
  std::ostringstream obj;
  writeObj(obj, readFacetsOrCanopy(o.input), o.input);
  writeFile(out, obj.str(), err);
}

}  // namespace

// A ViewerError carries its own status, while other standard exceptions, such as a failed
// allocation, count as bad input.
int runViewer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const ViewerOptions o = parseViewerOptions(args);
    switch (o.command) {
      case Command::Help:
        out << viewerUsage();
        break;
      case Command::Version:
        out << "canopyps-view " << CANOPYPS_VERSION << "\n";
        break;
      case Command::Facets:
        runFacets(o, out, err);
        break;
      case Command::Totals: {
        const GroundBox box = runBox(o, "totals", err);
        // Files are written only when --out is given; the totals are printed either way.
        printAndWriteTotals(readFacetTable(o.input), box, o, !o.out.empty(), out, err);
        break;
      }
      case Command::Curves:
        runCurves(o, err);
        break;
      case Command::Fit:
        runFit(o, err);
        break;
      case Command::Obj:
        runObj(o, err);
        break;
      case Command::Web:
        // No light is held in memory here, so runWeb takes it from --long, if given.
        runWeb(o, nullptr, err);
        break;
      case Command::Profile:
        runProfile(o, err);
        break;
    }
  } catch (const ViewerError& e) {
    err << "canopyps-view: " << e.what() << "\n";
    // Only a refused command line gets the hint; the help text would not mend an unreadable table.
    if (e.status() == kExitUsage) err << "Try 'canopyps-view --help'.\n";
    return e.status();
  } catch (const std::exception& e) {
    err << "canopyps-view: " << e.what() << "\n";
    return kExitBadInput;
  }
  // What went to standard output (the totals, the help) is lost on a full
  // disk or a closed pipe: that is a failure too.
  out.flush();
  // The stream is tested after the flush because buffered text may fail only when it is really
  // written.
  if (!out) {
    err << "canopyps-view: could not write to standard output\n";
    return kExitBadInput;
  }
  return 0;
}

}  // namespace viewer
