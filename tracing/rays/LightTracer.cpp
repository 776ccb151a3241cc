// The lattices of an hour and the booking of the light a facet absorbs.

#include "tracing/rays/LightTracer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "tracing/rays/DiffuseSky.h"
#include "tracing/grid/ProjectedHits.h"

LightTracer::LightTracer(const RayEngine& engine, const std::vector<Triangle>& facets, FacetResults& results,
                         RandomSequence& random, double rayArea, Log& log)
    : engine_(engine),
      grid_(dynamic_cast<const Grid*>(&engine)),
      facets_(facets),
      engineOptics_(engine.opticsSource() == &facets),
      results_(results),
      random_(random),
      rayArea_(rayArea),
      log_(log) {}

long LightTracer::traceDirectLattice(const RayLattice& lattice, const Vector3D& sun, double flux, int hour) {
  Ray ray(Point3D(), sun, flux);
  return traceLattice(lattice, ray, hour, LightType::Direct);
}

long LightTracer::traceDiffuseLattice(const RayLattice& lattice, double flux, int hour) {
  Ray ray(Point3D(), Vector3D(), flux);
  return traceLattice(lattice, ray, hour, LightType::Diffuse);
}

namespace {

// from, from + nd, ... while below to - nd, by repeated addition.
std::vector<double> steps(double from, double to, double nd) {
  std::vector<double> at;
  for (double v = from; v < to - nd; v += nd) at.push_back(v);
  return at;
}

}  // namespace

std::vector<double> RayLattice::rowXs() const { return steps(min_x, max_x, nd); }
std::vector<double> RayLattice::columnYs() const { return steps(min_y, max_y, nd); }

long LightTracer::traceProjectedLattice(const RayLattice& l, Ray& ray, int hour) {
  const std::vector<double> xs = l.rowXs(), ys = l.columnYs();
  // A block of rows at a time: the answers of a few rows in memory, not of
  // the whole lattice.
  const std::size_t blockRows = ys.empty() ? 1 : std::max<std::size_t>(1, (1u << 18) / ys.size());
  std::vector<ProjectedHit> answers;
  long rays = 0;
  for (std::size_t first = 0; first < xs.size(); first += blockRows) {
    const std::size_t last = std::min(xs.size(), first + blockRows);
    projectedHits(*grid_, xs, ys, l.top, ray.direction, first, last, answers);
    for (std::size_t i = first; i < last; ++i) {
      for (std::size_t j = 0; j < ys.size(); ++j) {
        ray.origin = Point3D(xs[i], ys[j], l.top);
        traceDirect(ray, answers[(i - first) * ys.size() + j], hour);
        ++rays;
      }
      if (rowDone_) rowDone_(static_cast<long>(i + 1), static_cast<long>(xs.size()));
    }
  }
  return rays;
}

void LightTracer::traceDirect(const Ray& ray, const ProjectedHit& a, int hour) {
  if (!grid_ || a.answer == ProjectedHit::Answer::Undecided) {
    trace(ray, hour, LightType::Direct);
    return;
  }
  // As the walk leaves the ray: its origin moved back by its wraps.
  Ray walked = ray;
  walked.origin = a.origin(ray.origin, *grid_, ray.direction);
  Grid::Hit hit;
  if (a.answer == ProjectedHit::Answer::Hit) {
    hit.facet = a.facet;
    hit.t = a.t;
    hit.face = grid_->faceMet(a.facet, ray.direction);
  }
  follow(walked, a.answer == ProjectedHit::Answer::Hit ? Grid::RayEnd::Hit : Grid::RayEnd::Bottom, hit, hour,
         LightType::Direct, 0);
}

long LightTracer::traceLattice(const RayLattice& l, Ray& ray, int hour, LightType type) {
  // A direct lattice's first hits draw nothing and its rays are parallel:
  // on the grid they are found by projection, then followed ray by ray in
  // order.
  if (grid_ && type == LightType::Direct && ray.direction.z < 0) return traceProjectedLattice(l, ray, hour);

  const std::vector<double> xs = l.rowXs(), ys = l.columnYs();
  long rays = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    for (const double y : ys) {
      ray.origin = Point3D(xs[i], y, l.top);
      if (type == LightType::Diffuse) ray.direction = drawDiffuseDirection(random_, sky_);
      trace(ray, hour, type);
      ++rays;
    }
    if (rowDone_) rowDone_(static_cast<long>(i + 1), static_cast<long>(xs.size()));
  }
  return rays;
}

bool LightTracer::trace(Ray ray, int hour, LightType type, int depth, long ticket) {
  Grid::Hit hit;
  const Grid::RayEnd end = ticket >= 0 ? ahead_->take(ticket, ray, hit) : walk(ray, hit);
  return follow(ray, end, hit, hour, type, depth);
}

bool LightTracer::follow(const Ray& ray, Grid::RayEnd end, const Grid::Hit& hit, int hour, LightType type,
                         int depth) {
  ++tracedRays_;
  if (end != Grid::RayEnd::Hit) {
    if (end == Grid::RayEnd::Bottom && soilReflectance_ > 0) {
      reflect_from_soil(ray, hour, depth);
    } else if (budget_) {
      book_ray_end(end, ray, hour);
    }
    return false;
  }
  // The walk moved the origin with every wrap: this is the point on the
  // facet itself, where the scattered rays start.
  const Point3D hitPoint = ray.origin + hit.t * ray.direction;
  // The facet's optics as the engine handed them over, when they are this
  // tracer's facets', or read from the facet: the same values either way.
  const FacetOptics* handed = engineOptics_ ? hit.optics : nullptr;
  FacetOptics read;
  if (!handed) {
    const Triangle& t = facets_[hit.facet];
    read = FacetOptics{t.normal.toVector(), t.Kr, t.Kt};
  }
  const FacetOptics& facet = handed ? *handed : read;

  // The facet keeps 1 - Kr - Kt of the flux (negative when Kr + Kt > 1,
  // taken as stored), on the series of the light type and the face met.
  const double absorbed = ((1 - facet.Kr) - facet.Kt) * ray.photonFlux;
  const std::uint32_t series = lightSeriesIndex(type, hit.face);
  if (events_) {
    events_->push_back({static_cast<std::uint32_t>(hit.facet), series, absorbed});
  } else {
    bookAbsorbed(results_, hit.facet, series, static_cast<std::size_t>(hour), absorbed);
  }
  if (budget_) {
    HourBudget& b = budget_->hours[static_cast<std::size_t>(hour)];
    (type == LightType::Direct ? b.absorbedDirect : type == LightType::Diffuse ? b.absorbedDiffuse
                                                                                : b.absorbedScattered) += absorbed;
  }

  scatter(ray, facet, hitPoint, hour, depth);
  return true;
}

void LightTracer::reflect_from_soil(const Ray& ray, int hour, int depth) {
  const double reflected = soilReflectance_ * ray.photonFlux;
  HourBudget* b = budget_ ? &budget_->hours[static_cast<std::size_t>(hour)] : nullptr;
  // The ground keeps the rest; what it sends back is booked where it ends.
  if (b) {
    b->leftBottom += ray.photonFlux - reflected;
    b->soilReflected += reflected;
  }
  if (roulette_ > 0) {
    reflect_from_soil_by_roulette(ray, reflected, hour, depth);
    return;
  }
  if (!(reflected > rayArea_) || depth >= kMaxScatterDepth) {
    if (b) (reflected > rayArea_ ? b->tracingBound : b->belowCutoff) += reflected;
    return;
  }
  trace(Ray(groundPoint(ray), drawLambertianUp(random_), reflected), hour, LightType::Scattered, depth + 1);
}

void LightTracer::reflect_from_soil_by_roulette(const Ray& ray, double reflected, int hour, int depth) {
  if (depth >= kMaxScatterDepth) {
    if (budget_) budget_->hours[static_cast<std::size_t>(hour)].tracingBound += reflected;
    return;
  }
  // The ground's ray is drawn first, then the roulette plays on it.
  Ray up(groundPoint(ray), drawLambertianUp(random_), reflected);
  if (!(reflected > 0) || play_roulette(&up, 1, hour) == 0) return;
  trace(up, hour, LightType::Scattered, depth + 1);
}

Point3D LightTracer::groundPoint(const Ray& ray) const {
  // Where the ray met the bottom of the box, brought back into the box by
  // whole periods (the walk moved the origin with every wrap already).
  const BBox& box = engine_.box();
  const double t = (box.z0 - ray.origin.z) / ray.direction.z;
  Point3D ground = ray.origin + t * ray.direction;
  const double periodX = box.x1 - box.x0, periodY = box.y1 - box.y0;
  ground.x -= std::floor((ground.x - box.x0) / periodX) * periodX;
  ground.y -= std::floor((ground.y - box.y0) / periodY) * periodY;
  ground.z = box.z0;
  return ground;
}

void LightTracer::book_ray_end(Grid::RayEnd end, const Ray& ray, int hour) {
  HourBudget& b = budget_->hours[static_cast<std::size_t>(hour)];
  switch (end) {
    case Grid::RayEnd::Top: b.leftTop += ray.photonFlux; break;
    case Grid::RayEnd::Bottom: b.leftBottom += ray.photonFlux; break;
    // A ray that misses the box leaves it at once, through the top or the
    // bottom by its direction.
    case Grid::RayEnd::Missed: (ray.direction.z > 0 ? b.leftTop : b.leftBottom) += ray.photonFlux; break;
    case Grid::RayEnd::Horizontal:
    case Grid::RayEnd::WrapLimit: b.tracingBound += ray.photonFlux; break;
    case Grid::RayEnd::Hit: break;
  }
}
