/*
 * Appends compact JSON to one string. Opening an object or array pushes a flag onto a stack and
 * closing it pops the flag; that flag and the after-key mark decide whether a comma goes before
 * the next value. The caller must pair each begin with its end and follow a key with one value.
 */
#include "viewer/web/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace viewer {

// A value after a key takes no comma, since the key's own name came through here as text. In [1,2]
// the first value finds the flag true and clears it, so the second writes the comma.
void JsonText::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}

JsonText& JsonText::beginObject() {
  beforeValue();
  out_ += '{';
  first_.push_back(true);
  return *this;
}

JsonText& JsonText::endObject() {
  out_ += '}';
  first_.pop_back();
  return *this;
}

JsonText& JsonText::beginArray() {
  beforeValue();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonText& JsonText::endArray() {
  out_ += ']';
  first_.pop_back();
  return *this;
}

JsonText& JsonText::key(const std::string& name) {
  text(name);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonText& JsonText::number(double value) {
  // Must come before beforeValue(): null() calls that itself, and a second call would add a stray
  // comma.
  if (!std::isfinite(value)) return null();
  beforeValue();
  // The shortest form of a double takes at most 24 characters, so it fits.
  char digits[32];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  out_.append(digits, r.ptr);
  return *this;
}

JsonText& JsonText::integer(long long value) {
  beforeValue();
  out_ += std::to_string(value);
  return *this;
}

namespace {

// The code point of the UTF-8 sequence at text[i], moving i past it; a byte
// that starts no valid sequence is U+FFFD and moves i by one.
unsigned nextCodePoint(const std::string& text, std::size_t& i) {
  const unsigned char first = static_cast<unsigned char>(text[i]);
  const int length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xe ? 3 : (first >> 3) == 0x1e ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0xfffd;
  }
  // Drops the length bits: for C3 A9, 0xc3 & 0x1f is 3, and 3 << 6 | 0x29 gives 0xe9.
  unsigned code = length == 1 ? first : first & (0x7f >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next >> 6) != 0x2) {
      ++i;
      return 0xfffd;
    }
    code = code << 6 | (next & 0x3f);
  }
  // Indexed by length, to refuse overlong forms: C0 80 decodes to 0, below 0x80.
  const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code < 0xe000)) {
    ++i;
    return 0xfffd;
  }
  i += length;
  return code;
}

void appendEscape(std::string& out, unsigned unit) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\u%04x", unit);
  out += escaped;
}

}  // namespace

JsonText& JsonText::text(const std::string& value) {
  beforeValue();
  out_ += '"';
  for (std::size_t i = 0; i < value.size();) {
    const unsigned code = nextCodePoint(value, i);
    if (code == '"' || code == '\\') {
      out_ += '\\';
      out_ += static_cast<char>(code);
    } else if (code < 0x20 || code == '<' || code == '>' || code == '&' || code >= 0x7f) {
      if (code >= 0x10000) {  // as its UTF-16 surrogate pair
        // U+1F600 less 0x10000 is 0xf600, which gives d83d here and de00 below.
        appendEscape(out_, 0xd800 + ((code - 0x10000) >> 10));
        appendEscape(out_, 0xdc00 + ((code - 0x10000) & 0x3ff));
      } else {
        appendEscape(out_, code);
      }
    } else {
      out_ += static_cast<char>(code);
    }
  }
  out_ += '"';
  return *this;
}

JsonText& JsonText::boolean(bool value) {
  beforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonText& JsonText::null() {
  beforeValue();
  out_ += "null";
  return *this;
}

JsonText& JsonText::numbers(const std::vector<double>& values) {
  beginArray();
  for (double v : values) number(v);
  return endArray();
}

}  // namespace viewer
