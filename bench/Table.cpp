/*
 * Collects rows as strings and lays them out only when printed, since a column's width depends on
 * all its cells. add() brings each row to the header's length, and print() relies on that when it
 * indexes cells by column. fixed() and count() turn numbers into cell strings.
 */
#include "bench/Table.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <sstream>

namespace {

// Only the first character decides: "-1.5" and "3 x 3" pass as numbers, ".5" does not.
bool looksNumeric(const std::string& cell) {
  return !cell.empty() && (std::isdigit(static_cast<unsigned char>(cell[0])) || cell[0] == '-' || cell[0] == '+');
}

}  // namespace

Table::Table(std::vector<std::string> header) : header_(std::move(header)) {}

void Table::add(std::vector<std::string> row) {
  // Missing cells become empty and surplus ones are dropped.
  row.resize(header_.size());
  rows_.push_back(std::move(row));
}

void Table::print(std::ostream& out) const {
  std::vector<std::size_t> width(header_.size(), 0);
  for (std::size_t c = 0; c < header_.size(); ++c) {
    width[c] = header_[c].size();
    for (const auto& row : rows_) width[c] = std::max(width[c], row[c].size());
  }
  auto line = [&](const std::vector<std::string>& cells, bool isHeader) {
    std::string text;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::string pad(width[c] - cells[c].size(), ' ');
      const bool right = !isHeader && c > 0 && looksNumeric(cells[c]);
      text += right ? pad + cells[c] : cells[c] + pad;
      if (c + 1 < cells.size()) text += "  ";
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << "  " << text << "\n";
  };
  line(header_, true);
  std::size_t total = 0;
  for (std::size_t w : width) total += w;
  // Widths 6, 4 and 5 give 15 + 2 * 2 = 19 dashes.
  out << "  " << std::string(total + 2 * (width.size() - 1), '-') << "\n";
  for (const auto& row : rows_) line(row, false);
}

std::string Table::fixed(double value, int digits) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(digits) << value;
  return s.str();
}

std::string Table::count(unsigned long long value) {
  std::string digits = std::to_string(value);
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // For 1234567, n is 7, so spaces go in before i = 1 and i = 4.
    if (i > 0 && (n - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}
