#pragma once
// Closed-form real roots of polynomials of degree 2, 3 and 4. Coefficients
// come lowest power first; the leading one must not be 0. Each function
// writes the real roots it finds, unsorted, and returns their number.

// c[2]x^2 + c[1]x + c[0]; s has room for 2. A double root is reported once.
int SolveQuadric(double* c, double* s);

// c[3]x^3 + ... + c[0] (Cardano); s has room for 3. A double root is reported once.
int SolveCubic(double* c, double* s);

// c[4]x^4 + ... + c[0] (Ferrari, through a resolvent cubic); s has room for 4.
int SolveQuartic(double* c, double* s);
