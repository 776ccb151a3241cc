#pragma once
// The soybean example's whole day as `make run` runs it (day 200, hours 6 to
// 18, computed climate, every leaf-model switch on, the rand mode on one
// thread), timed as a whole process from its start to its end: the figure to
// compare builds by, run side by side with another build's program.

#include <string>

#include "bench/CanopySet.h"

struct ExampleDayRow {
  bool ran = false;
  std::string why;  // why it did not run, or what failed
  std::string command;
  double seconds = 0;
};

// `example` from soybeanExample; writes the table and the console into
// `folder`.
ExampleDayRow measureExampleDay(const BenchCanopy& example, const std::string& folder);
