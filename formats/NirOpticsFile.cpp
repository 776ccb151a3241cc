/*
 * Reads, writes and names the comma-separated file of per-facet optics. The reader checks the
 * header, then takes one pair per line and stops at the first line that fails, so its result holds
 * either the pairs of the whole file or a problem and no pairs.
 */
#include "formats/NirOpticsFile.h"

#include <cstdio>

#include "formats/FileStem.h"
#include "shared/TextWords.h"

namespace formats {

namespace {

// The carriage return counts as a blank, so lines ending in CR LF read like the others.
std::string trimmedField(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The two fractions of a line, or why it holds none.
std::string readOptics(const std::string& text, NirOptics& o) {
  const std::size_t comma = text.find(',');
  // Exactly one comma may stand in the line, so a blank line, even a last one, is a problem too.
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
    return "expected two comma-separated fractions NirKt,NirKr, found '" + printableWord(trimmedField(text)) + "'";
  }
  const std::string kt = trimmedField(text.substr(0, comma)), kr = trimmedField(text.substr(comma + 1));
  if (!parseFiniteReal(kt, o.Kt) || !parseFiniteReal(kr, o.Kr)) {
    return "expected two numbers, found '" + printableWord(trimmedField(text)) + "'";
  }
  if (o.Kt < 0 || o.Kt > 1 || o.Kr < 0 || o.Kr > 1) return "NirKt and NirKr are fractions from 0 to 1";
  // Kt 1 with Kr 0 passes the range test above and is turned away here; 0.5 with 0.49 passes both.
  if (o.Kt + o.Kr >= 1) return "NirKt + NirKr is 1 or more: a leaf absorbs some of the near-infrared";
  return std::string();
}

}  // namespace

NirOpticsRead readNirOpticsFile(std::istream& in) {
  NirOpticsRead read;
  auto fail = [&read](long line, const std::string& why) {
    read.problemLine = line;
    read.problem = why;
    // Dropping the pairs read so far keeps a caller from taking the start of a bad file for a
    // whole canopy.
    read.facets.clear();
    return read;
  };
  std::string text;
  if (!std::getline(in, text)) return fail(1, in.bad() ? "read error" : "the file is empty; it must start with the line 'NirKt,NirKr'");
  if (trimmedField(text) != kNirOpticsHeader) {
    return fail(1, std::string("expected the header '") + kNirOpticsHeader + "', found '" +
                       printableWord(trimmedField(text)) + "'");
  }
  long line = 1;
  while (std::getline(in, text)) {
    ++line;
    NirOptics o;
    const std::string problem = readOptics(text, o);
    if (!problem.empty()) return fail(line, problem);
    read.facets.push_back(o);
  }
  // The loop ends the same way at the end of the file and on a failed read; bad() tells them
  // apart.
  if (in.bad()) return fail(line + 1, "read error; the near-infrared optics file could not be read to its end");
  return read;
}

void writeNirOpticsFile(std::ostream& out, const std::vector<NirOptics>& facets) {
  out << kNirOpticsHeader << '\n';
  char text[64];
  for (const NirOptics& o : facets) {
    std::snprintf(text, sizeof text, "%.10g,%.10g\n", o.Kt + 0.0, o.Kr + 0.0);
    out << text;
  }
}

std::string nirOpticsFileBeside(const std::string& canopyPath) {
  return canopyPath.substr(0, extensionStart(canopyPath)) + ".nir.csv";
}

}  // namespace formats
