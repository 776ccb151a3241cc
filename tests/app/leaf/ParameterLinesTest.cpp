#include <gtest/gtest.h>

#include <sstream>

#include "app/leaf/ParameterLines.h"
#include "inputs/InputParameters.h"

namespace {

InputParameters read(const std::string& text) {
  InputParameters p;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) p.applyLine(line);
  return p;
}

FitResult aciFit(const InputParameters& p, std::size_t entry, double vcmax) {
  FitResult r;
  r.kind = FitKind::Aci;
  r.entry = entry;
  r.fittedParameters = p;
  r.fittedParameters.VcmaxList[entry] = vcmax;
  r.fittedParameters.Rd0 = 0.8123456789;
  r.parameters = {{"Vcmax0", vcmax, 1, true}, {"Jmax0", 0, 0, false}, {"Rd0", 0.8123456789, 0.1, true}};
  return r;
}

}  // namespace

TEST(ParameterLines, AFittedListEntryLeavesEveryOtherEntryAsItWas) {
  // Three numbers read as four entries (the last repeated); fitting any of
  // the four must leave the other three as they were read.
  const std::string file = "# soybean\nVcmaxList 40 50 60   # at 25 C\nJmaxList 80 90 100\nRd0 1.0 # respiration\n";
  const InputParameters p = read(file);
  ASSERT_EQ(p.VcmaxList.size(), 4u);
  for (std::size_t entry = 0; entry < 4; ++entry) {
    const FitResult r = aciFit(p, entry, 77.25);
    const std::vector<std::string> lines = fittedLines(r);
    ASSERT_EQ(lines.size(), 2u);  // Jmax0 was held: its line stays
    const std::string copy = replacedParameterText(file, lines, "# fitted");
    const InputParameters back = read(copy);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(back.VcmaxList[k], k == entry ? 77.25 : p.VcmaxList[k]) << entry << " " << k;
    }
    EXPECT_EQ(back.JmaxList, p.JmaxList);
    EXPECT_EQ(back.Rd0, 0.8123457);  // seven significant digits
    EXPECT_NE(copy.find("# at 25 C"), std::string::npos) << copy;
    EXPECT_NE(copy.find("Rd0 0.8123457   # respiration"), std::string::npos) << copy;
  }
}

TEST(ParameterLines, AListReadTwiceIsWrittenOnceAndMissingKeysAreAddedAtTheEnd) {
  // A second VcmaxList line adds to the first; the copy holds one line.
  const std::string file = "VcmaxList 40 50\nVcmaxList 60\nTair 25\n";
  const InputParameters p = read(file);
  ASSERT_EQ(p.VcmaxList.size(), 5u);
  const FitResult r = aciFit(p, 1, 55);
  const std::string copy = replacedParameterText(file, fittedLines(r), "# fitted by canopyps fit aci data.csv");
  EXPECT_EQ(copy, "VcmaxList 40 55 50 60\nTair 25\n\n# fitted by canopyps fit aci data.csv\nRd0 0.8123457\n");
  EXPECT_EQ(read(copy).VcmaxList, (std::vector<double>{40, 55, 50, 60, 60}));
}
