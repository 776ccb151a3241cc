#include "app/tables/ResultWriter.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/outputs/OutputFile.h"
#include "app/settings/RunFailure.h"
#include "shared/Threads.h"

void writeFacetHeader(std::ostream& out, const std::vector<double>& hours) {
  static const char* const fixedNames[] = {"x1", "y1", "z1", "x2", "y2", "z2", "x3", "y3", "z3",
                                           "leafID", "leafL", "pos", "SPAD", "Kt", "Kr", "NpArea", "facetS"};
  static const char* const hourlyNames[] = {"PPFD", "Isat", "RbcLim", "Tleaf", "gs", "Ci", "A"};
  for (const char* name : fixedNames) out << name << "\t";
  for (double hour : hours) {
    for (const char* name : hourlyNames) out << hour << name << "\t";
  }
  out << "\t" << "\n";
}

void appendFixed(std::string& line, double value, int digits) {
  // Large enough for any finite double in fixed-point notation.
  char buffer[400];
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
  line.append(buffer, r.ptr);
  line += '\t';
}

namespace {

void appendInt(std::string& line, int value) {
  char buffer[16];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  line.append(buffer, r.ptr);
  line += '\t';
}

}  // namespace

void writeFacetLine(std::ostream& out, const Triangle& f, const FacetResults& results, std::size_t facet) {
  std::string line;
  appendFacetLine(line, f, results, facet);
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void appendFacetLine(std::string& line, const Triangle& f, const FacetResults& results, std::size_t facet) {
  // The line is formatted by hand into one buffer: tens of thousands of
  // facets times seven columns an hour make the stream's per-value
  // formatting a noticeable part of a run.
  line.reserve(line.size() + 160 + 64 * results.hours());
  for (const Point3D* v : {&f.vertex1, &f.vertex2, &f.vertex3}) {
    appendFixed(line, v->x, 2);
    appendFixed(line, v->y, 2);
    appendFixed(line, v->z, 2);
  }
  appendInt(line, f.leafID);
  appendFixed(line, f.leafL, 2);
  appendFixed(line, f.pos, 2);
  appendFixed(line, f.SPAD, 2);
  appendFixed(line, f.Kt, 2);
  appendFixed(line, f.Kr, 2);
  appendFixed(line, f.NpArea, 2);
  appendFixed(line, f.area, 4);
  for (std::size_t i = 0; i < results.hours(); ++i) {
    const std::size_t k = results.at(facet, i);
    appendFixed(line, results.tablePPFD(k, f.area), 1);
    appendFixed(line, results.Isat[k], 1);
    appendInt(line, results.RbcLim[k]);
    appendFixed(line, results.Tleaf[k], 1);
    appendFixed(line, results.gs[k], 2);
    appendFixed(line, results.Ci[k], 1);
    appendFixed(line, results.A[k], 2);
  }
  line += '\n';
}

namespace {

// The bytes to the table's stream, and to its identity when one is taken.
void emit(std::ostream& out, const std::string& text, FileDigest* identity) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (identity) identity->add(text.data(), text.size());
}

}  // namespace

void writeFacetTable(std::ostream& out, const std::vector<Triangle>& facets, const FacetResults& results,
                     const TableFrame& table, FileDigest* identity) {
  std::ostringstream header;
  writeFacetHeader(header, table.hours);
  emit(out, header.str(), identity);
  out << std::fixed;
  const std::vector<std::size_t>& rows = table.facets;
  const int threads = std::max(1, table.threads);
  // Blocks of up to 2048 facets, but at least eight for each thread: this
  // thread writes a block while the others format the ones after it, so
  // that on a small canopy the writing is not left until every block is
  // formatted.
  const std::size_t blockSize =
      std::max<std::size_t>(64, std::min<std::size_t>(2048, rows.size() / (8 * static_cast<std::size_t>(threads))));
  const std::size_t blocks = (rows.size() + blockSize - 1) / blockSize;
  auto format = [&](std::size_t block, std::string& text) {
    text.clear();
    const std::size_t first = block * blockSize, last = std::min(rows.size(), first + blockSize);
    for (std::size_t r = first; r < last; ++r) appendFacetLine(text, facets[rows[r]], results, rows[r]);
  };
  if (threads == 1 || blocks < 2) {
    std::string text;
    for (std::size_t b = 0; b < blocks; ++b) {
      format(b, text);
      emit(out, text, identity);
    }
    return;
  }

  // Blocks of facets formatted on the run's threads while this thread
  // writes the blocks before them, in order: the same bytes as one line
  // after the other. At most `window` blocks are held at once, whatever
  // the canopy's size.
  const std::size_t window = 4 * static_cast<std::size_t>(threads);
  std::vector<std::string> held(window);
  std::vector<char> ready(window, 0);
  std::size_t written = 0;  // blocks written, under `lock`
  std::mutex lock;
  std::condition_variable changed;
  std::atomic<std::size_t> nextBlock{0};
  std::vector<std::thread> formatters;
  for (int w = 0; w < threads; ++w) {
    formatters.emplace_back([&] {
      for (std::size_t b = nextBlock++; b < blocks; b = nextBlock++) {
        {
          std::unique_lock<std::mutex> wait(lock);
          changed.wait(wait, [&] { return b < written + window; });
        }
        format(b, held[b % window]);
        {
          std::lock_guard<std::mutex> done(lock);
          ready[b % window] = 1;
        }
        changed.notify_all();
      }
    });
  }
  for (std::size_t b = 0; b < blocks; ++b) {
    {
      std::unique_lock<std::mutex> wait(lock);
      changed.wait(wait, [&] { return ready[b % window] != 0; });
    }
    emit(out, held[b % window], identity);
    {
      std::lock_guard<std::mutex> done(lock);
      ready[b % window] = 0;
      written = b + 1;
    }
    changed.notify_all();
  }
  for (std::thread& t : formatters) t.join();
}

void writeSpreadTable(std::ostream& out, const std::vector<Triangle>& facets, const std::vector<double>& ppfdError,
                      const TableFrame& table) {
  const std::size_t hours = table.hours.size();
  out << "facet\tleafID";
  for (double hour : table.hours) out << "\t" << hour << "PPFD_se";
  out << "\n";
  for (std::size_t f : table.facets) {
    std::string line = std::to_string(f + 1) + "\t" + std::to_string(facets[f].leafID) + "\t";
    for (std::size_t i = 0; i < hours; ++i) appendFixed(line, ppfdError[f * hours + i], 2);
    line.back() = '\n';
    out << line;
  }
}

std::string curvesHeader(const double co2[3]) {
  std::ostringstream s;
  s << "PPFD";
  for (int v = 0; v < 3; ++v) s << "\t" << "A" << "_" << co2[v] << "CO2";
  return s.str();
}

double curvesPPFD(int j) { return (2001.0 - 1.0) * j / 49 + 1; }

std::string curvesLine(int j, const std::vector<double>& values) {
  std::ostringstream s;
  s << curvesPPFD(j) << "\t" << values[j] << "\t" << values[50 + j] << "\t" << values[100 + j];
  return s.str();
}

void writeCurvesText(std::ostream& out, const std::vector<double>& values, const double co2[3]) {
  out << curvesHeader(co2) << "\n";
  for (int j = 0; j < 50; ++j) out << curvesLine(j, values) << "\n";
}

void writeCurvesTable(const std::vector<double>& values, const double co2[3], const std::string& path, Log& log) {
  OutputFile file(path);
  std::ostream& console = log.diagnostic();
  console << curvesHeader(co2) << std::endl;
  for (int j = 0; j < 50; ++j) console << curvesLine(j, values) << std::endl;
  writeCurvesText(file.stream(), values, co2);
  if (!file.is_open()) throw RunFailure(kExitBadFile, cannotOpenMessage("curves", path, file.reason()));
  // A full disk or a closed pipe behind standard output loses the curves
  // there: the file is then not replaced either.
  if (log.outputFailed()) throw RunFailure(kExitBadFile, "could not write the curves to standard output");
  if (!file.commit()) throw RunFailure(kExitBadFile, "could not write curves file '" + path + "': " + file.reason());
}
