// canopyps-import plot: the bundled plant set out in rows at 3, 6 and 12
// plants per m2 with random turns (and as one plant in a 15 cm tile, the
// dense case of mesh --period-x/--period-y) holds the plants' leaf area,
// the model reads all of it and finds no facet outside the box; each plant
// stands at its place turned as asked, the plants are chosen in turn, from
// a list or at random, and a seed gives the same canopy byte for byte.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/app/aggregates/CsvFile.h"
#include "tests/import/ImportTestSupport.h"

using importtest::areaOfLeaf;
using importtest::CanopyLine;
using importtest::importMesh;
using importtest::importPlot;
using importtest::readCanopy;

namespace {

// Ends in a slash, so paths below the source folder are appended directly.
const std::string kSource = std::string(CANOPYPS_SOURCE_DIR) + "/";

// The bundled plant imported into `dir` as plant.txt (its foot at the origin).
std::string bundledPlant(const std::string& dir) {
  // The mesh is in metres with y up, so both options are needed to get centimetres with z up. A
  // failure is reported with EXPECT because ASSERT cannot be used in a function that returns a
  // value; the path is returned either way.
  const importtest::Run r = importMesh({kSource + "examples/mesh/plant.obj", "-o", dir + "plant.txt", "--units", "m",
                                        "--up", "y", "--leaf-from", "leaf_(\\d+)", "--optics",
                                        kSource + "examples/mesh/optics.csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  return dir + "plant.txt";
}

// Only numbers above 0 count as leaves. Organs, with 0 or a negative number, are left out, which
// makes the sum comparable with the model's leaf area.
double leafArea(const std::vector<CanopyLine>& lines) {
  double a = 0;
  for (const CanopyLine& l : lines) a += l.leaf > 0 ? l.area() : 0;
  return a;
}

// The order is x from and to, y from and to, z from and to. If the file is short or absent, the
// remaining values stay 0.
std::vector<double> boxOf(const std::string& path) {
  std::istringstream in(importtest::readFile(path));
  std::vector<double> box(6);
  for (double& b : box) in >> b;
  return box;
}

std::vector<std::string> boxWords(const std::vector<double>& box) {
  std::vector<std::string> words;
  for (double b : box) {
    std::ostringstream s;
    // 17 digits bring a double back exactly. The default of 6 could shift a side of the box and
    // put facets outside it.
    s.precision(17);
    s << b;
    words.push_back(s.str());
  }
  return words;
}

// The model's leaf area of the canopy in its box, cm2, summed over its
// per-plant table; `err` gets its warnings.
double modelLeafArea(const std::string& canopy, const std::vector<double>& box, const std::string& dir,
                     std::string& err) {
  // The box has to follow these two words directly, as it takes positions 3 to 8 of the command
  // line.
  std::vector<std::string> args = {"200", "12"};
  for (const std::string& w : boxWords(box)) args.push_back(w);
  const std::vector<std::string> rest = {"2", canopy, dir + "noon.txt", "0", "0", "2", "0", "12", "12", "1", "1",
                                         kSource + "examples/small/parameters.txt", "0", "0", "0", "none", "0", "0",
                                         "0", "0", "--plants", dir + "plants.csv"};
  args.insert(args.end(), rest.begin(), rest.end());
  const ProgramRun run = runProgram(args);
  EXPECT_EQ(run.status, 0) << run.err;
  err = run.err;
  double area = 0;
  const CsvFile table = readCsvFile(dir + "plants.csv");
  // One row per plant, so the sum covers the whole stand.
  for (std::size_t row = 0; row < table.rows.size(); ++row) area += table.number(row, "leaf_area_cm2");
  return area;
}

}  // namespace

TEST(Plot, HoldsThePlantsLeafAreaAllOfItInsideTheBoxAsTheModelReadsIt) {
  const std::string dir = importtest::freshFolder("plot_leaf_area");
  const std::string plant = bundledPlant(dir);
  // The first three cases give no --rows or --plants-per-row and get a tile of 8 places. The
  // density then changes the spacing, not the count: in rows 50 cm apart, 3 plants per m2 stand
  // 66.7 cm apart and 12 stand 16.7 cm apart.
  const struct Case {
    const char* name;
    std::vector<std::string> args;  // after the plant, -o and --box-file
    int plants;
  } cases[] = {
      {"3 plants per m2", {"--row-spacing", "50", "--density", "3", "--turn", "random"}, 8},
      {"6 plants per m2", {"--row-spacing", "50", "--density", "6", "--turn", "random", "--seed", "4"}, 8},
      {"12 plants per m2", {"--row-spacing", "50", "--density", "12", "--turn", "random", "--jitter", "3"}, 8},
      {"dense: one plant every 15 cm", {"--row-spacing", "15", "--plant-spacing", "15", "--rows", "1",
                                        "--plants-per-row", "1", "--foot", "centre"}, 1},
  };
  // Measured once on the single imported plant, as the reference for every case.
  const double plantArea = leafArea(readCanopy(plant));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {plant, "-o", dir + "plot.txt", "--box-file", dir + "box.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const importtest::Run r = importPlot(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<CanopyLine> lines = readCanopy(dir + "plot.txt");
    const std::vector<double> box = boxOf(dir + "box.txt");
    // Cutting a facet at a side of the tile keeps its area, so the total is the number of plants
    // times the area of one, however many pieces there are. The tolerance is relative to that
    // total.
    const double expected = c.plants * plantArea;
    EXPECT_NEAR(leafArea(lines), expected, 1e-9 * expected);
    for (const CanopyLine& l : lines) {
      for (int k = 0; k < 3; ++k) {
        // Strict on purpose: a corner lying exactly on a side fails too. Only x and y are checked
        // here.
        EXPECT_TRUE(box[0] < l.v[3 * k] && l.v[3 * k] < box[1] && box[2] < l.v[3 * k + 1] && l.v[3 * k + 1] < box[3])
            << l.v[3 * k] << " " << l.v[3 * k + 1];
      }
    }
    EXPECT_NE(r.out.find("plants: " + std::to_string(c.plants) + ", "), std::string::npos) << r.out;
    std::string warnings;
    // The importer's own sum could agree while the model drops facets, so the area is also
    // compared after canopyps has read the file.
    const double read = modelLeafArea(dir + "plot.txt", box, dir, warnings);
    EXPECT_NEAR(read, expected, 1e-9 * expected);
    EXPECT_EQ(warnings.find("box"), std::string::npos) << warnings;
  }
}

// One plant in a tile of 15 x 15 cm, narrower than the plant itself, so facets that cross a side
// are cut and come back in at the opposite one.
TEST(Plot, TheDensePeriodOfMeshKeepsTheLeafAreaAsTheModelReadsIt) {
  const std::string dir = importtest::freshFolder("plot_dense_mesh");
  const std::string plant = bundledPlant(dir);
  const importtest::Run r = importMesh({kSource + "examples/mesh/plant.obj", "-o", dir + "dense.txt", "--units", "m",
                                        "--up", "y", "--leaf-from", "leaf_(\\d+)", "--period-x", "15", "--period-y",
                                        "15", "--box-file", dir + "box.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "") << "nothing is left outside the box to warn about";
  EXPECT_NE(r.out.find("leaf area index over the box: 1.629848301\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("wrapped into the box: 44 facets crossing its sides cut into 150 pieces"), std::string::npos)
      << r.out;
  // The reference comes from the uncut plant. It was imported with an optics table and the dense
  // canopy was not, which makes no difference to the areas.
  const double expected = leafArea(readCanopy(plant));
  std::string warnings;
  const double read = modelLeafArea(dir + "dense.txt", boxOf(dir + "box.txt"), dir, warnings);
  EXPECT_NEAR(read, expected, 1e-9 * expected);
  EXPECT_EQ(warnings.find("box"), std::string::npos) << warnings;
  // 225 cm2 is the ground of the tile: 366.716 / 225 gives the index printed above. Its nine
  // decimals are rounded by at most 5e-10, within the tolerance.
  EXPECT_NEAR(read / 225, 1.629848301, 1e-9);
}

TEST(Plot, TheSameSeedGivesTheSameBytesAndAnotherSeedAnotherStand) {
  const std::string dir = importtest::freshFolder("plot_seed");
  const std::string plant = bundledPlant(dir);
  // Returns the canopy and its plant table joined, so a difference in either one shows. The
  // table's name is made by cutting the last four characters, which requires names ending in
  // ".txt" or the like.
  auto plot = [&](const std::string& name, const std::string& seed, bool random) {
    std::vector<std::string> args = {plant, "-o", dir + name, "--row-spacing", "60", "--plant-spacing", "20",
                                     "--seed", seed};
    if (random) {
      // The turn and the jitter are what the seed acts on here; without them it is passed but
      // nothing is drawn.
      for (const char* a : {"--turn", "random", "--jitter", "2"}) args.push_back(a);
    }
    EXPECT_EQ(importPlot(args).status, 0);
    return importtest::readFile(dir + name) + importtest::readFile(dir + name.substr(0, name.size() - 4) + ".plants.csv");
  };
  const std::string a = plot("a.txt", "11", true);
  // The two runs write to different names, so the content must not depend on the name of the
  // output.
  EXPECT_EQ(plot("b.txt", "11", true), a);
  EXPECT_NE(plot("c.txt", "12", true), a);
  // Nothing drawn, nothing to change with the seed.
  EXPECT_EQ(plot("d.txt", "11", false), plot("e.txt", "12", false));
}

TEST(Plot, SetsEachPlantAtItsPlaceTurnedAsAsked) {
  const std::string dir = importtest::freshFolder("plot_places");
  const std::string plant = bundledPlant(dir);
  const importtest::Run r = importPlot({plant, "-o", dir + "rows.txt", "--box-file", dir + "box.txt", "--row-spacing",
                                        "50", "--plant-spacing", "40", "--rows", "1", "--plants-per-row", "2",
                                        "--row-direction", "y", "--turn", "90"});
  ASSERT_EQ(r.status, 0) << r.err;
  // One row of 50 cm gives the x side, and two plants 40 cm apart along y give 80. With
  // --row-direction y the rows follow y and their spacing lies along x.
  EXPECT_EQ(importtest::readFile(dir + "box.txt"), "0 50 0 80 0 49\n");
  // The comparison below pairs facets by their position in the file, which works only if none has
  // been cut into pieces.
  EXPECT_EQ(r.out.find("wrapped"), std::string::npos) << "nothing reaches past the tile";
  const std::vector<CanopyLine> one = readCanopy(plant), two = readCanopy(dir + "rows.txt");
  ASSERT_EQ(two.size(), 2 * one.size());
  // Turned a quarter counter-clockwise: (x, y) -> (-y, x), then at its place.
  const double places[2][2] = {{25, 20}, {25, 60}};
  for (std::size_t k = 0; k < two.size(); ++k) {
    // The remainder picks the facet of the single plant and the quotient the place: the facets of
    // the first plant come first, then all those of the second.
    const CanopyLine& p = one[k % one.size()];
    const double* at = places[k / one.size()];
    for (int v = 0; v < 3; ++v) {
      // x and y pass through a rotation and a shift, so they are compared within a tolerance.
      // Height is not touched by either and must be equal.
      EXPECT_NEAR(two[k].v[3 * v], -p.v[3 * v + 1] + at[0], 1e-8);
      EXPECT_NEAR(two[k].v[3 * v + 1], p.v[3 * v] + at[1], 1e-8);
      EXPECT_EQ(two[k].v[3 * v + 2], p.v[3 * v + 2]);
    }
    // Leaf numbers repeat from plant to plant, so only the plant table tells the two plants apart.
    EXPECT_EQ(two[k].leaf, p.leaf);
    EXPECT_EQ(two[k].Kt, p.Kt);
  }
  const std::vector<std::string> plants = importtest::linesOf(importtest::readFile(dir + "rows.plants.csv"));
  // One header line and then one line per facet, in the order of the canopy.
  ASSERT_EQ(plants.size(), two.size() + 1);
  EXPECT_EQ(plants[1], "1");
  EXPECT_EQ(plants.back(), "2");
}

TEST(Plot, ChoosesThePlantsInTurnFromAListOrAtRandom) {
  const std::string dir = importtest::freshFolder("plot_choice");
  const std::string big = bundledPlant(dir);
  // A small second plant of two plants: three leaf facets, its own plants 5 and 9.
  importtest::writeFile(dir + "pair.txt",
                        "0 0 1 2 0 1 0 2 1 1 1 0.5 0 5 10 1.5\n"
                        "-1 0 0.5 0 1 0.5 0 0 0.5 1 1 0.5 0 5 10 1.5\n"
                        "0.5 0.5 0.2 1.5 0.5 0.2 0.5 1.5 0.2 2 3 0.25 0.1 5 10 2\n");
  // Facet 1 belongs to plant 9, facets 2 and 3 to plant 5. New numbers follow first appearance, so
  // 9 becomes the earlier plant with 1 facet and 5 the later one with 2.
  importtest::writeFile(dir + "pair.plants.csv", "plant\n9\n5\n5\n");
  // Line breaks carry no meaning for the places: the four are pair, pair, big, pair.
  importtest::writeFile(dir + "list.txt", "# row 1\n2 2\n1 2  # the third place holds the big plant\n");
  // In turn the places hold big, pair, big, pair. Each pair yields two plants, so four places give
  // six: 126, then 1 and 2, and the same again.
  const struct Case {
    const char* name;
    std::vector<std::string> choice;
    std::vector<int> facetsPerPlant;  // in plant order
  } cases[] = {
      {"in turn", {}, {126, 1, 2, 126, 1, 2}},
      {"from a list", {"--choose", "list", dir + "list.txt"}, {1, 2, 1, 2, 126, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {big, dir + "pair.txt", "-o", dir + "mix.txt", "--row-spacing", "100",
                                     "--plant-spacing", "100", "--rows", "1", "--plants-per-row", "4"};
    args.insert(args.end(), c.choice.begin(), c.choice.end());
    const importtest::Run r = importPlot(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // A map keyed by plant number hands the counts back in plant order, whatever the order of the
    // lines.
    std::map<int, int> facets;
    for (const std::string& line : importtest::linesOf(importtest::readFile(dir + "mix.plants.csv"))) {
      if (line != "plant") ++facets[std::stoi(line)];
    }
    std::vector<int> counts;
    for (const auto& entry : facets) counts.push_back(entry.second);
    EXPECT_EQ(counts, c.facetsPerPlant);
  }
  // At random: one of the two at each place, the same for the same seed.
  std::vector<std::string> args = {big, dir + "pair.txt", "-o", dir + "r.txt", "--row-spacing", "100",
                                   "--plant-spacing", "100", "--rows", "2", "--plants-per-row", "4", "--choose",
                                   "random", "--seed", "3"};
  ASSERT_EQ(importPlot(args).status, 0);
  const std::string first = importtest::readFile(dir + "r.plants.csv");
  // The second run overwrites the same files, which is why the first table was read before it.
  ASSERT_EQ(importPlot(args).status, 0);
  EXPECT_EQ(importtest::readFile(dir + "r.plants.csv"), first);
  const std::size_t lines = importtest::linesOf(first).size() - 1;
  // Eight places of the pair alone would give 24 lines and eight of the big plant 1008. Staying
  // strictly between them shows that both were chosen.
  EXPECT_GT(lines, 8u * 3);
  EXPECT_LT(lines, 8u * 126);
  // Each place with the big plant adds 126 - 3 = 123 lines to the 24, so three of them would give
  // 393.
  EXPECT_EQ((lines - 8 * 3) % 123, 0u) << "each place holds 126 or 3 facets";
}

TEST(Plot, ReadsAMeshAsMeshReadsItAndTellsAWrongUnitAsMeshTellsIt) {
  const std::string dir = importtest::freshFolder("plot_mesh");
  const std::string mesh = kSource + "examples/mesh/plant.obj";
  // --units is left out, so the two runs below differ in nothing else.
  const std::vector<std::string> rows = {"-o", dir + "rows.txt", "--row-spacing", "50", "--density", "10",
                                         "--leaf-from", "leaf_(\\d+)", "--up", "y"};
  std::vector<std::string> args = {mesh, "--units", "m"};
  args.insert(args.end(), rows.begin(), rows.end());
  const importtest::Run metres = importPlot(args);
  ASSERT_EQ(metres.status, 0) << metres.err;
  EXPECT_EQ(metres.err, "");
  // The mesh read as mesh reads it: the same facets as the imported plant's.
  const std::vector<CanopyLine> plant = readCanopy(bundledPlant(dir));
  // The tile has 8 places by default, and leaf area is kept even where facets are cut at its
  // sides.
  EXPECT_NEAR(leafArea(readCanopy(dir + "rows.txt")), 8 * leafArea(plant), 1e-9 * 8 * leafArea(plant));
  args = {mesh};
  args.insert(args.end(), rows.begin(), rows.end());
  const importtest::Run centimetres = importPlot(args);
  // A suspicious size is only a warning: the run succeeds and the canopy is still written, with
  // the hint on the error output.
  EXPECT_EQ(centimetres.status, 0);
  EXPECT_NE(centimetres.err.find("is the file in metres (--units m)?"), std::string::npos) << centimetres.err;
}

// Status 1 stands for options that cannot be used, 2 for a list file whose content does not fit
// the plot.
TEST(PlotOptions, RefusesWhatCannotBeRunInOneLine) {
  const std::string dir = importtest::freshFolder("plot_refusals");
  const std::string plant = bundledPlant(dir);
  importtest::writeFile(dir + "short.txt", "1 1\n");
  // Holds 3 + 3 + 2 = 8 numbers, as many as the tile has places, so the count is right and only
  // the 3 on its second line is at fault: one plant file is given.
  importtest::writeFile(dir + "wrong.txt", "1 1 1\n3 1 1\n1 1\n");
  const struct Case {
    std::vector<std::string> args;  // after the plant and -o
    int status;
    std::string message;
  } cases[] = {
      {{"--plant-spacing", "20"}, 1, "plot needs --row-spacing CM, the distance between rows"},
      {{"--row-spacing", "50"}, 1, "plot needs one of --plant-spacing CM and --density PLANTS_PER_M2"},
      {{"--row-spacing", "50", "--plant-spacing", "20", "--density", "9"}, 1,
       "plot needs one of --plant-spacing CM and --density PLANTS_PER_M2"},
      {{"--row-spacing", "50", "--density", "9", "--period-x", "15"}, 1,
       "--period-x is mesh's: the plot's tile is its rows and plants (--rows, --plants-per-row)"},
      {{"--row-spacing", "50", "--density", "9", "--turn", "sideways"}, 1,
       "--turn: expected an angle in degrees or 'random', found 'sideways'"},
      {{"--row-spacing", "50", "--density", "9", "--rows", "0"}, 1,
       "--rows: expected a whole number from 1 to 10000, found '0'"},
      {{"--row-spacing", "50", "--density", "9", "--choose", "often"}, 1,
       "--choose: expected in-turn, random or 'list FILE', found 'often'"},
      {{"--row-spacing", "-5", "--density", "9"}, 1, "--row-spacing: expected a distance above 0 in cm, found '-5'"},
      {{"--row-spacing", "50", "--density", "9", "--seed", "-1"}, 1,
       "--seed: expected a whole number from 0 to 18446744073709551615, found '-1'"},
      {{"--row-spacing", "50", "--density", "9", "--choose", "list", dir + "short.txt"}, 2,
       dir + "short.txt: names 2 plants, but the tile has 8 places (--rows x --plants-per-row)"},
      {{"--row-spacing", "50", "--density", "9", "--choose", "list", dir + "wrong.txt"}, 2,
       dir + "wrong.txt:2: '3' is no plant: expected a whole number from 1 to 1, one of the plant files in the order "
             "given"},
  };
  const importtest::Run help = importPlot({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 matches only at the very start of the text.
  EXPECT_EQ(help.out.rfind("canopyps-import plot: ", 0), 0u) << help.out;
  for (const Case& c : cases) {
    std::vector<std::string> args = {plant, "-o", dir + "out.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const importtest::Run r = importPlot(args);
    EXPECT_EQ(r.status, c.status) << c.message;
    // The message has to open the error output and be followed at once by the line end, so a
    // longer or differently introduced text fails.
    EXPECT_EQ(r.err.rfind("canopyps-import: " + c.message + "\n", 0), 0u) << r.err;
    // The cases share one folder, so a file left by one of them would also fail those after it.
    EXPECT_FALSE(importtest::fileExists(dir + "out.txt")) << c.message;
  }
}
