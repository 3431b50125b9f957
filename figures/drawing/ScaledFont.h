#pragma once
#include "core/drawing/DC.h"

// The highest scaled figure font, logical units (1000 inches in the figure drawing).
constexpr int kMaxScaledFontHeight = 1000000;

// The figure font for one drawing: the height of lf times the factor of the size index (0: 0.5,
// 1: 1, 2: 2, 3: 3, others 1) and the scale, truncated; default output precision and draft
// quality. For a device context the height, in screen pixels so far, becomes logical units of
// the figure drawing (0.001 inch): times 1000 / screen pixels per inch, that quotient taken in
// integers first (10 at 96 pixels per inch). Heights saturate at +-kMaxScaledFontHeight.
CFont CreateScaledFont(LOGFONT lf, int sizeIndex, double scale, const CDC* dc);
