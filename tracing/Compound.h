#pragma once
// One cell's facet list as an object of its own: the facets whose boxes
// overlap it, in the order added, and the nearest-hit search over them. The
// grid keeps the lists of all its cells packed together (CellLists) and
// searches them with the same rule in its walk.

#include <vector>

#include "geometry/Ray.h"
#include "geometry/Triangle.h"

class Compound {
 public:
  std::vector<Triangle*> triangleList;  // not owned

  Compound() = default;
  virtual ~Compound() = default;

  void add_triangle(Triangle* facet) { triangleList.push_back(facet); }
  std::vector<Triangle*> get_triangleList() const { return triangleList; }

  // Nearest facet of the cell along the ray. Resets tmin to kHugeValue; on a
  // hit sets tmin, the facet's position and the face (+1 front, -1 back).
  virtual bool hit(const Ray& ray, double& tmin, int& index, int& face) const;
};
