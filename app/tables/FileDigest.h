#pragma once
// A file's content as a short value: its size in bytes and the 64-bit FNV-1a
// checksum of its bytes. The run record names its table and its inputs so,
// which ties a record to the very files it describes: a table replaced, or
// an input edited since the run, no longer matches. A table's digest can be
// taken as its bytes go out, or by reading the written file back.

#include <cstddef>
#include <cstdint>
#include <string>

struct FileDigest {
  std::uint64_t bytes = 0;
  std::uint64_t checksum = 0xcbf29ce484222325ULL;  // FNV-1a offset basis

  // The next n bytes of the file.
  void add(const char* data, std::size_t n);
};

// The digest of the file's bytes; false when it cannot be read to its end.
bool digestFile(const std::string& path, FileDigest& digest);

// The digest of a text, as digestFile gives it for a file of these bytes.
FileDigest digestText(const std::string& text);

// 16 lowercase hex digits.
std::string hex64(std::uint64_t value);

// The checksum of the file in hex, or empty when it cannot be read: the
// form the record gives an input.
std::string fileChecksum(const std::string& path);
