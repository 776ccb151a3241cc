/*
 * Collects the report's lines on processor, memory, system and build, and counts the usable CPUs.
 * Each source may fail without stopping the bench: a missing lscpu field prints as "?", an unread
 * memory size as "unknown", and a failed uname drops its line. The compiler, its flags and the
 * Embree version are fixed at build time by macros.
 */
#include "bench/Machine.h"

#include <sched.h>
#include <sys/utsname.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#ifdef CANOPYPS_HAVE_EMBREE
#include <embree3/rtcore_config.h>
#endif

namespace {

// "Key:   value" lines of lscpu.
std::map<std::string, std::string> lscpu() {
  std::map<std::string, std::string> fields;
  FILE* pipe = popen("lscpu 2>/dev/null", "r");
  if (pipe == nullptr) return fields;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::string line(buffer);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    // A value of blanks alone ends up empty: the first erase clears it, then npos + 1 wraps to 0
    // in the second.
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t\n") + 1);
    fields[line.substr(0, colon)] = value;
  }
  pclose(pipe);
  return fields;
}

std::string memoryTotal() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  double kib = 0;
  // Each pass takes a key and its number; the ignore below drops the unit and the line end, so the
  // next read starts at a key.
  while (in >> key >> kib) {
    if (key == "MemTotal:") {
      std::ostringstream s;
      // Three significant digits, not three decimals: 32925286 KiB prints as 31.4 GiB.
      s.precision(3);
      s << kib / (1024.0 * 1024.0) << " GiB";
      return s.str();
    }
    in.ignore(1 << 10, '\n');
  }
  return "unknown";
}

}  // namespace

std::vector<std::string> describeMachine() {
  std::map<std::string, std::string> cpu = lscpu();
  // The count comes first because cpu[key] on an absent key would insert an empty value.
  auto field = [&](const char* key) { return cpu.count(key) ? cpu[key] : std::string("?"); };

  std::vector<std::string> lines;
  std::string c = "cpu: " + field("Model name") + ", " + field("CPU(s)") + " logical CPUs (" + field("Socket(s)") +
                  " socket x " + field("Core(s) per socket") + " cores x " + field("Thread(s) per core") +
                  " thread)";
  if (cpu.count("Hypervisor vendor")) c += ", " + cpu["Hypervisor vendor"] + " guest";
  lines.push_back(c);
  lines.push_back("caches: L1d " + field("L1d cache") + ", L2 " + field("L2 cache") + ", L3 " + field("L3 cache"));
  lines.push_back("memory: " + memoryTotal());
  utsname u{};
  if (uname(&u) == 0) lines.push_back(std::string("system: ") + u.sysname + " " + u.release);
  lines.push_back(std::string("compiler: ") + CANOPYPS_BENCH_COMPILER + ", flags " + CANOPYPS_BENCH_FLAGS);
#ifdef CANOPYPS_HAVE_EMBREE
  lines.push_back(std::string("Embree: ") + RTC_VERSION_STRING);
#else
  lines.push_back("Embree: not found at build time");
#endif
  return lines;
}

CoreCount countCores() {
  CoreCount c;
  c.hardware = std::thread::hardware_concurrency();
  cpu_set_t set;
  CPU_ZERO(&set);
  // If the call fails, affinity keeps its 0, which stands for unknown.
  if (sched_getaffinity(0, sizeof set, &set) == 0) c.affinity = CPU_COUNT(&set);
  return c;
}
