#pragma once
// `canopyps-import weather IN --day D [--to-day D2] -o WEATHER [options]`:
// the model's weather file from an EnergyPlus EPW file or an hourly CSV
// table, and the parameter-file lines (latitude, solarTimeNoon) that put the
// model's sun where the data's light is. docs/weather-import.md explains it.

#include <ostream>
#include <string>
#include <vector>

// Runs the command on `args`, the words after "weather". The report goes to
// `out`; warnings and the one line of a failure to `err`. Returns the exit
// status: 0 written, 1 the command line was refused, 2 an input could not be
// used or the output not written (and no output file was left behind).
int runWeatherImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
