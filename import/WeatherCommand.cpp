#include "import/WeatherCommand.h"

// Placeholder: the weather import is written elsewhere and replaces this file.
int runWeatherImport(const std::vector<std::string>& /*args*/, std::ostream& /*out*/, std::ostream& err) {
  err << "canopyps-import: weather: not built yet\n";
  return 2;
}
