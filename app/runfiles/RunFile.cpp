/*
 * Turns the TOML text of a run file into a RunFile, or throws a RunFailure that names the key at
 * fault. The text is parsed, then Reader::checkKeys compares the keys and value types with the
 * known ones, and after that the read functions below fill the RunFile group by group. Their order
 * matters: later groups test values that earlier ones stored, such as the days, the box and the
 * repeats. The typed getters of Reader cast without testing the type, so they rest on checkKeys
 * having run. Input files are tested for reading and output folders for existence here, before
 * anything is simulated.
 */
#include "app/runfiles/RunFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>
#include <sstream>

// Has to stand before the toml++ header, which reads it as a switch. The run file is parsed here
// and not written back as TOML, so the library's formatters are left out.
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include "app/settings/ExactNumber.h"
#include "app/settings/RunFailure.h"
#include "app/runfiles/DayCanopy.h"
#include "app/runfiles/RunFileKeys.h"
#include "shared/TextWords.h"
#include "shared/StreamText.h"

// The closing slash stays on, so that a file name can be appended directly: "runs/a.toml" gives
// "runs/", and "a.toml" gives an empty string.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

namespace {

std::string textOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  struct stat info;
  // Opening a folder as a stream can succeed on Unix, hence the extra stat. When the open itself
  // fails, stat is skipped and errno still tells why the open failed.
  if (!in.is_open() || (stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
    const std::string reason = in.is_open() ? "Is a directory" : std::strerror(errno);
    throw RunFailure(kExitBadFile, "cannot open run file '" + file + "': " + reason);
  }
  std::string text;
  // Text cut short by a read error could still be valid TOML with its last keys gone, so it is
  // refused instead of parsed.
  if (!readStreamText(in, text)) {
    throw RunFailure(kExitBadFile, "run file '" + file + "': read error after byte " + std::to_string(text.size()) +
                                       " (" + std::strerror(EIO) + "?); nothing was run");
  }
  return text;
}

const char* kindOfValue(const toml::node& node) {
  if (node.is_string()) return "a string";
  if (node.is_integer()) return "a whole number";
  if (node.is_floating_point()) return "a number with a fraction";
  if (node.is_boolean()) return "a boolean";
  if (node.is_array()) return "a list";
  if (node.is_table()) return "a table";
  return "a date or time";
}

// A whole number also serves as a Real, so that nd_cm = 1 needs no "1.0"; the reverse is refused.
// For the kinds that take lists or tables just the outer shape is tested here: days(), files() and
// canopyDays() look at the entries.
bool fits(RunKeyKind kind, const toml::node& node) {
  switch (kind) {
    case RunKeyKind::Table:
      return node.is_table();
    case RunKeyKind::Integer:
      return node.is_integer();
    case RunKeyKind::Real:
      return node.is_integer() || node.is_floating_point();
    case RunKeyKind::Boolean:
      return node.is_boolean();
    case RunKeyKind::Word:
    case RunKeyKind::Path:
      return node.is_string();
    case RunKeyKind::Days:
      return node.is_array() || node.is_table();
    case RunKeyKind::Files:
      return node.is_string() || node.is_array() || node.is_table();
    case RunKeyKind::DayFiles:
      return node.is_table();
  }
  return false;
}

// "leaf.parameter_file" gives "leaf"; a key at the top level gives an empty string.
std::string tableOf(const std::string& key) {
  const std::size_t dot = key.rfind('.');
  return dot == std::string::npos ? std::string() : key.substr(0, dot);
}

// A scenario's name becomes part of file names: letters, digits, '.', '_'
// and '-' only.
bool isScenarioName(const std::string& name) {
  // Refusing a leading dot keeps out "." and "..", and names that would make hidden files.
  if (name.empty() || name[0] == '.') return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
  }
  return true;
}

// The file's name without folder and last extension, every other character
// than those of a scenario name made '_'.
std::string stemOf(const std::string& path) {
  // "data/wet 1.v2.txt" becomes "wet 1.v2" and then "wet_1.v2". A name whose one dot comes first,
  // such as ".par", keeps it all, and a path that ends in a slash gives "file".
  std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') c = '_';
  }
  return name.empty() ? std::string("file") : name;
}

// A table's keys in the order the file gives them (toml++ keeps them
// sorted): the first refusal is then the first line at fault, and a table
// of scenarios runs in the order it was written.
std::vector<std::pair<std::string, const toml::node*>> inFileOrder(const toml::table& table) {
  // The entries point into the table, so they hold just as long as the table does and is not
  // changed.
  std::vector<std::pair<std::string, const toml::node*>> entries;
  for (auto&& [k, node] : table) entries.emplace_back(std::string(k.str()), &node);
  const auto place = [&table](const std::pair<std::string, const toml::node*>& e) {
    // Takes the position of the key, not of its value. The name came from this same table, so find
    // cannot miss.
    const toml::source_position p = table.find(e.first)->first.source().begin;
    return std::make_pair(p.line, p.column);
  };
  std::stable_sort(entries.begin(), entries.end(),
                   [&place](const auto& a, const auto& b) { return place(a) < place(b); });
  return entries;
}

// The key must be in the table: the result of find is used without a test.
std::uint32_t keyLine(const toml::table& table, const std::string& key) {
  return table.find(key)->first.source().begin.line;
}

// Reads the checked document into a RunFile; every refusal names the file,
// the line and the key.
class Reader {
 public:
  // Path, base and root are kept as references, so the caller's objects must outlive the Reader;
  // the reading options are copied.
  Reader(const std::string& path, const std::string& base, const toml::table& root, const RunFileReading& how)
      : path_(path), base_(base), root_(root), how_(how) {}

  const RunFileReading& how() const { return how_; }

  // Goes down through the plain tables by calling itself, with a prefix that grows from "" to
  // "tracing." and so on, so that the full dotted name is looked up. It stops at the first
  // refusal. This must run before the getters, which dereference as_string(), as_integer() and the
  // like without a null test.
  void checkKeys(const toml::table& table, const std::string& prefix) const {
    for (const auto& [k, entry] : inFileOrder(table)) {
      const toml::node& node = *entry;
      const std::string name = prefix + k;
      // A quoted name with a dot in it ("box.min_x_cm" = 0) is one key of
      // its own, none of the table's.
      const RunFileKey* key = k.find('.') == std::string::npos ? runFileKey(name) : nullptr;
      // find() takes a dot as a step into a table, so it would pass over such a key and treat the
      // setting as absent. Refusing it keeps a value the user wrote from being ignored in silence.
      if (key == nullptr && runFileKey(name) != nullptr) {
        refuse(keyLine(table, k), name, "is written as one quoted name: leave out the quotes");
      }
      if (key == nullptr) {
        const std::string close = closestRunFileKey(name);
        refuse(keyLine(table, k), name,
               "is unknown" + (close.empty() ? std::string() : "; did you mean '" + close + "'?"));
      }
      if (!fits(key->kind, node)) {
        std::string takes = runKeyKindText(key->kind);
        if (*key->unit && key->kind != RunKeyKind::Path && key->kind != RunKeyKind::Files &&
            key->kind != RunKeyKind::Boolean) {
          takes += std::string(" (") + key->unit + ")";
        }
        refuse(node, name, std::string("is ") + kindOfValue(node) + "; it takes " + takes);
      }
      // Tables of the other kinds are not entered: their names are days, scenarios or fields,
      // which the list of known keys does not hold.
      if (key->kind == RunKeyKind::Table) checkKeys(*node.as_table(), name + ".");
    }
  }

  // Steps through the tables along the dots, so "tracing.nd_cm" is nd_cm inside tracing. Gives
  // null when any part of the way is absent.
  const toml::node* find(const std::string& key) const { return root_.at_path(key).node(); }
  bool has(const std::string& key) const { return find(key) != nullptr; }

  [[noreturn]] void refuse(std::uint32_t line, const std::string& key, const std::string& reason) const {
    throw RunFailure(kExitRefusedCommandLine,
                     path_ + (line && how_.lineNumbers ? ":" + std::to_string(line) : std::string()) + ": key '" +
                         key + "' " + reason);
  }
  // Points at the line of the value. Where the name itself is at fault, callers pass keyLine
  // instead.
  [[noreturn]] void refuse(const toml::node& node, const std::string& key, const std::string& reason) const {
    refuse(node.source().begin.line, key, reason);
  }
  // An absent key has no line, so the message points at the table that should hold it, or at no
  // line when that table is absent too or the key is at the top level. The key must be one of the
  // known ones, since its entry is used without a null test.
  [[noreturn]] void refuseMissing(const std::string& key) const {
    const RunFileKey* k = runFileKey(key);
    const toml::node* table = tableOf(key).empty() ? nullptr : find(tableOf(key));
    std::string what = std::string("is missing: ") + k->meaning;
    if (*k->unit && k->kind != RunKeyKind::Path) what += std::string(", ") + k->unit;
    if (*k->standsFor) what += std::string(" (") + k->standsFor + ")";
    // "required (or days)": the other key that would do.
    const std::string fallback = k->fallback;
    const std::size_t other = fallback.find("(or ");
    // In "required (or days)" the bracket is at index 9 of 18 characters, so 18 - 9 - 5 = 4
    // characters from index 13 give "days". The bracket must therefore close the text.
    if (other != std::string::npos) what += "; or " + fallback.substr(other + 4, fallback.size() - other - 5);
    refuse(table ? table->source().begin.line : 0, key, what);
  }

  const toml::node& required(const std::string& key) const {
    const toml::node* node = find(key);
    if (node == nullptr) refuseMissing(key);
    return *node;
  }

  // The fallback is returned as it is, without the test for a finite number.
  double real(const std::string& key, double fallback) const {
    const toml::node* node = find(key);
    if (node == nullptr) return fallback;
    return finite(*node, key);
  }
  double requiredReal(const std::string& key) const { return finite(required(key), key); }

  // Both limits are allowed values. They test what the file gives and not the fallback, so a
  // caller's default must itself make sense.
  std::int64_t integer(const std::string& key, std::int64_t low, std::int64_t high, std::int64_t fallback) const {
    const toml::node* node = find(key);
    return node == nullptr ? fallback : inRange(*node, key, low, high);
  }
  std::int64_t requiredInteger(const std::string& key, std::int64_t low, std::int64_t high) const {
    return inRange(required(key), key, low, high);
  }

  bool boolean(const std::string& key, bool fallback = false) const {
    const toml::node* node = find(key);
    return node == nullptr ? fallback : node->as_boolean()->get();
  }

  // Gives back one of the allowed words or the fallback, which need not be among them:
  // climate.air_temperature uses "" for "not set". A refusal lists the choices in the order the
  // caller gave them.
  std::string word(const std::string& key, std::initializer_list<const char*> allowed, const char* fallback) const {
    const toml::node* node = find(key);
    if (node == nullptr) return fallback;
    const std::string value = node->as_string()->get();
    std::string list;
    for (const char* a : allowed) {
      if (value == a) return value;
      list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
    }
    refuse(*node, key, "is \"" + printableWord(value) + "\"; it takes one of " + list);
  }

  // A file or folder name, taken from the run file's folder when relative;
  // empty when the key is absent.
  std::string path(const std::string& key) const {
    const toml::node* node = find(key);
    return node == nullptr ? std::string() : pathText(*node, key);
  }
  std::string pathText(const toml::node& node, const std::string& key) const {
    const std::string value = node.as_string()->get();
    if (value.empty()) refuse(node, key, "is empty; it takes a file name");
    // The base is put in front as it stands, so it must be empty or end in a slash, as folderOf
    // returns it.
    return value[0] == '/' ? value : base_ + value;
  }

  // An input that must be a readable file.
  void requireReadable(const toml::node& node, const std::string& key, const std::string& file) const {
    // The folder test comes before access, because a folder can pass the test for reading and
    // would then fail only when its content is wanted.
    struct stat info;
    std::string reason;
    if (stat(file.c_str(), &info) != 0) {
      reason = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
      reason = "it is a folder";
    } else if (access(file.c_str(), R_OK) != 0) {
      reason = std::strerror(errno);
    }
    if (!reason.empty()) refuse(node, key, "names '" + file + "', which cannot be read: " + reason);
  }

  // An output whose folder must exist.
  void requireFolderOf(const std::string& key, const std::string& file) const {
    const std::string folder = folderOf(file);
    struct stat info;
    // An empty folder means the file goes into the working folder, which needs no test. The key
    // must be set in the file, since a refusal points at its value.
    if (folder.empty() || (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) return;
    refuse(*find(key), key, "names '" + file + "', whose folder '" + folder + "' does not exist");
  }

  // A file, or in a season a list or table of them: the scenarios.
  std::vector<NamedFile> files(const std::string& key, bool season, bool* listed) const {
    // The key must be present: callers test that first. listed, when given, tells a single string
    // (false) from a list or table (true), even one that holds a single file.
    const toml::node& node = *find(key);
    if (listed) *listed = !node.is_string();
    if (node.is_string()) {
      const std::string file = pathText(node, key);
      requireReadable(node, key, file);
      // One plain file is a scenario of one, named after its stem; this form works with and
      // without a season.
      return {{stemOf(file), file}};
    }
    if (!season) {
      refuse(node, key,
             std::string("is ") + kindOfValue(node) +
                 "; several files make scenarios, which need a [season] table (season.folder)");
    }
    std::vector<NamedFile> named;
    if (const toml::array* list = node.as_array()) {
      for (const toml::node& entry : *list) {
        if (!entry.is_string()) {
          refuse(entry, key, std::string("holds ") + kindOfValue(entry) + "; it lists file names");
        }
        const std::string file = pathText(entry, key);
        requireReadable(entry, key, file);
        // Scenarios are told apart by name, so "a/wet.txt" and "b/wet.txt" clash although they are
        // two files. Names that differ just in replaced characters clash as well: "wet 1.txt" and
        // "wet_1.txt" both give "wet_1".
        for (const NamedFile& earlier : named) {
          if (earlier.name != stemOf(file)) continue;
          refuse(entry, key,
                 "names two files called '" + stemOf(file) +
                     "', which would share their outputs: name each with a table, " + key +
                     " = { wet = \"...\", dry = \"...\" }");
        }
        named.push_back({stemOf(file), file});
      }
    } else {
      // Here the user picks the names, so they are tested instead of repaired. TOML refuses a key
      // given twice, so no search for duplicates is needed.
      for (const auto& [name, at] : inFileOrder(*node.as_table())) {
        const toml::node& entry = *at;
        if (!isScenarioName(name)) {
          refuse(keyLine(*node.as_table(), name), key + "." + name,
                 "is no name for a scenario: letters, digits, '.', '_' and '-' only, not starting with '.'");
        }
        if (!entry.is_string()) {
          refuse(entry, key + "." + name, std::string("is ") + kindOfValue(entry) + "; it takes a file name");
        }
        const std::string file = pathText(entry, key + "." + name);
        requireReadable(entry, key + "." + name, file);
        named.push_back({name, file});
      }
    }
    if (named.empty()) refuse(node, key, "lists no file");
    return named;
  }

  // canopy.by_day: from each day on a canopy file, with its box file and
  // plant file if given; sorted by day. An entry without a box file takes
  // [box], which must then be there.
  std::vector<DayCanopy> canopyDays(const double box[6]) const {
    // The key must be present, and checkKeys has made sure that it is a table. box is [box] as
    // readSpace stored it, and is used just for entries without a box file.
    const std::string key = "canopy.by_day";
    const toml::table& table = *find(key)->as_table();
    std::vector<DayCanopy> days;
    for (const auto& [name, at] : inFileOrder(table)) {
      const std::string entryKey = key + "." + name;
      const toml::node& entry = *at;
      DayCanopy d;
      d.fromDay = dayOfKey(keyLine(table, name), entryKey, name);
      // Compares the numbers and not the texts: "7" and "07" are two keys to TOML but one day
      // here.
      for (const DayCanopy& earlier : days) {
        if (earlier.fromDay != d.fromDay) continue;
        refuse(keyLine(table, name), entryKey, "gives day " + name + " a second canopy");
      }
      // Starts at the entry itself, which is right for the short form, 100 = "a.txt". In the table
      // form a file field replaces it, so a pointer that still equals the entry shows that the
      // field is absent.
      const toml::node* file = &entry;
      const toml::node* boxFile = nullptr;
      const toml::node* plantFile = nullptr;
      if (const toml::table* fields = entry.as_table()) {
        for (const auto& [field, value] : inFileOrder(*fields)) {
          const std::string fieldKey = entryKey + "." + field;
          if (field != "file" && field != "box_file" && field != "plant_file") {
            refuse(keyLine(*fields, field), fieldKey,
                   "is unknown; a day's canopy takes file, box_file and plant_file");
          }
          // Tested here because checkKeys does not look inside canopy.by_day, and pathText casts
          // to a string without asking.
          if (!value->is_string()) {
            refuse(*value, fieldKey, std::string("is ") + kindOfValue(*value) + "; it takes a file name");
          }
          (field == "file" ? file : field == "box_file" ? boxFile : plantFile) = value;
        }
        if (file == &entry) refuse(entry, entryKey + ".file", "is missing: the canopy file from day " + name + " on");
      } else if (!entry.is_string()) {
        refuse(entry, entryKey,
               std::string("is ") + kindOfValue(entry) +
                   "; it takes a canopy file name, or a table { file = \"...\", box_file = \"...\" }");
      }
      // Names the key as the user wrote it: canopy.by_day.100 in the short form,
      // canopy.by_day.100.file in the table form.
      const std::string fileKey = file == &entry ? entryKey : entryKey + ".file";
      d.file = pathText(*file, fileKey);
      requireReadable(*file, fileKey, d.file);
      if (boxFile != nullptr) {
        d.boxFile = pathText(*boxFile, entryKey + ".box_file");
        requireReadable(*boxFile, entryKey + ".box_file", d.boxFile);
        std::string why;
        // The box file is read now and its numbers kept in the entry, so a malformed one is
        // refused with the line that names it.
        if (!readBoxFile(d.boxFile, d.box, why)) {
          refuse(*boxFile, entryKey + ".box_file", "names '" + d.boxFile + "': " + why);
        }
      } else if (!has("box")) {
        refuse(entry, entryKey, "has no box_file, and the run file has no [box] for it");
      } else {
        for (int k = 0; k < 6; ++k) d.box[k] = box[k];
      }
      if (plantFile != nullptr) {
        d.plantFile = pathText(*plantFile, entryKey + ".plant_file");
        requireReadable(*plantFile, entryKey + ".plant_file", d.plantFile);
      }
      days.push_back(d);
    }
    if (days.empty()) refuse(*find(key), key, "gives no canopy");
    // The file may give the days in any order, but canopyOfDay takes the last entry that fits and
    // readCanopy takes the front as the earliest. Both need this order.
    std::stable_sort(days.begin(), days.end(),
                     [](const DayCanopy& a, const DayCanopy& b) { return a.fromDay < b.fromDay; });
    return days;
  }

  // A list keeps the order in which it was written; the table form counts upwards. The key must be
  // present, and as checkKeys lets through a list or a table, whatever is not a list can be used
  // as a table.
  std::vector<int> days() const {
    const toml::node& node = *find("days");
    std::vector<int> list;
    if (const toml::array* array = node.as_array()) {
      for (const toml::node& entry : *array) {
        if (!entry.is_integer()) {
          refuse(entry, "days", std::string("holds ") + kindOfValue(entry) + "; it lists whole days from 1 to 366");
        }
        const int day = static_cast<int>(inRange(entry, "days", 1, 366));
        // A day given twice is refused, so the result holds no day more than once.
        for (int earlier : list) {
          if (earlier == day) refuse(entry, "days", "holds day " + std::to_string(day) + " twice");
        }
        list.push_back(day);
      }
      if (list.empty()) refuse(node, "days", "is an empty list");
      return list;
    }
    // Names and types are settled for the whole table first, so that inRange below can cast from,
    // to and step without a test.
    for (const auto& [name, entry] : inFileOrder(*node.as_table())) {
      if (name != "from" && name != "to" && name != "step") {
        refuse(keyLine(*node.as_table(), name), "days." + name, "is unknown; days takes from, to and step");
      }
      if (!entry->is_integer()) {
        refuse(*entry, "days." + name, std::string("is ") + kindOfValue(*entry) + "; it takes a whole number");
      }
    }
    const toml::node* from = find("days.from");
    const toml::node* to = find("days.to");
    if (from == nullptr || to == nullptr) {
      refuse(node, from == nullptr ? "days.from" : "days.to", "is missing: days = {from = FIRST, to = LAST}");
    }
    const std::int64_t first = inRange(*from, "days.from", 1, 366);
    const std::int64_t last = inRange(*to, "days.to", 1, 366);
    const toml::node* stepNode = find("days.step");
    const std::int64_t step = stepNode ? inRange(*stepNode, "days.step", 1, 365) : 1;
    if (last < first) {
      refuse(*to, "days.to", "is " + std::to_string(last) + ", before days.from " + std::to_string(first));
    }
    // The last day is run only when the steps land on it: from 100 to 110 by 4 gives 100, 104 and
    // 108. Equal ends give one day, since just an end before the start was refused.
    for (std::int64_t d = first; d <= last; d += step) list.push_back(static_cast<int>(d));
    return list;
  }

 private:
  // A key of canopy.by_day as the day it names: a whole number from 1 to 366.
  int dayOfKey(std::uint32_t line, const std::string& key, const std::string& name) const {
    int day = 0;
    bool digits = !name.empty() && name.size() <= 3;
    for (char c : name) {
      digits = digits && c >= '0' && c <= '9';
      day = day * 10 + (c - '0');
    }
    if (!digits || day < 1 || day > 366) {
      refuse(line, key, "is no day: the keys of canopy.by_day are days of the year, 1 to 366");
    }
    return day;
  }

  double finite(const toml::node& node, const std::string& key) const {
    const double v =
        node.is_integer() ? static_cast<double>(node.as_integer()->get()) : node.as_floating_point()->get();
    // TOML has inf and nan among its numbers, so a value of the right type can still be unusable.
    // Refusing them here lets the range tests further down use plain comparisons.
    if (!std::isfinite(v)) refuse(node, key, "is " + exactNumber(v) + "; a finite number is needed");
    return v;
  }
  std::int64_t inRange(const toml::node& node, const std::string& key, std::int64_t low, std::int64_t high) const {
    // Callers narrow the result to int or unsigned, so the limits they pass also have to fit that
    // type.
    const std::int64_t v = node.as_integer()->get();
    if (v < low || v > high) {
      refuse(node, key,
             "is " + std::to_string(v) + "; it takes a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high));
    }
    return v;
  }

  const std::string& path_;
  const std::string& base_;
  const toml::table& root_;
  RunFileReading how_;
};

// The refusal points at b, so the second argument is the key the user is sent to. With neither
// given nothing happens here; the later required read reports that.
void requireAtMostOne(const Reader& r, const char* a, const char* b) {
  if (r.has(a) && r.has(b)) {
    r.refuse(*r.find(b), b, std::string("and key '") + a + "' are both given: give one of them");
  }
}

// The refusal dereferences the key's node, which exists just when the file sets it. A default
// passed through here must therefore lie within 0 to 1, as the present ones do.
void requireFraction(const Reader& r, const std::string& key, double value) {
  if (value < 0 || value > 1) {
    r.refuse(*r.find(key), key, "is " + exactNumber(value) + "; it takes a fraction from 0 to 1");
  }
}

// Clock hours of the simulated day, as the command line takes them.
void requireClockHour(const Reader& r, const std::string& key, double value) {
  // Both ends count, so 24 is accepted as well as 0.
  if (value >= 0 && value <= 24) return;
  r.refuse(*r.find(key), key, "is " + exactNumber(value) + "; it takes a clock hour of the day, from 0 to 24");
}

// Leaves at least one day in f.days, which readCanopy relies on, and then either one hour or a
// start, an end and a step. daysListed records the form used, so a list of one day still counts as
// days and needs a season.
void readTime(const Reader& r, RunFile& f) {
  requireAtMostOne(r, "day", "days");
  if (r.has("days")) {
    f.days = r.days();
    f.daysListed = true;
  } else {
    f.days = {static_cast<int>(r.requiredInteger("day", 1, 366))};
  }
  requireAtMostOne(r, "hour", "hours");
  // With neither form given this branch is taken too, and requiredReal reports the missing "hour".
  if (!r.has("hours")) {
    f.singleHour = true;
    f.hour = r.requiredReal("hour");
    requireClockHour(r, "hour", f.hour);
    return;
  }
  f.startHour = r.requiredReal("hours.start");
  f.endHour = r.requiredReal("hours.end");
  f.intervalHour = r.real("hours.interval", 1);
  requireClockHour(r, "hours.start", f.startHour);
  requireClockHour(r, "hours.end", f.endHour);
  // Equal start and end pass; just an end before the start is refused.
  if (f.endHour < f.startHour) {
    r.refuse(*r.find("hours.end"), "hours.end",
             "is " + exactNumber(f.endHour) + ", before hours.start " + exactNumber(f.startHour) +
                 ": the run would simulate no hour");
  }
  // The default of 1 passes, so a refusal means the key is in the file and find is not null.
  if (!(f.intervalHour > 0)) {
    r.refuse(*r.find("hours.interval"), "hours.interval",
             "is " + exactNumber(f.intervalHour) + "; the step must be above 0");
  }
}

void readSpace(const Reader& r, RunFile& f) {
  static const char* const names[6] = {"box.min_x_cm", "box.max_x_cm", "box.min_y_cm",
                                       "box.max_y_cm", "box.min_z_cm", "box.max_z_cm"};
  // Canopies by day may each bring their box: [box] is then for those
  // that do not.
  const bool boxGiven = r.has("box") || !r.has("canopy.by_day");
  // Once the box is wanted all six sides are required: a [box] with one side missing is refused
  // even if each day brings its own box file.
  for (int k = 0; k < 6 && boxGiven; ++k) f.box[k] = r.requiredReal(names[k]);
  // Steps through the pairs, min at k and max at k + 1, so names has to keep that order. Equal
  // sides are refused too, as they would leave no extent.
  for (int k = 0; k < 6 && boxGiven; k += 2) {
    if (f.box[k + 1] > f.box[k]) continue;
    r.refuse(*r.find(names[k + 1]), names[k + 1],
             "is " + exactNumber(f.box[k + 1]) + "; it must exceed " + names[k] + " (" + exactNumber(f.box[k]) + ")");
  }
  f.nd = r.requiredReal("tracing.nd_cm");
  if (!(f.nd > 0)) {
    r.refuse(*r.find("tracing.nd_cm"), "tracing.nd_cm",
             "is " + exactNumber(f.nd) + "; the lattice spacing must be above 0");
  }
}

void readCanopy(const Reader& r, RunFile& f) {
  requireAtMostOne(r, "canopy.file", "canopy.by_day");
  const bool byDay = r.has("canopy.by_day");
  // Null stands for "canopies by day" in the rest of this function. With neither key given,
  // required refuses canopy.file.
  const toml::node* file = byDay ? nullptr : &r.required("canopy.file");
  if (file != nullptr) f.canopy = r.pathText(*file, "canopy.file");
  f.layout = static_cast<int>(r.requiredInteger("canopy.layout", 1, 4));
  for (const char* key : {"canopy.leaf_transmittance", "canopy.leaf_reflectance"}) {
    // Refused instead of ignored, so that a value that would have no effect with this layout does
    // not pass unnoticed.
    if (!r.has(key) || f.layout == 3) continue;
    r.refuse(*r.find(key), key, "is read only with layout 3 (canopy.layout is " + std::to_string(f.layout) + ")");
  }
  f.leafTransmittance = r.real("canopy.leaf_transmittance", 0);
  f.leafReflectance = r.real("canopy.leaf_reflectance", 0);
  requireFraction(r, "canopy.leaf_transmittance", f.leafTransmittance);
  requireFraction(r, "canopy.leaf_reflectance", f.leafReflectance);
  if (file != nullptr) r.requireReadable(*file, "canopy.file", f.canopy);
  if (byDay && r.has("canopy.plant_file")) {
    r.refuse(*r.find("canopy.plant_file"), "canopy.plant_file",
             "names one plant file for canopy.by_day's many canopies: give each its own plant_file, or none to "
             "read the one beside each canopy");
  }
  f.plantFile = r.path("canopy.plant_file");
  // path() gives an empty name for an absent key, so the test also guards the dereference of find.
  if (!f.plantFile.empty()) r.requireReadable(*r.find("canopy.plant_file"), "canopy.plant_file", f.plantFile);
  if (!byDay) return;
  // Hands over f.box, so readSpace must have run. The entries come back sorted with at least one
  // in them, which is what makes front() below valid and the earliest. A single run can use
  // canopy.by_day too, with its one day in f.days.
  f.canopyDays = r.canopyDays(f.box);
  // Every day takes the canopy of the latest day at or before it: none
  // may come before the first.
  for (int day : f.days) {
    if (day >= f.canopyDays.front().fromDay) continue;
    r.refuse(*r.find("canopy.by_day"), "canopy.by_day",
             "begins on day " + std::to_string(f.canopyDays.front().fromDay) + ", after day " + std::to_string(day) +
                 " of the run, which would have no canopy");
  }
}

void readLeaf(const Reader& r, RunFile& f) {
  // Called for its refusal alone: files() dereferences the key without testing that it is there.
  r.required("leaf.parameter_file");
  // f.season decides whether several files are allowed, so it has to be set before this function
  // is called.
  f.parameterFiles = r.files("leaf.parameter_file", f.season, nullptr);
  f.nitrogenProfile = r.boolean("leaf.nitrogen_profile");
  f.knProfile = r.boolean("leaf.kn_profile");
  // Refused because the switch would have no effect by itself. Only a true from the file reaches
  // this, so the key exists.
  if (f.knProfile && !f.nitrogenProfile) {
    r.refuse(*r.find("leaf.kn_profile"), "leaf.kn_profile",
             "is true, but it acts only with leaf.nitrogen_profile = true, which is not set");
  }
  f.energyBalance = r.boolean("leaf.energy_balance");
  f.thermal = r.boolean("leaf.thermal");
  f.stomata = r.boolean("leaf.stomata");
  // Without the key the list stays empty and weatherListed keeps its starting value.
  if (r.has("climate.weather_file")) f.weatherFiles = r.files("climate.weather_file", f.season, &f.weatherListed);
  // The empty word marks a key that was not given, which differs from either choice.
  f.airTemperature = r.word("climate.air_temperature", {"hourly", "parameter"}, "");
}

// Reads the random mode first, since the tests at the end depend on it: without "stream", several
// settings are refused instead of being dropped. Those tests use the stored values, so a setting
// written out at its harmless default, such as repeats = 1 or bands = "par", is accepted in the
// rand mode.
void readTracing(const Reader& r, RunFile& f) {
  f.stream = r.word("tracing.random", {"rand", "stream"}, "rand") == "stream";
  // Kept beside the value because a seed of 1 written in the file looks the same as the default,
  // and the rand mode refuses the first but not the second.
  f.seedGiven = r.has("tracing.seed");
  // The upper limit is 2^32 - 1, the largest value a 32-bit unsigned holds, so the cast does not
  // wrap.
  f.seed = static_cast<unsigned>(r.integer("tracing.seed", 0, 4294967295LL, 1));
  f.threads = static_cast<int>(r.integer("tracing.threads", 0, 4096, 1));
  f.repeats = static_cast<int>(r.integer("tracing.repeats", 1, 1000, 1));
  // Without the key f.engine keeps what RunFile starts with; the fallback passed here is then not
  // used.
  if (r.has("tracing.engine")) f.engine = r.word("tracing.engine", {"grid", "bvh"}, "bvh");
  f.sky = r.word("tracing.sky", {"uniform", "isotropic", "overcast"}, "uniform");
  f.soilReflectance = r.real("tracing.soil_reflectance", 0);
  requireFraction(r, "tracing.soil_reflectance", f.soilReflectance);
  f.nirBand = r.word("tracing.bands", {"par", "par,nir"}, "par") == "par,nir";
  // Read and tested whether or not the near-infrared band is on, so a bad fraction is refused in
  // either case.
  f.soilNirReflectance = r.real("tracing.soil_nir_reflectance", 0.25);
  requireFraction(r, "tracing.soil_nir_reflectance", f.soilNirReflectance);
  if (!f.stream && f.nirBand) {
    r.refuse(*r.find("tracing.bands"), "tracing.bands",
             "needs tracing.random = \"stream\": the near-infrared draws from streams of its own");
  }
  if (!f.stream && f.seedGiven) {
    r.refuse(*r.find("tracing.seed"), "tracing.seed",
             "needs tracing.random = \"stream\": the rand mode is never seeded");
  }
  if (!f.stream && f.repeats > 1) {
    r.refuse(*r.find("tracing.repeats"), "tracing.repeats",
             "needs tracing.random = \"stream\": the rand mode has one sequence");
  }
  if (!f.stream && f.engine == "bvh") {
    r.refuse(*r.find("tracing.engine"), "tracing.engine",
             "\"bvh\" needs tracing.random = \"stream\": the rand mode walks the grid");
  }
}

// The profile's cut: a count or a thickness of the height layers, and the
// leaf area index step; only beside outputs.profile (or in memory).
void readProfile(const Reader& r, RunFile& f) {
  // An embedding program has the profile in memory without outputs.profile.
  for (const char* key : {"profile.layers", "profile.layer_thickness_cm", "profile.lai_step"}) {
    // f.outputs.profile is filled by readOutputs, so this has to come after it. A season does not
    // read outputs at all: the name is then empty, and the three keys are refused wherever a table
    // is required.
    if (r.has(key) && f.outputs.profile.empty() && r.how().tableRequired) {
      r.refuse(*r.find(key), key, "cuts the profile: it needs outputs.profile");
    }
  }
  if (r.has("profile.layers") && r.has("profile.layer_thickness_cm")) {
    r.refuse(*r.find("profile.layer_thickness_cm"), "profile.layer_thickness_cm",
             "and profile.layers both say how thick the height layers are: give one of them");
  }
  // The Given flags let later code tell a value from the file from the defaults, 10 layers and a
  // step of 0.5.
  f.profileLayersGiven = r.has("profile.layers");
  f.profileLayers = static_cast<int>(r.integer("profile.layers", 1, 10000, 10));
  // 0 stands for "no thickness given"; a 0 written in the file is refused below, so the two cannot
  // be confused.
  f.layerThickness = r.real("profile.layer_thickness_cm", 0);
  f.laiStep = r.real("profile.lai_step", 0.5);
  f.laiStepGiven = r.has("profile.lai_step");
  for (const char* key : {"profile.layer_thickness_cm", "profile.lai_step"}) {
    // Just keys present in the file are tested, which lets the default thickness of 0 through.
    if (r.has(key) && !(r.real(key, 0) > 0)) r.refuse(*r.find(key), key, "must be above 0");
  }
}

// The curves name is read first, because it decides whether the facet table is required and which
// other keys are refused. Names are stored with the base already in front, and an empty one means
// that the output is not wanted.
void readOutputs(const Reader& r, RunFile& f) {
  RunOutputs& o = f.outputs;
  o.curves = r.path("outputs.curves");
  // outputs.table is required for a facet run unless the caller does without tables; with curves,
  // or for such a caller, it may be absent.
  o.table = o.curves.empty() && r.how().tableRequired ? r.pathText(r.required("outputs.table"), "outputs.table")
                                                       : r.path("outputs.table");
  o.budget = r.path("outputs.budget");
  o.spread = r.path("outputs.spread");
  o.longTable = r.path("outputs.long");
  o.totals = r.path("outputs.totals");
  o.web = r.path("outputs.web");
  o.leaves = r.path("outputs.leaves");
  o.plants = r.path("outputs.plants");
  o.profile = r.path("outputs.profile");
  // climate.air_temperature is listed although it is no output: readLeaf has accepted it by now,
  // and it is here that the curves are known.
  for (const char* key : {"outputs.budget", "outputs.spread", "outputs.long", "outputs.totals", "outputs.web",
                          "outputs.leaves", "outputs.plants", "outputs.profile", "climate.air_temperature"}) {
    if (o.curves.empty() || !r.has(key)) continue;
    r.refuse(*r.find(key), key, "needs the facet run, and outputs.curves asks for the leaf curves instead");
  }
  // Uses the repeats that readTracing stored, which are 1 unless the file says otherwise.
  if (!o.spread.empty() && f.repeats < 2) {
    r.refuse(*r.find("outputs.spread"), "outputs.spread", "needs tracing.repeats 2 or more");
  }
  if (!o.web.empty() && o.curves.empty() && o.table.empty()) {
    r.refuse(*r.find("outputs.web"), "outputs.web", "is made from the facet table: name outputs.table too");
  }
  for (const char* key : {"outputs.table", "outputs.curves", "outputs.budget", "outputs.spread", "outputs.long",
                          "outputs.totals", "outputs.web", "outputs.leaves", "outputs.plants", "outputs.profile"}) {
    // path() is asked again so that key and name stay paired. This tests the folder alone and not
    // whether the file can be written.
    if (r.has(key)) r.requireFolderOf(key, r.path(key));
  }
}

// Takes the place of readOutputs in a season, so f.outputs stays as RunFile starts it. The budget,
// spread and long tables are switches here and not file names.
void readSeason(const Reader& r, RunFile& f) {
  if (r.has("outputs")) {
    r.refuse(*r.find("outputs"), "outputs",
             "is for a single run: a season names each run's outputs by day and scenario in season.folder "
             "(season.budget, season.spread, season.long)");
  }
  // The folder's name is taken without a test that it exists, unlike the folders of a single run's
  // outputs.
  f.seasonFolder = r.pathText(r.required("season.folder"), "season.folder");
  f.jobs = static_cast<int>(r.integer("season.jobs", 0, 4096, 0));
  f.seasonBudget = r.boolean("season.budget");
  f.seasonSpread = r.boolean("season.spread");
  f.seasonLong = r.boolean("season.long");
  if (f.seasonSpread && f.repeats < 2) {
    r.refuse(*r.find("season.spread"), "season.spread", "needs tracing.repeats 2 or more");
  }
}

}  // namespace

// An unreadable file fails with kExitBadFile, while whatever is wrong inside it fails with
// kExitRefusedCommandLine.
RunFile readRunFile(const std::string& path, const std::string& base, const RunFileReading& how) {
  return readRunFileText(textOf(path), path, base, how);
}

// Works on text from any source. path is the name shown in messages, while base is what relative
// file names are joined to, so the two need not belong together.
RunFile readRunFileText(const std::string& text, const std::string& path, const std::string& base,
                        const RunFileReading& how) {
  // Declared outside the try because the Reader keeps a reference to it until the function ends.
  toml::table root;
  try {
    root = toml::parse(text, path);
  } catch (const toml::parse_error& e) {
    const std::string where = how.lineNumbers ? ":" + std::to_string(e.source().begin.line) + ":" +
                                                    std::to_string(e.source().begin.column)
                                              : std::string();
    throw RunFailure(kExitRefusedCommandLine, path + where + ": " + std::string(e.description()));
  }
  const Reader r(path, base, root, how);
  // Has to come before the first getter: from here on a key that is found is known to have a type
  // its getter can cast.
  r.checkKeys(root, "");

  RunFile f;
  f.path = path;
  f.season = r.has("season");
  readTime(r, f);
  // readTime takes a list of days whether or not there is a season, so the combination is refused
  // here.
  if (f.daysListed && !f.season) {
    r.refuse(*r.find("days"), "days",
             "needs a [season] table (season.folder): a season writes each day's outputs there");
  }
  readSpace(r, f);
  // Before readOutputs and readSeason, which compare the spread with the number of repeats.
  readTracing(r, f);
  // After readTime and readSpace: the canopies by day are compared with the run's days and may
  // borrow its box.
  readCanopy(r, f);
  readLeaf(r, f);
  f.silence = r.boolean("console.silence");
  f.progress = r.boolean("console.progress");
  if (f.season) {
    readSeason(r, f);
  } else {
    readOutputs(r, f);
  }
  // Last, because it asks whether outputs.profile was named.
  readProfile(r, f);
  return f;
}
