#pragma once
// A test that needs a service (GNU parallel, a Slurm cluster) which cannot
// be had here says so and is skipped, never passed in silence; in CI (the CI
// environment variable set) such a skip is a failure, since CI must start
// every service its tests need.

#include <gtest/gtest.h>

#include <cstdlib>

#define CANOPYPS_SKIP_WITHOUT_SERVICE(why)                                                        \
  do {                                                                                           \
    if (std::getenv("CI") != nullptr) FAIL() << (why) << " (CI is set: this test must run there)"; \
    GTEST_SKIP() << (why);                                                                       \
  } while (0)
