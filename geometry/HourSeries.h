#pragma once
// One per-hour series of a facet, one entry per hour index. It reads and
// writes like the std::vector it replaces (series[i], size(), a range for),
// but is only a window on the facet's single block of hour data, which the
// facet owns: twelve vectors per facet cost twelve allocations and twelve
// headers of 24 bytes, where one block and twelve windows of 16 bytes do.

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T>
class HourSeries {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  HourSeries() = default;
  HourSeries(T* first, std::size_t count) : data_(first), size_(static_cast<std::uint32_t>(count)) {}

  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

 private:
  T* data_ = nullptr;
  std::uint32_t size_ = 0;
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
