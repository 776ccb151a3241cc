// Wrapping changes nothing physical. The model repeats its box without end,
// so a plant that crosses two sides of its tile, cut along them and moved in
// by a period, is the same stand as the plant standing clear of every side:
// the same leaf area in every height layer, and the same light absorbed
// within Monte Carlo error over 16 stream-mode seeds. The plant is shifted
// by a distance that is no multiple of the lattice's spacing, so that the
// two agree only as far as stream mode's lattice moves with the seed.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/app/aggregates/CsvFile.h"
#include "tests/import/ImportTestSupport.h"

namespace {

const std::string kSource = std::string(CANOPYPS_SOURCE_DIR) + "/";
constexpr int kSeeds = 16;

// The bundled plant in a 32 cm tile of its own, its foot shifted by
// (dx, dy) from the tile's centre; returns the canopy file.
std::string plantInTile(const std::string& dir, const std::string& name, double dx, double dy) {
  const std::string plant = dir + "plant.txt";
  if (!importtest::fileExists(plant)) {
    const importtest::Run r = importtest::importMesh(
        {kSource + "examples/mesh/plant.obj", "-o", plant, "--units", "m", "--up", "y", "--leaf-from", "leaf_(\\d+)",
         "--optics", kSource + "examples/mesh/optics.csv"});
    EXPECT_EQ(r.status, 0) << r.err;
  }
  // The plant moved off its foot: the plot sets its origin at the place.
  std::ostringstream moved;
  moved.precision(17);
  for (const importtest::CanopyLine& l : importtest::readCanopy(plant)) {
    for (int v = 0; v < 3; ++v) moved << l.v[3 * v] + dx << ' ' << l.v[3 * v + 1] + dy << ' ' << l.v[3 * v + 2] << ' ';
    moved << l.leaf << ' ' << l.leafL << ' ' << l.pos << ' ' << l.depth << ' ' << l.Kt << ' ' << l.Kr << ' '
          << l.NpArea << '\n';
  }
  importtest::writeFile(dir + name + "_plant.txt", moved.str());
  const importtest::Run r = importtest::importPlot({dir + name + "_plant.txt", "-o", dir + name + ".txt",
                                                    "--row-spacing", "32", "--plant-spacing", "32", "--rows", "1",
                                                    "--plants-per-row", "1", "--depth-over-ground", "box"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("wrapped") != std::string::npos, dx != 0) << r.out;
  return dir + name + ".txt";
}

struct Light {
  std::vector<double> absorbed;  // umol m-2 s-1 of ground, one per seed
};

// The area of the part of the triangle between the heights lo and hi, cm2:
// the triangle clipped by both planes, its pieces' vector area.
double areaBetween(const importtest::CanopyLine& l, double lo, double hi) {
  std::vector<std::vector<double>> poly;
  for (int v = 0; v < 3; ++v) poly.push_back({l.v[3 * v], l.v[3 * v + 1], l.v[3 * v + 2]});
  for (int side = 0; side < 2; ++side) {
    const double level = side == 0 ? lo : hi;
    auto keep = [&](const std::vector<double>& p) { return side == 0 ? p[2] >= level : p[2] <= level; };
    std::vector<std::vector<double>> out;
    for (std::size_t k = 0; k < poly.size(); ++k) {
      const std::vector<double>& p = poly[k];
      const std::vector<double>& q = poly[(k + 1) % poly.size()];
      if (keep(p)) out.push_back(p);
      if (keep(p) != keep(q)) {
        const double t = (level - p[2]) / (q[2] - p[2]);
        out.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), level});
      }
    }
    poly = out;
    if (poly.size() < 3) return 0;
  }
  double n[3] = {0, 0, 0};
  for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
    double a[3], b[3];
    for (int i = 0; i < 3; ++i) {
      a[i] = poly[k][i] - poly[0][i];
      b[i] = poly[k + 1][i] - poly[0][i];
    }
    n[0] += a[1] * b[2] - a[2] * b[1];
    n[1] += a[2] * b[0] - a[0] * b[2];
    n[2] += a[0] * b[1] - a[1] * b[0];
  }
  return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// The leaf area of the canopy in ten height layers of the box, cm2.
std::vector<double> layerAreas(const std::string& canopy) {
  std::vector<double> layers(10, 0.0);
  for (const importtest::CanopyLine& l : importtest::readCanopy(canopy)) {
    for (int k = 0; k < 10 && l.leaf > 0; ++k) layers[k] += areaBetween(l, 4.9 * k, 4.9 * (k + 1));
  }
  return layers;
}

Light traced(const std::string& canopy, const std::string& dir) {
  Light light;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const ProgramRun run = runProgram(
        {"200", "10", "0", "32", "0", "32", "0", "49", "0.7", canopy, dir + "t.txt", "0", "0", "2", "0", "10", "10",
         "1", "1", kSource + "examples/small/parameters.txt", "0", "0", "0", "none", "0", "0", "0", "0", "--random",
         "stream", "--seed", std::to_string(seed), "--totals", dir + "totals.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    light.absorbed.push_back(readCsvFile(dir + "totals.csv").number(0, "absorbed_PPFD_umol_m2_s"));
  }
  return light;
}

void meanAndError(const std::vector<double>& v, double& mean, double& error) {
  mean = 0;
  for (double x : v) mean += x / v.size();
  double sum = 0;
  for (double x : v) sum += (x - mean) * (x - mean);
  error = std::sqrt(sum / (v.size() - 1) / v.size());
}

}  // namespace

TEST(WrapPhysics, APlantAcrossTwoSidesIsTheSameStandAsOneClearOfThem) {
  const std::string dir = importtest::freshFolder("wrap_physics");
  const std::string clearCanopy = plantInTile(dir, "clear", 0, 0);
  const std::string acrossCanopy = plantInTile(dir, "across", 12.3, 11.9);
  // The model's own height profile puts each facet whole in the layer of
  // its centre, and a cut moves the centres: the layers are measured here
  // on the facets themselves.
  // Equal to the ten digits the canopy file writes: 1e-9 of the leaf area.
  const std::vector<double> clearLayers = layerAreas(clearCanopy), acrossLayers = layerAreas(acrossCanopy);
  double leaf = 0;
  for (double a : clearLayers) leaf += a;
  for (std::size_t k = 0; k < clearLayers.size(); ++k) {
    EXPECT_NEAR(acrossLayers[k], clearLayers[k], 1e-9 * leaf) << "layer " << k;
  }
  const Light clear = traced(clearCanopy, dir);
  const Light across = traced(acrossCanopy, dir);
  double a = 0, ea = 0, b = 0, eb = 0;
  meanAndError(clear.absorbed, a, ea);
  meanAndError(across.absorbed, b, eb);
  EXPECT_LT(std::fabs(a - b), 3 * std::sqrt(ea * ea + eb * eb))
      << "clear of the sides " << a << " +- " << ea << ", across two " << b << " +- " << eb;
}
