/*
 * Reads a run record in two passes and checks a table against it. The format line is tested first,
 * then all remaining lines are gathered into a map from key to value and line number, and only
 * then are the needed keys looked up and parsed. Keys may therefore come in any order, and a bad
 * value can still be reported at its own line. A separate step hashes the table file and compares
 * size and checksum with the record.
 */
#include "viewer/tables/RunRecordFile.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "viewer/tables/TabText.h"
#include "viewer/tables/ViewerError.h"

namespace viewer {

namespace {

const char* const kFormat = "canopyps run record 1";

// Never returns, so callers can go on after it as if the tested condition held.
[[noreturn]] void refuse(const std::string& place, const std::string& reason) {
  throw ViewerError(kExitBadInput, place + ": " + reason);
}

std::string withoutCarriageReturn(const std::string& line) {
  if (!line.empty() && line.back() == '\r') return line.substr(0, line.size() - 1);
  return line;
}

// The value of each key and the line it is on.
struct Entry {
  std::string value;
  int line = 0;
};

void requireFormatLine(std::istream& in, const std::string& name) {
  std::string first;
  if (!std::getline(in, first)) refuse(name, "is empty, expected a canopyps run record");
  first = withoutCarriageReturn(first);
  const std::string prefix = "format\t";
  if (first.compare(0, prefix.size(), prefix) != 0) {
    refuse(where(name, 1), std::string("not a canopyps run record: the first line must be 'format<TAB>") + kFormat +
                               "'");
  }
  const std::string format = first.substr(prefix.size());
  // The whole rest of the line must match, so a record of another format number is refused rather
  // than read by these rules.
  if (format != kFormat) {
    refuse(where(name, 1), "record format '" + format + "' is not one this viewer reads ('" + kFormat + "')");
  }
}

std::map<std::string, Entry> readEntries(std::istream& in, const std::string& name) {
  std::map<std::string, Entry> entries;
  std::string text;
  for (int n = 2; std::getline(in, text); ++n) {
    const std::string line = withoutCarriageReturn(text);
    if (isBlankLine(line)) continue;
    const std::string::size_type tab = line.find('\t');
    // A tab at position 0 would mean an empty key. An empty value is let through here and left to
    // the parser of its key.
    if (tab == std::string::npos || tab == 0) refuse(where(name, n), "expected KEY<TAB>VALUE, found '" + line + "'");
    const std::string key = line.substr(0, tab);
    // The value is everything after the first tab, further tabs included. emplace leaves an
    // existing entry alone, so on a repeated key added.first still holds the line of the first
    // one.
    const auto added = entries.emplace(key, Entry{line.substr(tab + 1), n});
    if (!added.second) {
      refuse(where(name, n), "key '" + key + "' appears twice (first on line " +
                                 std::to_string(added.first->second.line) + ")");
    }
  }
  return entries;
}

// The reference points into the map, which must outlive its use. A missing key has no line, so the
// message names the file alone.
const Entry& required(const std::map<std::string, Entry>& entries, const std::string& key, const std::string& name,
                      const char* what) {
  const auto found = entries.find(key);
  if (found == entries.end()) refuse(name, "no " + key + " line: the record does not give " + what);
  return found->second;
}

// Every single blank separates: "1  2" gives "1", "" and "2", and the empty word is then refused
// as a number. An empty value gives one empty word, never an empty list.
std::vector<std::string> blankSeparated(const std::string& value) {
  std::vector<std::string> words;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type blank = value.find(' ', start);
    words.push_back(value.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) return words;
    start = blank + 1;
  }
}

// box_cm: MIN_X MAX_X MIN_Y MAX_Y MIN_Z MAX_Z; x and y frame the views, z
// the web page's box.
void parseBox(const Entry& entry, const std::string& place, RunRecord& record) {
  const std::vector<std::string> words = blankSeparated(entry.value);
  if (words.size() != 6) {
    refuse(place, "box_cm: expected six numbers MIN_X MAX_X MIN_Y MAX_Y MIN_Z MAX_Z, found '" + entry.value + "'");
  }
  double v[6];
  for (int k = 0; k < 6; ++k) {
    if (!readReal(words[k], v[k])) refuse(place, "box_cm: expected a finite number, found '" + words[k] + "'");
  }
  // Equal bounds are refused too: a box with "0 0" for x has no width.
  if (!(v[0] < v[1]) || !(v[2] < v[3]) || !(v[4] < v[5])) {
    refuse(place, "box_cm: each upper bound must exceed its lower bound, found '" + entry.value + "'");
  }
  record.box = GroundBox{v[0], v[1], v[2], v[3]};
  record.minZ = v[4];
  record.maxZ = v[5];
}

// The numbers of a blank-separated list; `key` names it in messages.
std::vector<double> parseNumbers(const Entry& entry, const std::string& place, const std::string& key) {
  std::vector<double> values;
  // Without this an empty value would become one empty word and be refused; here it stands for a
  // list of zero hours.
  if (entry.value.empty()) return values;
  for (const std::string& word : blankSeparated(entry.value)) {
    double v = 0;
    if (!readReal(word, v)) refuse(place, key + ": expected a finite number, found '" + printable(word) + "'");
    values.push_back(v);
  }
  return values;
}

// sun_direction (x y z of each hour in turn) and the direct and diffuse
// PPFD of each hour, all three or none.
std::vector<IncidentHour> parseIncident(const std::map<std::string, Entry>& entries, const std::string& name) {
  const char* const keys[] = {"sun_direction", "direct_ppfd_umol_m-2_s-1", "diffuse_ppfd_umol_m-2_s-1"};
  std::vector<double> values[3];
  int present = 0;
  for (int k = 0; k < 3; ++k) {
    const auto found = entries.find(keys[k]);
    if (found == entries.end()) continue;
    ++present;
    values[k] = parseNumbers(found->second, where(name, found->second.line), keys[k]);
  }
  if (present == 0) return {};
  // The direct PPFD sets the number of hours the other two lists must match: with 2 values there,
  // sun_direction needs 6 and the diffuse PPFD 2. Three empty lists agree on zero hours and give
  // the same empty result as no keys at all.
  const std::size_t hours = values[1].size();
  if (present != 3 || values[0].size() != 3 * hours || values[2].size() != hours) {
    refuse(name, "the light above the canopy is incomplete: expected sun_direction (three numbers per hour), "
                 "direct_ppfd_umol_m-2_s-1 and diffuse_ppfd_umol_m-2_s-1 (one per hour) for the same hours");
  }
  std::vector<IncidentHour> incident(hours);
  for (std::size_t i = 0; i < hours; ++i) {
    incident[i].sun = Vertex{values[0][3 * i], values[0][3 * i + 1], values[0][3 * i + 2]};
    incident[i].directPPFD = values[1][i];
    incident[i].diffusePPFD = values[2][i];
  }
  return incident;
}

std::uint64_t parseByteCount(const Entry& entry, const std::string& place) {
  const std::string& v = entry.value;
  errno = 0;
  const unsigned long long n = std::strtoull(v.c_str(), nullptr, 10);
  // strtoull alone would accept leading blanks and a sign, turning "-1" into a huge count, so only
  // digits are let through. ERANGE catches a count too large for the type.
  if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || errno == ERANGE) {
    refuse(place, "table_bytes: expected a count of bytes, found '" + v + "'");
  }
  return n;
}

std::uint64_t parseChecksum(const Entry& entry, const std::string& place) {
  const std::string& v = entry.value;
  // Sixteen hex digits are exactly 64 bits, so the conversion below cannot overflow.
  if (v.size() != 16 || v.find_first_not_of("0123456789abcdef") != std::string::npos) {
    refuse(place, "table_fnv1a64: expected 16 lowercase hex digits, found '" + v + "'");
  }
  return std::strtoull(v.c_str(), nullptr, 16);
}

// The 64-bit FNV-1a checksum and the size of a stream's bytes.
void checksumOf(std::istream& in, std::uint64_t& bytes, std::uint64_t& checksum) {
  bytes = 0;
  checksum = 0xcbf29ce484222325ULL;  // offset basis
  char chunk[65536];
  // The last read usually falls short and fails, yet its bytes count: a table of 70000 bytes comes
  // as 65536 and then 4464. The loop ends when a read brings nothing.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    const std::streamsize n = in.gcount();
    for (std::streamsize i = 0; i < n; ++i) {
      // The cast keeps bytes from 0x80 up from being sign-extended, which would flip the high bits
      // of the checksum as well. The product wraps modulo 2^64, as FNV-1a requires.
      checksum ^= static_cast<unsigned char>(chunk[i]);
      checksum *= 0x100000001b3ULL;  // FNV prime
    }
    bytes += static_cast<std::uint64_t>(n);
  }
}

std::string exactNumber(double value) {
  char text[64];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
  return std::string(text, r.ptr);
}

}  // namespace

std::string runRecordPathOf(const std::string& tablePath) { return tablePath + ".run"; }

RunRecord parseRunRecord(std::istream& in, const std::string& name) {
  requireFormatLine(in, name);
  const std::map<std::string, Entry> entries = readEntries(in, name);
  // All three keys are looked up before any value is parsed, so a missing key is reported ahead of
  // a malformed one.
  const Entry& box = required(entries, "box_cm", name, "the run's box");
  const Entry& bytes = required(entries, "table_bytes", name, "the size of its table");
  const Entry& checksum = required(entries, "table_fnv1a64", name, "the checksum of its table");
  RunRecord record;
  record.boxPlace = where(name, box.line);
  parseBox(box, record.boxPlace, record);
  record.tableBytes = parseByteCount(bytes, where(name, bytes.line));
  record.tableChecksum = parseChecksum(checksum, where(name, checksum.line));
  record.incident = parseIncident(entries, name);
  return record;
}

RunRecord readRunRecord(const std::string& path) {
  std::ifstream file;
  openTable(path, "a run record", file);
  return parseRunRecord(file, path);
}

bool recordDescribesTable(const RunRecord& record, const std::string& tablePath) {
  std::ifstream file;
  openTable(tablePath, "a facet result table", file);
  std::uint64_t bytes = 0, checksum = 0;
  checksumOf(file, bytes, checksum);
  // A read error also ends the checksum loop; it must not be taken for a table that merely differs
  // from the record.
  if (file.bad()) throw ViewerError(kExitBadInput, tablePath + ": cannot read the facet result table");
  return bytes == record.tableBytes && checksum == record.tableChecksum;
}

std::string boxText(const GroundBox& box) {
  return exactNumber(box.minX) + " " + exactNumber(box.maxX) + " " + exactNumber(box.minY) + " " +
         exactNumber(box.maxY);
}

}  // namespace viewer
