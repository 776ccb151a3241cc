#pragma once
// A stream that passes all that is written to it on to another with every
// control character but the line break and the tab shown as an escape
// (shared/VisibleText.h): the importer's messages quote paths, group and
// object names, PLY element and property names and weather-file text, and
// none of them may reach the terminal raw (ESC recolours it or moves the
// cursor, BEL rings, a carriage return writes over the line).

#include <ostream>
#include <streambuf>
#include <string>

namespace canopyimport {

class VisibleBuffer : public std::streambuf {
 public:
  explicit VisibleBuffer(std::ostream& target) : target_(target) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize n) override;
  // A flush reaches the target, and its failure (a full or closed output)
  // is this stream's.
  int sync() override;

 private:
  std::ostream& target_;
};

class VisibleStream : public std::ostream {
 public:
  explicit VisibleStream(std::ostream& target) : std::ostream(nullptr), buffer_(target) { rdbuf(&buffer_); }

 private:
  VisibleBuffer buffer_;
};

}  // namespace canopyimport
