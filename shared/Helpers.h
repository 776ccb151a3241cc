#pragma once
// Small numeric helpers whose tie and NaN behaviour the tracing relies on.

// a when a > b, else b: equal or NaN arguments give b.
inline double max(double a, double b) { return a > b ? a : b; }

// a when a < b, else b: equal or NaN arguments give b.
inline double min(double a, double b) { return a < b ? a : b; }

// max(lo, min(x, hi)) in doubles, then truncated toward zero: turns a
// coordinate into a cell index.
inline int clamp(double x, int lo, int hi) { return static_cast<int>(max(lo, min(x, hi))); }
