#pragma once
// A CSV table of the run read back for the tests of its sums: the header's
// names and the rows' fields, numbers by column name ("NA" is NaN).

#include <string>
#include <vector>

struct CsvFile {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  // The position of a column; fails the test (and gives 0) when there is none.
  std::size_t column(const std::string& name) const;
  double number(std::size_t row, const std::string& name) const;
  const std::string& text(std::size_t row, const std::string& name) const;
};

CsvFile readCsvFile(const std::string& path);
