/*
 * Escapes text on its way to the target stream; single characters and whole blocks both pass
 * through xsputn, and nothing is held back here.
 */
#include "import/common/VisibleStream.h"

#include "shared/VisibleText.h"

namespace canopyimport {

VisibleBuffer::int_type VisibleBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char one = traits_type::to_char_type(c);
  return xsputn(&one, 1) == 1 ? c : traits_type::eof();
}

std::streamsize VisibleBuffer::xsputn(const char* text, std::streamsize n) {
  const std::string shown = visibleText(std::string(text, static_cast<std::size_t>(n)), true);
  target_.write(shown.data(), static_cast<std::streamsize>(shown.size()));
  // Counts the characters taken, not the longer escaped text, since a differing count reads as a
  // failed write.
  return target_ ? n : 0;
}

int VisibleBuffer::sync() {
  target_.flush();
  return target_ ? 0 : -1;
}

}  // namespace canopyimport
