#pragma once
// One per-hour series of a facet, one entry per hour index. It reads and
// writes like the std::vector it replaces (series[i], size(), a range for),
// but is only a window on the facet's block of hour data: a facet has twelve
// series of the same length, and twelve vectors would cost twelve
// allocations and twelve headers of 24 bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

// The block of a facet's hour data: where it starts and how many entries
// each of its series has. The series lie one after another in it.
struct HourBlock {
  unsigned char* base = nullptr;
  std::uint32_t slots = 0;
};

template <typename T>
class HourSeries {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  // The series that starts `bytesPerSlot` x slots bytes into `block`, a
  // member of the same object as this window (the facet). The window keeps
  // only where that member lies from itself and its own start: 4 bytes
  // instead of a pointer and a length.
  HourSeries(const HourBlock& block, std::uint16_t bytesPerSlot)
      : toBlock_(static_cast<std::int16_t>(reinterpret_cast<const unsigned char*>(&block) -
                                           reinterpret_cast<const unsigned char*>(this))),
        bytesPerSlot_(bytesPerSlot) {}
  // A window means something only inside its facet: the facet's copy makes
  // windows of its own.
  HourSeries(const HourSeries&) = delete;
  HourSeries& operator=(const HourSeries&) = delete;

  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  std::size_t size() const { return block().slots; }
  bool empty() const { return size() == 0; }

  T* begin() { return data(); }
  T* end() { return data() + size(); }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size(); }

 private:
  const HourBlock& block() const {
    return *reinterpret_cast<const HourBlock*>(reinterpret_cast<const unsigned char*>(this) + toBlock_);
  }
  T* data() const {
    const HourBlock& b = block();
    return reinterpret_cast<T*>(b.base + static_cast<std::size_t>(bytesPerSlot_) * b.slots);
  }

  std::int16_t toBlock_;        // bytes from this window to the facet's HourBlock
  std::uint16_t bytesPerSlot_;  // start of the series in the block, in bytes per slot
};

// Entry by entry, as two vectors compare; a series also compares with a
// vector of the same type.
template <typename A, typename B>
bool sameEntries(const A& a, const B& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i])) return false;
  }
  return true;
}

template <typename T>
bool operator==(const HourSeries<T>& a, const HourSeries<T>& b) { return sameEntries(a, b); }
template <typename T>
bool operator!=(const HourSeries<T>& a, const HourSeries<T>& b) { return !sameEntries(a, b); }
template <typename T>
bool operator==(const HourSeries<T>& a, const std::vector<T>& b) { return sameEntries(a, b); }
