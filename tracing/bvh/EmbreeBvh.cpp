// The BVH engine on Embree 3. The facets are a user geometry: Embree keeps
// their boxes, in single precision and widened outward, and traverses them;
// for every facet whose box a ray passes it calls back here, and the facet
// test runs in double precision on the ray as the walk has it. Embree never
// decides a hit, only which facets to test.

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

namespace {

// What the walk reads of a facet the BVH holds, by its position in the BVH:
// the intersection test's columns, the normal for the face met, and the
// facet's position in the canopy.
struct BvhFacet {
  FacetEdges edges;
  Vector3D normal;
  std::uint32_t facet;
};

// One walk's state as the callbacks see it: Embree hands back the pointer
// to its own context, which comes first.
struct WalkContext {
  RTCIntersectContext embree;
  const Ray* ray;         // the ray in double precision, its origin moved by the wraps so far
  double before;          // a hit must lie before this distance: the end of the box's segment
  double bestT;           // the nearest hit so far
  std::uint32_t best;     // its position in the BVH
  bool found;
};

// Entry and exit parameters of the ray on one axis's slab [lo, hi], as the
// grid's walk forms them.
void slab(double origin, double direction, double lo, double hi, double& tmin, double& tmax) {
  const double a = 1.0 / direction;
  if (a >= 0) {
    tmin = (lo - origin) * a;
    tmax = (hi - origin) * a;
  } else {
    tmin = (hi - origin) * a;
    tmax = (lo - origin) * a;
  }
}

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

class BvhEngine final : public RayEngine {
 public:
  BvhEngine(const std::vector<Triangle>& facets, const Point3D& p0, const Point3D& p1, int threads);
  ~BvhEngine() override;
  BvhEngine(const BvhEngine&) = delete;
  BvhEngine& operator=(const BvhEngine&) = delete;

  RayEnd walk(Ray& ray, Hit& hit) const override;
  const BBox& box() const override { return box_; }

 private:
  static void boundsOf(const RTCBoundsFunctionArguments* args);
  static void intersect(const RTCIntersectFunctionNArguments* args);

  // The nearest facet the ray meets before distance `before`, into c.
  void nearest(WalkContext& c, double before) const;

  BBox box_;
  double periodX_ = 0, periodY_ = 0;
  // Embree works on coordinates taken from the box's centre, where single
  // precision is finest; the facet test works on the model's own.
  Point3D centre_;
  double pad_ = 0;  // cm added to every side of a facet's box
  std::vector<BvhFacet> facets_;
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
      centre_((box_.x0 + box_.x1) / 2, (box_.y0 + box_.y1) / 2, (box_.z0 + box_.z1) / 2) {
  // The boxes are widened far beyond the rounding of a single-precision ray
  // across the box (about 1e-7 of its size; the coordinates Embree sees are
  // taken from the centre, so the box's distance from the origin does not
  // count), so that no facet the double test would accept lies outside the
  // box Embree tests.
  const double size = std::max({box_.x1 - box_.x0, box_.y1 - box_.y0, box_.z1 - box_.z0});
  pad_ = 1e-4 + 1e-6 * size;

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
      facets_[k] = {FacetEdges(t.vertex1, t.vertex2, t.vertex3), t.normal.toVector(), held[k]};
    }
  });

  const std::string config = "threads=" + std::to_string(workers) + ",set_affinity=0";
  device_ = rtcNewDevice(config.c_str());
  if (!device_) throw std::runtime_error("the BVH engine could not start Embree");
  scene_ = rtcNewScene(device_);
  rtcSetSceneFlags(scene_, RTC_SCENE_FLAG_ROBUST);
  rtcSetSceneBuildQuality(scene_, RTC_BUILD_QUALITY_MEDIUM);
  RTCGeometry geometry = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_USER);
  rtcSetGeometryUserPrimitiveCount(geometry, static_cast<unsigned>(facets_.size()));
  rtcSetGeometryUserData(geometry, this);
  rtcSetGeometryBoundsFunction(geometry, &BvhEngine::boundsOf, this);
  rtcSetGeometryIntersectFunction(geometry, &BvhEngine::intersect);
  rtcCommitGeometry(geometry);
  rtcAttachGeometry(scene_, geometry);
  rtcReleaseGeometry(geometry);
  rtcCommitScene(scene_);
  if (rtcGetDeviceError(device_) != RTC_ERROR_NONE) embreeFailed(device_, "build its hierarchy");
}

BvhEngine::~BvhEngine() {
  rtcReleaseScene(scene_);
  rtcReleaseDevice(device_);
}

void BvhEngine::boundsOf(const RTCBoundsFunctionArguments* args) {
  const BvhEngine& e = *static_cast<const BvhEngine*>(args->geometryUserPtr);
  const FacetEdges& f = e.facets_[args->primID].edges;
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

void BvhEngine::intersect(const RTCIntersectFunctionNArguments* args) {
  if (!args->valid[0]) return;
  const BvhEngine& e = *static_cast<const BvhEngine*>(args->geometryUserPtr);
  WalkContext& c = *reinterpret_cast<WalkContext*>(args->context);
  const std::uint32_t k = args->primID;
  double t;
  if (!e.facets_[k].edges.hit(*c.ray, t) || !(t < c.before)) return;
  // The nearest, and of two at the same distance the earlier in the canopy.
  if (c.found && !(t < c.bestT || (t == c.bestT && k < c.best))) return;
  c.bestT = t;
  c.best = k;
  c.found = true;
  // Embree looks no further than this: a little beyond the hit, so that a
  // facet at the very same distance is still offered.
  RTCRayN_tfar(RTCRayHitN_RayN(args->rayhit, args->N), args->N, 0) = roundedUp(t * (1 + 1e-6) + e.pad_);
  RTCHitN_geomID(RTCRayHitN_HitN(args->rayhit, args->N), args->N, 0) = args->geomID;
}

void BvhEngine::nearest(WalkContext& c, double before) const {
  const Ray& ray = *c.ray;
  c.before = before;
  RTCRayHit r;
  r.ray.org_x = static_cast<float>(ray.origin.x - centre_.x);
  r.ray.org_y = static_cast<float>(ray.origin.y - centre_.y);
  r.ray.org_z = static_cast<float>(ray.origin.z - centre_.z);
  r.ray.dir_x = static_cast<float>(ray.direction.x);
  r.ray.dir_y = static_cast<float>(ray.direction.y);
  r.ray.dir_z = static_cast<float>(ray.direction.z);
  r.ray.tnear = 0;
  r.ray.tfar = roundedUp(before * (1 + 1e-6) + pad_);
  r.ray.time = 0;
  r.ray.mask = 0xFFFFFFFFu;
  r.ray.id = 0;
  r.ray.flags = 0;
  r.hit.geomID = RTC_INVALID_GEOMETRY_ID;
  r.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
  rtcIntersect1(scene_, &c.embree, &r);
}

RayEngine::RayEnd BvhEngine::walk(Ray& ray, Hit& hit) const {
  // A horizontal ray never reaches the top or the bottom and would wrap
  // round for ever.
  if (ray.direction.z == 0) return RayEnd::Horizontal;
  const double dx = ray.direction.x, dy = ray.direction.y, dz = ray.direction.z;
  double tx0, tx1, ty0, ty1, tz0, tz1;
  slab(ray.origin.x, dx, box_.x0, box_.x1, tx0, tx1);
  slab(ray.origin.y, dy, box_.y0, box_.y1, ty0, ty1);
  slab(ray.origin.z, dz, box_.z0, box_.z1, tz0, tz1);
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
  c.bestT = 0;
  c.best = 0;
  int wraps = 0;
  for (;;) {
    const double side = std::min(nextX, nextY);
    nearest(c, std::min(side, tz1));
    if (c.found) break;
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
  hit.face = (ray.direction * f.normal < 0) ? 1 : -1;
  return RayEnd::Hit;
}

}  // namespace

bool bvhEngineBuilt() { return true; }

std::unique_ptr<RayEngine> makeBvhEngine(const std::vector<Triangle>& facets, const Point3D& p0, const Point3D& p1,
                                         int threads) {
  return std::make_unique<BvhEngine>(facets, p0, p1, threads);
}
