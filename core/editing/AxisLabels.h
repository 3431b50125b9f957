#pragma once
#include <string>

class CQRTDoc;

// The fields of one scan axis in the Edit Labels dialog.
struct CAxisFields {
    bool bAuto = false;  // automatic limits: the axis runs over the point numbers 0..N-1
    std::string label;
    double min = 0;      // left-hand limit
    double max = 0;      // right-hand limit
};

constexpr int AXIS_FIELDS_S = 0;
constexpr int AXIS_FIELDS_R = 1;
constexpr int kAxisLabelMaxChars = 100;

// The default label of an axis in automatic mode: "S-Axis" or "R-Axis".
const char* DefaultAxisLabel(int axis);

// The axis's flag and label as the dialog opens with them.
CAxisFields OpenAxisFields(CQRTDoc& doc, int axis);

// What the limit fields show for the fields' mode: in automatic mode an empty label becomes
// the default label and the limits are 0 and N - 1 (0 and 0 for fewer than two points);
// otherwise the document's stored limits. Returns whether the limit fields are read-only.
bool LoadAxisFields(CQRTDoc& doc, int axis, CAxisFields& f);

// OK: equal limits (closer than 1e-300) switch an axis to automatic mode; explicit limits go
// into the document, automatic mode leaves the stored limits as they are; then both flags and
// both labels are stored and the document is marked modified.
void StoreAxesFields(CQRTDoc& doc, CAxisFields& s, CAxisFields& r);
