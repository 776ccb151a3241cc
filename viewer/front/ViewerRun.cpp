#include "viewer/front/ViewerRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/outputs/OutputRule.h"
#include "formats/outputs/TemporaryFiles.h"
#include "viewer/drawing/CanopyViews.h"
#include "viewer/drawing/Charts.h"
#include "viewer/drawing/LeafCharts.h"
#include "viewer/exports/ObjWriter.h"
#include "viewer/exports/PlyWriter.h"
#include "viewer/front/ViewerOptions.h"
#include "viewer/tables/CanopyFile.h"
#include "viewer/tables/CanopyTotals.h"
#include "viewer/tables/CsvTable.h"
#include "viewer/tables/CurvesTable.h"
#include "viewer/tables/FacetTable.h"
#include "viewer/tables/RunRecordFile.h"
#include "viewer/tables/ViewerError.h"

namespace viewer {

namespace {

// Written to a temporary file beside it and renamed into place: a full disk
// or a kill leaves the earlier file as it was, and two viewers writing into
// one folder each put in place a whole file of their own.
void writeFile(const std::string& path, const std::string& content, std::ostream& err) {
  // A device or a pipe (/dev/stdout) is written as it is: it cannot be
  // renamed over, and standard output by its name may be a log.
  if (formats::writtenInPlace(path)) {
    std::ofstream device(path, std::ios::binary | std::ios::app);
    device << content;
    device.close();
    if (!device) throw ViewerError(kExitBadInput, path + ": cannot write the file");
    err << "canopyps-view: wrote " << path << "\n";
    return;
  }
  std::string temporary = path + ".tmp.XXXXXX";
  const int fd = mkstemp(&temporary[0]);
  if (fd < 0) throw ViewerError(kExitBadInput, path + ": cannot write the file: " + std::strerror(errno));
  close(fd);
  TemporaryFiles::add(temporary.c_str());
  // Gone however this ends: placed, failed, or thrown past.
  struct Forget {
    const std::string& path;
    ~Forget() { TemporaryFiles::remove(path.c_str()); }
  } forget{temporary};
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  file << content;
  file.close();
  if (!file) {
    std::remove(temporary.c_str());
    throw ViewerError(kExitBadInput, path + ": cannot write the file (a full disk?)");
  }
  // mkstemp makes the file its owner's alone; give it a new file's rights.
  const mode_t mask = umask(0);
  umask(mask);
  chmod(temporary.c_str(), 0666 & ~mask);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    std::remove(temporary.c_str());
    throw ViewerError(kExitBadInput, path + ": cannot write the file: " + why);
  }
  err << "canopyps-view: wrote " << path << "\n";
}

// An output that is the input itself (or a link to it) would destroy it.
void requireOtherThanInput(const std::string& output, const std::string& input) {
  if (formats::sameFile(formats::fileIdentity(output), formats::fileIdentity(input))) {
    throw ViewerError(kExitUsage, "--out " + output + " is the input " + input + ": an output must not replace it");
  }
}

std::string makeFolder(const std::string& folder) {
  const std::string dir = folder.empty() ? "." : folder;
  std::error_code failure;
  std::filesystem::create_directories(dir, failure);
  if (!std::filesystem::is_directory(dir, failure)) {
    throw ViewerError(kExitBadInput, dir + ": cannot create the output folder");
  }
  return dir + "/";
}

// Without --hour, the hour at which the canopy absorbs the most light (the
// first of equal ones); the picture most people want to see first.
int chooseHour(const FacetTable& table, const ViewerOptions& o, const std::vector<HourTotals>& totals) {
  if (o.haveHour) {
    const int h = table.hourIndex(o.hour);
    if (h < 0) {
      std::string hours;
      for (const std::string& label : table.hourLabels) hours += " " + label;
      std::ostringstream asked;
      asked << o.hour;
      throw ViewerError(kExitUsage, o.input + " holds no hour " + asked.str() + "; its hours are" + hours);
    }
    return h;
  }
  int best = 0;
  for (std::size_t h = 1; h < totals.size(); ++h) {
    if (totals[h].absorbedPPFD > totals[best].absorbedPPFD) best = static_cast<int>(h);
  }
  return best;
}

bool sameBox(const GroundBox& a, const GroundBox& b) {
  return a.minX == b.minX && a.maxX == b.maxX && a.minY == b.minY && a.maxY == b.maxY;
}

// The box the run filtered the table with. The run record beside the table
// holds it exactly; --box, when given too, must agree with it. A record whose
// table has changed since (a later run into the same file, a table copied
// over) describes another run and is not used.
GroundBox runBox(const ViewerOptions& o, const std::string& command, std::ostream& err) {
  const std::string recordPath = runRecordPathOf(o.input);
  std::error_code ignored;
  std::string noRecord = "there is no run record " + recordPath + " beside the table";
  if (std::filesystem::exists(recordPath, ignored)) {
    const RunRecord record = readRunRecord(recordPath);
    if (recordDescribesTable(record, o.input)) {
      if (o.haveBox && !sameBox(o.box, record.box)) {
        throw ViewerError(kExitUsage, "--box " + boxText(o.box) + " is not the box of the run, " +
                                          boxText(record.box) + " (" + record.boxPlace + ")");
      }
      return record.box;
    }
    noRecord = "the run record " + recordPath + " belongs to another table (its size or checksum differs: " +
               "the table was written again or replaced since)";
    if (o.haveBox) err << "canopyps-view: warning: " << noRecord << "; the box is taken from --box\n";
  }
  if (o.haveBox) return o.box;
  throw ViewerError(kExitUsage, command + " needs --box MIN_X MAX_X MIN_Y MAX_Y (the simulated box, which the " +
                                    "table does not hold): " + noRecord);
}

void printAndWriteTotals(const FacetTable& table, const GroundBox& box, const ViewerOptions& o, bool toFiles,
                         std::ostream& out, std::ostream& err) {
  const std::vector<HourTotals> totals = canopyTotals(table, box);
  const DailyIntegrals daily = dailyIntegrals(totals);
  std::ostringstream hourly, day;
  writeHourTotals(hourly, totals);
  writeDailyIntegrals(day, totals, daily);
  out << hourly.str() << "\n" << day.str();
  if (!toFiles) return;
  const std::string dir = makeFolder(o.out);
  writeFile(dir + "totals.tsv", hourly.str(), err);
  writeFile(dir + "daily.tsv", day.str(), err);
  writeFile(dir + "daily_course.svg", lineChartSvg(dailyCourseChart(totals, daily, box)), err);
}

void runFacets(const ViewerOptions& o, std::ostream& out, std::ostream& err) {
  const GroundBox box = runBox(o, "facets", err);
  const FacetTable table = readFacetTable(o.input);
  if (table.hours.empty()) {
    throw ViewerError(kExitBadInput, o.input + ": the table holds no hourly columns, so there is nothing to draw");
  }
  const std::vector<HourTotals> totals = canopyTotals(table, box);
  ViewSettings view;
  view.box = box;
  view.hourIndex = chooseHour(table, o, totals);
  view.quantity = o.quantity;
  view.scale = o.haveRange ? ColourScale(o.rangeLo, o.rangeHi) : scaleOf(table, view.hourIndex, o.quantity);

  const int outside = facetsOutside(table, box);
  if (outside > 0) {
    err << "canopyps-view: warning: " << outside
        << " facets reach outside the box of the run; the pictures cut them off at the frame\n";
  }

  printAndWriteTotals(table, box, o, true, out, err);
  const std::string dir = makeFolder(o.out);
  const std::string stem = quantityName(o.quantity) + "_" + table.hourLabels[view.hourIndex] + "h";
  writeFile(dir + "top_" + stem + ".svg", topViewSvg(table, view), err);
  writeFile(dir + "side_" + stem + ".svg", sideViewSvg(table, view), err);
  std::ostringstream ply(std::ios::binary);
  writePly(ply, table, view.hourIndex, o.quantity, view.scale);
  writeFile(dir + "facets_" + stem + ".ply", ply.str(), err);
}

void runCurves(const ViewerOptions& o, std::ostream& err) {
  const std::string out = o.out.empty() ? "curves.svg" : o.out;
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
  if (!o.curve.empty()) requireOtherThanInput(out, o.curve);
  const CsvTable points = readCsvTable(o.input, "the points of a fit");
  if (o.curve.empty()) {
    writeFile(out, lineChartSvg(fitChart(points, nullptr)), err);
    return;
  }
  const CsvTable curve = readCsvTable(o.curve, "a fit's curve");
  writeFile(out, lineChartSvg(fitChart(points, &curve)), err);
}

void runObj(const ViewerOptions& o, std::ostream& err) {
  const std::string out = o.out.empty() ? "canopy.obj" : o.out;
  requireOtherThanInput(out, o.input);
  std::ostringstream obj;
  writeObj(obj, readFacetsOrCanopy(o.input), o.input);
  writeFile(out, obj.str(), err);
}

}  // namespace

int runViewer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const ViewerOptions o = parseViewerOptions(args);
    switch (o.command) {
      case Command::Help:
        out << viewerUsage();
        break;
      case Command::Facets:
        runFacets(o, out, err);
        break;
      case Command::Totals: {
        const GroundBox box = runBox(o, "totals", err);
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
    }
  } catch (const ViewerError& e) {
    err << "canopyps-view: " << e.what() << "\n";
    if (e.status() == kExitUsage) err << "Try 'canopyps-view --help'.\n";
    return e.status();
  } catch (const std::exception& e) {
    err << "canopyps-view: " << e.what() << "\n";
    return kExitBadInput;
  }
  // What went to standard output (the totals, the help) is lost on a full
  // disk or a closed pipe: that is a failure too.
  out.flush();
  if (!out) {
    err << "canopyps-view: could not write to standard output\n";
    return kExitBadInput;
  }
  return 0;
}

}  // namespace viewer
