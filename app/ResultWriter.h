#pragma once
// The two result tables: one line per facet inside the box with its hourly
// light and leaf results, and the leaf response curves.

#include <ostream>
#include <string>
#include <vector>

#include "geometry/Triangle.h"

struct RunSettings;

// Header line: the 17 fixed names and seven names per simulated hour.
void writeFacetHeader(std::ostream& out, double startHour, double intervalHour, int hourCount);

// The absorbed PPFD the table prints for hour index k: the six light series
// over the facet's area in m2; 0 for a facet of zero area, which can absorb
// nothing.
double facetPPFD(const Triangle& facet, std::size_t k);

// Appends a value in fixed-point notation with `digits` decimals, then a tab:
// the same text as a stream's std::fixed output (both round the exact binary
// value correctly).
void appendFixed(std::string& line, double value, int digits);

// One data line, in fixed-point notation with the digits of each column.
void writeFacetLine(std::ostream& out, const Triangle& facet);

// True when all three vertices lie strictly inside the box in x and y.
bool insideBoxXY(const Triangle& facet, const RunSettings& settings);

// The whole facet table to settings.out, written to a temporary file and
// moved into place when complete. Throws RunFailure (status 2) when it cannot
// be written; prints "Unable to open file" first when it cannot be opened.
void writeFacetTable(const std::vector<Triangle*>& facets, const RunSettings& settings);

// The curves header and one line per PPFD point.
std::string curvesHeader(const double co2[3]);
std::string curvesLine(int j, const std::vector<double>& values);

// The PPFD of curve point j (0 to 49): 1 to 2001 in 49 steps.
double curvesPPFD(int j);

// Writes the curves table to standard output and to the curves file, line by
// line. Throws RunFailure (status 2) afterwards when the file failed.
void writeCurvesTable(const std::vector<double>& values, const double co2[3], const std::string& path);
