#pragma once
// A small writer of compact JSON for the page's description of its data.
// Strings escape <, > and & too, so that the text can stand inside an HTML
// script element whatever a file name holds, and every character beyond
// ASCII (read as UTF-8; a byte that is none stands for U+FFFD), so that the
// text reads the same in a page of any ASCII-based encoding. Numbers are
// written in the fewest digits that read back as the same double, and a
// number that is not finite as null.

#include <string>
#include <vector>

namespace viewer {

class JsonText {
 public:
  JsonText& beginObject();
  JsonText& endObject();
  JsonText& beginArray();
  JsonText& endArray();
  JsonText& key(const std::string& name);  // inside an object, before its value
  JsonText& number(double value);
  JsonText& integer(long long value);
  JsonText& text(const std::string& value);
  JsonText& boolean(bool value);
  JsonText& null();
  JsonText& numbers(const std::vector<double>& values);  // an array of them

  const std::string& str() const { return out_; }

 private:
  void beforeValue();

  std::string out_;
  std::vector<bool> first_;  // per open object or array: no member written yet
  bool afterKey_ = false;
};

}  // namespace viewer
