// The sums the leaves, plants, layers and the sunlit split must keep: on the
// bundled soybean day, split into its 80 plants of 20 leaves, every hour's
// plants add up to the canopy totals, each plant's leaves to the plant, the
// layers of either cut to the canopy, the sunlit and shaded parts to the
// leaf area; the day's values are the trapezoid rule over the hours; and the
// efficiencies are the ratios of the day's totals.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/app/aggregates/CsvFile.h"

namespace {

const std::string kSoybean = std::string(CANOPYPS_SOURCE_DIR) + "/examples/soybean/";

// Sums of many terms, each written with the digits that read back exactly:
// they agree to a few units in the last place of the largest term.
void expectSum(double sum, double whole, const std::string& what) {
  const double scale = std::max({std::fabs(sum), std::fabs(whole), 1e-12});
  EXPECT_NEAR(sum, whole, 1e-9 * scale) << what;
}

// The trapezoid rule over the rows of one leaf or plant, hour after hour.
double trapezoid(const std::vector<std::pair<double, double>>& hourly) {
  double integral = 0;
  for (std::size_t i = 0; i + 1 < hourly.size(); ++i) {
    integral += 0.5 * (hourly[i].second + hourly[i + 1].second) * (hourly[i + 1].first - hourly[i].first) * 3600;
  }
  return integral;
}

struct CanopyHour {
  double area = 0, absorbed = 0, carbon = 0, water = 0;  // m2, umol s-1, umol s-1, mmol s-1
};

// The plants (or the layers of one cut) of every hour, added up.
std::map<std::string, CanopyHour> plantSums(const CsvFile& plants) {
  std::map<std::string, CanopyHour> hours;
  for (std::size_t r = 0; r < plants.rows.size(); ++r) {
    CanopyHour& h = hours[plants.text(r, "hour")];
    h.area += plants.number(r, "leaf_area_cm2") * 1e-4;
    h.absorbed += plants.number(r, "absorbed_umol_s");
    h.carbon += plants.number(r, "net_A_umol_s");
    h.water += plants.number(r, "E_mmol_s");
  }
  return hours;
}

void expectGroupsAddUp(const CsvFile& parts, const CsvFile& wholes, const std::string& what) {
  std::map<std::pair<std::string, std::string>, CanopyHour> sums;
  for (std::size_t r = 0; r < parts.rows.size(); ++r) {
    CanopyHour& s = sums[{parts.text(r, "hour"), parts.text(r, "plant")}];
    s.area += parts.number(r, "leaf_area_cm2");
    s.absorbed += parts.number(r, "absorbed_umol_s");
    s.carbon += parts.number(r, "net_A_umol_s");
    s.water += parts.number(r, "E_mmol_s");
  }
  ASSERT_EQ(sums.size(), wholes.rows.size()) << what;
  for (std::size_t r = 0; r < wholes.rows.size(); ++r) {
    const CanopyHour& s = sums[{wholes.text(r, "hour"), wholes.text(r, "plant")}];
    const std::string at = what + ", plant " + wholes.text(r, "plant") + ", hour " + wholes.text(r, "hour");
    expectSum(s.area, wholes.number(r, "leaf_area_cm2"), at + ": leaf area");
    expectSum(s.absorbed, wholes.number(r, "absorbed_umol_s"), at + ": absorbed");
    expectSum(s.carbon, wholes.number(r, "net_A_umol_s"), at + ": net A");
    expectSum(s.water, wholes.number(r, "E_mmol_s"), at + ": E");
  }
}

// Each group's day against the trapezoid rule over its hours.
void expectDailyIsTheTrapezoid(const CsvFile& hourly, const CsvFile& daily, bool leaves) {
  std::map<std::string, std::map<std::string, std::vector<std::pair<double, double>>>> series;
  const char* columns[] = {"absorbed_umol_s", "net_A_umol_s", "E_mmol_s", "mean_PPFD_umol_m2_s", "mean_Tleaf_C"};
  for (std::size_t r = 0; r < hourly.rows.size(); ++r) {
    const std::string key = hourly.text(r, "plant") + (leaves ? "/" + hourly.text(r, "leaf") : std::string());
    for (const char* c : columns) series[key][c].push_back({hourly.number(r, "hour"), hourly.number(r, c)});
  }
  ASSERT_EQ(series.size(), daily.rows.size());
  for (std::size_t r = 0; r < daily.rows.size(); ++r) {
    const std::string key = daily.text(r, "plant") + (leaves ? "/" + daily.text(r, "leaf") : std::string());
    auto& s = series[key];
    const double span = (s["E_mmol_s"].back().first - s["E_mmol_s"].front().first) * 3600;
    expectSum(trapezoid(s["absorbed_umol_s"]) * 1e-6, daily.number(r, "absorbed_photons_mol_d"), key + " photons");
    expectSum(trapezoid(s["net_A_umol_s"]) * 1e-6, daily.number(r, "net_A_mol_d"), key + " net A");
    expectSum(trapezoid(s["E_mmol_s"]) * 1e-3, daily.number(r, "E_mol_d"), key + " E");
    expectSum(trapezoid(s["mean_PPFD_umol_m2_s"]) / span, daily.number(r, "mean_PPFD_umol_m2_s"), key + " PPFD");
    expectSum(trapezoid(s["mean_Tleaf_C"]) / span, daily.number(r, "mean_Tleaf_C"), key + " Tleaf");
  }
}

}  // namespace

TEST(AggregateSums, TheSoybeanDayAddsUpEveryHour) {
  const std::string dir = freshFolder("aggregate_sums");
  // The canopy file holds its plants one after another, 240 lines each.
  std::string plants = "plant\n";
  for (int line = 0; line < 19200; ++line) plants += std::to_string(line / 240 + 1) + "\n";
  writeFile(dir + "soybean.plants.csv", plants);
  // The lattice at 2 cm rather than the example's 0.5: the sums hold at any
  // spacing, and the day traces in a sixteenth of the time.
  const ProgramRun run = runProgram(
      {"200", "12", "0", "152", "0", "100", "0", "104.5", "2", kSoybean + "canopy.txt", dir + "table.txt", "0", "0",
       "2", "1", "6", "18", "1", "1", kSoybean + "parameters.txt", "0", "0", "0", "none", "1", "1", "1", "0",
       "--plant-file", dir + "soybean.plants.csv", "--totals", dir + "totals.csv", "--plants", dir + "plants.csv",
       "--leaves", dir + "leaves.csv", "--profile", dir + "profile.csv", "--layers", "8", "--lai-step", "0.4"});
  ASSERT_EQ(run.status, 0) << run.err;
  const double ground = 1.52;  // m2: 152 x 100 cm
  const CsvFile totals = readCsvFile(dir + "totals.csv"), daily = readCsvFile(dir + "totals.daily.csv");
  const CsvFile plantRows = readCsvFile(dir + "plants.csv"), leafRows = readCsvFile(dir + "leaves.csv");
  const CsvFile profile = readCsvFile(dir + "profile.csv");
  ASSERT_EQ(totals.rows.size(), 13u);
  ASSERT_EQ(plantRows.rows.size(), 80u * 13u);
  ASSERT_EQ(leafRows.rows.size(), 80u * 20u * 13u);

  // Plants to the canopy; the soybean canopy is all leaves, so the plants
  // absorb all the canopy's light.
  std::map<std::string, CanopyHour> byPlants = plantSums(plantRows);
  for (std::size_t r = 0; r < totals.rows.size(); ++r) {
    const std::string hour = totals.text(r, "hour");
    const CanopyHour& p = byPlants[hour];
    const double leafArea =
        totals.number(r, "rubisco_limited_leaf_area_m2") + totals.number(r, "light_limited_leaf_area_m2");
    expectSum(p.area, leafArea, "plants' leaf area at " + hour);
    expectSum(p.absorbed / ground, totals.number(r, "absorbed_PPFD_umol_m2_s"), "plants' light at " + hour);
    expectSum(p.carbon / ground, totals.number(r, "net_A_umol_m2_s"), "plants' net A at " + hour);
    expectSum(p.water / ground, totals.number(r, "E_mmol_m2_s"), "plants' E at " + hour);

    // Sunlit and shaded: the leaf area, its light and its carbon.
    const double sunlit = totals.number(r, "sunlit_leaf_area_m2"), shaded = totals.number(r, "shaded_leaf_area_m2");
    EXPECT_GT(sunlit, 0) << hour;
    EXPECT_GT(shaded, 0) << hour;
    expectSum(sunlit + shaded, leafArea, "sunlit and shaded area at " + hour);
    expectSum(totals.number(r, "sunlit_PPFD_umol_m2_s") * sunlit + totals.number(r, "shaded_PPFD_umol_m2_s") * shaded,
              p.absorbed, "sunlit and shaded light at " + hour);
    expectSum(totals.number(r, "sunlit_A_umol_m2_s") * sunlit + totals.number(r, "shaded_A_umol_m2_s") * shaded,
              p.carbon, "sunlit and shaded net A at " + hour);
    EXPECT_GT(totals.number(r, "sunlit_PPFD_umol_m2_s"), totals.number(r, "shaded_PPFD_umol_m2_s")) << hour;

    // Each cut of the profile to the canopy.
    for (const char* cut : {"height", "lai"}) {
      double area = 0, light = 0, carbon = 0, water = 0, sunlitArea = 0;
      int layers = 0;
      for (std::size_t l = 0; l < profile.rows.size(); ++l) {
        if (profile.text(l, "hour") != hour || profile.text(l, "cut") != cut) continue;
        ++layers;
        const double a = profile.number(l, "leaf_area_m2");
        area += a;
        if (a > 0) {
          light += profile.number(l, "PPFD_umol_m2_s") * a;
          sunlitArea += profile.number(l, "sunlit_share") * a;
        }
        carbon += profile.number(l, "net_A_umol_m2_s");
        water += profile.number(l, "E_mmol_m2_s");
      }
      const std::string at = std::string(cut) + " layers at " + hour;
      if (std::string(cut) == "height") {
        EXPECT_EQ(layers, 8) << at;
      } else {
        EXPECT_GE(layers, 9) << at << ": the leaf area index is about 3.9, in steps of 0.4";
      }
      expectSum(area, leafArea, at + ": leaf area");
      expectSum(light, p.absorbed, at + ": absorbed light");
      expectSum(sunlitArea, sunlit, at + ": sunlit area");
      expectSum(carbon, totals.number(r, "net_A_umol_m2_s"), at + ": net A");
      expectSum(water, totals.number(r, "E_mmol_m2_s"), at + ": E");
    }
  }

  // Leaves to their plants.
  expectGroupsAddUp(leafRows, plantRows, "leaves");

  // The days: the trapezoid rule over the hours, for the canopy, every
  // plant and every leaf.
  std::vector<std::pair<double, double>> photons, carbon, water;
  for (std::size_t r = 0; r < totals.rows.size(); ++r) {
    const double hour = totals.number(r, "hour");
    photons.push_back({hour, totals.number(r, "absorbed_PPFD_umol_m2_s")});
    carbon.push_back({hour, totals.number(r, "net_A_umol_m2_s")});
    water.push_back({hour, totals.number(r, "E_mmol_m2_s")});
  }
  expectSum(trapezoid(photons) * 1e-6, daily.number(0, "absorbed_photons_mol_m2_d"), "canopy photons");
  expectSum(trapezoid(carbon) * 1e-6, daily.number(0, "net_A_mol_m2_d"), "canopy net A");
  expectSum(trapezoid(water) * 1e-3, daily.number(0, "E_mol_m2_d"), "canopy E");
  expectDailyIsTheTrapezoid(plantRows, readCsvFile(dir + "plants.daily.csv"), false);
  expectDailyIsTheTrapezoid(leafRows, readCsvFile(dir + "leaves.daily.csv"), true);

  // The efficiencies: mol CO2 per mol photons, mmol CO2 per mol H2O.
  expectSum(daily.number(0, "net_A_mol_m2_d") / daily.number(0, "absorbed_photons_mol_m2_d"),
            daily.number(0, "LUE_mol_mol"), "LUE");
  expectSum(daily.number(0, "net_A_mol_m2_d") * 1000 / daily.number(0, "E_mol_m2_d"), daily.number(0, "WUE_mmol_mol"),
            "WUE");
}
