// The long table's transpiration against a computation by hand from the
// table's own gs, Tleaf and air temperature, for every facet-hour of the
// small example under several switch settings: E = g (e_s(Tleaf) - RH / 100
// e_s(Tair)) / P with g = gs gb / (gs + gb), gb = 1000 mmol m-2 s-1, P =
// 1013.25 hPa and RH 65 % (the parameter file's). gs and Tleaf are printed
// to 2 and 1 decimals: E must lie within what those roundings allow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/app/aggregates/CsvFile.h"

namespace {

const std::string kSmall = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";

double saturation(double T) { return 6.13755 * std::exp(T * (18.564 - T / 254.4) / (T + 255.57)); }

double byHand(double gs, double Tleaf, double Tair) {
  if (gs <= 0) return 0;
  const double g = gs * 1000 / (gs + 1000);
  return g * (saturation(Tleaf) - 0.65 * saturation(Tair)) / 1013.25;
}

// The weather file's air temperature of each hour of day 200.
std::map<int, double> weatherAir() {
  std::map<int, double> air;
  std::ifstream in(kSmall + "weather.txt");
  double site, day, hour, T, rh, total, diffuse;
  while (in >> site >> day >> hour >> T >> rh >> total >> diffuse) {
    if (day == 200) air[static_cast<int>(hour)] = T;
  }
  return air;
}

struct Switches {
  const char* name;
  const char* weather;  // position 23
  const char* energyBalance, *thermal, *stomata;  // positions 25 to 27
};

}  // namespace

TEST(TranspirationTable, MatchesTheHandComputationFromTheLongTable) {
  const Switches settings[] = {
      {"every switch, computed climate", "0", "1", "1", "1"},
      {"energy balance alone, weather file", "1", "1", "0", "0"},
      {"stomata alone, weather file", "1", "0", "0", "1"},
      {"no switch, computed climate", "0", "0", "0", "0"},
  };
  const std::map<int, double> weather = weatherAir();
  for (const Switches& s : settings) {
    SCOPED_TRACE(s.name);
    const std::string dir = freshFolder("transpiration_table");
    const ProgramRun run = runProgram({"200", "12", "0", "40", "0", "40", "0", "59.5", "0.5", kSmall + "canopy.txt",
                                       dir + "table.txt", "0", "0", "2", "1", "9", "15", "2", "1",
                                       kSmall + "parameters.txt", "0", "0", s.weather, kSmall + "weather.txt",
                                       s.energyBalance, s.thermal, s.stomata, "0", "--long", dir + "long.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const CsvFile long_ = readCsvFile(dir + "long.csv");
    ASSERT_EQ(long_.rows.size(), 240u * 4u);
    long checked = 0;
    for (std::size_t r = 0; r < long_.rows.size(); ++r) {
      const int hour = std::atoi(long_.text(r, "hour").c_str());
      const double air = long_.number(r, "Tair_C");
      // The leaf model's air of that hour: the weather's, or the parameter file's Tair.
      EXPECT_EQ(air, std::string(s.weather) == "1" ? weather.at(hour) : 25.0) << "hour " << hour;
      const double E = long_.number(r, "E_mmol_m2_s");
      if (std::atoi(long_.text(r, "leaf").c_str()) <= 0) {
        EXPECT_EQ(E, 0);
        continue;
      }
      const double gs = long_.number(r, "gs_mmol_m2_s"), Tleaf = long_.number(r, "Tleaf_C");
      double lo = INFINITY, hi = -INFINITY;
      for (double g : {gs - 0.005, gs + 0.005}) {
        for (double T : {Tleaf - 0.05, Tleaf + 0.05}) {
          lo = std::min(lo, byHand(g, T, air));
          hi = std::max(hi, byHand(g, T, air));
        }
      }
      EXPECT_GE(E, lo - 1e-12) << "row " << r + 2;
      EXPECT_LE(E, hi + 1e-12) << "row " << r + 2;
      EXPECT_NEAR(E, byHand(gs, Tleaf, air), 0.05 * std::fabs(E) + 1e-3) << "row " << r + 2;
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
}
