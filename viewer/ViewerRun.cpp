/*
 * Turns the command-line arguments into one command, runs it and maps the outcome to an exit
 * status. The facets and totals commands first settle the ground box through runBox, then read the
 * table and compute the canopy totals from both; the curves and OBJ commands need no box and
 * convert one input into one output file. Tables and usage text go to out, while notices of
 * written files, warnings and errors go to err. Helpers report failure by throwing up to
 * runViewer, so a command that fails midway leaves behind the files it had already written.
 */
#include "viewer/ViewerRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "viewer/CanopyFile.h"
#include "viewer/CanopyTotals.h"
#include "viewer/CanopyViews.h"
#include "viewer/Charts.h"
#include "viewer/CurvesTable.h"
#include "viewer/FacetTable.h"
#include "viewer/ObjWriter.h"
#include "viewer/PlyWriter.h"
#include "viewer/RunRecordFile.h"
#include "viewer/ViewerError.h"
#include "viewer/ViewerOptions.h"

namespace viewer {

namespace {

// Replaces any existing file. Binary mode keeps line ends and PLY bytes exactly as they are in
// content. A failed open or write leaves the stream in a failed state, so the one check at the end
// covers every step; it must follow close(), which flushes the last buffered bytes and can itself
// fail.
void writeFile(const std::string& path, const std::string& content, std::ostream& err) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
  file.close();
  if (!file) throw ViewerError(kExitBadInput, path + ": cannot write the file");
  err << "canopyps-view: wrote " << path << "\n";
}

// Returns the folder with a trailing slash, ready for a file name to be appended: an empty name
// gives "./". The error code of create_directories is not consulted; what decides is whether a
// folder exists afterwards, so one that was already there is accepted and a plain file of that
// name is refused.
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
    // A negative index means that the table has no such hour; the message then lists the labels it
    // does have.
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
    // The strict comparison keeps the earliest of equal hours: totals of 3, 9 and 9 give index 1.
    // With no totals the result is still 0, so the caller must rule out a table without hours
    // beforehand.
    if (totals[h].absorbedPPFD > totals[best].absorbedPPFD) best = static_cast<int>(h);
  }
  return best;
}

// Exact comparison without a tolerance, so a --box value rounded differently from the recorded one
// counts as another box.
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
  // An error while looking for the record counts as no record. A matching record wins over --box,
  // and a differing --box is refused instead of silently overriding it.
  if (std::filesystem::exists(recordPath, ignored)) {
    const RunRecord record = readRunRecord(recordPath);
    if (recordDescribesTable(record, o.input)) {
      if (o.haveBox && !sameBox(o.box, record.box)) {
        throw ViewerError(kExitUsage, "--box " + boxText(o.box) + " is not the box of the run, " +
                                          boxText(record.box) + " (" + record.boxPlace + ")");
      }
      return record.box;
    }
    // The reason is kept in noRecord because it serves twice: as a warning when --box can stand
    // in, and as the end of the usage error when it cannot.
    noRecord = "the run record " + recordPath + " belongs to another table (its size or checksum differs: " +
               "the table was written again or replaced since)";
    if (o.haveBox) err << "canopyps-view: warning: " << noRecord << "; the box is taken from --box\n";
  }
  if (o.haveBox) return o.box;
  throw ViewerError(kExitUsage, command + " needs --box MIN_X MAX_X MIN_Y MAX_Y (the simulated box, which the " +
                                    "table does not hold): " + noRecord);
}

// Formats both tables once, so the printed text and the files hold the same characters. Printing
// comes before any file is touched, so the totals still reach out when the folder cannot be made.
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
  // Must come before chooseHour, whose fallback index 0 would otherwise point into an empty list
  // of hour labels.
  if (table.hours.empty()) {
    throw ViewerError(kExitBadInput, o.input + ": the table holds no hourly columns, so there is nothing to draw");
  }
  const std::vector<HourTotals> totals = canopyTotals(table, box);
  ViewSettings view;
  view.box = box;
  view.hourIndex = chooseHour(table, o, totals);
  view.quantity = o.quantity;
  // A range given by the user fixes the colours, which makes pictures of different hours
  // comparable; otherwise the scale is fitted to the chosen hour alone. The same scale colours
  // both views and the PLY file.
  view.scale = o.haveRange ? ColourScale(o.rangeLo, o.rangeHi) : scaleOf(table, view.hourIndex, o.quantity);

  const int outside = facetsOutside(table, box);
  if (outside > 0) {
    err << "canopyps-view: warning: " << outside
        << " facets reach outside the box of the run; the pictures cut them off at the frame\n";
  }

  printAndWriteTotals(table, box, o, true, out, err);
  const std::string dir = makeFolder(o.out);
  // Quantity and hour are part of the names, so runs for other hours or quantities into the same
  // folder do not overwrite these pictures: label 12 gives names ending in "_12h". The totals
  // files have fixed names and are replaced.
  const std::string stem = quantityName(o.quantity) + "_" + table.hourLabels[view.hourIndex] + "h";
  writeFile(dir + "top_" + stem + ".svg", topViewSvg(table, view), err);
  writeFile(dir + "side_" + stem + ".svg", sideViewSvg(table, view), err);
  std::ostringstream ply(std::ios::binary);
  writePly(ply, table, view.hourIndex, o.quantity, view.scale);
  writeFile(dir + "facets_" + stem + ".ply", ply.str(), err);
}

// Here o.out names the output file itself, not a folder, and no folder is created for it; runObj
// treats it the same way.
void runCurves(const ViewerOptions& o, std::ostream& err) {
  const CurvesTable curves = readCurvesTable(o.input);
  writeFile(o.out.empty() ? "curves.svg" : o.out, lineChartSvg(responseCurvesChart(curves)), err);
}

void runObj(const ViewerOptions& o, std::ostream& err) {
  std::ostringstream obj;
  writeObj(obj, readFacetsOrCanopy(o.input), o.input);
  writeFile(o.out.empty() ? "canopy.obj" : o.out, obj.str(), err);
}

}  // namespace

// Parsing happens inside the try block, so errors in the options are reported like those of the
// commands. The result is 0 only when the chosen command returned without throwing.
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
      // The braces give box its own scope, since a switch may not jump past its initialisation
      // into a later case. Files are written only when an output folder was named; without one the
      // totals are just printed.
      case Command::Totals: {
        const GroundBox box = runBox(o, "totals", err);
        printAndWriteTotals(readFacetTable(o.input), box, o, !o.out.empty(), out, err);
        break;
      }
      case Command::Curves:
        runCurves(o, err);
        break;
      case Command::Obj:
        runObj(o, err);
        break;
    }
  } catch (const ViewerError& e) {
    err << "canopyps-view: " << e.what() << "\n";
    // The hint at the help text is limited to usage errors, as it would not help with an
    // unreadable or unsuitable input.
    if (e.status() == kExitUsage) err << "Try 'canopyps-view --help'.\n";
    return e.status();
  } catch (const std::exception& e) {
    err << "canopyps-view: " << e.what() << "\n";
    return kExitBadInput;
  }
  out.flush();
  return 0;
}

}  // namespace viewer
