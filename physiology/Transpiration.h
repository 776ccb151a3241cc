#pragma once
// The water a leaf loses through its stomata and boundary layer in series:
// E = g (e_s(Tleaf) - e_a) / P, with e_a the air's vapour pressure from the
// relative humidity at the air temperature. The energy balance keeps a
// latent-heat term of its own with its own constants; this is the flux the
// tables report, from the stomata model's conductances and vapour pressures.

// The air pressure the transpiration divides by, hPa (101.325 kPa).
inline constexpr double kTranspirationAirPressure = 1013.25;

// Transpiration, mmol H2O m-2 s-1, of a leaf with stomatal conductance gs
// (mmol m-2 s-1) at leaf temperature Tleaf, in air of temperature Tair
// (degrees C) and relative humidity RH (percent). Negative when the air is
// moister than saturation at the leaf (dew); 0 when gs is not above 0.
double leafTranspiration(double gs, double Tleaf, double Tair, double RH);
