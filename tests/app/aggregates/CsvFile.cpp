/*
 * Reads a comma-separated table into strings and gives its cells by row index and column name.
 * readCsvFile takes the first line as the header and splits it and the rows at plain commas, with
 * no quoting. number goes through text, which searches the header anew on each call.
 */
#include "tests/app/aggregates/CsvFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

}  // namespace

std::size_t CsvFile::column(const std::string& name) const {
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (header[k] == name) return k;
  }
  ADD_FAILURE() << "no column " << name;
  return 0;
}

double CsvFile::number(std::size_t row, const std::string& name) const {
  const std::string& field = text(row, name);
  return field == "NA" ? std::nan("") : std::strtod(field.c_str(), nullptr);
}

const std::string& CsvFile::text(std::size_t row, const std::string& name) const { return rows[row][column(name)]; }

CsvFile readCsvFile(const std::string& path) {
  CsvFile csv;
  std::ifstream in(path);
  std::string line;
  EXPECT_TRUE(static_cast<bool>(std::getline(in, line))) << path << " has no header";
  csv.header = fieldsOf(line);
  while (std::getline(in, line)) {
    csv.rows.push_back(fieldsOf(line));
    // A row of another width fails the test but stays in rows, so reading goes on.
    EXPECT_EQ(csv.rows.back().size(), csv.header.size()) << path << ": " << line;
  }
  return csv;
}
