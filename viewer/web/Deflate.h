#pragma once
// Bytes compressed in the zlib format (RFC 1950), which the browser's own
// DecompressionStream("deflate") reads back: the page carries its data
// compressed without a decoder of its own.

#include <string>

namespace viewer {

std::string deflated(const std::string& bytes);

}  // namespace viewer
