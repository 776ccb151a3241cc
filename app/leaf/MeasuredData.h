#pragma once
// Gas-exchange measurements as instruments and spreadsheets write them: a
// CSV with a header row (comma, semicolon or tab separated; a decimal comma
// where the separator is no comma), or the tab-separated export of a
// portable gas-exchange system, a block of metadata lines before a row of
// names and a row of units. The columns are found by their usual names
// (app/leaf/DataColumns.h) or named on the command line, and read into the
// model's units.

#include <map>
#include <string>
#include <vector>

#include "app/leaf/DataColumns.h"

struct MeasuredData {
  std::string name;                 // the file, for messages
  std::vector<long> lines;          // the file line of each point
  std::map<Measured, std::vector<double>> values;  // per quantity found, one value per point, model units
  std::map<Measured, std::string> columns;         // the column each quantity was read from
  long remarks = 0;                 // lines of one field inside the data, skipped

  std::size_t size() const { return lines.size(); }
  bool has(Measured q) const { return values.count(q) != 0; }
  const std::vector<double>& operator[](Measured q) const { return values.at(q); }
};

struct DataRequest {
  std::vector<Measured> needed;    // refused when not found
  std::vector<Measured> optional;  // read when found
  std::map<Measured, std::string> named;  // --column Q=NAME
  std::map<Measured, double> scale;       // a unit the user gave (--gs-unit): factor to the model's unit
};

// Reads the data. Throws RunFailure (status 2) naming file and line: no
// header holding the needed columns, a point whose field is no number.
MeasuredData readMeasuredData(const std::string& path, const DataRequest& request);

// The same from text, `name` standing for it in the messages.
MeasuredData parseMeasuredData(const std::string& text, const std::string& name, const DataRequest& request);
