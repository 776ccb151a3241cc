/*
 * Folds bytes into a running checksum and size, so content fed in pieces gives the same digest as
 * in one piece.
 */
#include "app/tables/FileDigest.h"

#include <fstream>

void FileDigest::add(const char* data, std::size_t n) {
  std::uint64_t h = checksum;
  for (std::size_t i = 0; i < n; ++i) {
    // Without the cast a byte from 0x80 up could be sign-extended and flip the upper bits of h.
    h ^= static_cast<unsigned char>(data[i]);
    h *= 0x100000001b3ULL;  // FNV prime
  }
  checksum = h;
  bytes += n;
}

bool digestFile(const std::string& path, FileDigest& digest) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return false;
  char chunk[65536];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) digest.add(chunk, static_cast<std::size_t>(file.gcount()));
  return file.eof() && !file.bad();
}

FileDigest digestText(const std::string& text) {
  FileDigest digest;
  digest.add(text.data(), text.size());
  return digest;
}

std::string hex64(std::uint64_t value) {
  const char* const digits = "0123456789abcdef";
  std::string text(16, '0');
  // Fills from the right, lowest four bits first: 0x2f becomes fourteen zeros and then "2f".
  for (int i = 15; i >= 0; --i, value >>= 4) text[i] = digits[value & 0xf];
  return text;
}

std::string fileChecksum(const std::string& path) {
  FileDigest digest;
  return digestFile(path, digest) ? hex64(digest.checksum) : std::string();
}
