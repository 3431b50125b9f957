#pragma once
#include "core/base/Types.h"

#include <cstdint>
#include <string>

class CQRTDoc;

// The rules of the calculation set-up pane over plain values: what each of its fields shows,
// what an exchange from the controls stores in the document, which controls are shown,
// read-only or greyed. The pane moves values between these and its controls.

// Density-matrix elements of the initial-state list, in the packed order 0..9 (populations
// 0, 1, 3, 6; the others coherences).
constexpr int SETUP_ELEMENT_COUNT = 10;
// The list item of an element: a blank, then its name.
std::string ElementListItem(int element);
// Elements an atom of n levels uses: n(n+1)/2 (3, 6 or 10; n is taken within 2..4).
int ElementCountForLevels(int levels);
// The population of the last level (1, 3 or 6): 1 minus the others, never edited.
int DerivedElementForLevels(int levels);
bool IsPopulationElement(int element);
// A coherence the atom uses (element below the count and not a population).
bool IsUsedCoherence(int element, int levels);
// The height of a list item: 1.2 times the text height (truncated), at least 15 pixels.
int ElementItemHeight(int textHeight);

// What the amplitude or phase field of an element shows: a fixed value (kind 0) or a range
// scanned along S (1) or R (2); shown is false when the field stays empty.
struct CSetupRange {
    double from = 0.0;
    double to = 0.0;
    int kind = 0;
    bool shown = true;
};
// Amplitude of element e of the document: for the derived element 1 minus the other
// populations' start amplitudes, fixed, and not shown when negative; else columns 0 and 2
// and the element's field of variable-type word 0.
CSetupRange AmplitudeShown(const CQRTDoc& doc, int element);
// Stores an entered amplitude (columns 0 and 2 and the kind into word 0); nothing for the
// derived element or an element outside 0..9.
void StoreAmplitude(CQRTDoc& doc, int element, const CSetupRange& value);
// Phase of element e in radians: columns 1 and 3 and the field of word 1.
CSetupRange PhaseShown(const CQRTDoc& doc, int element);
void StorePhase(CQRTDoc& doc, int element, const CSetupRange& value);
// All 10 x 4 initial-state values 0, then the population of level 1 := 1; the variable types
// are kept and the document is not marked modified.
void SetDefaultInitialState(CQRTDoc& doc);

// Types of axes (the items of the axis-type combo) and the axes they switch on: axis 0 time,
// 1 S, 2 R; second is -1 when the type has one axis.
struct CAxesChoice {
    int type = 0;
    int first = 0;
    int second = -1;
};
// The type shown for an axes word (its low three bits; time only, none or all three: 0).
CAxesChoice AxesChoiceOfWord(std::uint16_t axes);
// The axes of a type (0..5; any other type counts as 0).
CAxesChoice AxesChoiceOfType(int type);
// The axes word of a type: bit 3 of the old word kept, exactly the chosen axes' bits set.
std::uint16_t AxesWordForType(std::uint16_t oldWord, int type);
// Stores the axes of a type and the point counts of its first and (when it has one) second
// axis.
void StoreAxes(CQRTDoc& doc, int type, int points1, int points2);
// Points fields exchange on every change except for an empty text and the single "1", so
// that typing "101" does not complain after its first digit.
bool PointsTextExchanges(const std::string& text);

// Which time controls show for a time mode (1 time axis on: start and end; 2 only S and/or R:
// the output instant; 0: none).
struct CTimeControls {
    bool window = false;
    bool instant = false;
};
CTimeControls TimeControlsFor(int timeMode);
// "Time limits [µs]" and "Time [µs]" for a time unit (Windows-1252).
std::string TimeLimitsLabel(int unit);
std::string TimeInstantLabel(int unit);
// Whether the time fields' texts can stand for a time window while the user types: each shown
// field parses as a number and a shown end lies strictly above the start (0 when the start is
// not shown).
struct CTimeTexts {
    bool startShown = false;
    std::string start;
    bool endShown = false;
    std::string end;
    bool instantShown = false;
    std::string instant;
};
bool TimeTextsValid(const CTimeTexts& texts);

// The element's fields: amplitude shown for a used element, read-only for the derived one and
// while a calculation runs or is suspended; phase only for a used coherence.
struct CElementControls {
    bool amplitude = false;
    bool amplitudeReadOnly = false;
    bool phase = false;
};
CElementControls ElementControlsFor(int element, int levels, int calcState);

// Control ids of the set-up form.
constexpr int IDC_MGR_INITIAL_GROUP = 1077;
constexpr int IDC_MGR_AMPLITUDE = 1078;
constexpr int IDC_MGR_AMPLITUDE_LABEL = 1081;
constexpr int IDC_MGR_TIME_LABEL = 1082;
constexpr int IDC_MGR_STATE_INVALID = 1084;
constexpr int IDC_MGR_DEFAULT = 1085;
constexpr int IDC_MGR_OUTPUT = 1086;
constexpr int IDC_MGR_PHASE = 1088;
constexpr int IDC_MGR_PHASE_LABEL = 1089;
constexpr int IDC_MGR_AXES_GROUP = 1093;
constexpr int IDC_MGR_OUTPUT_GROUP = 1094;
constexpr int IDC_MGR_POINTS1 = 1102;
constexpr int IDC_MGR_POINTS2 = 1103;
constexpr int IDC_MGR_FROM_LABEL = 1106;
constexpr int IDC_MGR_TO_LABEL = 1107;
constexpr int IDC_MGR_LIMITS_LABEL = 1108;
constexpr int IDC_MGR_TIME_FROM = 1112;
constexpr int IDC_MGR_TIME_TO = 1113;
constexpr int IDC_MGR_TIME_AT = 1114;
constexpr int IDC_MGR_UNIT_LABEL = 1175;
constexpr int IDC_MGR_ELEMENTS = 1251;
constexpr int IDC_MGR_LABELS = 1273;
constexpr int IDC_MGR_TIME_UNIT = 1283;
constexpr int IDC_MGR_AXES = 1296;
constexpr int IDC_MGR_FRAME = 1297;
constexpr int IDC_MGR_LEVELS = 1325;

// Colours of a control of the form (palette-relative colours resolve to these RGB values).
struct CSetupColours {
    COLORREF background = RGB(0, 128, 128); // PREFCOL_BACKGROUND
    COLORREF text = RGB(255, 255, 255);     // PREFCOL_TEXT
};
// The text colour of a label-like control (static text, group box, read-only or disabled
// field): the inverted background for "Initial state not valid", the text colour otherwise.
COLORREF SetupStaticTextColour(int id, const CSetupColours& colours);
// The background of a field that is greyed: a disabled points, amplitude, phase, time or
// combo control, or the read-only amplitude field.
bool SetupFieldGreyed(int id, bool enabled, bool readOnly);
