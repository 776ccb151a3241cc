#pragma once
// The memory a program may still take: what the machine can give and what
// the process's own address-space limit (ulimit -v) leaves, so that the
// model and the importer refuse work that cannot fit with a message that
// says so, before it ends in "std::bad_alloc" or the kernel's killer.

#include <string>

struct MemoryLeft {
  double machine = 0;  // bytes: MemAvailable of /proc/meminfo; infinite when it cannot be read
  double limit = 0;    // bytes: the address-space limit less what the process maps now; infinite without one

  double bytes() const { return limit < machine ? limit : machine; }
  bool limitedByProcess() const { return limit < machine; }
};

MemoryLeft memoryLeft();

// "1.23 GB": three significant digits.
std::string gigabytesText(double bytes);
