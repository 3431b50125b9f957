/*
 * Derives printer metrics from six raw device capabilities, turning a pixel length into a physical
 * one with the resolution of its own axis.
 */
#include "report/page/ReportPrinting.h"

#include "core/drawing/DC.h"

int GetDeviceMetric(const CDC& dc, int index) {
    const long long w = dc.GetDeviceCaps(PHYSICALWIDTH);
    const long long h = dc.GetDeviceCaps(PHYSICALHEIGHT);
    const long long px = dc.GetDeviceCaps(LOGPIXELSX);
    const long long py = dc.GetDeviceCaps(LOGPIXELSY);
    const long long ox = dc.GetDeviceCaps(PHYSICALOFFSETX);
    const long long oy = dc.GetDeviceCaps(PHYSICALOFFSETY);
    // The product is formed in 64 bits before the division. 5100 pixels at 600 per inch give 5100
    // * 1000 / 600 = 8500.
    auto per = [](long long v, long long num, long long den) {
        return den == 0 ? 0 : static_cast<int>(v * num / den);
    };
    switch (index) {
    case 1: return static_cast<int>(w);
    case 2: return static_cast<int>(h);
    case 3: return static_cast<int>(px);
    case 4: return static_cast<int>(py);
    case 5: return per(w, 2540, px);
    case 6: return per(h, 2540, py);
    case 7: return per(w, 1000, px);
    case 8: return per(h, 1000, py);
    case 9: return per(ox, 1000, px);
    case 10: return per(oy, 1000, py);
    // The offset is taken off twice, so the far edge counts as unprintable by the same amount as
    // the near one.
    case 11: return per(w - 2 * ox, 1000, px);
    case 12: return per(h - 2 * oy, 1000, py);
    default: return 0;
    }
}
