#pragma once
// `canopyps-import weather`: turns weather records into the model's weather
// data file. A placeholder until its own implementation arrives.

#include <ostream>
#include <string>
#include <vector>

// Runs the words after "weather"; returns the exit status.
int runWeatherImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
