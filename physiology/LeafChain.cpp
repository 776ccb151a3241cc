#include "physiology/LeafChain.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <sstream>
#include <string>

#include "physiology/Transpiration.h"
#include "shared/Threads.h"

namespace {

// The facets before a block that its guess runs the chain over, from a
// blank record. The chain forgets its start within a facet or two of a
// day's hours; more only lengthen every block.
constexpr std::size_t kGuessFacets = 3;
// Blocks per thread: enough for the threads to share the work evenly
// whatever each block costs.
constexpr std::size_t kBlocksPerThread = 16;
// The fewest facets of a block, so that the guess's facets stay a small
// share of the work.
constexpr std::size_t kLeastBlockFacets = 48;

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Facet f's hours from `leaf`, each hour in the air the results hold for
// it; the results stored unless `results` is null (a guess's run, whose
// facets belong to another block).
void runFacet(std::size_t f, const Triangle& facet, FacetResults* results, const FacetResults& light,
              InputParameters& parameters, const LeafModelSwitches& on, PSparameters& leaf, Log& log,
              LeafCheckReport& report) {
  for (std::size_t i = 0; i < light.hours(); i++) {
    const std::size_t k = light.at(f, i);
    parameters.Tair = light.airTemperature[i];

    leaf.prepare(parameters, facet.leafID, facet.depth, light.leafModelPPFD(k, facet.area), on.useKn_profile,
                 on.useN_profile_Vcmax_Jmax);
    leaf.absorbedNir = light.leafModelNir(k, facet.area);
    const bool valid = LeafPS::run_FarquharModel_core(leaf, parameters, on.useEnergyBalanceModel, on.useThermalModel,
                                                      on.useStomataModel, log);
    ++report.evaluations;
    if (!valid && report.failed++ == 0) {
      report.firstFacet = f;
      report.firstHour = i;
    }
    if (results == nullptr) continue;
    results->Isat[k] = leaf.Isat;
    results->RbcLim[k] = leaf.RbcLim;
    results->Tleaf[k] = leaf.Tleaf;
    results->gs[k] = leaf.gs;
    results->Ci[k] = leaf.Ci;
    results->A[k] = leaf.A;
    results->E[k] = leafTranspiration(leaf.gs, leaf.Tleaf, parameters.Tair, parameters.RH);
  }
}

// What one facet's evaluation told: its failed checks and the lines it
// printed. Kept only for facets that told something.
struct FacetWords {
  std::size_t leaf = 0;  // position among the leaf facets
  LeafCheckReport report;
  std::string text;
};

// A run of consecutive leaf facets evaluated on one thread from a guess.
struct Block {
  std::size_t first = 0, last = 0;  // positions among the leaf facets
  CarriedRecord guess;
  std::vector<FacetWords> words;  // in facet order
};

// Evaluates leaf facet `leaf` from `record` with its words caught in
// `caught` (the stream of `log`); returns them when there are any.
bool evaluateCaught(std::size_t leaf, const std::vector<std::size_t>& leaves, const std::vector<Triangle>& facets,
                    FacetResults& results, InputParameters& parameters, const LeafModelSwitches& on,
                    PSparameters& record, Log& log, std::ostringstream& caught,
                    FacetWords& words) {
  words = FacetWords();
  words.leaf = leaf;
  const std::size_t f = leaves[leaf];
  runFacet(f, facets[f], &results, results, parameters, on, record, log, words.report);
  words.text = caught.str();
  if (!words.text.empty()) caught.str("");
  return words.report.failed > 0 || !words.text.empty();
}

// The chain's words of one facet, told in order; the first failure of the
// run is the report's.
void tell(const FacetWords& w, Log& log, LeafCheckReport& report) {
  if (!w.text.empty()) log.diagnostic() << w.text;
  if (w.report.failed == 0) return;
  if (report.failed == 0) {
    report.firstFacet = w.report.firstFacet;
    report.firstHour = w.report.firstHour;
  }
  report.failed += w.report.failed;
}

}  // namespace

void CarriedRecord::into(PSparameters& leaf) const {
  leaf.A = A;
  leaf.Isat = Isat;
  leaf.RbcLim = RbcLim;
}

bool CarriedRecord::sameBits(const CarriedRecord& other) const {
  return sameDouble(A, other.A) && sameDouble(Isat, other.Isat) && RbcLim == other.RbcLim;
}

void evaluateFacetHours(std::size_t f, const Triangle& facet, FacetResults& results, InputParameters& parameters,
                        const LeafModelSwitches& on, PSparameters& leaf, Log& log, LeafCheckReport& report) {
  runFacet(f, facet, &results, results, parameters, on, leaf, log, report);
}

LeafCheckReport runLeafChainOnThreads(const std::vector<Triangle>& facets, FacetResults& results,
                                      InputParameters& parameters, const LeafModelSwitches& on, int threads,
                                      Log& log) {
  std::vector<std::size_t> leaves;  // the facets the chain runs over, in canopy order
  for (std::size_t f = 0; f < facets.size(); ++f) {
    if (facets[f].leafID > 0) leaves.push_back(f);
  }
  const std::size_t n = leaves.size();
  const std::size_t blockFacets =
      std::max(kLeastBlockFacets, n / (static_cast<std::size_t>(threads) * kBlocksPerThread) + 1);
  std::vector<Block> blocks;
  for (std::size_t first = 0; first < n; first += blockFacets) {
    Block b;
    b.first = first;
    b.last = std::min(n, first + blockFacets);
    blocks.push_back(b);
  }

  // Every block from its guess, side by side; each keeps the record every
  // facet of it left.
  std::vector<CarriedRecord> left(n);
  std::atomic<std::size_t> nextBlock{0};
  runOnThreads(threads, [&](int) {
    InputParameters own = parameters;
    std::ostringstream caught, dropped;
    Log quiet(caught, dropped, true);
    std::ostringstream unheardOut, unheardErr;
    Log unheard(unheardOut, unheardErr, true);
    for (std::size_t k = nextBlock++; k < blocks.size(); k = nextBlock++) {
      Block& b = blocks[k];
      // The first block receives the run's blank record; the others a
      // guess, the chain over the facets before them from a blank one.
      PSparameters record;
      LeafCheckReport ignored;
      for (std::size_t g = b.first - std::min(b.first, kGuessFacets); g < b.first; ++g) {
        const std::size_t f = leaves[g];
        runFacet(f, facets[f], nullptr, results, own, on, record, unheard, ignored);
        unheardOut.str("");
      }
      b.guess = CarriedRecord::of(record);
      for (std::size_t leaf = b.first; leaf < b.last; ++leaf) {
        FacetWords words;
        if (evaluateCaught(leaf, leaves, facets, results, own, on, record, quiet, caught, words)) {
          b.words.push_back(std::move(words));
        }
        left[leaf] = CarriedRecord::of(record);
      }
    }
  });

  // In canopy order: a block whose guess is the record the chain really
  // hands it stands whole. Otherwise its facets are evaluated again from
  // the true record until one leaves the record its speculative run left:
  // from there on the block's own results are the chain's.
  LeafCheckReport report;
  CarriedRecord truth = CarriedRecord::of(PSparameters());
  std::ostringstream caught, dropped;
  Log quiet(caught, dropped, true);
  PSparameters record;
  for (const Block& b : blocks) {
    std::size_t leaf = b.first;
    auto words = b.words.begin();
    bool joined = truth.sameBits(b.guess);
    while (!joined && leaf < b.last) {
      truth.into(record);
      FacetWords again;
      if (evaluateCaught(leaf, leaves, facets, results, parameters, on, record, quiet, caught, again)) {
        tell(again, log, report);
      }
      if (words != b.words.end() && words->leaf == leaf) ++words;
      const CarriedRecord now = CarriedRecord::of(record);
      joined = now.sameBits(left[leaf]);
      truth = now;
      ++report.facetsEvaluatedAgain;
      ++leaf;
    }
    for (; words != b.words.end(); ++words) tell(*words, log, report);
    if (leaf < b.last) truth = left[b.last - 1];
  }
  report.evaluations = static_cast<long>(n * results.hours());
  report.facetsGuessed = static_cast<long>(blocks.size() > 0 ? blocks.size() - 1 : 0);
  // As the sequential chain leaves it: the last hour's air temperature.
  if (n > 0 && results.hours() > 0) parameters.Tair = results.airTemperature[results.hours() - 1];
  return report;
}
