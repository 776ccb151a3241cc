#pragma once
// A plausible C3 parameter set shared by the leaf model tests.

#include "inputs/InputParameters.h"

inline InputParameters c3Parameters() {
  InputParameters p;
  p.Tair = 25;   // degrees C
  p.Ca = 370;    // umol mol-1
  p.Oa = 210;    // mmol mol-1
  p.RH = 70;     // percent
  p.Kmc0 = 404;
  p.Kmo0 = 278;
  p.Theta = 0.7;
  p.Gstar = 45;
  p.Rd0 = 1;
  p.g0 = 20;
  p.g1 = 11.35;
  p.VcmaxList = {78.8, 90, 100};
  p.JmaxList = {155.7, 170, 180};
  p.DOY = 200;
  p.DOY_start = 180;
  p.DOY_interval = 7;
  p.Kn = 0.5;
  return p;
}
