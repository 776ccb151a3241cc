/*
 * Reads the optics CSV into a table keyed by leaf number or by material, and looks rows up in it.
 * The first line that is neither blank nor a # comment is the header; the column positions found
 * there steer the reading of every later row. Any row that fails a check ends the read with an
 * ImportError naming the file and line, so a table is returned only when all its rows passed.
 */
#include "import/canopy/OpticsTable.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "import/common/ImportError.h"
#include "import/common/TextFields.h"

namespace canopyimport {

// Only the argument that matches the table's key is used; the other is ignored. Materials must
// match exactly, case included, unlike the column names.
std::optional<LeafOptics> OpticsTable::find(int leafNumber, const std::string& material) const {
  if (key_ == Key::Leaf) {
    const auto it = byLeaf_.find(leafNumber);
    if (it != byLeaf_.end()) return it->second;
  } else {
    const auto it = byMaterial_.find(material);
    if (it != byMaterial_.end()) return it->second;
  }
  return std::nullopt;
}

namespace {

// Comma-separated fields, trimmed, with surrounding double quotes taken off.
std::vector<std::string> splitCsv(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) {
    field = trimmed(field);
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
    fields.push_back(field);
  }
  // getline yields nothing after a final comma: "3,0.05,0.1," would come out as three fields, not
  // four, and fail the count against a header of four columns.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// A column of -1 is absent from the header. `count` includes columns with unknown names, which are
// otherwise ignored, because rows must have those fields too.
struct Columns {
  int key = -1, Kt = -1, Kr = -1, NpArea = -1, nirKt = -1, nirKr = -1;
  OpticsTable::Key keyKind = OpticsTable::Key::Leaf;
  std::size_t count = 0;
};

Columns readHeader(const std::vector<std::string>& names, const std::string& at) {
  Columns c;
  c.count = names.size();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string n = lowerCase(names[i]);
    const int col = static_cast<int>(i);
    if (n == "leaf" || n == "material") {
      // This also refuses the same key column given twice.
      if (c.key >= 0) throw ImportError(kExitBadInput, at + "give one key column, leaf or material, not both");
      c.key = col;
      c.keyKind = n == "leaf" ? OpticsTable::Key::Leaf : OpticsTable::Key::Material;
    } else if (n == "kt") {
      c.Kt = col;
    } else if (n == "kr") {
      c.Kr = col;
    } else if (n == "nparea") {
      c.NpArea = col;
    } else if (n == "nirkt") {
      c.nirKt = col;
    } else if (n == "nirkr") {
      c.nirKr = col;
    }
  }
  // Once this has passed, testing nirKt alone tells whether both columns are there, as readRow and
  // readOpticsTable do.
  if ((c.nirKt < 0) != (c.nirKr < 0)) {
    throw ImportError(kExitBadInput, at + "give the near-infrared's columns NirKt and NirKr together, or neither");
  }
  if (c.key < 0 || c.Kt < 0 || c.Kr < 0) {
    throw ImportError(kExitBadInput, at + "expected a header with the columns leaf (or material), Kt and Kr "
                                          "(and NpArea if wanted), for example 'leaf,Kt,Kr,NpArea'");
  }
  return c;
}

// `col` must be a column the header gave, and `f` must have passed the field count check in
// readOpticsTable, since the index is not checked here.
double fieldValue(const std::vector<std::string>& f, int col, const char* name, const std::string& at) {
  double v = 0;
  if (!readReal(f[col], v)) {
    throw ImportError(kExitBadInput, at + "column " + name + ": expected a number, found '" + f[col] + "'");
  }
  return v;
}

LeafOptics readRow(const std::vector<std::string>& f, const Columns& c, const std::string& at) {
  LeafOptics o;
  o.Kt = fieldValue(f, c.Kt, "Kt", at);
  o.Kr = fieldValue(f, c.Kr, "Kr", at);
  if (c.NpArea >= 0) o.NpArea = fieldValue(f, c.NpArea, "NpArea", at);
  const bool nir = c.nirKt >= 0;
  if (nir) {
    o.nirKt = fieldValue(f, c.nirKt, "NirKt", at);
    o.nirKr = fieldValue(f, c.nirKr, "NirKr", at);
  }
  // A null name marks a near-infrared value the table does not have; its -1 would otherwise fail
  // the range check below.
  for (const auto& [name, v] : {std::pair<const char*, double>{"Kt", o.Kt}, {"Kr", o.Kr},
                                {nir ? "NirKt" : nullptr, o.nirKt}, {nir ? "NirKr" : nullptr, o.nirKr}}) {
    if (name == nullptr) continue;
    if (v < 0 || v > 1) {
      std::ostringstream s;
      s << at << name << " " << v << " is not a fraction between 0 and 1";
      // A value that looks like a percentage gets a hint: Kt 5 is reported with "(for 5 % give
      // 0.05)".
      if (v > 1 && v <= 100) s << " (for " << v << " % give " << v / 100 << ")";
      throw ImportError(kExitBadInput, s.str());
    }
  }
  // A sum of exactly 1 passes here, while the near-infrared's sum below must stay under 1.
  if (o.Kt + o.Kr > 1) throw ImportError(kExitBadInput, at + "Kt + Kr is above 1: the leaf would give out more light than it receives");
  if (nir && o.nirKt + o.nirKr >= 1) {
    throw ImportError(kExitBadInput, at + "NirKt + NirKr is 1 or more: a leaf absorbs some of the near-infrared");
  }
  if (o.NpArea < 0) throw ImportError(kExitBadInput, at + "NpArea is negative");
  return o;
}

}  // namespace

OpticsTable readOpticsTable(const std::string& path) {
  std::ifstream file(path);
  if (!file.is_open()) throw ImportError(kExitBadInput, path + ": cannot open the optics table: " + std::strerror(errno));
  OpticsTable table;
  Columns columns;
  bool haveHeader = false;
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    // Skipped lines count too, so that the number in a message is the line's place in the file.
    ++number;
    if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
    const std::string at = path + ":" + std::to_string(number) + ": ";
    const std::vector<std::string> fields = splitCsv(trimmed(line));
    if (!haveHeader) {
      columns = readHeader(fields, at);
      table.key_ = columns.keyKind;
      table.nir_ = columns.nirKt >= 0;
      haveHeader = true;
      continue;
    }
    // This has to come before any field is read: the columns' positions index straight into
    // `fields`.
    if (fields.size() != columns.count) {
      throw ImportError(kExitBadInput, at + "expected " + std::to_string(columns.count) +
                                           " comma-separated fields as in the header, found " +
                                           std::to_string(fields.size()));
    }
    const LeafOptics optics = readRow(fields, columns, at);
    const std::string& key = fields[columns.key];
    bool fresh = false;
    if (columns.keyKind == OpticsTable::Key::Leaf) {
      int leaf = 0;
      if (!readInteger(key, leaf)) throw ImportError(kExitBadInput, at + "column leaf: expected a whole number, found '" + key + "'");
      // emplace leaves an existing entry alone and reports false, which becomes the error for a
      // repeated key below.
      fresh = table.byLeaf_.emplace(leaf, optics).second;
    } else {
      if (key.empty()) throw ImportError(kExitBadInput, at + "column material is empty");
      fresh = table.byMaterial_.emplace(key, optics).second;
    }
    if (!fresh) throw ImportError(kExitBadInput, at + "'" + key + "' has a row already");
  }
  // A read error ends the lines as the end of the file does: the rows
  // after it would be lost without a word.
  if (file.bad()) {
    throw ImportError(kExitBadInput, path + ":" + std::to_string(number) + ": read error after this line of the optics table");
  }

  // Tested after the read error, so that a failed read is not reported as an empty table. A header
  // with no rows under it is accepted and gives a table in which nothing is found.
  if (!haveHeader) throw ImportError(kExitBadInput, path + ": the optics table is empty; expected a header such as 'leaf,Kt,Kr,NpArea'");
  return table;
}

}  // namespace canopyimport
