#pragma once
// The pattern of --leaf-from, run by RE2: a regular expression engine
// without backtracking, so that a match takes time linear in the name
// whatever the pattern ('(a+)+$' on a long name would run for minutes on a
// backtracking engine). Its syntax is Perl's and ECMAScript's without
// lookaround and backreferences.

#include <memory>
#include <string>

namespace re2 {
class RE2;
}

namespace canopyimport {

class LeafPattern {
 public:
  explicit LeafPattern(const std::string& pattern);
  ~LeafPattern();
  LeafPattern(LeafPattern&&) noexcept;
  LeafPattern& operator=(LeafPattern&&) noexcept;

  // Empty when the pattern compiled; else why not.
  const std::string& error() const { return error_; }
  // The number of capture groups.
  int groups() const;

  // The text of the first capture group of the first match anywhere in
  // `name`; false when there is no match or the group took no part in it.
  bool firstGroup(const std::string& name, std::string& group) const;

 private:
  std::unique_ptr<re2::RE2> re_;
  std::string error_;
};

}  // namespace canopyimport
