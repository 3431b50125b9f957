#pragma once
#include <string>

// What the fillers need of a combo box; the platform's combo box implements it, tests use a
// fake.
class CComboTarget {
public:
    virtual ~CComboTarget() = default;
    virtual void ResetContent() = 0;
    virtual int AddString(const std::string& text) = 0; // Windows-1252; returns the index
    // Height in pixels of one line of text in the combo's current font (measured, not drawn).
    virtual int MeasureTextHeight(const std::string& text) const = 0;
    // index -1 is the selection field, 0 the list items (all of one height).
    virtual void SetItemHeight(int index, int height) = 0;
};

// Each empties the combo, appends the items so that the item index is the axis type, frame,
// unit or transition index, and gives the selection field and the items the height of the
// text "O" times 1.1 (truncated), at least minHeight and at least 10 pixels.
void FillAxisTypeCombo(CComboTarget& combo, int minHeight);
void FillFrameCombo(CComboTarget& combo, int minHeight);
void FillEnergyUnitCombo(CComboTarget& combo, int minHeight);
// The first count time units (6: fs to s; 11: also Hz to THz).
void FillTimeUnitCombo(CComboTarget& combo, int count, int minHeight);
// Transitions "1 - 2", "1 - 3", "2 - 3", "1 - 4", "2 - 4", "3 - 4", the first min(count, 6).
void FillTransitionCombo(CComboTarget& combo, int count, int minHeight);

// The display names of the units (Windows-1252: "\xB5m" is µm).
const char* EnergyUnitName(int unit); // 0..6, "" outside
const char* TimeUnitName(int unit);   // 0..10, "" outside
