/*
 * Translates between the document's packed set-up data and what the set-up pane shows. Amplitudes
 * and phases share one table of initial-state values, amplitudes in columns 0 and 2 and phases in
 * 1 and 3, while their scan kinds sit in two separate words with a field per element. The level
 * count decides which elements are used and which population is derived, and both the show and
 * store functions follow that choice. The axes functions convert between a type number, its axes
 * and the bits of the axes word.
 */
#include "core/editing/CalcSetupRules.h"

#include "core/numbers/BitFields.h"
#include "core/document/ComboFillers.h"
#include "core/numbers/NumberText.h"
#include "core/document/QRTDoc.h"
#include "figures/data/Figure.h"

#include <algorithm>

namespace {

// Level counts outside 2..4 are clamped here, so the element functions below accept a raw count
// from the atom.
int Levels(int levels) { return std::clamp(levels, 2, 4); }

bool InRange(int element) { return element >= 0 && element < SETUP_ELEMENT_COUNT; }

int VarKind(const CQRTDoc& doc, int word, int element) {
    const DWORD w = doc.GetInitialVarTypes(word);
    return Get2Bits(&w, element);
}

// Reads the whole word, changes one element's field and writes it back, so the kinds of the other
// elements survive. Callers check the element range first.
void StoreKind(CQRTDoc& doc, int word, int element, int kind) {
    DWORD w = doc.GetInitialVarTypes(word);
    Set2Bits(&w, element, kind & 3);
    doc.SetInitialVarTypes(word, w);
}

} // namespace

std::string ElementListItem(int element) { return std::string(" ") + ElementName(element); }

int ElementCountForLevels(int levels) {
    const int n = Levels(levels);
    return n * (n + 1) / 2;
}

// Gives 3 - 2 = 1, 6 - 3 = 3 and 10 - 4 = 6 for 2, 3 and 4 levels.
int DerivedElementForLevels(int levels) { return ElementCountForLevels(levels) - Levels(levels); }

bool IsPopulationElement(int element) {
    return element == 0 || element == 1 || element == 3 || element == 6;
}

bool IsUsedCoherence(int element, int levels) {
    return element >= 0 && element < ElementCountForLevels(levels) && !IsPopulationElement(element);
}

int ElementItemHeight(int textHeight) {
    // A text height of 12 gives 14 and is raised to 15; a height of 18 gives 21.
    return std::max(15, static_cast<int>(1.2 * textHeight));
}

CSetupRange AmplitudeShown(const CQRTDoc& doc, int element) {
    CSetupRange r;
    const int n = Levels(doc.m_Atom.GetLevelCount());
    if (element == DerivedElementForLevels(n)) {
        // Element 0 is always subtracted; elements 1 and 3 count only when they are not the
        // derived one themselves. With 3 levels and amplitudes 0.5 and 0.2, element 3 shows 0.3.
        double a = 1.0 - doc.GetInitialAmplitude(0, 0);
        if (n >= 3)
            a -= doc.GetInitialAmplitude(1, 0);
        if (n >= 4)
            a -= doc.GetInitialAmplitude(3, 0);
        r.from = r.to = a;
        r.kind = 0;
        r.shown = a >= 0.0;
        return r;
    }
    r.from = doc.GetInitialStateValue(element, 0);
    r.to = doc.GetInitialStateValue(element, 2);
    // The range check keeps an invalid element from addressing a field outside the packed word.
    r.kind = InRange(element) ? VarKind(doc, 0, element) : 0;
    return r;
}

void StoreAmplitude(CQRTDoc& doc, int element, const CSetupRange& value) {
    // The derived population is computed on display, so an entry for it is dropped rather than
    // stored.
    if (!InRange(element) || element == DerivedElementForLevels(doc.m_Atom.GetLevelCount()))
        return;
    doc.SetInitialStateValue(element, 0, value.from);
    doc.SetInitialStateValue(element, 2, value.to);
    StoreKind(doc, 0, element, value.kind);
}

CSetupRange PhaseShown(const CQRTDoc& doc, int element) {
    CSetupRange r;
    r.from = doc.GetInitialStateValue(element, 1);
    r.to = doc.GetInitialStateValue(element, 3);
    r.kind = InRange(element) ? VarKind(doc, 1, element) : 0;
    return r;
}

void StorePhase(CQRTDoc& doc, int element, const CSetupRange& value) {
    // Populations are real numbers and carry no phase, so all four of them are refused, not just
    // the derived one.
    if (!InRange(element) || IsPopulationElement(element))
        return;
    doc.SetInitialStateValue(element, 1, value.from);
    doc.SetInitialStateValue(element, 3, value.to);
    StoreKind(doc, 1, element, value.kind);
}

void SetDefaultInitialState(CQRTDoc& doc) {
    for (int e = 0; e < SETUP_ELEMENT_COUNT; ++e)
        for (int c = 0; c < 4; ++c)
            doc.SetInitialStateValue(e, c, 0.0);
    doc.SetInitialStateValue(0, 0, 1.0);
}

CAxesChoice AxesChoiceOfWord(std::uint16_t axes) {
    // The mask drops bit 3, which AxesWordForType carries over separately and which does not
    // affect the type.
    switch (axes & 7) {
    case AXIS_S:
        return {1, 1, -1};
    case AXIS_TIME | AXIS_S:
        return {3, 0, 1};
    case AXIS_R:
        return {2, 2, -1};
    case AXIS_TIME | AXIS_R:
        return {4, 0, 2};
    case AXIS_S | AXIS_R:
        return {5, 1, 2};
    default:
        return {0, 0, -1};
    }
}

CAxesChoice AxesChoiceOfType(int type) {
    // The position in this table is the type number, and the rows must agree with the cases of
    // AxesChoiceOfWord, or a stored type would be shown as another one.
    static constexpr CAxesChoice kTypes[6] = {{0, 0, -1}, {1, 1, -1}, {2, 2, -1},
                                              {3, 0, 1},  {4, 0, 2},  {5, 1, 2}};
    return type >= 0 && type < 6 ? kTypes[type] : kTypes[0];
}

// An old word of 9 and type 5 give 8 | 2 | 4 = 14: the old time bit goes and bit 3 stays.
std::uint16_t AxesWordForType(std::uint16_t oldWord, int type) {
    const CAxesChoice c = AxesChoiceOfType(type);
    std::uint16_t w = oldWord & 0x8;
    w |= static_cast<std::uint16_t>(1u << c.first);
    if (c.second >= 0)
        w |= static_cast<std::uint16_t>(1u << c.second);
    return w;
}

void StoreAxes(CQRTDoc& doc, int type, int points1, int points2) {
    const CAxesChoice c = AxesChoiceOfType(type);
    doc.SetAxes(AxesWordForType(doc.GetAxes(), type));
    doc.SetAxisPoints(c.first, points1);
    // With a single axis points2 is ignored, and the point counts of axes outside the type keep
    // their values.
    if (c.second >= 0)
        doc.SetAxisPoints(c.second, points2);
}

bool PointsTextExchanges(const std::string& text) { return !text.empty() && text != "1"; }

CTimeControls TimeControlsFor(int timeMode) { return {timeMode == 1, timeMode == 2}; }

std::string TimeLimitsLabel(int unit) {
    return std::string("Time limits [") + TimeUnitName(unit) + "]";
}

std::string TimeInstantLabel(int unit) { return std::string("Time [") + TimeUnitName(unit) + "]"; }

bool TimeTextsValid(const CTimeTexts& texts) {
    double start = 0.0;
    if (texts.startShown && !ParseNumber(texts.start, start))
        return false;
    if (texts.endShown) {
        double end = 0.0;
        // Written as a negated comparison so that a NaN limit would be rejected too; an end equal
        // to the start is also invalid.
        if (!ParseNumber(texts.end, end) || !(end > start))
            return false;
    }
    if (texts.instantShown) {
        double at = 0.0;
        if (!ParseNumber(texts.instant, at))
            return false;
    }
    return true;
}

CElementControls ElementControlsFor(int element, int levels, int calcState) {
    CElementControls c;
    const int count = ElementCountForLevels(levels);
    c.amplitude = element >= 0 && element < count;
    // Read-only is worked out even for an element whose amplitude field is not shown.
    c.amplitudeReadOnly = element == DerivedElementForLevels(levels) ||
                          calcState == CALC_CALCULATING || calcState == CALC_INTERRUPTED;
    c.phase = IsUsedCoherence(element, levels);
    return c;
}

COLORREF SetupStaticTextColour(int id, const CSetupColours& colours) {
    if (id == IDC_MGR_STATE_INVALID)
        return ~colours.background & 0xFFFFFFu;
    return colours.text;
}

bool SetupFieldGreyed(int id, bool enabled, bool readOnly) {
    switch (id) {
    case IDC_MGR_AMPLITUDE:
        return !enabled || readOnly;
    case IDC_MGR_POINTS1:
    case IDC_MGR_POINTS2:
    case IDC_MGR_PHASE:
    case IDC_MGR_TIME_FROM:
    case IDC_MGR_TIME_TO:
    case IDC_MGR_TIME_AT:
    case IDC_MGR_TIME_UNIT:
    case IDC_MGR_AXES:
        return !enabled;
    default:
        return false;
    }
}
