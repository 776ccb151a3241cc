#pragma once
// What the time stamp of an interval value (an hour's radiation) marks: the
// end of its hour (EnergyPlus weather files: hour 1 is 0:00 to 1:00), its
// start, or its middle. The readers place every interval value at the middle
// of its interval; values at an instant (temperature, humidity) stay at their
// stamps.

#include <string>

namespace canopyimport {

enum class TimeStamp { End, Middle, Start };

// Hours from the stamp to the middle of an hourly interval: -0.5 for End,
// 0 for Middle, +0.5 for Start.
inline double stampToIntervalMiddle(TimeStamp stamp) {
  switch (stamp) {
    case TimeStamp::End:
      return -0.5;
    case TimeStamp::Start:
      return 0.5;
    case TimeStamp::Middle:
      break;
  }
  return 0;
}

inline const char* stampName(TimeStamp stamp) {
  switch (stamp) {
    case TimeStamp::End:
      return "end";
    case TimeStamp::Start:
      return "start";
    case TimeStamp::Middle:
      break;
  }
  return "middle";
}

}  // namespace canopyimport
