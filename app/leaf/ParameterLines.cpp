/*
 * Turns a fit's estimates into parameter-file lines and merges such lines into a file's text.
 * fittedLines writes a line for a parameter only if the fit estimated it, and
 * replacedParameterText matches lines by their first word, taken by lineKey, so a list line is
 * replaced as a whole.
 */
#include "app/leaf/ParameterLines.h"

#include <cstdio>
#include <set>
#include <sstream>

#include "app/settings/ExactNumber.h"
#include "shared/TextWords.h"

namespace {

// A fitted value with seven significant digits: far inside any standard
// error a measurement gives, and readable.
std::string fittedNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", v);
  return text;
}

// Only the fitted entry is rounded; the others go through exactNumber. One trailing repeat is
// dropped: 42, 46, 46 is written as two entries, 42 and 46.
std::string listLine(const char* key, const std::vector<double>& entries, std::size_t entry) {
  std::size_t count = entries.size();
  if (count >= 2 && entries[count - 1] == entries[count - 2]) --count;
  std::string line = key;
  for (std::size_t k = 0; k < count; ++k) line += " " + (k == entry ? fittedNumber(entries[k]) : exactNumber(entries[k]));
  return line;
}

// A name the fit does not list counts as not fitted, so it gets no line.
bool fitted(const FitResult& r, const char* name) {
  for (const FittedParameter& p : r.parameters) {
    if (p.name == name) return p.fitted;
  }
  return false;
}

}  // namespace

std::vector<std::string> fittedLines(const FitResult& r) {
  const InputParameters& p = r.fittedParameters;
  std::vector<std::string> lines;
  if (fitted(r, "Vcmax0")) lines.push_back(listLine("VcmaxList", p.VcmaxList, r.entry));
  if (fitted(r, "Jmax0")) lines.push_back(listLine("JmaxList", p.JmaxList, r.entry));
  if (fitted(r, "Rd0")) lines.push_back("Rd0 " + fittedNumber(p.Rd0));
  if (fitted(r, "Theta")) lines.push_back("Theta " + fittedNumber(p.Theta));
  if (fitted(r, "g0")) lines.push_back("g0 " + fittedNumber(p.g0));
  if (fitted(r, "g1")) lines.push_back("g1 " + fittedNumber(p.g1));
  return lines;
}

std::string lineKey(const std::string& line) {
  const std::vector<std::string> words = splitWords(line, 1);
  return words.empty() ? std::string() : words[0];
}

std::string replacedParameterText(const std::string& text, const std::vector<std::string>& lines,
                                  const std::string& heading) {
  std::set<std::string> done;
  std::string out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::string key = lineKey(line);
    const std::string* replacement = nullptr;
    for (const std::string& l : lines) {
      if (lineKey(l) == key) replacement = &l;
    }
    if (replacement == nullptr) {
      // getline took the newline off; a last line that had none gains one here.
      out += line + "\n";
      continue;
    }
    if (done.count(key) != 0) continue;
    done.insert(key);
    // The old comment moves behind the new value: "Rd0 1.1 # dark" with "Rd0 1.02" becomes "Rd0
    // 1.02   # dark".
    const std::size_t comment = line.find('#');
    out += *replacement;
    if (comment != std::string::npos) out += "   " + line.substr(comment);
    out += "\n";
  }
  // The heading waits for the first key the file lacks, so a text holding every key gets no
  // heading.
  bool headed = false;
  for (const std::string& l : lines) {
    if (done.count(lineKey(l)) != 0) continue;
    if (!headed) out += "\n" + heading + "\n";
    headed = true;
    out += l + "\n";
  }
  return out;
}
