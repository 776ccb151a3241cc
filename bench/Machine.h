#pragma once
// What the report says about the machine and the build it ran on.

#include <string>
#include <vector>

// Lines such as "cpu: AMD EPYC, 15 cores (1 socket x 15 cores x 1 thread), KVM
// guest", "memory: 31.4 GiB", "compiler: ...": from lscpu, /proc/meminfo and
// the build.
std::vector<std::string> describeMachine();

// The machine's logical CPUs as std::thread::hardware_concurrency() counts
// them (what the program's --threads 0 takes), and as many as this process's
// affinity mask allows it (sched_getaffinity; 0 when it cannot tell).
struct CoreCount {
  unsigned hardware = 0;
  int affinity = 0;
};
CoreCount countCores();
