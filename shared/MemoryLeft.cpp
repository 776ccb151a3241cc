#include "shared/MemoryLeft.h"

#include <sys/resource.h>

#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Bytes the machine can still give: MemAvailable of /proc/meminfo; the
// largest value when that cannot be read.
double availableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  double kib = 0;
  while (meminfo >> key >> kib) {
    if (key == "MemAvailable:") return kib * 1024;
    meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return std::numeric_limits<double>::infinity();
}

// The process's own address-space limit (ulimit -v) less what it maps now.
double addressSpaceLeft() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::numeric_limits<double>::infinity();
  }
  std::ifstream status("/proc/self/status");
  std::string key;
  double kib = 0;
  double mapped = 0;
  while (status >> key) {
    if (key == "VmSize:" && status >> kib) mapped = kib * 1024;
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return static_cast<double>(limit.rlim_cur) - mapped;
}

}  // namespace

MemoryLeft memoryLeft() {
  MemoryLeft m;
  m.machine = availableMemory();
  m.limit = addressSpaceLeft();
  return m;
}

std::string gigabytesText(double bytes) {
  std::ostringstream t;
  t.precision(3);
  t << bytes / 1e9 << " GB";
  return t.str();
}
