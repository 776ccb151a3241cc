/*
 * Copies bytes one by one into text, replacing those the page cannot carry by an escape pair.
 */
#include "viewer/web/ByteText.h"

namespace viewer {

namespace {

constexpr char kEscape = '=';

bool needsEscape(unsigned char b) { return b == 0x00 || b == 0x0d || b == '<' || b == kEscape; }

}  // namespace

std::string byteText(const std::string& bytes) {
  std::string text;
  // Evenly spread bytes need an escape once in 64, half the extra room reserved.
  text.reserve(bytes.size() + bytes.size() / 32);
  for (const char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (needsEscape(b)) {
      text += kEscape;
      text += static_cast<char>((b + 0x40) & 0xff);
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace viewer
