// The BVH engine on Embree 3. Embree holds every facet as a triangle in
// single precision, enlarged a little on every side beyond the rounding of
// single precision, so that its test meets every facet the model's test
// would meet and a few more near their edges; each facet Embree meets is
// then tested again in double precision on the ray as the walk has it, and
// only those that pass count. Embree never decides a hit, only which facets
// to test. A sliver too thin to enlarge that way is a user primitive
// instead, whose box Embree keeps and whose test is the double one alone.

#include <embree3/rtcore.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "geometry/FacetEdges.h"
#include "geometry/Vector3D.h"
#include "shared/Threads.h"
#include "tracing/bvh/BvhEngine.h"
#include "tracing/bvh/EmbreeRay.h"

namespace {

// What the walk reads of a facet the BVH holds, by its position in the BVH:
// the intersection test's columns, the facet's position in the canopy, and
// a copy of its normal (for the face met), Kr and Kt, for the tracer. Two
// cache lines a facet, both read by the test: the tracer then finds the
// facet met's optics in the caches instead of fetching its Triangle.
struct alignas(64) BvhFacet {
  FacetEdges edges;
  std::uint32_t facet;
  // A hit whose barycentric coordinate for some corner is below this lies
  // within the engine's margin of an edge, where a neighbour may be met at
  // the same distance.
  float edgeBand;
  FacetOptics optics;
};
static_assert(sizeof(BvhFacet) == 128, "a facet the BVH holds takes two cache lines");

// One walk's state as the callbacks see it: Embree hands back the pointer
// to its own context, which comes first.
struct WalkContext {
  RTCIntersectContext embree;
  const Ray* ray;         // the ray in double precision, its origin moved by the wraps so far
  double before;          // a hit must lie before this distance: the end of the box's segment
  double bestT;           // the nearest hit so far
  double bestBeta, bestGamma;  // its barycentric coordinates
  std::uint32_t best;     // its position in the BVH
  bool found;
  // Looking again about the nearest hit: every facet there is tested and
  // none stops Embree's search.
  bool around;
};

float roundedDown(double v) {
  float f = static_cast<float>(v);
  if (static_cast<double>(f) > v) f = std::nextafter(f, -std::numeric_limits<float>::infinity());
  return f;
}

float roundedUp(double v) {
  float f = static_cast<float>(v);
  if (static_cast<double>(f) < v) f = std::nextafter(f, std::numeric_limits<float>::infinity());
  return f;
}

// The triangle of `f` (vertex1, vertex1 - a, vertex1 - b) moved out from
// its incentre so that every edge moves out by `margin`: false when the
// facet has no area or is a sliver whose corners would move more than its
// own size.
bool enlarged(const FacetEdges& f, double margin, Point3D (&out)[3]) {
  const Point3D v[3] = {Point3D(f.v1x, f.v1y, f.v1z), Point3D(f.v1x - f.ax, f.v1y - f.ay, f.v1z - f.az),
                        Point3D(f.v1x - f.bx, f.v1y - f.by, f.v1z - f.bz)};
  // Each side's length, opposite its corner.
  const double side[3] = {(v[2] - v[1]).length(), (v[0] - v[2]).length(), (v[1] - v[0]).length()};
  const double perimeter = side[0] + side[1] + side[2];
  const double area = 0.5 * ((v[1] - v[0]) ^ (v[2] - v[0])).length();
  if (!(area > 0) || !(perimeter > 0)) return false;
  const double inradius = 2 * area / perimeter;
  const double scale = margin / inradius;
  if (!(scale <= 1)) return false;
  Point3D centre(0, 0, 0);
  for (int k = 0; k < 3; ++k) {
    centre.x += side[k] * v[k].x / perimeter;
    centre.y += side[k] * v[k].y / perimeter;
    centre.z += side[k] * v[k].z / perimeter;
  }
  for (int k = 0; k < 3; ++k) {
    out[k] = Point3D(centre.x + (v[k].x - centre.x) * (1 + scale), centre.y + (v[k].y - centre.y) * (1 + scale),
                     centre.z + (v[k].z - centre.z) * (1 + scale));
  }
  return true;
}

// The barycentric band within `margin` of the facet's edges: the distance
// from a point to the side opposite a corner is its coordinate times that
// corner's height, at least 2 area / perimeter.
float edgeBand(const Triangle& t, double margin) {
  const double perimeter = (t.vertex2 - t.vertex1).length() + (t.vertex3 - t.vertex2).length() +
                           (t.vertex1 - t.vertex3).length();
  const double area = 0.5 * ((t.vertex2 - t.vertex1) ^ (t.vertex3 - t.vertex1)).length();
  return area > 0 ? static_cast<float>(2 * margin * perimeter / (2 * area)) : 1.0f;
}

// Whether a hit at barycentric coordinates (beta, gamma) lies within `band`
// of an edge of its facet.
bool nearAnEdge(double beta, double gamma, float band) {
  return beta < band || gamma < band || 1 - beta - gamma < band;
}

class BvhEngine final : public RayEngine {
 public:
  BvhEngine(const std::vector<Triangle>& facets, const Point3D& p0, const Point3D& p1, int threads);
  ~BvhEngine() override;
  BvhEngine(const BvhEngine&) = delete;
  BvhEngine& operator=(const BvhEngine&) = delete;

  RayEnd walk(Ray& ray, Hit& hit) const override;
  const BBox& box() const override { return box_; }
  const std::vector<Triangle>* opticsSource() const override { return source_; }

 private:
  static void boundsOf(const RTCBoundsFunctionArguments* args);
  static void intersect(const RTCIntersectFunctionNArguments* args);
  static void filterTriangle(const RTCFilterFunctionNArguments* args);
  // The double test of facet k (position in facets_) for the walk of `c`:
  // whether it is the nearest so far, which it then becomes.
  bool nearer(WalkContext& c, std::uint32_t k) const;

  // The nearest facet the ray meets before distance `before`, into c, of
  // those Embree offers between distances `from` and `to`.
  void nearest(WalkContext& c, double from, double before, double to) const;

  static constexpr unsigned kTriangles = 0, kSlivers = 1;  // Embree's geometry numbers

  BBox box_;
  double periodX_ = 0, periodY_ = 0;
  // Embree works on coordinates taken from the box's centre, where single
  // precision is finest; the facet test works on the model's own.
  Point3D centre_;
  double pad_ = 0;  // cm added to every side of a facet's triangle or box
  double tieMargin_ = 0;  // cm from an edge within which a hit is looked at again
  std::vector<BvhFacet> facets_;
  // The canopy's facets as the engine was built: only compared, never read.
  const std::vector<Triangle>* source_;
  // facets_ holds Embree's triangles first, in Embree's order, then its
  // user primitives from here on: a primitive's number is its position
  // here, with no table to look it up in.
  std::uint32_t firstSliver_ = 0;
  std::uint32_t sliverCount_ = 0;
  RTCDevice device_ = nullptr;
  RTCScene scene_ = nullptr;
};

[[noreturn]] void embreeFailed(RTCDevice device, const char* what) {
  throw std::runtime_error(std::string("the BVH engine could not ") + what + " (Embree error " +
                           std::to_string(static_cast<int>(rtcGetDeviceError(device))) + ")");
}

BvhEngine::BvhEngine(const std::vector<Triangle>& facets, const Point3D& p0, const Point3D& p1, int threads)
    : box_(engineBox(p0, p1)),
      periodX_(box_.x1 - box_.x0),
      periodY_(box_.y1 - box_.y0),
      centre_((box_.x0 + box_.x1) / 2, (box_.y0 + box_.y1) / 2, (box_.z0 + box_.z1) / 2),
      source_(&facets) {
  // Triangles and boxes are widened far beyond the rounding of a
  // single-precision ray and triangle across the box (a few parts in 1e7 of
  // its size; the coordinates Embree sees are taken from the centre, so the
  // box's distance from the origin does not count), so that no facet the
  // double test would accept lies outside what Embree tests.
  const double size = std::max({box_.x1 - box_.x0, box_.y1 - box_.y0, box_.z1 - box_.z0});
  pad_ = 1e-4 + 4e-6 * size;
  // Two facets whose distances along a ray differ by less than single
  // precision's rounding (about 1e-7 of the box) are offered in either
  // order: near an edge, where a neighbour may be met so, the nearest is
  // looked for again.
  tieMargin_ = 1e-5 + 1e-6 * size;

  // The facets the box holds, in canopy order, copied on the run's threads.
  std::vector<std::uint32_t> held;
  held.reserve(facets.size());
  for (std::size_t f = 0; f < facets.size(); ++f) {
    if (holdsFacet(box_, facets[f])) held.push_back(static_cast<std::uint32_t>(f));
  }
  facets_.resize(held.size());
  const int workers = std::max(1, threads);
  runOnThreads(workers, [&](int w) {
    const std::size_t first = held.size() * static_cast<std::size_t>(w) / workers;
    const std::size_t last = held.size() * static_cast<std::size_t>(w + 1) / workers;
    for (std::size_t k = first; k < last; ++k) {
      const Triangle& t = facets[held[k]];
      facets_[k] = {FacetEdges(t.vertex1, t.vertex2, t.vertex3), held[k], edgeBand(t, tieMargin_),
                    FacetOptics{t.normal.toVector(), t.Kr, t.Kt}};
    }
  });

  const std::string config = "threads=" + std::to_string(workers) + ",set_affinity=0";
  device_ = rtcNewDevice(config.c_str());
  if (!device_) throw std::runtime_error("the BVH engine could not start Embree");
  scene_ = rtcNewScene(device_);
  // Embree's fast traversal and triangle test, not its robust ones: their
  // rounding moves a ray by about 1e-7 of its path (a few 1e-5 cm across
  // the box), far inside the margin every triangle and box is widened by,
  // so Embree still offers every facet the double test meets. What the
  // fast kernels change is only the order in which two facets closer than
  // single precision tells apart are offered, never a facet missed.
  rtcSetSceneBuildQuality(scene_, RTC_BUILD_QUALITY_MEDIUM);

  // The enlarged triangles, worked out on the run's threads: each thread
  // its range of facets, its triangles and slivers then joined in order.
  std::vector<std::vector<float>> corners(static_cast<std::size_t>(workers));
  std::vector<std::vector<std::uint32_t>> triangles(static_cast<std::size_t>(workers)), slivers(corners.size());
  runOnThreads(workers, [&](int w) {
    const std::size_t first = facets_.size() * static_cast<std::size_t>(w) / workers;
    const std::size_t last = facets_.size() * static_cast<std::size_t>(w + 1) / workers;
    std::vector<float>& out = corners[static_cast<std::size_t>(w)];
    for (std::size_t k = first; k < last; ++k) {
      Point3D v[3];
      if (!enlarged(facets_[k].edges, pad_, v)) {
        slivers[static_cast<std::size_t>(w)].push_back(static_cast<std::uint32_t>(k));
        continue;
      }
      triangles[static_cast<std::size_t>(w)].push_back(static_cast<std::uint32_t>(k));
      for (const Point3D& p : v) {
        out.push_back(static_cast<float>(p.x - centre_.x));
        out.push_back(static_cast<float>(p.y - centre_.y));
        out.push_back(static_cast<float>(p.z - centre_.z));
      }
    }
  });
  // The facets in that order: triangles, then slivers, each in canopy
  // order (already so without slivers).
  std::vector<std::uint32_t> order;
  order.reserve(facets_.size());
  for (const std::vector<std::uint32_t>& part : triangles) order.insert(order.end(), part.begin(), part.end());
  firstSliver_ = static_cast<std::uint32_t>(order.size());
  for (const std::vector<std::uint32_t>& part : slivers) order.insert(order.end(), part.begin(), part.end());
  sliverCount_ = static_cast<std::uint32_t>(order.size()) - firstSliver_;
  if (sliverCount_ > 0) {
    std::vector<BvhFacet> ordered(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) ordered[k] = facets_[order[k]];
    facets_.swap(ordered);
  }

  if (firstSliver_ > 0) {
    RTCGeometry mesh = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_TRIANGLE);
    const std::size_t n = firstSliver_;
    auto* vertex = static_cast<float*>(
        rtcSetNewGeometryBuffer(mesh, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), 3 * n));
    auto* index = static_cast<unsigned*>(
        rtcSetNewGeometryBuffer(mesh, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), n));
    if (!vertex || !index) embreeFailed(device_, "hold the canopy's triangles");
    std::size_t at = 0;
    for (std::vector<float>& part : corners) {
      std::copy(part.begin(), part.end(), vertex + at);
      at += part.size();
      std::vector<float>().swap(part);
    }
    for (std::size_t k = 0; k < 3 * n; ++k) index[k] = static_cast<unsigned>(k);
    rtcSetGeometryUserData(mesh, this);
    rtcSetGeometryIntersectFilterFunction(mesh, &BvhEngine::filterTriangle);
    rtcCommitGeometry(mesh);
    rtcAttachGeometryByID(scene_, mesh, kTriangles);
    rtcReleaseGeometry(mesh);
  }
  if (sliverCount_ > 0) {
    RTCGeometry geometry = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_USER);
    rtcSetGeometryUserPrimitiveCount(geometry, sliverCount_);
    rtcSetGeometryUserData(geometry, this);
    rtcSetGeometryBoundsFunction(geometry, &BvhEngine::boundsOf, this);
    rtcSetGeometryIntersectFunction(geometry, &BvhEngine::intersect);
    rtcCommitGeometry(geometry);
    rtcAttachGeometryByID(scene_, geometry, kSlivers);
    rtcReleaseGeometry(geometry);
  }
  rtcCommitScene(scene_);
  if (rtcGetDeviceError(device_) != RTC_ERROR_NONE) embreeFailed(device_, "build its hierarchy");
}

BvhEngine::~BvhEngine() {
  rtcReleaseScene(scene_);
  rtcReleaseDevice(device_);
}

void BvhEngine::boundsOf(const RTCBoundsFunctionArguments* args) {
  const BvhEngine& e = *static_cast<const BvhEngine*>(args->geometryUserPtr);
  const FacetEdges& f = e.facets_[e.firstSliver_ + args->primID].edges;
  const double xs[3] = {f.v1x, f.v1x - f.ax, f.v1x - f.bx};
  const double ys[3] = {f.v1y, f.v1y - f.ay, f.v1y - f.by};
  const double zs[3] = {f.v1z, f.v1z - f.az, f.v1z - f.bz};
  RTCBounds& b = *args->bounds_o;
  b.lower_x = roundedDown(*std::min_element(xs, xs + 3) - e.centre_.x - e.pad_);
  b.lower_y = roundedDown(*std::min_element(ys, ys + 3) - e.centre_.y - e.pad_);
  b.lower_z = roundedDown(*std::min_element(zs, zs + 3) - e.centre_.z - e.pad_);
  b.upper_x = roundedUp(*std::max_element(xs, xs + 3) - e.centre_.x + e.pad_);
  b.upper_y = roundedUp(*std::max_element(ys, ys + 3) - e.centre_.y + e.pad_);
  b.upper_z = roundedUp(*std::max_element(zs, zs + 3) - e.centre_.z + e.pad_);
}

bool BvhEngine::nearer(WalkContext& c, std::uint32_t k) const {
  double t, beta, gamma;
  if (!facets_[k].edges.hit(*c.ray, t, beta, gamma) || !(t < c.before)) return false;
  // The nearest, and of two at the same distance the earlier in the canopy.
  if (c.found && !(t < c.bestT || (t == c.bestT && facets_[k].facet < facets_[c.best].facet))) return false;
  c.bestT = t;
  c.bestBeta = beta;
  c.bestGamma = gamma;
  c.best = k;
  c.found = true;
  return true;
}

void BvhEngine::intersect(const RTCIntersectFunctionNArguments* args) {
  if (!args->valid[0]) return;
  const BvhEngine& e = *static_cast<const BvhEngine*>(args->geometryUserPtr);
  WalkContext& c = *reinterpret_cast<WalkContext*>(args->context);
  if (!e.nearer(c, e.firstSliver_ + args->primID) || c.around) return;
  // Embree looks no further than this: a little beyond the hit, so that a
  // facet at the very same distance is still offered.
  RTCRayN_tfar(RTCRayHitN_RayN(args->rayhit, args->N), args->N, 0) = roundedUp(c.bestT * (1 + 1e-6) + e.pad_);
  RTCHitN_geomID(RTCRayHitN_HitN(args->rayhit, args->N), args->N, 0) = args->geomID;
}

void BvhEngine::filterTriangle(const RTCFilterFunctionNArguments* args) {
  if (!args->valid[0]) return;
  const BvhEngine& e = *static_cast<const BvhEngine*>(args->geometryUserPtr);
  WalkContext& c = *reinterpret_cast<WalkContext*>(const_cast<RTCIntersectContext*>(args->context));
  // A triangle Embree met counts only when the model's own test meets the
  // facet nearer than any before; otherwise Embree goes on as if it had
  // met nothing.
  if (!e.nearer(c, RTCHitN_primID(args->hit, args->N, 0)) || c.around) args->valid[0] = 0;
}

void BvhEngine::nearest(WalkContext& c, double from, double before, double to) const {
  const Ray& ray = *c.ray;
  c.before = before;
  const Point3D fromCentre(ray.origin.x - centre_.x, ray.origin.y - centre_.y, ray.origin.z - centre_.z);
  RTCRayHit r = embreeRay(fromCentre, ray.direction, std::max(0.0f, roundedDown(from)), roundedUp(to));
  rtcIntersect1(scene_, &c.embree, &r);
}

RayEngine::RayEnd BvhEngine::walk(Ray& ray, Hit& hit) const {
  // A horizontal ray never reaches the top or the bottom and would wrap
  // round for ever.
  if (ray.direction.z == 0) return RayEnd::Horizontal;
  const double dx = ray.direction.x, dy = ray.direction.y, dz = ray.direction.z;
  double tx0, tx1, ty0, ty1, tz0, tz1;
  slabParameters(ray.origin.x, dx, box_.x0, box_.x1, tx0, tx1);
  slabParameters(ray.origin.y, dy, box_.y0, box_.y1, ty0, ty1);
  slabParameters(ray.origin.z, dz, box_.z0, box_.z1, tz0, tz1);
  const double t0 = std::max({tx0, ty0, tz0});
  const double t1 = std::min({tx1, ty1, tz1});
  if (t0 > t1) return RayEnd::Missed;

  // The path through the repeating box, one box at a time: each part ends
  // where the ray crosses a side (then the origin moves back a period and
  // the ray goes on, as in the grid's walk) or leaves through the top or
  // the bottom. A direction along a side never crosses it.
  const double huge = std::numeric_limits<double>::infinity();
  const int stepX = dx > 0 ? 1 : -1, stepY = dy > 0 ? 1 : -1;
  double nextX = dx == 0 ? huge : tx1, nextY = dy == 0 ? huge : ty1;
  const double everyX = dx == 0 ? huge : periodX_ / std::fabs(dx);
  const double everyY = dy == 0 ? huge : periodY_ / std::fabs(dy);

  WalkContext c;
  rtcInitIntersectContext(&c.embree);
  c.ray = &ray;
  c.found = false;
  c.around = false;
  c.bestT = 0;
  c.bestBeta = c.bestGamma = 0;
  c.best = 0;
  int wraps = 0;
  for (;;) {
    const double side = std::min(nextX, nextY);
    const double before = std::min(side, tz1);
    nearest(c, 0, before, before * (1 + 1e-6) + pad_);
    if (c.found) {
      // Met within the margin of an edge: a neighbour there may be met at
      // the same distance, and Embree, having met one, offers only facets
      // it finds nearer in single precision. Every facet about the hit is
      // tested again, and the earlier in the canopy wins a tie.
      if (nearAnEdge(c.bestBeta, c.bestGamma, facets_[c.best].edgeBand)) {
        c.around = true;
        nearest(c, c.bestT - 4 * pad_, before, c.bestT + 4 * pad_);
      }
      break;
    }
    // Through the top or the bottom when that comes first (or with a side).
    if (tz1 <= side) return dz > 0 ? RayEnd::Top : RayEnd::Bottom;
    if (++wraps > kMaxWraps) return RayEnd::WrapLimit;
    // On a tie of the two sides y goes first, as in the grid's walk.
    if (nextX < nextY) {
      ray.origin.x -= periodX_ * stepX;
      nextX += everyX;
    } else {
      ray.origin.y -= periodY_ * stepY;
      nextY += everyY;
    }
  }
  const BvhFacet& f = facets_[c.best];
  hit.facet = f.facet;
  hit.t = c.bestT;
  hit.face = (ray.direction * f.optics.normal < 0) ? 1 : -1;
  hit.optics = &f.optics;
  return RayEnd::Hit;
}

}  // namespace

bool bvhEngineBuilt() { return true; }

std::unique_ptr<RayEngine> makeBvhEngine(const std::vector<Triangle>& facets, const Point3D& p0, const Point3D& p1,
                                         int threads) {
  return std::make_unique<BvhEngine>(facets, p0, p1, threads);
}
