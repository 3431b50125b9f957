#pragma once

// Plain arithmetic of the drawing toolkit that needs no device context.

// c lies between a and b, ends included, in either order: (a - c) * (b - c) <= 0.
bool IsBetween(const double* a, const double* b, const double* c);

// Tick indices kMin..kMax of the multiples of step on the axis a..b (either order): every
// multiple within the axis and at most one beyond each end. False when |step| < 1e-300 or
// the range cannot be covered (an index would not fit an int).
bool TickIndexRange(const double* a, const double* b, const double* step, int* kMin, int* kMax);
