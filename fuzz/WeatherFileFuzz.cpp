// The weather-file reader on arbitrary bytes. The first three bytes choose
// the day and the hours searched; the rest is the file.

#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "climate/Climate.h"
#include "shared/HourRange.h"

// Aborts when the reader breaks a rule below; a file it refuses with a message is a normal end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int day = 195 + data[0] % 10;
  const double startHour = (data[1] % 48) * 0.5;
  // Quotient and remainder by 6 draw step and step count from one byte: 20 gives a step of 2 hours
  // and an end 4 hours after the start. The end may equal the start or pass midnight, up to 33.5.
  const double intervalHour = (data[2] / 6 % 4 + 1) * 0.5;
  const double endHour = startHour + (data[2] % 6) * intervalHour;
  const std::string path = writeFuzzFile("weather", data + 3, size - 3);

  Climate climate;
  std::string error;
  const bool ok = climate.climate_search_fromFile(path, 40.1, 12.5, day, runHours(startHour, endHour, intervalHour),
                                                  quietLog(), error);
  // Removed ahead of the checks, so that an abort in them leaves no file behind.
  std::remove(path.c_str());

  const std::size_t slots = static_cast<std::size_t>(hourSlots(startHour, endHour, intervalHour));
  // Tested before the outcome: even a failed search must leave one sun direction per slot.
  if (climate.sunDirection.size() != slots) std::abort();
  if (!ok) {
    if (error.empty() || !climate.airTemperature.empty()) std::abort();
    return 0;
  }
  if (climate.airTemperature.size() != slots || climate.directPPFD.size() != slots ||
      climate.diffusePPFD.size() != slots || climate.relativeHumidity.size() != slots) {
    std::abort();
  }
  for (std::size_t i = 0; i < slots; ++i) {
    if (!std::isfinite(climate.airTemperature[i]) || !std::isfinite(climate.directPPFD[i]) ||
        !std::isfinite(climate.diffusePPFD[i]) || !std::isfinite(climate.relativeHumidity[i])) {
      std::abort();
    }
  }
  return 0;
}
