/*
 * Prints each line into one fixed buffer and appends it to the text, ending every line, the last
 * one too, with a newline.
 */
#include "import/weatherlines/WeatherFileFormat.h"

#include <cstdio>

namespace canopyimport {

std::string weatherFileText(const std::vector<ModelWeatherLine>& lines) {
  std::string text;
  char buffer[160];
  for (const ModelWeatherLine& l : lines) {
    std::snprintf(buffer, sizeof buffer, "%d %d %d %.2f %.1f %.2f %.2f\n", l.year, l.dayOfYear, l.hour,
                  l.airTemperature, l.relativeHumidity, l.totalPpfd, l.diffusePpfd);
    text += buffer;
  }
  return text;
}

}  // namespace canopyimport
