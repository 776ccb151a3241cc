#pragma once
// A season's canopy per day: which canopy file, box and plant file a day
// runs (the canopy of the latest first day of canopy.by_day at or before
// it, or canopy.file with [box] on every day), and the box files that
// canopyps-import writes beside its canopies.

#include <string>

#include "app/runfiles/RunFile.h"

// The canopy, box and plant file of `day`; the run file's reader has made
// sure that every day it plans has one.
DayCanopy canopyOfDay(const RunFile& f, int day);

// Reads a box file: one line of six numbers, min_x max_x min_y max_y min_z
// max_z in cm, each max above its min. False with the reason otherwise.
bool readBoxFile(const std::string& path, double box[6], std::string& why);
