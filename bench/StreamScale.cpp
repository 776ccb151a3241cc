/*
 * Compares the grid and the BVH as ray engines, first ray by ray and then over whole stream-mode
 * days at several thread counts. measureEngineRays builds both engines on one canopy, walks the
 * same lattice rays on each, derives scattered rays from the hits and walks those too.
 * runStreamDays starts one run per thread count and checks each result table against the first
 * run's. writeScaleReport prints both kinds of result and depends on the first row of each
 * StreamDays being its reference.
 */
#include "bench/StreamScale.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "app/run/CanopyReader.h"
#include "bench/Lattice.h"
#include "bench/Table.h"
#include "shared/Log.h"
#include "shared/RandomSequence.h"
#include "tracing/bvh/BvhEngine.h"
#include "tracing/grid/CellCount.h"
#include "tracing/grid/Grid.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// hardware_concurrency may return 0 when the number is unknown; at least one thread is then used.
int cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// The facet each ray meets on `engine`, -1 for none, and the seconds the
// walks took.
double walkAll(const RayEngine& engine, const std::vector<Ray>& rays, std::vector<long>& met) {
  // Sized and filled before the clock starts, so the allocation is not timed and rays without a
  // hit keep their -1.
  met.assign(rays.size(), -1);
  const Clock::time_point start = Clock::now();
  for (std::size_t k = 0; k < rays.size(); ++k) {
    // The walk can move the ray's origin, so it gets a copy and the caller's rays stay usable for
    // the other engine.
    Ray ray = rays[k];
    RayEngine::Hit hit;
    if (engine.walk(ray, hit) == RayEngine::RayEnd::Hit) met[k] = static_cast<long>(hit.facet);
  }
  return since(start);
}

// Compares by position, and two misses agree: {3, -1, 5} against {3, -1, 7} gives 2.
std::size_t same(const std::vector<long>& a, const std::vector<long>& b) {
  std::size_t n = 0;
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) n += a[k] == b[k];
  return n;
}

std::string ratio(double v) { return Table::fixed(v, 2); }

}  // namespace

EngineRayRow measureEngineRays(const BenchCanopy& canopy, const InputParameters& parameters, const SunHour& sun,
                               int raysPerSide) {
  EngineRayRow row;
  row.canopy = canopy.name;
  Log log(true);
  const std::vector<Triangle> facets = import_data(2, canopy.canopyPath, 0, 0, parameters, log, cores());
  row.facets = facets.size();
  const CanopyBox& b = canopy.box;
  const Point3D p0(b.min_x, b.min_y, b.min_z), p1(b.max_x, b.max_y, b.max_z);

  std::unique_ptr<Grid> grid;
  // The cell count is predicted before anything is allocated. At kMaxGridCells or above the grid
  // is not built, gridBuilt stays false, and the canopy is measured on the BVH alone.
  if (totalCells(predictCellCounts(p0, p1, static_cast<int>(facets.size()))) < kMaxGridCells) {
    const Clock::time_point start = Clock::now();
    grid = std::make_unique<Grid>(facets, p0, p1);
    row.gridBuild = since(start);
    row.gridBuilt = true;
  }
  const Clock::time_point start = Clock::now();
  const std::unique_ptr<RayEngine> bvh = makeBvhEngine(facets, p0, p1, cores());
  row.bvhBuild = since(start);
  row.bvhBuilt = bvh != nullptr;
  // The engine that supplies the hit points for the scattered rays: the grid if there is one,
  // otherwise the BVH.
  const RayEngine* reference = grid ? static_cast<const RayEngine*>(grid.get()) : bvh.get();
  // With neither engine there is nothing to walk; the row goes back with the facet count and the
  // BVH's build time, its ray counts untouched.
  if (!reference) return row;

  std::vector<Ray> lattice;
  for (const Point3D& o : latticeOrigins(b, latticeSpacing(b, raysPerSide))) lattice.emplace_back(o, sun.direction, 1);
  row.lattice = lattice.size();
  std::vector<long> byGrid, byBvh;
  if (grid) row.gridLattice = walkAll(*grid, lattice, byGrid);
  if (bvh) row.bvhLattice = walkAll(*bvh, lattice, byBvh);
  // Agreement can be counted only when both engines walked the lattice; otherwise the field is
  // left alone and the report shows a dash.
  if (grid && bvh) row.sameLattice = same(byGrid, byBvh);

  // Rays scattered from the first hits, in every direction: the rays most of
  // a day is spent on.
  std::vector<Ray> scattered;
  // A fixed seed makes the random sequence repeatable from one bench run to the next.
  RandomSequence random(7);
  // Refers to the reference engine's own answers, without a copy. It is valid only until the
  // scattered walks below overwrite byGrid and byBvh, so the loop must be finished by then.
  const std::vector<long>& met = grid ? byGrid : byBvh;
  // The cap bounds time and memory on large lattices. Rays are taken in lattice order, so when it
  // is reached the hits further on contribute none.
  for (std::size_t k = 0; k < lattice.size() && scattered.size() < 400000; ++k) {
    if (met[k] < 0) continue;
    Ray walked = lattice[k];
    RayEngine::Hit hit;
    // walkAll kept only the facet. Walking the ray again gives the distance and the origin as
    // moved by any wrapping, both of which the hit point needs.
    reference->walk(walked, hit);
    Vector3D d(random.nextSigned(), random.nextSigned(), random.nextSigned());
    // A very short vector is a poor base for a direction, so its hit yields no scattered ray:
    // (0.05, 0.05, 0.05) has length 0.087 and is dropped. Written as a negation, the test refuses
    // NaN as well.
    if (!(d.length() > 0.1)) continue;
    d.normalize();
    scattered.emplace_back(walked.origin + hit.t * walked.direction, d, 1);
  }
  row.scattered = scattered.size();
  // The answer vectors are reused; walkAll resizes them to the scattered set.
  if (grid) row.gridScattered = walkAll(*grid, scattered, byGrid);
  if (bvh) row.bvhScattered = walkAll(*bvh, scattered, byBvh);
  if (grid && bvh) row.sameScattered = same(byGrid, byBvh);
  return row;
}

StreamDays runStreamDays(const BenchCanopy& canopy, const std::string& engine, const std::vector<int>& threads,
                         int raysPerSide, double nd, const std::string& folder, std::ostream& progress) {
  StreamDays days;
  days.canopy = canopy.name;
  days.engine = engine;
  for (int t : threads) {
    ScalingRow row;
    row.threadsAsked = t;
    // Keeps the runs of one canopy apart by engine and thread count: engine "grid" gives
    // "_grid_t4" for 4 threads and "_grid_tall" for 0.
    const std::string tag = "_" + engine + "_t" + (t == 0 ? std::string("all") : std::to_string(t));
    progress << "bench: stream-mode day, " << canopy.name << ", " << engine << ", --threads " << t << " ..."
             << std::endl;
    row.run = runWholeDay(canopy, raysPerSide, folder,
                          {"--random", "stream", "--seed", "1", "--threads", std::to_string(t), "--engine", engine},
                          tag, nd);
    progress << "bench:   " << (row.run.ok ? Table::fixed(row.run.f.at("wallSeconds"), 1) + " s" : "FAILED")
             << std::endl;
    // The first run is the reference whatever its thread count, so the order of `threads` decides
    // what the others are compared with. Tables are compared only when both runs succeeded; a
    // failed run still gets a row, so there is one for each thread count asked.
    if (days.rows.empty()) {
      row.sameAsOne = {row.run.ok, row.run.ok ? "the reference" : "not compared"};
    } else if (row.run.ok && days.rows.front().run.ok) {
      row.sameAsOne = compareTables(days.rows.front().run.table, row.run.table);
    } else {
      row.sameAsOne = {false, "not compared"};
    }
    days.rows.push_back(row);
  }
  return days;
}

void writeScaleReport(std::ostream& out, const ScaleReport& r) {
  out << "\nStream mode's engines, ray by ray (one thread each; the BVH built on every core):\n";
  Table rays({"canopy", "facets", "grid build s", "BVH build s", "lattice rays", "grid ns/ray", "BVH ns/ray",
              "same facet", "scattered rays", "grid ns/ray", "BVH ns/ray", "same facet"});
  for (const EngineRayRow& e : r.rays) {
    // Gives a dash for an engine that was not built, and for an empty ray set, where the division
    // would have no meaning. 0.2 s for a million rays print as 200.
    auto ns = [](bool built, double seconds, std::size_t n) {
      return built && n > 0 ? Table::fixed(1e9 * seconds / static_cast<double>(n), 0) : std::string("-");
    };
    // Needs both engines, since agreement between one engine and nothing says nothing: 999000
    // equal answers out of a million print as "99.900 %".
    auto share = [&](std::size_t sameRays, std::size_t n) {
      return e.gridBuilt && e.bvhBuilt && n > 0 ? Table::fixed(100.0 * sameRays / static_cast<double>(n), 3) + " %"
                                                 : std::string("-");
    };
    // "refused" means the predicted cell count was too high for the grid; "not built" means
    // makeBvhEngine returned no engine.
    rays.add({e.canopy, Table::count(e.facets), e.gridBuilt ? Table::fixed(e.gridBuild, 2) : "refused",
              e.bvhBuilt ? Table::fixed(e.bvhBuild, 2) : "not built", Table::count(e.lattice),
              ns(e.gridBuilt, e.gridLattice, e.lattice), ns(e.bvhBuilt, e.bvhLattice, e.lattice),
              share(e.sameLattice, e.lattice), Table::count(e.scattered), ns(e.gridBuilt, e.gridScattered, e.scattered),
              ns(e.bvhBuilt, e.bvhScattered, e.scattered), share(e.sameScattered, e.scattered)});
  }
  rays.print(out);
  out << "  lattice rays: the direct lattice of the first-hit hour, first hits only; scattered rays: from\n"
      << "  those hits in directions drawn uniformly; same facet: both engines meet the same facet or none.\n";

  out << "\nStream-mode days by thread count (--random stream --seed 1), with their stages:\n";
  Table days({"canopy", "engine", "threads", "wall s", "read s", "setup s", "tracing s", "leaf s", "write s",
              "tracing speed-up", "wall speed-up", "leaf again", "peak MiB", "table"});
  for (const StreamDays& d : r.days) {
    // Needs at least one row in each StreamDays; runStreamDays gives one per thread count, so its
    // list of counts must not be empty.
    const WholeDayRow& one = d.rows.front().run;
    for (const ScalingRow& row : d.rows) {
      const WholeDayRow& w = row.run;
      const std::string asked = row.threadsAsked == 0 ? "all" : std::to_string(row.threadsAsked);
      if (!w.ok) {
        days.add({d.canopy, d.engine, asked, "failed"});
        continue;
      }
      const auto& f = w.f;
      const std::string shown =
          row.threadsAsked == 0 ? "all (" + Table::count(static_cast<unsigned long long>(f.at("tracingThreads"))) + ")"
                                : asked;
      // Speed-ups make sense only against a run that traced on one thread. If the list began at 4
      // threads, or the first run failed, both columns show dashes instead of figures on another
      // base.
      const bool reference = one.ok && one.f.at("tracingThreads") == 1;
      // Speed-up is the first run's time over this one's: 60 s against 20 s prints as 3.00. The
      // count of facets evaluated again is looked up with a test first, so a run that did not
      // report it prints 0.
      days.add({d.canopy, d.engine, shown, Table::fixed(f.at("wallSeconds"), 1), Table::fixed(f.at("readSeconds"), 2),
                Table::fixed(f.at("cellsSeconds"), 2), Table::fixed(f.at("tracingSeconds"), 2),
                Table::fixed(f.at("leafSeconds"), 2), Table::fixed(f.at("writingSeconds"), 2),
                reference ? ratio(one.f.at("tracingSeconds") / f.at("tracingSeconds")) : "-",
                reference ? ratio(one.f.at("wallSeconds") / f.at("wallSeconds")) : "-",
                Table::count(static_cast<unsigned long long>(f.count("leafFacetsEvaluatedAgain")
                                                                 ? f.at("leafFacetsEvaluatedAgain")
                                                                 : 0)),
                Table::fixed(f.at("peakRssKiB") / 1024.0, 0),
                &row == &d.rows.front() ? "(the reference)" : row.sameAsOne.identical ? "identical" : "DIFFERENT"});
    }
  }
  days.print(out);
  out << "  read = command line, parameters, climate, the canopy; setup = the engine and the checks; leaf again =\n"
      << "  facets the leaf model's chain evaluated again after a wrong guess; table = the result table\n"
      << "  against the first run's of the same canopy and engine, byte for byte.\n";
}
