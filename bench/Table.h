#pragma once
// A plain-text table for the report: a header row and rows of cells, each
// column as wide as its widest cell; text left-aligned, numbers right-aligned.

#include <ostream>
#include <string>
#include <vector>

class Table {
 public:
  explicit Table(std::vector<std::string> header);

  void add(std::vector<std::string> row);
  void print(std::ostream& out) const;

  // Numbers as the report shows them: fixed with `digits` decimals.
  static std::string fixed(double value, int digits);
  // Whole numbers with a thin separator every three digits: 1 234 567.
  static std::string count(unsigned long long value);

 private:
  std::vector<std::string> header_;
  std::vector<std::vector<std::string>> rows_;
};
