#pragma once
// Binary data as the text of a script element in a page whose characters
// are windows-1252: there every byte is one character, so the data costs
// about as many bytes as it has, against a third more in base64. Four bytes
// cannot stand for themselves: NUL (the HTML parser replaces it), CR (it
// becomes LF), '<' (it could end the element) and '=', the escape itself.
// Each of them is written as '=' and the byte plus 0x40 (modulo 256): "=@",
// "=M", "=|" and "=}". The page reads the characters back to bytes.

#include <string>

namespace viewer {

std::string byteText(const std::string& bytes);

}  // namespace viewer
