#include "app/run/CanopyReader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/settings/CommandLine.h"
#include "app/settings/RunFailure.h"
#include "formats/CanopyFileReader.h"
#include "formats/CanopyLayout.h"
#include "formats/FixedOptics.h"
#include "inputs/TextInput.h"
#include "shared/Threads.h"

namespace {

// Lines reported one by one before only the total is given.
constexpr int kMaxLineWarnings = 10;

std::string where(const std::string& path, long lineNumber) {
  std::ostringstream s;
  s << path << ":" << lineNumber;
  return s.str();
}

// Fixed optics of the leaf numbers that mark non-leaf organs and the ground.
void applyLeafNumberRule(int leafID, double& Kt, double& Kr) {
  if (const std::optional<formats::FixedOptics> fixed = formats::fixedOpticsOf(leafID)) {
    Kt = fixed->Kt;
    Kr = fixed->Kr;
  }
}

Point3D corner(const formats::CanopyLine& line, int k) {
  return Point3D(line.corners[k][0], line.corners[k][1], line.corners[k][2]);
}

// The area the facet will compute, 0.5 |(v2 - v1) x (v3 - v1)|, in cm2.
double facetArea(const formats::CanopyLine& line) {
  const Point3D v1 = corner(line, 0), v2 = corner(line, 1), v3 = corner(line, 2);
  return 0.5 * ((v2 - v1) ^ (v3 - v1)).length();
}

double listEntry(const std::vector<double>& list, const char* listName, int leafID, const std::string& at) {
  if (static_cast<std::size_t>(leafID) >= list.size()) {
    std::ostringstream s;
    s << at << ": leaf number " << leafID << " needs entry " << leafID << " of " << listName
      << " (counting from 0), but the parameter file gives it " << list.size() << " entries";
    throw RunFailure(kExitBadFile, s.str());
  }
  return list[static_cast<std::size_t>(leafID)];
}

// Reflected plus transmitted light above the incident light would book
// negative absorption, and the scattering would never die out.
void checkOptics(int modelType, int leafID, double Kt, double Kr, const std::string& at) {
  if (Kr >= 0 && Kt >= 0 && Kr + Kt <= 1) return;
  std::ostringstream s;
  // The fixed optics of the leaf-number rule always pass, so in layout 3 a
  // failure can only come from the command-line values.
  if (modelType == 3) {
    s << "positions 12 and 13 (leaf_t " << Kt << ", r " << Kr << ")";
  } else {
    s << at << ": leaf " << leafID << " has Kt " << Kt << " and Kr " << Kr;
  }
  s << ": transmittance and reflectance must each be at least 0 and add up to at most 1";
  throw RunFailure(kExitBadFile, s.str());
}

// Bytes already in memory, read as a stream.
class MemoryBuffer : public std::streambuf {
 public:
  MemoryBuffer(const char* begin, const char* end) {
    char* b = const_cast<char*>(begin);
    setg(b, b, const_cast<char*>(end));
  }
};

// One part of the file, read on a thread of its own: its lines, the facets
// they hold, and what the run must hear about them, told in file order once
// every part is read.
struct Part {
  const char* begin = nullptr;
  const char* end = nullptr;
  long linesBefore = 0;        // lines of the file before the part
  std::size_t firstSlot = 0;   // where its facets go in the canopy's sequence, one slot a line
  std::size_t slots = 0;       // its lines
  std::size_t facets = 0;      // facets it holds
  std::size_t facetLines = 0;  // lines the reader gave, skipped ones among them: the plant file's lines
  std::vector<std::size_t> facetLineOf;  // with a plant file: each facet's facet line within the part
  long skipped = 0, zeroArea = 0, wideLines = 0;
  std::vector<std::pair<long, std::string>> problems;  // the first skipped lines: line number and why
  bool failed = false;         // a line the run cannot take: reading stopped there
  RunFailure failure{kExitBadFile, ""};
};

struct ReadRules {
  int modelType;
  double leaf_t, r;
  const std::string& path;
  const InputParameters& parameters;
  bool plants;  // a plant file numbers the facet lines
};

void readPart(Part& part, const ReadRules& rules, std::vector<Triangle>& slots) {
  MemoryBuffer buffer(part.begin, part.end);
  std::istream in(&buffer);
  const int needed = formats::columnsOfLayout(rules.modelType);
  // Leaf attributes carry over from line to line; layout 1 never sets them,
  // the others set them on every line they take.
  int leafID = 0;
  double leafL = 0, pos = 0, depth = 0, NpArea = 0;
  // Layout 1 also looks at the columns it does not read: a file of the
  // 16-column layouts read as layout 1 loses every leaf attribute.
  formats::CanopyFileReader reader(in, rules.modelType);
  formats::CanopyLineRead read;
  try {
    while (reader.next(read)) {
      const long lineNumber = part.linesBefore + read.lineNumber;
      ++part.facetLines;
      if (read.wide) ++part.wideLines;
      std::string& problem = read.problem;
      const formats::CanopyLine& line = read.numbers;
      // Finite coordinates can still be too far apart for the area and the
      // normal (their squares overflow); such a facet would print nan.
      if (problem.empty() && !std::isfinite(facetArea(line))) {
        problem = "the vertices are too far apart for a finite area";
      }
      if (!problem.empty()) {
        if (++part.skipped <= kMaxLineWarnings) part.problems.emplace_back(lineNumber, problem);
        continue;
      }

      double Kt = 0, Kr = 0;
      if (needed == 16) {
        leafID = line.leaf;
        leafL = line.leafL;
        pos = line.pos;
        depth = line.depth;
        if (rules.modelType == 3) {
          Kt = rules.leaf_t;
          Kr = rules.r;
        } else if (formats::opticsFromLists(rules.modelType, leafID)) {
          // Layout 4: leaf number k takes entry k of each list; entry 0 is never used.
          const std::string at = where(rules.path, lineNumber);
          Kt = listEntry(rules.parameters.KtList, "KtList", leafID, at);
          Kr = listEntry(rules.parameters.KrList, "KrList", leafID, at);
        } else {
          Kt = line.Kt;  // fractions: the reader took layout 2's percent
          Kr = line.Kr;
        }
        NpArea = line.NpArea;
      }
      applyLeafNumberRule(leafID, Kt, Kr);
      checkOptics(rules.modelType, leafID, Kt, Kr, where(rules.path, lineNumber));

      Triangle& facet = slots[part.firstSlot + part.facets++];
      facet = Triangle(corner(line, 0), corner(line, 1), corner(line, 2));
      facet.leafID = leafID;
      facet.leafL = leafL;
      facet.pos = pos;
      facet.depth = depth;
      facet.Kt = Kt;
      facet.Kr = Kr;
      facet.NpArea = NpArea;
      if (rules.plants) part.facetLineOf.push_back(part.facetLines - 1);
      if (facet.area == 0) ++part.zeroArea;
    }
  } catch (const RunFailure& failure) {
    part.failed = true;
    part.failure = failure;
  }
}

// The file's bytes, read to its end or to a read error; `failed` tells
// which. Taken as the stream's buffer fills, so that every byte read before
// an error is kept, as a line-by-line reading would have kept it.
std::string readWhole(std::ifstream& file, bool& failed) {
  std::string bytes;
  std::streambuf& buffer = *file.rdbuf();
  failed = false;
  for (;;) {
    try {
      if (buffer.sgetc() == std::char_traits<char>::eof()) break;
    } catch (const std::exception&) {
      failed = true;  // the buffer's refill reports the error by throwing
      break;
    }
    const std::streamsize held = buffer.in_avail();
    const std::size_t at = bytes.size();
    bytes.resize(at + static_cast<std::size_t>(held));
    buffer.sgetn(&bytes[at], held);
  }
  return bytes;
}

// Parts of about the same size, each ending after a line's end (the last at
// the end of the bytes).
std::vector<Part> partsOf(const std::string& bytes, int threads) {
  // Four parts a thread, none much below 64 kB: a small file is one part.
  const std::size_t wanted = std::max<std::size_t>(
      1, std::min<std::size_t>(static_cast<std::size_t>(4 * threads), bytes.size() >> 16));
  std::vector<Part> parts;
  const char* const first = bytes.data();
  const char* const last = first + bytes.size();
  const char* at = first;
  long lines = 0;
  std::size_t slots = 0;
  for (std::size_t k = 0; k < wanted && at < last; ++k) {
    const char* end = k + 1 == wanted ? last : first + bytes.size() * (k + 1) / wanted;
    if (end < at) end = at;
    end = std::find(end, last, '\n');
    if (end != last) ++end;
    Part p;
    p.begin = at;
    p.end = end;
    p.linesBefore = lines;
    p.firstSlot = slots;
    const long newlines = static_cast<long>(std::count(at, end, '\n'));
    const long partLines = newlines + ((end == last && end > at && end[-1] != '\n') ? 1 : 0);
    lines += newlines;
    p.slots = static_cast<std::size_t>(partLines);
    slots += p.slots;
    parts.push_back(p);
    at = end;
  }
  return parts;
}

}  // namespace

std::vector<Triangle> import_data(int modelType, const std::string& path, double leaf_t, double r,
                                  const InputParameters& parameters, Log& log, int threads,
                                  const PlantNumbers* plants) {
  std::ifstream file;
  std::string reason;
  if (!openTextFile(path, file, reason)) {
    log.diagnostic() << "Unable to open file" << std::flush;
    throw RunFailure(kExitBadFile, "cannot open canopy model file '" + path + "': " + reason);
  }

  // The whole file, then its parts on the run's threads. A read error ends
  // the file like its end, after its last whole line: the lines before are
  // read first (a line the run cannot take there fails the run as it would
  // have), then the error fails it.
  bool readFailed = false;
  std::string bytes = readWhole(file, readFailed);
  long linesBeforeError = 0;
  if (readFailed) {
    const std::size_t lastEnd = bytes.rfind('\n');
    bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    linesBeforeError = static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n'));
  }
  std::vector<Part> parts = partsOf(bytes, std::max(1, threads));
  const std::size_t slotCount = parts.empty() ? 0 : parts.back().firstSlot + parts.back().slots;
  std::vector<Triangle> facets(slotCount);
  const ReadRules rules{modelType, leaf_t, r, path, parameters, plants != nullptr};
  std::atomic<std::size_t> next{0};
  runOnThreads(std::max(1, std::min<int>(threads, static_cast<int>(parts.size()))), [&](int) {
    for (std::size_t k = next++; k < parts.size(); k = next++) readPart(parts[k], rules, facets);
  });

  // In file order: the skipped lines' warnings (the first few), a failure
  // where the file's reading would have stopped, and each part's facets
  // moved up behind the previous part's.
  long skipped = 0, zeroArea = 0, wideLines = 0;
  std::size_t kept = 0;
  std::size_t facetLines = 0;
  for (const Part& part : parts) {
    for (const auto& [lineNumber, problem] : part.problems) {
      if (++skipped <= kMaxLineWarnings) log.warn(where(path, lineNumber), problem + ", line skipped");
    }
    skipped += part.skipped - static_cast<long>(part.problems.size());
    if (part.failed) throw part.failure;
    zeroArea += part.zeroArea;
    wideLines += part.wideLines;
    for (std::size_t f = 0; f < part.facets; ++f) {
      if (kept != part.firstSlot + f) facets[kept] = std::move(facets[part.firstSlot + f]);
      // Each facet takes the plant of its facet line; skipped lines keep theirs.
      if (plants) {
        const std::size_t line = facetLines + part.facetLineOf[f];
        if (line < plants->byLine.size()) facets[kept].plant = plants->byLine[line];
      }
      ++kept;
    }
    facetLines += part.facetLines;
  }
  facets.resize(kept);
  std::string().swap(bytes);

  if (readFailed) {
    throw RunFailure(kExitBadFile, where(path, linesBeforeError + 1) +
                                       ": read error; the canopy model file could not be read to its end");
  }
  if (plants && plants->byLine.size() != facetLines) {
    std::ostringstream m;
    m << plants->path << ": gives " << plants->byLine.size() << " plant number"
      << (plants->byLine.size() == 1 ? "" : "s") << ", but the canopy model file '" << path << "' has " << facetLines
      << " facet line" << (facetLines == 1 ? "" : "s") << ": a plant file gives one plant per facet line";
    throw RunFailure(kExitBadFile, m.str());
  }
  const int needed = formats::columnsOfLayout(modelType);
  if (skipped > 0) {
    log.warn(path, skipped, " line", (skipped == 1 ? "" : "s"), " skipped (not the numbers of layout ",
                   modelType, ")");
  }
  if (zeroArea > 0) {
    log.warn(path, zeroArea, " facet", (zeroArea == 1 ? " has" : "s have"), " zero area; no ray can meet ",
                   (zeroArea == 1 ? "it" : "them"));
  }
  if (needed == 9 && wideLines > 0 && 2 * wideLines > static_cast<long>(facets.size())) {
    log.warn(path, "layout ", modelType, " reads the nine vertex columns, but ", wideLines, " of ",
                   facets.size(), " lines hold 16 numbers or more: their leaf columns are ignored ",
                   "(every leaf number 0, so no photosynthesis); is this layout 2, 3 or 4 (position ",
                   argumentPosition("modelType"), ")?");
  }
  // No facet comes after this: give back the room the sequence kept to grow.
  facets.shrink_to_fit();
  return facets;
}
