#include "app/warnings/RunWarnings.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <utility>


#include "shared/Constants.h"
#include "shared/TextOf.h"

namespace {


// Rounded down to two significant digits: a suggestion must not promise
// more than the value it was computed from.
double twoDigitsDown(double x) {
  if (!(x > 0)) return 0;
  const double unit = std::pow(10.0, std::floor(std::log10(x)) - 1);
  return std::floor(x / unit) * unit;
}

// The facet's box as the grid pads it (1e-6 cm), against the box widened
// by kEpsilon that the grid walks: a facet sticking out is in no cell.
struct OutsideTheBox {
  bool above = false, below = false, sideways = false;
  bool any() const { return above || below || sideways; }
};

OutsideTheBox outside(const Triangle& f, const RunSettings& s) {
  const BBox b = f.get_bounding_box();
  OutsideTheBox o;
  o.above = b.z1 > s.max_z + kEpsilon;
  o.below = b.z0 < s.min_z - kEpsilon;
  o.sideways = b.x0 < s.min_x - kEpsilon || b.x1 > s.max_x + kEpsilon || b.y0 < s.min_y - kEpsilon ||
               b.y1 > s.max_y + kEpsilon;
  return o;
}

}  // namespace

void warnMissingParameters(const RunSettings& s, const InputParameters::LoadReport& report,
                           const std::set<std::string>& unused, Log& log) {
  struct Needed {
    const char* key;
    const char* what;  // what its default of 0 does
  };
  const Needed needed[] = {
      {"latitude", "the sun is computed for latitude 0, the equator"},
      {"solarTimeNoon", "solar noon is taken at hour 0"},
      {"AtmosphericTransmittance", "the computed climate sends no direct light"},
      {"Tair", "the leaf model takes the air at 0 degrees C"},
      {"RH", "the stomata and the energy balance take a relative humidity of 0"},
  };
  // The run reads every key that is no unused value: a weather file's run
  // no transmittance, the hourly air no Tair, a leaf model without stomata
  // or energy balance no RH, the leaf curves no site.
  for (const Needed& n : needed) {
    if (report.keysSet.count(n.key) != 0 || unused.count(n.key) != 0) continue;
    log.warn("", s.ParameterFile, " sets no ", n.key, ": ", n.what);
  }
}

void warnCanopyOutsideBox(const RunSettings& s, const std::vector<Triangle>& facets, const TableFrame& table,
                          Log& log) {
  std::size_t stickOut = 0, above = 0, below = 0, sideways = 0;
  const std::size_t leftOut = facets.size() - table.facets.size();
  double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (const Triangle& f : facets) {
    const OutsideTheBox o = outside(f, s);
    stickOut += o.any();
    above += o.above;
    below += o.below;
    sideways += o.sideways;
    for (const Point3D* v : {&f.vertex1, &f.vertex2, &f.vertex3}) {
      const double c[3] = {v->x, v->y, v->z};
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], c[k]);
        hi[k] = std::max(hi[k], c[k]);
      }
    }
  }
  if (stickOut > 0) {
    log.warn(s.Model, stickOut, " of ", facets.size(), " facets stick out of the box (", above, " above max_z ",
                      s.max_z, ", ", below, " below min_z ", s.min_z, ", ", sideways,
                      " beyond it in x or y): no ray can meet them, so they absorb no light");
  }
  if (leftOut > 0) {
    // The leaf area lost, against all of it: a canopy wrapped into its box
    // (canopyps-import mesh --period-x, plot) loses none.
    double leaf = 0, kept = 0;
    for (const Triangle& f : facets) leaf += f.leafID > 0 ? f.area : 0;
    for (std::size_t k : table.facets) kept += facets[k].leafID > 0 ? facets[k].area : 0;
    log.warn(s.Model, leftOut, " of ", facets.size(),
                      " facets are not strictly inside the box in x and y: they are left out of the table, and ",
                      leaf - kept, " of ", leaf, " cm2 of leaf with them");
  }
  if (stickOut > 0 || leftOut > 0) {
    // Whole centimetres around the canopy, and room above it for the
    // lattices, which start at max_z.
    log.warn(s.Model, "the canopy spans x ", lo[0], " to ", hi[0], ", y ", lo[1], " to ", hi[1], ", z ", lo[2],
                      " to ", hi[2], " cm; a box of x ", std::floor(lo[0]) - 1, " to ", std::ceil(hi[0]) + 1,
                      ", y ", std::floor(lo[1]) - 1, " to ", std::ceil(hi[1]) + 1, ", z ", std::floor(lo[2]),
                      " to ", std::ceil(hi[2]) + 1, " (positions 3 to 8) holds it");
  }
}

LatticeSampling latticeSampling(const RunSettings& s, const std::vector<Triangle>& facets, const TableFrame& table,
                                const Climate& climate) {
  LatticeSampling r;
  // The brightest hour's sun; straight down when no hour has direct light.
  Vector3D sun(0, 0, -1);
  double brightest = 0;
  for (std::size_t i = 0; i < climate.directPPFD.size(); ++i) {
    if (climate.directPPFD[i] > brightest && climate.sunDirection[i].z < 0) {
      brightest = climate.directPPFD[i];
      sun = climate.sunDirection[i];
      r.hourIndex = static_cast<int>(i);
    }
  }
  const double rayArea = s.nd * s.nd;  // cm2 of the lattice's plane per ray
  std::vector<std::pair<double, double>> projected;  // (shadow on the lattice's plane, area), cm2
  double leafArea = 0, fewArea = 0;
  r.worstRays = HUGE_VAL;
  for (std::size_t k : table.facets) {
    const Triangle& f = facets[k];
    if (f.leafID <= 0 || f.area == 0) continue;
    const double shadow = f.area * std::fabs(sun * f.normal.toVector()) / std::fabs(sun.z);
    const double rays = shadow / rayArea;
    projected.push_back({shadow, f.area});
    leafArea += f.area;
    if (rays < kFewRays) {
      fewArea += f.area;
      ++r.fewFacets;
    }
    if (rays < r.worstRays) {
      r.worstRays = rays;
      r.worstFacet = k;
    }
  }
  r.leafFacets = projected.size();
  if (leafArea == 0) return LatticeSampling();
  r.shareOfLeafArea = fewArea / leafArea;

  // The spacing at which the facets with the smallest shadows, a tenth of
  // the leaf area, are the only ones below kFewRays.
  std::sort(projected.begin(), projected.end());
  double covered = 0;
  for (const auto& p : projected) {
    covered += p.second;
    if (covered > 0.1 * leafArea) {
      r.spacingForMost = twoDigitsDown(std::sqrt(p.first / kFewRays));
      break;
    }
  }
  return r;
}

void warnCoarseLattice(const RunSettings& s, const std::vector<Triangle>& facets, const TableFrame& table,
                       const Climate& climate, Log& log) {
  const LatticeSampling r = latticeSampling(s, facets, table, climate);
  if (!(r.shareOfLeafArea > 0.1)) return;
  std::string text = textOf("with nd ", s.nd, " cm, ", r.fewFacets, " of ", r.leafFacets, " leaf facets (",
                            std::round(100 * r.shareOfLeafArea), " % of the leaf area) expect fewer than ", kFewRays,
                            " direct-light rays at hour ", table.hourAt(static_cast<std::size_t>(r.hourIndex)),
                            " (facet ", r.worstFacet + 1, " expects ", r.worstRays,
                            "): their absorbed light and leaf results are mostly sampling noise");
  if (r.spacingForMost > 0) {
    text += textOf("; nd ", r.spacingForMost, " cm or less gives 90 % of the leaf area ", kFewRays, " rays or more");
  }
  log.warn("", text);
}

void warnImplausibleAbsorption(const std::vector<Triangle>& facets, const TableFrame& table,
                               const FacetResults& results, const Climate& climate, Log& log) {
  // A leaf facing the sun above the canopy receives the beam at normal
  // incidence and the whole diffuse sky; scattering adds a little. Five
  // times that is more than any facet can absorb.
  const double kFactor = 5;
  std::size_t count = 0, worstFacet = 0, worstHour = 0;
  double worstRatio = 0, worstPPFD = 0, worstAbove = 0;
  for (std::size_t i = 0; i < results.hours(); ++i) {
    const double sinElevation = std::max(-climate.sunDirection[i].z, 1e-3);
    const double above = climate.directPPFD[i] / sinElevation + climate.diffusePPFD[i];
    if (!(above > 0)) continue;
    for (std::size_t f : table.facets) {
      const double ppfd = results.tablePPFD(results.at(f, i), facets[f].area);
      const double ratio = ppfd / above;
      if (!(ratio > kFactor)) continue;
      ++count;
      if (ratio > worstRatio) {
        worstRatio = ratio;
        worstFacet = f;
        worstHour = i;
        worstPPFD = ppfd;
        worstAbove = above;
      }
    }
  }
  if (count == 0) return;
  log.warn("", count, " facet-hours absorb more than ", kFactor,
               " times the PPFD that reaches a leaf facing the sun above the canopy (worst: facet ",
               worstFacet + 1, " at hour ", table.hourAt(worstHour), ", PPFD ", worstPPFD, " against ", worstAbove,
               "): single lattice rays on facets smaller than nd x nd; a smaller nd (position 9) ",
               "spreads the light over more rays");
}

void warnFailedLeafChecks(const std::vector<Triangle>& facets, const TableFrame& table, const LeafCheckReport& report,
                          Log& log) {
  if (report.failed == 0) return;
  log.warn("", "the leaf model's input checks failed in ", report.failed, " of ", report.evaluations,
               " evaluations (first: facet ", report.firstFacet + 1, ", leaf ",
               facets[report.firstFacet].leafID, ", hour ", table.hourAt(report.firstHour),
               "); the inputs of each are on standard output");
}
