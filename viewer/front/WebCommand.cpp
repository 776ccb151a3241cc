/*
 * Gathers a facet table, its box and height, the incident light of the record and the light by
 * kind into one WebPageInput and writes the page. runWeb does the work and throws; writeWebPage
 * wraps it for a caller without a command line and returns a status instead. The page input points
 * at the table and the light, so both must outlive the call of webPageHtml.
 */
#include "viewer/front/WebCommand.h"

#include <algorithm>

#include "viewer/front/RunBox.h"
#include "viewer/front/ShownHour.h"
#include "viewer/front/ViewerFiles.h"
#include "viewer/tables/CanopyTotals.h"
#include "viewer/tables/FacetTable.h"
#include "viewer/tables/ViewerError.h"
#include "viewer/web/WebPage.h"

namespace viewer {

namespace {

const char* const kDefaultPage = "canopy.html";

// runs/day.tsv gives day.tsv; a path without a slash comes back whole.
std::string fileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Without a record the height is the canopy's own, from the ground (or the
// lowest facet below it) to the highest facet.
void canopyHeight(const FacetTable& table, double& minZ, double& maxZ) {
  minZ = 0;
  maxZ = 0;
  for (const FacetRecord& f : table.facets) {
    for (const Vertex& v : f.v) {
      minZ = std::min(minZ, v.z);
      maxZ = std::max(maxZ, v.z);
    }
  }
  // A flat canopy on the ground would have no height; it gets 0 to 1.
  if (!(maxZ > minZ)) maxZ = minZ + 1;
}

}  // namespace

void runWeb(const ViewerOptions& o, const FacetLight* light, std::ostream& err) {
  const std::string out = o.out.empty() ? kDefaultPage : o.out;
  requireOtherThanInput(out, o.input);
  if (!o.longTable.empty()) requireOtherThanInput(out, o.longTable);
  const RunFrame frame = runFrame(o, "web", err);
  const FacetTable table = readFacetTable(o.input);
  if (table.hours.empty()) {
    throw ViewerError(kExitBadInput, o.input + ": the table holds no hourly columns, so there is nothing to show");
  }
  // Declared out here because light may point to it until the page is built.
  FacetLight fromLongTable;
  if (!light && !o.longTable.empty()) {
    fromLongTable = readLongTable(o.longTable, table);
    light = &fromLongTable;
  }

  WebPageInput page;
  page.title = fileName(o.input);
  page.table = &table;
  page.box = frame.box;
  if (frame.fromRecord) {
    page.minZ = frame.record.minZ;
    page.maxZ = frame.record.maxZ;
    // Taken only with one entry per hour of the table; otherwise page.incident keeps its default.
    if (frame.record.incident.size() == table.hours.size()) page.incident = frame.record.incident;
  } else {
    canopyHeight(table, page.minZ, page.maxZ);
  }
  page.light = light;
  page.hourIndex = shownHour(table, o, canopyTotals(table, frame.box));
  // The word as given, not o.quantity, because it may name a kind of light.
  page.quantity = o.column;
  writeFile(out, webPageHtml(page), err);
}

// No box can be passed here, so the table needs its run record; without one the usage status comes
// back.
int writeWebPage(const std::string& table, const std::string& out, const FacetLight* light, std::ostream& err) {
  ViewerOptions o;
  o.command = Command::Web;
  o.input = table;
  o.out = out;
  try {
    runWeb(o, light, err);
  } catch (const ViewerError& e) {
    err << "canopyps-view: " << e.what() << "\n";
    return e.status();
  } catch (const std::exception& e) {
    err << "canopyps-view: " << e.what() << "\n";
    return kExitBadInput;
  }
  return 0;
}

}  // namespace viewer
