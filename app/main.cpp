#include "app/RunDriver.h"

int main(int argc, char** argv) { return runCanopyps(argc, argv); }
