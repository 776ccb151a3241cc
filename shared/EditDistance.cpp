/*
 * Counts the fewest single-byte insertions, deletions and replacements that turn one string into
 * another, keeping two table rows.
 */
#include "shared/EditDistance.h"

#include <algorithm>
#include <vector>

std::size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replace = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min(std::min(previous[j] + 1, current[j - 1] + 1), replace);
    }
    previous.swap(current);
  }
  // The last swap put the newest row here; with `a` empty it is still row 0, giving b.size().
  return previous[b.size()];
}
