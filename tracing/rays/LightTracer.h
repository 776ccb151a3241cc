#pragma once
// The light of the run: the direct and diffuse ray lattices of each hour,
// traced by a ray engine (the grid, or stream mode's BVH); the absorbed part of every ray booked on the
// facet it meets, and the rest followed at once, depth first, as reflected
// and transmitted rays. Optionally keeps the hour's light budget.

#include <cstdint>
#include <functional>
#include <vector>

#include "geometry/FacetResults.h"
#include "geometry/Point3D.h"
#include "geometry/Ray.h"
#include "geometry/Triangle.h"
#include "shared/Log.h"
#include "shared/RandomSequence.h"
#include "tracing/rays/DiffuseSky.h"
#include "tracing/rays/FacetLight.h"
#include "tracing/grid/Grid.h"
#include "tracing/rays/LeafOptics.h"
#include "tracing/grid/ProjectedHits.h"
#include "tracing/grid/RayEngine.h"
#include "tracing/grid/WalkAhead.h"
#include "tracing/rays/LightBudget.h"

// One booking held back, to be added later in a fixed order: the facet,
// its light series (2 x type + 0 front / 1 back) and the flux (umol s-1).
struct AbsorbedEvent {
  std::uint32_t facet;
  std::uint32_t series;
  double flux;
};

// The ray origins of one lattice, on the plane z = top: x = min_x,
// min_x + nd, ... while x < max_x - nd (by repeated addition of nd), the
// same in y; x in the outer loop, y in the inner.
struct RayLattice {
  double min_x = 0, max_x = 0;  // cm
  double min_y = 0, max_y = 0;  // cm
  double top = 0;               // cm
  double nd = 0;                // spacing, cm

  // The x of each row and the y of each column, stepped as above.
  std::vector<double> rowXs() const;
  std::vector<double> columnYs() const;
};

class LightTracer {
 public:
  // Deepest generation of scattered rays that is still made: facets with
  // Kr or Kt of 1 may bounce light without it ever fading.
  static constexpr int kMaxScatterDepth = 200;

  // Walks every ray with `engine`, books on `results`, draws every random
  // direction from `random`. rayArea (m2 one lattice ray stands for) is also
  // the cut-off flux of scattered rays. All five must outlive the tracer.
  // On the grid a direct lattice's first hits are found by projection and
  // walks may be handed to walk-ahead threads.
  LightTracer(const RayEngine& engine, const std::vector<Triangle>& facets, FacetResults& results,
              RandomSequence& random, double rayArea, Log& log);

  // Where every fate of the light is booked, hour by hour; null (the
  // default) books nothing extra. Not owned.
  void set_budget(LightBudget* budget) { budget_ = budget; }

  // The sky the diffuse lattice's directions come from (the reference's
  // uniform sky by default).
  void set_sky(Sky sky) { sky_ = sky; }
  // The ground's reflectance (0 to 1; 0, the default, absorbs all): a ray
  // leaving through the bottom is sent back up from where it left as from a
  // Lambertian ground, one ray with `reflectance` of its flux, traced as a
  // scattered ray under the same cut-off and bounds.
  void set_soil_reflectance(double reflectance) { soilReflectance_ = reflectance; }

  // Russian roulette in place of the cut-off (a band whose leaves scatter
  // most of the light, whose rays would otherwise branch on and on): a
  // scattered ray below `flux` (umol s-1 or W, > 0) goes on with the
  // probability of its share of `flux`, carrying `flux`, or ends; one draw
  // each. Unbiased: the budget's below_cutoff holds what ended less what the
  // survivors gained, 0 in expectation. 0 (the default): the cut-off.
  void set_roulette(double flux) { roulette_ = flux; }

  // Where the bookings go instead of the results, for a tracer that runs
  // beside others; null (the default) books on the results at once.
  void set_event_sink(std::vector<AbsorbedEvent>* events) { events_ = events; }

  // Worker threads that walk rays ahead of the tracer (the rand mode on
  // several threads); null (the default) walks every ray here. Not owned.
  void set_walk_ahead(WalkAhead* ahead) { ahead_ = ahead; }

  // Told after each row of a lattice (the rays of one x): rows done and
  // rows in all. Empty (the default) tells nothing.
  void set_row_progress(std::function<void(long rowsDone, long rows)> rowDone) { rowDone_ = std::move(rowDone); }

  // The direct lattice of hour index `hour`: every ray along the sun's
  // direction with `flux` (umol s-1). Returns the number of lattice rays.
  long traceDirectLattice(const RayLattice& lattice, const Vector3D& sun, double flux, int hour);
  // The diffuse lattice: each ray draws its own downward direction right
  // before it is traced.
  long traceDiffuseLattice(const RayLattice& lattice, double flux, int hour);

  // Traces one ray: books the absorbed part of its flux on the first facet
  // it meets at hour index `hour`, then traces the scattered rays. `depth`
  // counts the generations of scattering that made the ray (0 for a lattice
  // ray). `ticket`: the ray's walk handed to the walk-ahead threads, or -1
  // to walk it here. Returns whether the ray met a facet.
  bool trace(Ray ray, int hour, LightType type, int depth = 0, long ticket = -1);

  // A ray of a direct lattice whose first hit the projection answered (see
  // ProjectedHits.h), followed as if walked; an undecided one is walked.
  void traceDirect(const Ray& ray, const ProjectedHit& answer, int hour);

  // Rays traced so far, lattice and scattered.
  std::uint64_t tracedRays() const { return tracedRays_; }

 private:
  // Reflected then transmitted rays of a ray absorbed at `hitPoint` by a
  // facet of these optics, each traced at once.
  void scatter(const Ray& ray, const FacetOptics& facet, const Point3D& hitPoint, int hour, int depth);

  long traceLattice(const RayLattice& lattice, Ray& ray, int hour, LightType type);
  // A direct lattice whose first hits are found by projection.
  long traceProjectedLattice(const RayLattice& lattice, Ray& ray, int hour);
  // What follows the walk of a ray that ended so: the booking, and the
  // scattered rays of a hit.
  bool follow(const Ray& ray, Grid::RayEnd end, const Grid::Hit& hit, int hour, LightType type, int depth);

  // The light budget's share of what the tracer saw, when a budget is kept.
  void book_ray_end(Grid::RayEnd end, const Ray& ray, int hour);
  // A ray that left through the bottom, reflected by the ground.
  void reflect_from_soil(const Ray& ray, int hour, int depth);
  void reflect_from_soil_by_roulette(const Ray& ray, double reflected, int hour, int depth);
  // Where a ray that left through the bottom met the ground, in the box.
  Point3D groundPoint(const Ray& ray) const;
  void book_cut_off(const Ray& ray, const FacetOptics& facet, bool reflectedMade, bool transmittedMade, int hour);
  // The roulette on rays[0 .. count): the survivors moved to the front,
  // their count returned.
  int play_roulette(Ray* rays, int count, int hour);

  void warn_scattering_stopped();

  // The walk of one ray: on the grid a direct call, the rand mode's hot path.
  Grid::RayEnd walk(Ray& ray, Grid::Hit& hit) const { return grid_ ? grid_->walk(ray, hit) : engine_.walk(ray, hit); }

  const RayEngine& engine_;
  const Grid* const grid_;  // the engine when it is the grid, else null
  const std::vector<Triangle>& facets_;
  // Whether the optics the engine hands over with a hit are those of
  // facets_ (the engine was built from them).
  const bool engineOptics_;
  FacetResults& results_;
  RandomSequence& random_;
  const double rayArea_;
  Log& log_;
  LeafOptics optics_;
  LightBudget* budget_ = nullptr;
  std::vector<AbsorbedEvent>* events_ = nullptr;
  WalkAhead* ahead_ = nullptr;
  Sky sky_ = Sky::Uniform;
  double soilReflectance_ = 0;
  double roulette_ = 0;
  std::function<void(long, long)> rowDone_;
  std::uint64_t tracedRays_ = 0;
  bool warnedDepth_ = false;
};
