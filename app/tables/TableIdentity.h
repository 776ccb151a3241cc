#pragma once
// The identity of a table as written: its size in bytes and the 64-bit
// FNV-1a checksum of its bytes, which the run record gives. Taken as the
// table's bytes go out, or by reading a written table back.

#include <cstddef>
#include <cstdint>
#include <string>

struct TableIdentity {
  std::uint64_t bytes = 0;
  std::uint64_t checksum = 0xcbf29ce484222325ULL;  // FNV-1a offset basis

  // The next n bytes of the table.
  void add(const char* data, std::size_t n) {
    std::uint64_t h = checksum;
    for (std::size_t i = 0; i < n; ++i) {
      h ^= static_cast<unsigned char>(data[i]);
      h *= 0x100000001b3ULL;  // FNV prime
    }
    checksum = h;
    bytes += n;
  }
};

// The identity of the file at `path`, read back; false when it cannot be
// read to its end.
bool readTableIdentity(const std::string& path, TableIdentity& identity);
