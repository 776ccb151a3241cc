#pragma once
// Named constants shared by every subsystem, with their exact values and types.

inline constexpr double PI = 3.141592653589793;
inline constexpr double TWO_PI = 6.283185307179586;

inline constexpr double kEpsilon = 0.0001;     // cm: smallest accepted ray distance; grid box margin
inline constexpr double kHugeValue = 1.0e10;   // cm: "no hit yet" distance
inline constexpr float invRAND_MAX = 4.656612873077393e-10f;  // 2^-31, scales every rand() draw

inline constexpr float kSOLAR_constant = 2600.0f;        // umol m-2 s-1, PPFD above the atmosphere
inline constexpr double ignor_PPFD_threashold = 1.0;     // umol m-2 s-1, cut-off for scattered rays

// Leaf reflectance model (Cook-Torrance with a Beckmann slope distribution).
inline constexpr double BRDF_s = 0.867;     // weight of the specular part
inline constexpr double BRDF_Rd = 0.0561;   // diffuse term
inline constexpr double BRDF_m = 0.146;     // roughness: rms slope of the leaf's micro-facets
inline constexpr double BRDF_F0 = 0.00615;  // reflectance at normal incidence

// Leaf energy balance.
inline constexpr double AIR_SPECIFIC_HEAT_CAPACITY = 1010;  // J kg-1 K-1
inline constexpr double STEFAN_BOLTZMAN_CONST = 5.67e-8;    // W m-2 K-4
