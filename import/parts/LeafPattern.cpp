#include "import/parts/LeafPattern.h"

#include <re2/re2.h>

namespace canopyimport {

namespace {

re2::RE2::Options quietOptions() {
  re2::RE2::Options options;
  options.set_log_errors(false);  // the error is the importer's message, not a log line of RE2's
  return options;
}

}  // namespace

LeafPattern::LeafPattern(const std::string& pattern) : re_(new re2::RE2(pattern, quietOptions())) {
  if (!re_->ok()) error_ = re_->error();
}

LeafPattern::~LeafPattern() = default;
LeafPattern::LeafPattern(LeafPattern&&) noexcept = default;
LeafPattern& LeafPattern::operator=(LeafPattern&&) noexcept = default;

int LeafPattern::groups() const { return re_->ok() ? re_->NumberOfCapturingGroups() : 0; }

bool LeafPattern::firstGroup(const std::string& name, std::string& group) const {
  if (!re_->ok() || groups() < 1) return false;
  re2::StringPiece parts[2];
  if (!re_->Match(name, 0, name.size(), re2::RE2::UNANCHORED, parts, 2)) return false;
  if (parts[1].data() == nullptr) return false;  // the group took no part in the match
  group.assign(parts[1].data(), parts[1].size());
  return true;
}

}  // namespace canopyimport
