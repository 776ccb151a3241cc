#pragma once
// Which facets have already missed the ray being walked. A facet's box
// overlaps several cells, so a walk meets the same facet in cell after cell;
// the test is a pure function of the facet and the ray, and a facet that
// missed once misses again. Each walk, and each wrap of the ray (which moves
// its origin), opens a new round; a facet marked in the current round is
// skipped. Facets that were hit are not marked: their distance is needed
// again where the walk may accept them.

#include <algorithm>
#include <cstdint>
#include <vector>

class MissedFacets {
 public:
  void resize(std::size_t facetCount) {
    round_.assign(facetCount, 0);
    current_ = 0;
  }

  // A new ray, or the same ray moved by one period.
  void new_round() {
    // Rounds are numbered from 1; when the counter runs out every mark is
    // cleared and numbering starts again, so an old mark never looks new.
    if (++current_ == 0) {
      std::fill(round_.begin(), round_.end(), 0);
      current_ = 1;
    }
  }

  bool missed(std::uint32_t facet) const { return round_[facet] == current_; }
  void mark_missed(std::uint32_t facet) { round_[facet] = current_; }

 private:
  std::vector<std::uint32_t> round_;  // per facet: the round in which it last missed
  std::uint32_t current_ = 0;
};
