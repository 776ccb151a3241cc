/*
 * Cuts the canopy's leaf facets into layers twice, by height and by the leaf area above them, and
 * sums each layer hour by hour. Each cut first appends its empty layers to one shared list and
 * then books every leaf facet whole into exactly one of them, chosen by its centre. That is why
 * the layers of either cut add up to the same canopy.
 */
#include "app/aggregates/Profile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCm2ToM2 = 1e-4;

double centreZ(const Triangle& f) { return (f.vertex1.z + f.vertex2.z + f.vertex3.z) / 3; }

std::vector<std::size_t> leafFacets(const std::vector<Triangle>& facets, const TableFrame& table) {
  std::vector<std::size_t> leaves;
  for (std::size_t f : table.facets) {
    if (facets[f].leafID > 0) leaves.push_back(f);
  }
  return leaves;
}

// The layer of index `k` of `count`, clamped: a centre on the top bound or
// below the floor still belongs to the outermost layer.
std::size_t clampedLayer(double k, std::size_t count) {
  // Written as a negation so that NaN also lands in layer 0, since converting it to an integer is
  // undefined. The count must be at least 1, or count - 1 wraps around.
  if (!(k >= 0)) return 0;
  return std::min(count - 1, static_cast<std::size_t>(k));
}

void addLayers(std::vector<ProfileLayer>& layers, ProfileAxis axis, std::size_t count, double from, double step,
               std::size_t hours) {
  for (std::size_t k = 0; k < count; ++k) {
    ProfileLayer layer;
    layer.axis = axis;
    layer.index = static_cast<int>(k);
    // Bounds are computed from the index, not accumulated, so one layer's upper bound equals the
    // next one's lower bound exactly.
    layer.from = from + static_cast<double>(k) * step;
    layer.to = from + static_cast<double>(k + 1) * step;
    layer.hours.resize(hours);
    layers.push_back(layer);
  }
}

void book(ProfileLayer& layer, const std::vector<Triangle>& facets, const FacetResults& results, std::size_t f,
          const TableFrame& table) {
  for (std::size_t h = 0; h < results.hours(); ++h) layer.hours[h].add(facets[f], results, f, h, table);
}

}  // namespace

std::vector<ProfileLayer> profileLayers(const std::vector<Triangle>& facets, const FacetResults& results,
                                        const TableFrame& table, const ProfileCut& cut) {
  std::vector<ProfileLayer> layers;
  const std::vector<std::size_t> leaves = leafFacets(facets, table);
  // The code below relies on at least one leaf, as above.back() needs an element.
  if (leaves.empty()) return layers;

  // By height: from the floor to the highest leaf centre.
  double top = cut.floor;
  for (std::size_t f : leaves) top = std::max(top, centreZ(facets[f]));
  const double span = top - cut.floor;
  std::size_t count = static_cast<std::size_t>(cut.layers);
  // When no centre lies above the floor the span is 0; a thickness of 1 then avoids dividing by
  // zero.
  double thickness = span > 0 ? span / cut.layers : 1;
  if (cut.thickness > 0) {
    thickness = cut.thickness;
    // Rounded up to cover the top: a span of 95 cm in layers of 20 cm gives ceil(4.75) = 5 layers.
    // A span of 0 still gets one layer.
    count = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(span / thickness)));
  }
  addLayers(layers, ProfileAxis::Height, count, cut.floor, thickness, results.hours());
  for (std::size_t f : leaves) {
    book(layers[clampedLayer((centreZ(facets[f]) - cut.floor) / thickness, count)], facets, results, f, table);
  }

  // By leaf area index from the top: the leaf area above each centre (and
  // half the facet's own) over the ground; ties of height in canopy order.
  std::vector<std::size_t> downward = leaves;
  std::stable_sort(downward.begin(), downward.end(),
                   [&facets](std::size_t a, std::size_t b) { return centreZ(facets[a]) > centreZ(facets[b]); });
  std::vector<double> above(downward.size());
  double area = 0;
  for (std::size_t j = 0; j < downward.size(); ++j) {
    const double own = facets[downward[j]].area * kCm2ToM2;
    // Two facets of 0.5 m2 over 1 m2 of ground get 0.25 and 0.75; with a step of 0.5 they fall in
    // layers 0 and 1.
    above[j] = (area + own / 2) / table.groundArea;
    area += own;
  }
  // The running area never shrinks going down, so the last facet has the largest index and sets
  // the number of layers.
  const std::size_t deepest = static_cast<std::size_t>(above.back() / cut.laiStep);
  // The height layers already fill the front of the list, so this cut's indices start from here.
  const std::size_t first = layers.size();
  addLayers(layers, ProfileAxis::LeafAreaIndex, deepest + 1, 0, cut.laiStep, results.hours());
  for (std::size_t j = 0; j < downward.size(); ++j) {
    book(layers[first + clampedLayer(above[j] / cut.laiStep, deepest + 1)], facets, results, downward[j], table);
  }
  return layers;
}
