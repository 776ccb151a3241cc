#include "app/RunDriver.h"

int runCanopyps(int, char**) { return 0; }
