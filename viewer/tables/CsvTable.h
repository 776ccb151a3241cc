#pragma once
// The comma-separated tables of the leaf commands read back by name: the
// curves of canopyps curves (and of a fit's --curve) and the points of
// canopyps fit --points.

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace viewer {

struct CsvTable {
  std::string name;                       // the file, for messages
  std::vector<std::string> columns;       // the header's names, in order
  std::vector<std::vector<std::string>> rows;  // the fields of every line of values
  std::vector<int> lineNumbers;           // the file line of each row

  // The column's position; throws ViewerError (bad input) naming the file
  // when there is none of that name.
  std::size_t column(const std::string& columnName) const;
  bool has(const std::string& columnName) const;
  // The row's field of a column as a real; throws ViewerError naming file,
  // line and column when it is none.
  double real(std::size_t row, std::size_t column) const;
};

// A header and rows of the same number of fields. Throws ViewerError (bad
// input) with "name:line: ..." otherwise.
CsvTable parseCsvTable(std::istream& in, const std::string& name);
CsvTable readCsvTable(const std::string& path, const std::string& what);

// Whether the first line of the file is a header of comma-separated names
// with `column` among them: the leaf curves of canopyps curves hold "sweep".
bool csvHeaderHas(const std::string& path, const std::string& column);

}  // namespace viewer
