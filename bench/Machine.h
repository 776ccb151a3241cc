#pragma once
// What the report says about the machine and the build it ran on.

#include <string>
#include <vector>

// Lines such as "cpu: AMD EPYC, 15 cores (1 socket x 15 cores x 1 thread), KVM
// guest", "memory: 31.4 GiB", "compiler: ...": from lscpu, /proc/meminfo and
// the build.
std::vector<std::string> describeMachine();
