#include "tracing/grid/CellLists.h"

void CellLists::start(std::size_t cellCount) {
  start_.assign(cellCount + 1, 0);
  facets_.clear();
}

void CellLists::allocate() {
  // start_[k + 1] holds the count of cell k: running sums turn the counts
  // into the offset where each cell's run starts. add() then uses start_[k]
  // as the write position of cell k and moves it on.
  for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
  facets_.assign(start_.back(), 0);
}

void CellLists::finish() {
  // Every start_[k] has moved to the end of its run, which is where the next
  // cell starts: shift them back by one cell.
  for (std::size_t k = start_.size() - 1; k > 0; --k) start_[k] = start_[k - 1];
  start_[0] = 0;

  occupied_.assign((size() + 63) / 64, 0);
  for (std::size_t k = 0; k < size(); ++k) {
    if (count_in(k) != 0) occupied_[k >> 6] |= std::uint64_t{1} << (k & 63);
  }
}
