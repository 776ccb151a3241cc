#include "bench/FirstHit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include "geometry/Ray.h"

#ifdef CANOPYPS_HAVE_EMBREE
#include "bench/EmbreeScene.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Differing rays written out one by one; the rest only counted.
constexpr std::size_t kListedDifferences = 20;

int tileOf(double x, double lo, double period) { return static_cast<int>(std::floor((x - lo) / period)); }

// Facet found by each ray: its position in the canopy, or kNoFacet.
constexpr int kNoFacet = -1;

double gridSearch(const Grid& grid, const std::vector<Point3D>& origins, const Vector3D& direction,
                  std::vector<int>& found) {
  const Clock::time_point start = Clock::now();
  for (std::size_t k = 0; k < origins.size(); ++k) {
    Ray ray(origins[k], direction, 0);
    Grid::Hit hit;
    found[k] = grid.nearest_hit(ray, hit) ? static_cast<int>(hit.facet) : kNoFacet;
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

#ifdef CANOPYPS_HAVE_EMBREE

double embreeSearch(const EmbreeScene& scene, const std::vector<Point3D>& origins, const Vector3D& direction,
                    std::vector<unsigned>& found) {
  const Clock::time_point start = Clock::now();
  for (std::size_t k = 0; k < origins.size(); ++k) found[k] = scene.intersect(origins[k], direction);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The ray against one facet of one tile in double precision, by the facet's
// own test: the ray is moved back by the tile's shift instead of the facet.
// Returns the distance, or a negative value on a miss.
double doubleDistance(const Triangle& facet, const Point3D& origin, const Vector3D& direction, int tx, int ty,
                      double periodX, double periodY) {
  Ray ray(Point3D(origin.x - tx * periodX, origin.y - ty * periodY, origin.z), direction, 0);
  double t = -1;
  return facet.hit(ray, t) ? t : -1;
}

// How far inside the facet the ray passes, in barycentric terms: the
// smallest of the three coordinates (negative outside), in double.
double edgeMargin(const Triangle& f, const Point3D& origin, const Vector3D& d, int tx, int ty, double periodX,
                  double periodY) {
  const Point3D o(origin.x - tx * periodX, origin.y - ty * periodY, origin.z);
  const Vector3D e1 = f.vertex2 - f.vertex1, e2 = f.vertex3 - f.vertex1;
  const Vector3D p = d ^ e2;
  const double det = e1 * p;
  if (det == 0) return -1;
  const Vector3D s = o - f.vertex1;
  const double u = (s * p) / det;
  const Vector3D q = s ^ e1;
  const double v = (d * q) / det;
  return std::min(std::min(u, v), 1 - u - v);
}

// Nearest tile in which the ray meets the facet, as the grid's wrapped walk
// meets it.
double nearestTile(const Triangle& facet, const Point3D& origin, const Vector3D& direction, const TileRange& tiles,
                   double periodX, double periodY, int& tx, int& ty) {
  double best = -1;
  for (int y = tiles.y0; y <= tiles.y1; ++y) {
    for (int x = tiles.x0; x <= tiles.x1; ++x) {
      const double t = doubleDistance(facet, origin, direction, x, y, periodX, periodY);
      if (t >= 0 && (best < 0 || t < best)) {
        best = t;
        tx = x;
        ty = y;
      }
    }
  }
  return best;
}

#endif

}  // namespace

TileRange tilesFor(const CanopyBox& box, const Vector3D& direction) {
  const CanopyBox g = gridBox(box);
  const double periodX = g.max_x - g.min_x, periodY = g.max_y - g.min_y;
  // From the plane of the origins (max_z) down to the bottom of the grid box.
  const double height = box.max_z - g.min_z;
  const double shiftX = height * direction.x / -direction.z;
  const double shiftY = height * direction.y / -direction.z;
  TileRange t;
  t.x0 = std::min(-1, tileOf(std::min(box.min_x, box.min_x + shiftX), g.min_x, periodX));
  t.x1 = std::max(1, tileOf(std::max(box.max_x, box.max_x + shiftX), g.min_x, periodX));
  t.y0 = std::min(-1, tileOf(std::min(box.min_y, box.min_y + shiftY), g.min_y, periodY));
  t.y1 = std::max(1, tileOf(std::max(box.max_y, box.max_y + shiftY), g.min_y, periodY));
  return t;
}

FirstHitFigures measureFirstHit(const Grid& grid, const std::vector<Triangle>& facets, const EmbreeScene* scene,
                                const CanopyBox& box, const std::vector<Point3D>& origins, const Vector3D& direction,
                                int repetitions) {
  FirstHitFigures figures;
  figures.rays = origins.size();
  std::vector<int> gridFound(origins.size(), kNoFacet);
  std::vector<unsigned> embreeFound(origins.size(), 0);

  // Alternate the two so that both see the machine in the same state; keep
  // the fastest pass of each.
  for (int r = 0; r < repetitions; ++r) {
    const double g = gridSearch(grid, origins, direction, gridFound);
    figures.gridSeconds = (r == 0) ? g : std::min(figures.gridSeconds, g);
#ifdef CANOPYPS_HAVE_EMBREE
    if (scene != nullptr) {
      const double e = embreeSearch(*scene, origins, direction, embreeFound);
      figures.embreeSeconds = (r == 0) ? e : std::min(figures.embreeSeconds, e);
    }
#endif
  }
  if (scene == nullptr) return figures;

#ifdef CANOPYPS_HAVE_EMBREE
  const CanopyBox gb = gridBox(box);
  const double periodX = gb.max_x - gb.min_x, periodY = gb.max_y - gb.min_y;
  const TileRange tiles = tilesFor(box, direction);

  for (std::size_t k = 0; k < origins.size(); ++k) {
    const int g = gridFound[k];
    FacetInTile e{kNoFacet, 0, 0};
    if (embreeFound[k] != EmbreeScene::kMiss) e = scene->facetOf(embreeFound[k]);
    if (g == e.facet) {
      ++figures.same;
      continue;
    }

    // Why they differ, judged in double precision on the unwrapped ray.
    const Point3D& o = origins[k];
    int gx = 0, gy = 0;
    const double tG = (g >= 0) ? nearestTile(facets[g], o, direction, tiles, periodX, periodY, gx, gy) : -1;
    const double tE = (e.facet >= 0) ? doubleDistance(facets[e.facet], o, direction, e.tx, e.ty, periodX, periodY)
                                     : -1;
    const double mG = (g >= 0) ? edgeMargin(facets[g], o, direction, gx, gy, periodX, periodY) : 0;
    const double mE = (e.facet >= 0) ? edgeMargin(facets[e.facet], o, direction, e.tx, e.ty, periodX, periodY) : 0;
    std::string reason;
    if (tG >= 0 && tE >= 0 && std::fabs(tG - tE) <= 1e-7 * std::max(1.0, tG)) {
      reason = "tie: both facets at the same distance (a shared edge or vertex)";
    } else if (e.facet >= 0 && tE < 0) {
      reason = "edge: Embree (float) meets a facet that the double test misses";
    } else if (g >= 0 && (e.facet < 0 || tG < tE)) {
      reason = (std::fabs(mG) < 1e-4) ? "edge: Embree (float) misses the grid's nearer facet at its edge"
                                      : "Embree misses the grid's nearer facet away from any edge";
    } else if (g < 0) {
      reason = "the grid misses a facet that the double test meets";
    } else {
      reason = "the grid takes a facet farther than Embree's";
    }
    ++figures.reasons[reason];
    if (figures.listed.size() < kListedDifferences) {
      std::ostringstream line;
      line.precision(9);
      line << "ray (" << o.x << ", " << o.y << "): grid facet " << g;
      if (g >= 0) line << " t " << tG << " margin " << mG;
      line << "; Embree facet " << e.facet;
      if (e.facet >= 0) line << " tile (" << e.tx << ", " << e.ty << ") t " << tE << " margin " << mE;
      line << "; " << reason;
      figures.listed.push_back(line.str());
    }
  }
#else
  (void)facets;
  (void)box;
#endif
  return figures;
}
