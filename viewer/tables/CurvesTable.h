#pragma once
// The leaf response-curves table of a run, read back: net assimilation
// against PPFD, one column per ambient CO2 level.

#include <istream>
#include <string>
#include <vector>

namespace viewer {

struct CurvesTable {
  std::vector<double> ppfd;                 // umol m-2 s-1
  std::vector<std::string> curveNames;      // the column names, "A_370CO2"
  std::vector<std::vector<double>> curves;  // per curve, net assimilation (umol m-2 s-1) per PPFD
};

// Reads the table: a header naming a "PPFD" column and one or more curve
// columns, then at least one line of numbers. Throws ViewerError (bad input)
// with "name:line: ..." on a malformed table.
CurvesTable parseCurvesTable(std::istream& in, const std::string& name);

CurvesTable readCurvesTable(const std::string& path);

// The CO2 level in a curve name, "370" from "A_370CO2"; empty for a name of
// any other form.
std::string curveCO2(const std::string& curveName);

}  // namespace viewer
