#pragma once
// The whole of a stream as text, telling a read error (an I/O error part
// way, EIO) from the end of the file. Copying the stream's buffer with `<<`
// cannot tell them apart: a failed read ends the copy as the end does, and a
// file cut short would be read as a shorter file.

#include <ios>
#include <istream>
#include <streambuf>
#include <string>

// Appends what is left of `in` to `text`, up to a read error; false when a
// read failed (badbit is set on `in` too).
inline bool readStreamText(std::istream& in, std::string& text) {
  std::streambuf* buffer = in.rdbuf();
  try {
    // What the buffer holds is taken whole, so that `text` ends exactly
    // where the failed read began; sgetc() reads on, and throws on failure.
    while (buffer->sgetc() != std::char_traits<char>::eof()) {
      const std::streamsize held = buffer->in_avail();
      const std::size_t start = text.size();
      text.resize(start + static_cast<std::size_t>(held));
      text.resize(start + static_cast<std::size_t>(buffer->sgetn(&text[start], held)));
    }
  } catch (const std::ios_base::failure&) {
    in.setstate(std::ios::badbit);
    return false;
  }
  return true;
}
