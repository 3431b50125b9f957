#include "figures/drawing/ScaledFont.h"

#include "core/drawing/FontConversion.h"

#include <algorithm>

CFont CreateScaledFont(LOGFONT lf, int sizeIndex, double scale, const CDC* dc) {
    double factor = 1.0;
    switch (sizeIndex) {
    case 0: factor = 0.5; break;
    case 2: factor = 2.0; break;
    case 3: factor = 3.0; break;
    default: break;
    }
    lf.lfHeight = static_cast<int>(lf.lfHeight * factor * scale);
    lf.lfOutPrecision = 0;
    lf.lfQuality = 1;
    if (dc) lf.lfHeight = (1000 / std::max(GetScreenLogPixelsY(), 1)) * lf.lfHeight;
    return CFont(lf);
}
