#pragma once
#include <cstdint>

class CInterval;
class CQRTDoc;

// Rules of the Edit Interval dialog that need no window.

// Value field k = 0..5 (edits 1019..1024): group k / 3, quantity k % 3 (0 amplitude, 1 phase,
// 2 detuning), and its index 4g + 1 + q in the interval's value arrays.
inline int EditFieldGroup(int k) { return k < 3 ? 0 : 1; }
inline int EditFieldQuantity(int k) { return k % 3; }
inline int EditFieldValueIndex(int k) { return 4 * EditFieldGroup(k) + 1 + EditFieldQuantity(k); }

// Limits of a quantity in its shown unit: amplitude 0..1e100 (MHz), phase -1e100..1e100
// (degrees), detuning -1e100..1e300.
void EditValueLimits(int quantity, double& lo, double& hi);
constexpr double kEditStartMin = -1e100, kEditStartMax = 1e100;
constexpr double kEditWidthMin = 0.0, kEditWidthMax = 1e100;
// A width below this magnitude deletes (Edit/Delete) or inserts nothing (Insert).
constexpr double kEditZeroWidth = 1e-50;

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The interval as the dialog shows it: phases (values present at indices 2 and 6) in degrees,
// then both arrays 8 long, missing initial values 0, missing end values copied from the
// initial value of the same index.
void PrepareIntervalForDialog(CInterval& iv);
// Phases back to radians (indices 2 and 6 where present).
void PhasesToRadians(CInterval& iv);
// When both groups name the same transition, the group without field (initial and end
// amplitude 0; group 1 looked at first) moves to the next transition, or to 0 after the atom's
// last (nTransitions).
void SeparateGroupTransitions(CInterval& iv, int nTransitions);

// The exchange bits of m_wChanged for one exchange (step 3): bit 8 start, bit 9 width, bits
// 0, 1, 3, 4 (with 6, 7) the amplitudes and phases on an applying save (bits 12..15 set).
// mode 0 Edit/Delete, 1 Insert; last: the shown interval is the document's last.
std::uint16_t EditExchangeBits(std::uint16_t changed, bool saving, int mode, bool last);

// What the start and width fields allow.
struct CStartWidthState {
    bool startReadOnly = true;
    bool widthReadOnly = false;
    bool widthInfinity = false; // shows "infinity" and the width label is disabled
};
CStartWidthState StartWidthState(int mode, bool last);

// A group's fields are editable when its transition exists in the atom.
inline bool GroupEditable(int transition, int nTransitions) {
    return transition >= 0 && transition <= nTransitions - 1;
}
// The detuning of a transition of zero nominal energy is undefined.
bool DetuningUndefined(double nominalEnergy);

// The interval a spin step d goes to from m among n intervals; -1 when there is no step.
int EditStepTarget(int m, int d, int n);
// The list refresh after a step: -1 (refill) in insert mode or with a changed width, m when
// the scan summary changed, else -2.
int EditStepRefresh(int mode, double widthShown, double widthLoaded, int varTypesLoaded,
                    int varTypesNow, int m);

// Writes an applying save into the document: Edit/Delete stores interval m (a zero width
// deletes it instead); Insert inserts it at its start (a zero width inserts nothing). False
// when nothing was written (a zero width in Insert mode).
bool ApplyEditedInterval(CQRTDoc& doc, int m, const CInterval& iv, int mode);
