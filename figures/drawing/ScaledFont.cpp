#include "figures/drawing/ScaledFont.h"

#include "core/numbers/BitFields.h"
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
    // Heights come from files: the products are formed in doubles and saturate, and a font
    // is never more than kMaxScaledFontHeight logical units high, so that measuring and
    // placing its text cannot overflow either.
    const auto limit = [](double h) {
        return TruncToInt(std::clamp(h, -double(kMaxScaledFontHeight), double(kMaxScaledFontHeight)));
    };
    lf.lfHeight = limit(static_cast<double>(TruncToInt(lf.lfHeight * factor * scale)));
    lf.lfOutPrecision = 0;
    lf.lfQuality = 1;
    if (dc)
        lf.lfHeight = limit(static_cast<double>(1000 / std::max(GetScreenLogPixelsY(), 1)) * lf.lfHeight);
    return CFont(lf);
}
