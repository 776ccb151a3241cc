#pragma once
// One per-hour series of a facet, one entry per hour index. It reads and
// writes like the std::vector it replaces (series[i], size(), a range for),
// but is only a window on the facet's block of hour data, which the facet
// owns: twelve vectors per facet cost twelve allocations and twelve headers
// of 24 bytes, where one block and twelve windows of 12 bytes do.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

template <typename T>
class HourSeries {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  HourSeries() : HourSeries(nullptr, 0) {}
  HourSeries(T* first, std::size_t count) : size_(static_cast<std::uint32_t>(count)) {
    std::memcpy(first_, &first, sizeof first);
  }

  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }

 private:
  // The pointer is kept as bytes, so that the window is aligned like its
  // 4-byte count and takes 12 bytes instead of 16; reading it back is a
  // single load.
  T* data() const {
    T* first;
    std::memcpy(&first, first_, sizeof first);
    return first;
  }

  std::uint32_t size_;
  unsigned char first_[sizeof(T*)];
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
