// The plants of an imported mesh: from the names (--plant-from), one per
// mesh file, or one for the whole mesh, written beside the canopy file; and
// the model's per-plant table gives back the leaf area the importer reports
// for each plant.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

#include "tests/app/RunProgram.h"
#include "tests/app/aggregates/CsvFile.h"
#include "tests/import/ImportTestSupport.h"

namespace {

const std::string kSmallParameters = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/parameters.txt";

// An OBJ file of square leaves, each two triangles in a group of its own:
// every vertex first, then the groups and their faces, as digitisers and
// Blender write them.
class LeafObj {
 public:
  // A leaf of side `side` cm from (x, 0) at height z, in group `name`.
  LeafObj& leaf(const std::string& name, double x, double side, double z) {
    const double c[4][2] = {{x, 0}, {x + side, 0}, {x + side, side}, {x, side}};
    for (const auto& p : c) vertices_ << "v " << p[0] << " " << p[1] << " " << z << "\n";
    groups_ << "g " << name << "\n"
            << "f " << next_ << " " << next_ + 1 << " " << next_ + 2 << "\n"
            << "f " << next_ << " " << next_ + 2 << " " << next_ + 3 << "\n";
    next_ += 4;
    return *this;
  }
  std::string text() const { return vertices_.str() + groups_.str(); }

 private:
  std::ostringstream vertices_, groups_;
  int next_ = 1;
};

// Two plants of two leaves, and a stem (an organ) of the second.
std::string twoPlantsObj() {
  return LeafObj()
      .leaf("leaf_1_plant_1", 0, 2, 10)
      .leaf("leaf_2_plant_1", 3, 3, 12)
      .leaf("leaf_1_plant_2", 10, 1.5, 11)
      .leaf("leaf_2_plant_2", 13, 2.5, 9)
      .leaf("stem_plant_2", 16, 0.5, 5)
      .text();
}

// The importer's "plant K: N leaf facets, A cm2 of leaf" lines.
std::map<int, double> reportedAreas(const std::string& summary) {
  std::map<int, double> areas;
  const std::regex line(R"(plant (\d+): \d+ leaf facets?, ([0-9.e+-]+) cm2 of leaf)");
  for (std::sregex_iterator m(summary.begin(), summary.end(), line), end; m != end; ++m) {
    areas[std::atoi((*m)[1].str().c_str())] = std::strtod((*m)[2].str().c_str(), nullptr);
  }
  return areas;
}

// canopyps at noon over the importer's canopy and box, with the per-plant
// table; its rows.
CsvFile modelPlants(const std::string& dir) {
  std::istringstream box(importtest::readFile(dir + "box.txt"));
  std::vector<std::string> b(6);
  for (std::string& word : b) box >> word;
  const ProgramRun run = runProgram({"200", "12", b[0], b[1], b[2], b[3], b[4], b[5], "0.5", dir + "canopy.txt",
                                     dir + "table.txt", "0", "0", "2", "0", "12", "12", "1", "1", kSmallParameters,
                                     "0", "0", "0", "none", "1", "1", "1", "0", "--plants", dir + "plants.csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  return readCsvFile(dir + "plants.csv");
}

}  // namespace

TEST(PlantImport, PlantGroupsGiveTheModelsPlantsWithTheReportedLeafAreas) {
  const std::string dir = importtest::freshFolder("plant_groups");
  importtest::writeFile(dir + "plants.obj", twoPlantsObj());
  const importtest::Run r = importtest::importMesh({dir + "plants.obj", "-o", dir + "canopy.txt", "--leaf-from",
                                                    "leaf_(\\d+)", "--plant-from", "plant_(\\d+)", "--box-file",
                                                    dir + "box.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("plants: 2\nplant 1: 4 leaf facets, 13 cm2 of leaf\nplant 2: 4 leaf facets, 8.5 cm2 of leaf\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(importtest::readFile(dir + "canopy.plants.csv"), "plant\n1\n1\n1\n1\n2\n2\n2\n2\n2\n2\n");

  const std::map<int, double> reported = reportedAreas(r.out);
  const CsvFile plants = modelPlants(dir);
  ASSERT_EQ(plants.rows.size(), reported.size());
  for (std::size_t k = 0; k < plants.rows.size(); ++k) {
    const int plant = std::atoi(plants.text(k, "plant").c_str());
    EXPECT_NEAR(plants.number(k, "leaf_area_cm2"), reported.at(plant), 1e-9 * reported.at(plant)) << "plant " << plant;
  }
}

TEST(PlantImport, SeveralMeshFilesAreOnePlantEach) {
  const std::string dir = importtest::freshFolder("plant_files");
  importtest::writeFile(dir + "a.obj", LeafObj().leaf("leaf_1", 0, 2, 10).leaf("leaf_2", 3, 1, 10).text());
  importtest::writeFile(dir + "b.obj", LeafObj().leaf("leaf_1", 10, 3, 10).text());
  const importtest::Run r = importtest::importMesh(
      {dir + "a.obj", dir + "b.obj", "-o", dir + "canopy.txt", "--leaf-from", "leaf_(\\d+)", "--box-file", dir + "box.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(importtest::readFile(dir + "canopy.plants.csv"), "plant\n1\n1\n1\n1\n2\n2\n");
  const std::map<int, double> reported = reportedAreas(r.out);
  EXPECT_EQ(reported, (std::map<int, double>{{1, 5}, {2, 9}}));
  const CsvFile plants = modelPlants(dir);
  ASSERT_EQ(plants.rows.size(), 2u);
  EXPECT_NEAR(plants.number(1, "leaf_area_cm2"), 9, 1e-9);
  // Leaf numbers repeat from plant to plant: leaf 1 of each.
  EXPECT_NE(r.out.find(dir + "a.obj, " + dir + "b.obj -> " + dir + "canopy.txt"), std::string::npos) << r.out;
}

TEST(PlantImport, APlantPatternMustNameEveryPart) {
  const std::string dir = importtest::freshFolder("plant_unnamed");
  importtest::writeFile(dir + "p.obj", LeafObj().leaf("leaf_1_plant_1", 0, 2, 10).leaf("leaf_2", 3, 1, 10).text());
  const importtest::Run r =
      importtest::importMesh({dir + "p.obj", "-o", dir + "canopy.txt", "--plant-from", "plant_(\\d+)"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(dir + "p.obj: --plant-from matches none of the names of a part ("), std::string::npos) << r.err;
  EXPECT_FALSE(importtest::fileExists(dir + "canopy.txt"));
  EXPECT_FALSE(importtest::fileExists(dir + "canopy.plants.csv"));

  importtest::writeFile(dir + "z.obj", LeafObj().leaf("leaf_1_plant_0", 0, 2, 10).text());
  const importtest::Run zero =
      importtest::importMesh({dir + "z.obj", "-o", dir + "canopy.txt", "--plant-from", "plant_(\\d+)"});
  EXPECT_EQ(zero.status, 2);
  EXPECT_NE(zero.err.find("--plant-from took '0' from the name 'leaf_1_plant_0', which is not a whole plant number "
                          "from 1"),
            std::string::npos)
      << zero.err;
}
