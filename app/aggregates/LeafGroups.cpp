/*
 * Sums the table's leaf facets into leaves or plants, hour by hour. Both public functions share
 * one pass over the facets and differ only in the key, which includes the leaf number or puts 0 in
 * its place.
 */
#include "app/aggregates/LeafGroups.h"

#include <map>
#include <utility>

namespace {

// The groups of the leaf facets, keyed by plant and by leaf number when
// `byLeaf` (else 0), in key order.
std::vector<LeafGroup> groups(const std::vector<Triangle>& facets, const FacetResults& results,
                              const TableFrame& table, bool byLeaf) {
  std::map<std::pair<int, int>, LeafGroup> found;
  for (std::size_t f : table.facets) {
    const Triangle& facet = facets[f];
    if (facet.leafID <= 0) continue;
    // Leaf 3 of plants 1 and 2 gets the keys (1,3) and (2,3); by plant they become (1,0) and
    // (2,0).
    const std::pair<int, int> key(facet.plant, byLeaf ? facet.leafID : 0);
    LeafGroup& group = found[key];
    // The map lookup creates a blank group, so empty hours mark a first visit.
    if (group.hours.empty()) {
      group.plant = key.first;
      group.leaf = key.second;
      group.hours.resize(results.hours());
    }
    for (std::size_t h = 0; h < results.hours(); ++h) group.hours[h].add(facet, results, f, h, table);
  }
  std::vector<LeafGroup> list;
  // The map iterates in key order, which gives the promised order by plant, then leaf.
  for (auto& entry : found) list.push_back(std::move(entry.second));
  return list;
}

}  // namespace

std::vector<LeafGroup> leafGroups(const std::vector<Triangle>& facets, const FacetResults& results,
                                  const TableFrame& table) {
  return groups(facets, results, table, true);
}

std::vector<LeafGroup> plantGroups(const std::vector<Triangle>& facets, const FacetResults& results,
                                   const TableFrame& table) {
  return groups(facets, results, table, false);
}
