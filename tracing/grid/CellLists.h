#pragma once
// The facet lists of all grid cells in two flat arrays: the positions of the
// facets (in the grid's facet sequence) cell after cell, and where each
// cell's run starts. An empty cell costs one offset and nothing else; the
// lists of a whole canopy take two allocations instead of one per cell.

#include <cstddef>
#include <cstdint>
#include <vector>

class CellLists {
 public:
  // Built in two passes over the same placements, in the same order: first
  // count() each, then allocate(), then add() each, then finish().
  void start(std::size_t cellCount);
  void count(std::size_t cell) { ++start_[cell + 1]; }
  void allocate();
  void add(std::size_t cell, std::uint32_t facet) { facets_[start_[cell]++] = facet; }
  void finish();

  std::size_t size() const { return start_.empty() ? 0 : start_.size() - 1; }  // cells, empty ones included
  std::size_t count_in(std::size_t cell) const { return start_[cell + 1] - start_[cell]; }
  // Whether the cell lists any facet, from a bit per cell: most cells of a
  // canopy are empty, and the bits of all of them stay in the cache where
  // the offsets would not.
  bool occupied(std::size_t cell) const { return (occupied_[cell >> 6] >> (cell & 63)) & 1u; }
  // Facet positions listed in `cell`, in the order they were added.
  const std::uint32_t* begin(std::size_t cell) const { return facets_.data() + start_[cell]; }
  const std::uint32_t* end(std::size_t cell) const { return facets_.data() + start_[cell + 1]; }

 private:
  std::vector<std::uint32_t> start_;   // size() + 1 offsets into facets_
  std::vector<std::uint32_t> facets_;  // every listing, cell after cell
  std::vector<std::uint64_t> occupied_;  // bit k % 64 of word k / 64: cell k lists a facet
};
