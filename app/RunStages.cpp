/*
 * Prepares a facet run and traces its hours. The parameters come first, because the climate is
 * built from their latitude, solar noon and transmittance. Each call of traceHour then takes slot
 * i of that climate and sends up to two lattices of rays through the grid, direct light before
 * diffuse. Input failures leave as RunFailure, so a caller that gets a value back can go on to the
 * next stage.
 */
#include "app/RunStages.h"

#include <iostream>

#include "app/RunFailure.h"
#include "geometry/Constants.h"

InputParameters loadParameters(const RunSettings& s) {
  InputParameters parameters;
  // Running on undefined physiology constants would report garbage as
  // success; so would a file that sets nothing (empty, or not a parameter
  // file at all).
  const InputParameters::LoadReport report = parameters.loadReporting(s.ParameterFile);
  if (!report.opened) {
    throw RunFailure(kExitBadFile, "cannot open parameter file '" + s.ParameterFile + "': " + report.reason);
  }
  if (report.linesApplied == 0) {
    throw RunFailure(kExitBadFile, "parameter file '" + s.ParameterFile +
                                       "' sets no parameter: no line holds a known key and its value");
  }
  // Set after the load, so that the run's day replaces any value the parameters held until then.
  parameters.DOY = s.d;
  return parameters;
}

// Both branches fill the same Climate in place. Only the weather file branch reports failure,
// through its return value and the error text, which becomes the RunFailure's message.
Climate fillClimate(const RunSettings& s, const InputParameters& p) {
  Climate climate;
  if (s.useWeatherDatafile == 1) {
    std::string error;
    if (!climate.climate_search_fromFile(s.weatherFile, p.latitude, p.solarTimeNoon, s.d, s.startHour, s.endHour,
                                         s.intervalHour, s.silence, error)) {
      throw RunFailure(kExitBadFile, error);
    }
  } else {
    climate.climate_calculation(p.latitude, p.solarTimeNoon, p.AtmosphericTransmittance, s.d, s.startHour,
                                s.endHour, s.intervalHour, s.silence, p);
  }
  return climate;
}

namespace {

void printHourBlock(const RunSettings& s, const Climate& climate, int i) {
  const Vector3D& sun = climate.sunDirection[i];
  std::cout << "day:  " << s.d << std::endl;
  // The clock hour follows from the slot index: a start at 6 with an interval of 2 makes slot 3
  // hour 12.
  std::cout << "hour: " << s.startHour + i * s.intervalHour << std::endl;
  std::cout << "direct light PPFD:  " << climate.directPPFD[i] << std::endl;
  std::cout << "diffuse light PPFD: " << climate.diffusePPFD[i] << std::endl;
  std::cout << "x : (" << s.min_x << ", " << s.max_x << ")" << std::endl;
  std::cout << "y : (" << s.min_y << ", " << s.max_y << ")" << std::endl;
  std::cout << "z : (" << s.min_z << ", " << s.max_z << ")" << std::endl;
  std::cout << "light_nearest_distance : " << s.nd << std::endl;
  std::cout << "direct light direction : (" << sun.x << ", " << sun.y << ", " << sun.z << ")" << std::endl;
}

// One lattice of rays from the plane z = max_z, x in the outer loop and y in
// the inner; the coordinates advance by repeated addition of nd. Diffuse rays
// draw a fresh downward direction right before each trace.
// Returns the number of rays traced.
long traceLattice(const Grid& grid, const RunSettings& s, Ray& ray, double& tmin, int hour, int lightType) {
  long rays = 0;
  // The strict bound, one step short of the maximum, decides the ray count: from 0 to 1 with a
  // step of 0.25, x takes 0, 0.25 and 0.5, and the same in y gives 9 rays. As the coordinates are
  // summed, rounding can shift the count for other steps, so the rays are counted and not computed
  // from the box.
  for (double x = s.min_x; x < s.max_x - s.nd; x += s.nd) {
    for (double y = s.min_y; y < s.max_y - s.nd; y += s.nd) {
      ray.origin = Point3D(x, y, s.max_z);
      // Direct light (type 1) relies on the direction the caller has already set.
      if (lightType == 2) ray.direction = Vector3D(true);
      grid.hit(ray, tmin, hour, lightType);
      ++rays;
    }
  }
  return rays;
}

}  // namespace

long traceHour(const Grid& grid, const RunSettings& s, const Climate& climate, int i, HourBudget* budget) {
  if (s.silence == 0) printHourBlock(s, climate, i);
  Ray ray;
  double tmin = kHugeValue;
  long traced = 0;

  // Each ray carries the light of one lattice cell, with 1e-4 turning cm2 into m2: a PPFD of 1000
  // and a step of 0.25 cm give 1000 * 0.0625 * 1e-4 = 0.00625 umol/s.
  ray.photonFlux = climate.directPPFD[i] * s.nd * s.nd * 1e-4;
  ray.direction = climate.sunDirection[i];
  // An hour without direct light, such as at night, traces no direct rays and leaves the budget's
  // direct entry as it was.
  if (ray.photonFlux > 0) {
    const long rays = traceLattice(grid, s, ray, tmin, i, 1);
    // Booked from the rays really sent, so that the incident total matches the lattice: 9 rays of
    // 0.00625 make 0.05625 umol/s. The budget is optional, hence the null check.
    if (budget) budget->directIncident = rays * ray.photonFlux;
    traced += rays;
  }
  if (s.silence == 0) {
    std::cout << "finish!" << std::endl << "----------------" << std::endl << std::endl;
    std::cout << "tracing diffuse light ... ..." << std::endl;
  }

  ray.photonFlux = climate.diffusePPFD[i] * s.nd * s.nd * 1e-4;
  if (ray.photonFlux > 0) {
    const long rays = traceLattice(grid, s, ray, tmin, i, 2);
    if (budget) budget->diffuseIncident = rays * ray.photonFlux;
    traced += rays;
  }
  if (s.silence == 0) std::cout << "finish!" << std::endl << "---------------" << std::endl << std::endl;
  return traced;
}
