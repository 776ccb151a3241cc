#pragma once
// What the run's tables read beside the results, decided once for all of
// them: which facets they hold, the clock hour of every hour slot and its
// direct light, the box's ground that totals are given per, and the threads
// that format them. A
// facet is in the tables when all three vertices lie strictly inside the box
// in x and y; one that sticks out sideways belongs to the neighbouring
// copies of the repeating canopy as much as to this one.

#include <cstddef>
#include <string>
#include <vector>

#include "geometry/Triangle.h"
#include "geometry/Vector3D.h"

struct RunSettings;

struct TableFrame {
  std::vector<std::size_t> facets;  // the canopy positions of the table's facets, in canopy order
  std::vector<double> hours;        // clock hour of each hour slot i: hourAt(i)
  std::vector<std::string> hourLabels;  // each hour as the tables name it: hourLabel(hours[i])
  double startHour = 0, intervalHour = 0;
  double groundArea = 0;            // m2: (max_x - min_x) x (max_y - min_y) cm2 x 1e-4
  // The direct light of each hour slot as the direct lattice ran it: its
  // unit direction of travel ((0, 0, 0) at night) and its PPFD on the
  // horizontal, umol m-2 s-1. The run fills them from its climate; the
  // sunlit shares are measured against them.
  std::vector<Vector3D> sun;
  std::vector<double> directPPFD;
  int threads = 1;                  // 1 or more
  bool reflectingGround = false;    // the ground reflects: the budget adds what it sent back up

  // The clock hour of hour index i, startHour + i x intervalHour; also for
  // a run that simulates no hour, whose messages still name its start.
  double hourAt(std::size_t i) const { return startHour + static_cast<double>(i) * intervalHour; }
};

// The hour as the tables name it ("12", "12.5"): the stream's default text
// of the clock hour, as the facet table's header prints it.
std::string hourLabel(double hour);

// True when all three vertices lie strictly inside the box in x and y.
bool insideBoxXY(const Triangle& facet, const RunSettings& settings);

// The leaf area index of the table's facets: the area of those with a leaf
// number above 0 over the box's ground, cm2 cm-2, as a season's table gives
// it for every day.
double leafAreaIndexOf(const RunSettings& settings, const std::vector<Triangle>& facets, const TableFrame& table);

// The frame of a run of these settings over this canopy.
TableFrame tableFrame(const RunSettings& settings, const std::vector<Triangle>& facets);
