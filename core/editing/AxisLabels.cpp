/*
 * Moves the label, limits and automatic flag of each scan axis between the document and the
 * dialog's fields; opening reads flag and label, loading fills the limits, and storing writes both
 * axes back.
 */
#include "core/editing/AxisLabels.h"

#include "core/document/QRTDoc.h"

#include <cmath>

namespace {
// Combined with the axis number in bit 0, this bit makes the same document calls store instead of
// read.
constexpr int kSet = 2;
}

const char* DefaultAxisLabel(int axis) { return axis == AXIS_FIELDS_R ? "R-Axis" : "S-Axis"; }

CAxisFields OpenAxisFields(CQRTDoc& doc, int axis) {
    CAxisFields f;
    f.bAuto = doc.AutoAxisLimits(axis);
    doc.AxisLabel(axis, f.label);
    return f;
}

bool LoadAxisFields(CQRTDoc& doc, int axis, CAxisFields& f) {
    if (f.bAuto) {
        if (f.label.empty())
            f.label = DefaultAxisLabel(axis);
        // Point counts use the numbering 1 for S and 2 for R, not the 0 and 1 of the fields.
        const int n = doc.GetAxisPoints(axis == AXIS_FIELDS_R ? 2 : 1);
        f.min = 0;
        f.max = n - 1 > 0 ? n - 1 : 0;
        return true;
    }
    doc.AxisLimits(axis, f.min, f.max);
    return false;
}

void StoreAxesFields(CQRTDoc& doc, CAxisFields& s, CAxisFields& r) {
    for (int axis : {AXIS_FIELDS_S, AXIS_FIELDS_R}) {
        CAxisFields& f = axis == AXIS_FIELDS_S ? s : r;
        if (f.bAuto)
            continue;
        if (std::fabs(f.min - f.max) < 1e-300)
            f.bAuto = true;
        else
            doc.AxisLimits(axis | kSet, f.min, f.max);
    }
    // The flags are stored after the loop because it may have just switched an axis to automatic.
    doc.AutoAxisLimits(AXIS_FIELDS_S | kSet, s.bAuto);
    doc.AutoAxisLimits(AXIS_FIELDS_R | kSet, r.bAuto);
    doc.AxisLabel(AXIS_FIELDS_S | kSet, s.label);
    doc.AxisLabel(AXIS_FIELDS_R | kSet, r.label);
    doc.SetModifiedFlag();
}
