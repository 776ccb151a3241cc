#include "viewer/web/Deflate.h"

#include <zlib.h>

#include <new>

namespace viewer {

std::string deflated(const std::string& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  // Level 6, zlib's default: the page's planes of small integers gain little
  // from more effort, and a 300,000-facet day stays a few seconds.
  const int status = compress2(reinterpret_cast<Bytef*>(&out[0]), &size,
                               reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 6);
  // With a buffer of compressBound bytes the only failure left is memory.
  if (status != Z_OK) throw std::bad_alloc();
  out.resize(size);
  return out;
}

}  // namespace viewer
