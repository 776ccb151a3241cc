#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "tracing/grid/CellLists.h"

namespace {

std::vector<std::uint32_t> listed(const CellLists& lists, std::size_t cell) {
  return std::vector<std::uint32_t>(lists.begin(cell), lists.end(cell));
}

}  // namespace

TEST(CellLists, EachCellListsItsFacetsInTheOrderAddedAndEmptyCellsNothing) {
  // Placements (cell, facet) as the grid makes them: facets in order, each
  // in one or more cells; cells 0, 2 and 5 get nothing.
  const std::vector<std::pair<std::size_t, std::uint32_t>> placements = {
      {1, 0}, {3, 0}, {4, 1}, {1, 2}, {3, 2}, {4, 2}, {6, 3}};
  CellLists lists;
  lists.start(7);
  for (const auto& p : placements) lists.count(p.first);
  lists.allocate();
  for (const auto& p : placements) lists.add(p.first, p.second);
  lists.finish();

  EXPECT_EQ(lists.size(), 7u);
  const std::vector<std::vector<std::uint32_t>> expected = {{}, {0, 2}, {}, {0, 2}, {1, 2}, {}, {3}};
  for (std::size_t cell = 0; cell < 7; ++cell) {
    EXPECT_EQ(listed(lists, cell), expected[cell]) << "cell " << cell;
    EXPECT_EQ(lists.count_in(cell), expected[cell].size()) << "cell " << cell;
    EXPECT_EQ(lists.occupied(cell), !expected[cell].empty()) << "cell " << cell;
  }
}

TEST(CellLists, OccupancyBitsHoldAcrossWordBoundaries) {
  // One bit per cell, 64 to a word: cells at both ends of a word and in the
  // last, partial word.
  const std::vector<std::size_t> filled = {0, 63, 64, 127, 128, 129};
  CellLists lists;
  lists.start(130);
  for (std::size_t cell : filled) lists.count(cell);
  lists.allocate();
  for (std::size_t cell : filled) lists.add(cell, static_cast<std::uint32_t>(cell));
  lists.finish();
  for (std::size_t cell = 0; cell < 130; ++cell) {
    const bool expected = std::find(filled.begin(), filled.end(), cell) != filled.end();
    EXPECT_EQ(lists.occupied(cell), expected) << "cell " << cell;
  }
}
