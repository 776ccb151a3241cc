#pragma once
// Farquhar biochemistry of C3 photosynthesis: net assimilation of one leaf
// from the smaller of the Rubisco-limited and the electron-transport-limited
// carboxylation rates, plus the light-saturation PPFD. Holds no data.

#include "physiology/PSparameters.h"
#include "shared/Log.h"

class FarquharModel {
 public:
  // Writes A, RbcLim and Isat. A failed input check logs the inputs and
  // the computation goes on with them. Returns whether the check passed.
  static bool calculation(PSparameters& leaf, Log& log);

  // True when Vcmax, Jmax, Ci, Oi, Kmo, Kmc, Gstar and Theta are > 0 and
  // PPFD >= 0; NaN fails.
  static bool check(PSparameters& leaf);
};
