/*
 * Holds the decisions behind editing one interval: its shown form, the fields exchanged, the step
 * to a neighbour and the write into the document. PrepareIntervalForDialog has to run before
 * fields index the value arrays, since it brings them to 8 entries. PhasesToRadians has to run
 * before ApplyEditedInterval, which stores the phases as they come. No state is kept between
 * calls.
 */
#include "core/editing/EditIntervalRules.h"

#include "core/numbers/BitFields.h"
#include "core/records/Interval.h"
#include "core/document/QRTDoc.h"

#include <cmath>

void EditValueLimits(int quantity, double& lo, double& hi) {
    switch (quantity) {
    case 0:
        lo = 0.0;
        hi = 1e100;
        break;
    case 1:
        lo = -1e100;
        hi = 1e100;
        break;
    default:
        lo = -1e100;
        hi = 1e300;
        break;
    }
}

void PrepareIntervalForDialog(CInterval& iv) {
    for (std::size_t i : {std::size_t{2}, std::size_t{6}}) {
        if (i < iv.m_Initial.size())
            iv.m_Initial[i] *= kDegreesPerRadian;
        if (i < iv.m_Final.size())
            iv.m_Final[i] *= kDegreesPerRadian;
    }
    // The old length is noted first, because after the resize missing end values look like real
    // zeros. With 5 end values, indices 5 to 7 are copied. The phases are already in degrees here,
    // so a copied one is not converted twice.
    const std::size_t finals = iv.m_Final.size();
    iv.m_Initial.resize(8, 0.0);
    iv.m_Final.resize(8, 0.0);
    for (std::size_t i = finals; i < 8; ++i)
        iv.m_Final[i] = iv.m_Initial[i];
}

void PhasesToRadians(CInterval& iv) {
    for (std::size_t i : {std::size_t{2}, std::size_t{6}}) {
        if (i < iv.m_Initial.size())
            iv.m_Initial[i] *= kRadiansPerDegree;
        if (i < iv.m_Final.size())
            iv.m_Final[i] *= kRadiansPerDegree;
    }
}

void SeparateGroupTransitions(CInterval& iv, int nTransitions) {
    if (iv.m_Initial.size() < 8 || iv.m_Final.size() < 8)
        return;
    if (iv.m_Initial[0] != iv.m_Initial[4])
        return;
    // When both groups sit on transition 2 of 3 and group 1 has no amplitude, group 1 wraps to 0.
    // If both groups have a field, nothing moves.
    for (int g : {1, 0}) {
        const std::size_t base = 4 * static_cast<std::size_t>(g);
        if (iv.m_Initial[base + 1] == 0.0 && iv.m_Final[base + 1] == 0.0) {
            const int t = static_cast<int>(iv.m_Initial[base]);
            const int next = t >= nTransitions - 1 ? 0 : t + 1;
            iv.m_Initial[base] = iv.m_Final[base] = next;
            return;
        }
    }
}

std::uint16_t EditExchangeBits(std::uint16_t changed, bool saving, int mode, bool last) {
    std::uint16_t w = changed;
    // Bits 8 and 9 are worked out afresh, so none is left from an earlier exchange. Saving the
    // last interval in mode 0 leaves both clear, matching the read-only start and width of
    // StartWidthState.
    w = static_cast<std::uint16_t>(w & ~0x0300u);
    if (!saving || mode == 1)
        w |= 0x0100u;
    if (!(last && mode == 0))
        w |= 0x0200u;
    if (w & 0xF000u)
        w |= 0x00DBu; // bits 0, 1, 3, 4, 6, 7
    return w;
}

CStartWidthState StartWidthState(int mode, bool last) {
    CStartWidthState s;
    s.startReadOnly = mode == 0;
    s.widthInfinity = mode == 0 && last;
    s.widthReadOnly = s.widthInfinity;
    return s;
}

// The negated comparison makes a NaN energy count as undefined too.
bool DetuningUndefined(double nominalEnergy) { return !(std::fabs(nominalEnergy) >= 1e-100); }

int EditStepTarget(int m, int d, int n) {
    if ((m == 0 && d < 0) || (m == n - 1 && d > 0) || d == 0 || n <= 0)
        return -1;
    // Only the sign of d matters: d = 5 still moves one interval.
    return d < 0 ? std::max(m - 1, 0) : std::min(m + 1, n - 1);
}

int EditStepRefresh(int mode, double widthShown, double widthLoaded, int varTypesLoaded,
                    int varTypesNow, int m) {
    if (mode == 1 || widthShown != widthLoaded)
        return -1;
    if (varTypesLoaded != varTypesNow)
        return m;
    return -2;
}

bool ApplyEditedInterval(CQRTDoc& doc, int m, const CInterval& iv, int mode) {
    // Being negated, the test treats a NaN width as zero, so it deletes in mode 0 and inserts
    // nothing in mode 1.
    const bool zero = !(std::fabs(iv.m_dWidth) >= kEditZeroWidth);
    if (mode == 0) {
        if (zero) {
            doc.DeleteInterval(m);
            return true;
        }
        doc.SetInterval(m, iv);
        doc.SetIntervalWidth(m, iv.m_dWidth);
        return true;
    }
    if (zero)
        return false;
    doc.InsertInterval(iv);
    return true;
}
