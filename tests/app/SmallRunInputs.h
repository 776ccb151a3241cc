#pragma once
// The small hand-made inputs of the end-to-end tests.

// A complete C3 parameter set (leaf numbers 1 to 3).
inline const char* const kParameters =
    "Tair 25\nCa 400\nOa 210\nRH 65\nKmc0 404.9\nKmo0 278.4\nTheta 0.7\nGstar 42.75\nRd0 1\ng0 20\ng1 11.35\n"
    "VcmaxList 60 70 80\nJmaxList 120 130 140\nAnnuMeanTemperature 12\nAmpAnnuTemperature 10\n"
    "MeanAmpDailyTemp 8\nMaxAmpDailyTemp 12\nDayStart 105\nAtmosphericTransmittance 0.75\nsolarTimeNoon 12\n"
    "latitude 40\nDOY_start 150\nDOY_interval 7\nKn 0.5\n";

// Layout 2 in a box from -1 to 3 in x and y: a stem facet of area 2 (leaf
// number 0), one on min_x (left out of the table but counted), and a leaf
// (leaf number 2) that the leaf model sees.
inline const char* const kCanopy =
    "0 0 1 2 0 1 0 2 1 0 1 0.5 0 5 10 1.5\n"
    "-1 0 0.5 0 1 0.5 0 0 0.5 1 1 0.5 0 5 10 1.5\n"
    "0.5 0.5 0.2 1.5 0.5 0.2 0.5 1.5 0.2 2 3 0.25 0.1 5 10 2\n";
