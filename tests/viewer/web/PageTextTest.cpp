// The page's two kinds of text: the columns' bytes written one character a
// byte for a windows-1252 page, and the description as JSON, both safe
// inside an HTML script element.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "viewer/web/ByteText.h"
#include "viewer/web/JsonText.h"

using namespace viewer;

namespace {

// Read back as the page does (data.js), on the bytes of the text.
std::string bytesOf(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=') {
      bytes += static_cast<char>((static_cast<unsigned char>(text[++i]) - 0x40) & 0xff);
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

}  // namespace

TEST(ByteText, EveryByteComesBackAndNoneEndsTheElementOrIsChangedByTheParser) {
  std::string all;
  for (int twice = 0; twice < 2; ++twice) {
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  }
  all += "</script><!--";
  const std::string text = byteText(all);
  EXPECT_EQ(bytesOf(text), all);
  for (const char never : {'\0', '\r', '<'}) EXPECT_EQ(text.find(never), std::string::npos) << int(never);
  EXPECT_EQ(text.size(), all.size() + 2 * 4 + 2);  // the four escaped bytes twice each, and the two "<" of the tail
  EXPECT_EQ(byteText(""), "");
}

TEST(JsonText, WritesNumbersExactlyAndTextThatIsSafeInAScriptElement) {
  JsonText json;
  json.beginObject();
  json.key("numbers").numbers({0.1, -2.5e-7, 1e21, std::nan(""), std::numeric_limits<double>::infinity()});
  json.key("whole").integer(-9007199254740991LL);
  json.key("flags").beginArray().boolean(true).boolean(false).null().endArray();
  json.key("text").text("a \"b\"\\ </script> & \n\x01");
  json.key("unit").text("µmol m⁻² s⁻¹");
  json.key("beyond").text("\xf0\x9f\x8c\xb1");  // a seedling, beyond the 16-bit plane
  json.key("broken").text("a\xff" "b\xc3");
  json.key("empty").beginObject().endObject();
  json.endObject();
  EXPECT_EQ(json.str(),
            "{\"numbers\":[0.1,-2.5e-07,1e+21,null,null],\"whole\":-9007199254740991,\"flags\":[true,false,null],"
            "\"text\":\"a \\\"b\\\"\\\\ \\u003c/script\\u003e \\u0026 \\u000a\\u0001\","
            "\"unit\":\"\\u00b5mol m\\u207b\\u00b2 s\\u207b\\u00b9\",\"beyond\":\"\\ud83c\\udf31\","
            "\"broken\":\"a\\ufffdb\\ufffd\",\"empty\":{}}");
}
