#pragma once
// The benchmark report as plain-text tables: machine, canopies, whole-day
// runs, their scaling with threads, first hit against Embree, and how the
// cost grows.

#include <ostream>
#include <string>
#include <vector>

#include "bench/CanopySet.h"
#include "bench/DirectHour.h"
#include "bench/ExampleDay.h"
#include "bench/HourLattice.h"
#include "bench/Machine.h"
#include "bench/ScatteredRays.h"
#include "bench/WebPageDay.h"
#include "bench/WholeDay.h"

struct ReportData {
  std::string date;
  std::vector<std::string> machine;
  std::vector<BenchCanopy> canopies;
  int wholeLattice = 0;        // rays per side of the whole-day lattices
  int firstHitLattice = 0;     // rays per side of the first-hit lattice
  int repetitions = 0;         // first-hit passes per search
  std::vector<WholeDayRow> wholeDays;        // one per canopy, in order
  std::string faithful;                       // the table comparison with canopyps
  CoreCount cores;
  std::vector<std::vector<ScalingRow>> scaling;  // per canopy, the stream-mode runs by thread count
  SunHour sun;
  std::vector<HourLatticeRow> hourLattices;  // one per canopy, in order
  std::string latticeCanopy;                  // the canopy of the lattice series
  std::vector<HourLatticeRow> latticeSeries;
  ExampleDayRow exampleDay;                   // the soybean example's whole day, a whole process
  DirectHourRow directHour;                   // the whole processes of one direct hour
  ScatteredRayRow scattered;                  // scattered rays: the walk against Embree
  std::vector<WebPageRow> webPages;           // the web pages of the soybean day and the largest canopy's
  double minutes = 0;                         // the whole bench
};

void writeReport(std::ostream& out, const ReportData& data);
