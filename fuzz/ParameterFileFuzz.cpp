// The parameter-file reader on arbitrary bytes and the ranges it is held
// to, then what a run does with the record: the computed climate of a few
// hours, and the leaf model and its curves wherever the run would let the
// model read its lists.

#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "inputs/InputParameters.h"
#include "inputs/ParameterRanges.h"
#include "climate/Climate.h"
#include "shared/HourRange.h"
#include "physiology/LeafCurves.h"
#include "physiology/LeafPS.h"
#include "physiology/PSparameters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = writeFuzzFile("parameters", data, size);
  InputParameters p;
  const InputParameters::LoadReport report = p.loadReporting(path, quietLog());
  std::remove(path.c_str());
  if (!report.opened) std::abort();
  for (const std::string* word : {&p.species, &p.cultivar, &p.stage}) {
    if (word->size() > InputParameters::kMaxWordLength) std::abort();
  }
  // Every finding is about a line the file has.
  for (const RangeFinding& f : rangeFindings(p, report)) {
    if (f.line < 1 || f.text.empty()) std::abort();
  }

  p.DOY = 200;
  Climate climate;
  climate.climate_calculation(p.latitude, p.solarTimeNoon, p.AtmosphericTransmittance, p.DOY, runHours(6, 18, 6),
                              quietLog(), p);

  std::string error;
  for (int useN_profile = 0; useN_profile <= 1; ++useN_profile) {
    if (!LeafPS::check_leaf_entries(1, p, useN_profile, error)) continue;
    PSparameters leaf;
    leaf.prepare(p, 1, 0.1, 1000.0, 1, useN_profile);
    LeafPS::run_FarquharModel_core(leaf, p, 1, 1, 1, quietLog());
    if (useN_profile == 0) {
      const double co2[3] = {100, 370, 550};
      LeafCurves::runCurves(leaf, p, "PPFD", 1.0, 2001.0, "A", "CO2", co2, quietLog());
    }
  }
  return 0;
}
