#pragma once
// The two result tables: one line per facet inside the box with its hourly
// light and leaf results, and the leaf response curves.

#include <ostream>
#include <string>
#include <vector>

#include "app/tables/TableFrame.h"
#include "app/tables/FileDigest.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"
#include "shared/Log.h"


// Header line: the 17 fixed names and seven names per simulated hour.
void writeFacetHeader(std::ostream& out, const std::vector<double>& hours);

// Appends a value in fixed-point notation with `digits` decimals, then a tab:
// the same text as a stream's std::fixed output (both round the exact binary
// value correctly).
void appendFixed(std::string& line, double value, int digits);

// The data line of facet `f` of the canopy, in fixed-point notation with the
// digits of each column.
void writeFacetLine(std::ostream& out, const Triangle& facet, const FacetResults& results, std::size_t f);
// The same line appended to `line`, newline included.
void appendFacetLine(std::string& line, const Triangle& facet, const FacetResults& results, std::size_t f);

// The whole facet table: the header, then a line per facet of the table;
// formatted on the frame's threads, the same bytes for any number. With
// `identity`, the size and checksum of the bytes written.
void writeFacetTable(std::ostream& out, const std::vector<Triangle>& facets, const FacetResults& results,
                     const TableFrame& table, FileDigest* identity = nullptr);

// The standard errors of a run of repeats: one line per facet of the table,
// its position in the canopy and leaf number, then per hour the standard
// error of its PPFD ("12PPFD_se"), umol m-2 s-1.
void writeSpreadTable(std::ostream& out, const std::vector<Triangle>& facets, const std::vector<double>& ppfdError,
                      const TableFrame& table);

// The CO2 (umol mol-1) of the three leaf response curves.
inline constexpr double kCurvesCO2[3] = {100, 370, 550};

// The curves header and one line per PPFD point.
std::string curvesHeader(const double co2[3]);
std::string curvesLine(int j, const std::vector<double>& values);

// The PPFD of curve point j (0 to 49): 1 to 2001 in 49 steps.
double curvesPPFD(int j);

// The curves table's text: the header, then the 50 lines.
void writeCurvesText(std::ostream& out, const std::vector<double>& values, const double co2[3]);

// Writes the curves table to standard output and to the curves file, line by
// line. Throws RunFailure (status 2) afterwards when the file failed.
void writeCurvesTable(const std::vector<double>& values, const double co2[3], const std::string& path, Log& log);
