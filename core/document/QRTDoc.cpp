/*
 * Holds one calculation document: the atom, the field sequence as a list of intervals, the axes,
 * the initial state, resume data, report objects and figures. Opening parses the bytes into a
 * scratch document, brings its arrays to fixed sizes in NormaliseLoaded and then moves everything
 * over with TakeContentsFrom, so a failed read leaves the open document as it was. StoreContents
 * fixes the order of the file, and LoadContents and both import methods must read in that order.
 * The interval methods derive starts from the widths before them and mark an open last interval
 * with width -1. The host supplies the import mode, which Serialize consumes, and receives
 * messages and calculation states.
 */
#include "core/document/QRTDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "core/base/Archive.h"
#include "core/numbers/BitFields.h"
#include "core/document/CalcHost.h"
#include "core/base/FileReplace.h"
#include "core/records/FontRecords.h"
#include "core/numbers/Units.h"
#include "report/data/Draw_Objct.h"

const char* const CQRTDoc::kUnreadableFileMessage = "Unexpected file format.";
const char* const CQRTDoc::kOpenFailedMessage = "Failed to open document.";
const char* const CQRTDoc::kSaveFailedMessage = "Failed to save document.";
// The same text as kDefaultOutputFunction, which CompileOutputFunctions appends; a change to one
// has to be made in the other to keep them equal.
const char* const CQRTDoc::kDefaultProgramText = "\n/* Default output function: */\nPop(1)";

namespace {
constexpr double kTiny = 1e-50;    // absolute tolerance of widths and starts, µs
constexpr double kRelTol = 1e-10;  // relative tolerance of recomputed starts

// Settings record bits of entry 0.
constexpr std::uint32_t kSetInterrupted = 0x01;
// These values are stored in files, so a flag keeps its bit. Bit 0x04 is neither written nor read
// here.
constexpr std::uint32_t kSetNoDecay = 0x02;
constexpr std::uint32_t kSetAutoS = 0x08;
constexpr std::uint32_t kSetAutoR = 0x10;

// Smallest stored interval record: two empty arrays, byte, word, two doubles, units.
constexpr std::size_t kMinIntervalBytes = 2 + 2 + 1 + 2 + 8 + 8 + 4;

// A file is read whole before parsing; nothing of ours comes near this size.
constexpr std::uintmax_t kMaxFileBytes = 1u << 30;

// Reports failure by its result: the error_code form of file_size does not throw for a missing
// file. An empty file succeeds with an empty vector and is left for the parser to judge.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.resize(static_cast<std::size_t>(size));
    if (size && !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)))
        return false;
    return true;
}

template <class T>
void Resize(std::vector<T>& a, std::size_t n) {
    a.resize(n);
}

// Group 0 on transition 1 (levels 1-3) with the amplitude in MHz; the end values are zero but
// present, so that both value arrays hold one group.
CInterval StartingInterval(double start, double width, double amplitude) {
    CInterval iv(start, width);
    iv.SetGroup(0, 1, 1, amplitude, 0.0, 0.0);
    iv.m_Final.assign(4, 0.0);
    return iv;
}

// Point count of a loop: the axis's points when it is swept, 1 otherwise or when below 2.
std::int64_t LoopSize(bool swept, std::int32_t points) {
    return swept && points >= 2 ? points : 1;
}
}  // namespace

// ---------------------------------------------------------------------------------------------

CQRTDoc::CQRTDoc(ICalcHost* host) : m_pHost(host ? host : &CNullCalcHost::Shared()) {
    // A deleted figure takes its results with it.
    m_Figures.m_onModified = [this] { SetModifiedFlag(); };
}

CQRTDoc::~CQRTDoc() = default;

// Null selects the shared null host, as in the constructor, so m_pHost can be used everywhere
// without a check.
void CQRTDoc::SetHost(ICalcHost* host) { m_pHost = host ? host : &CNullCalcHost::Shared(); }

void CQRTDoc::UpdateAllViews(int hint) { m_pHost->UpdateAllViews(hint); }

// The compiled functions point to figures through m_pFigure, so both are dropped together.
void CQRTDoc::DestroyFigures() {
    m_Figures.DestroyAll();
    ClearOutputFunctions();
}

// Clears for a new document or, during an import, only the part about to be replaced. The undo
// copies are saved first, so the state before an import can be brought back; a full clear then
// empties them as well.
void CQRTDoc::DeleteContents() {
    SaveAtomUndo();
    SaveIntervalsUndo();
    const int mode = m_pHost->GetImportMode();
    // An atom import leaves fields, figures, report and settings alone; a field import below does
    // the same for all but the intervals.
    if (mode == IMPORT_ATOMS) {
        m_Atom.SetLevelCount(0);
        return;
    }
    if (mode == IMPORT_FIELDS) {
        m_Intervals.clear();
        return;
    }
    m_Atom.SetLevelCount(0);
    m_AtomUndo.SetLevelCount(0);
    // Emptying keeps the atom's reserved word; a new or loaded document starts from none.
    m_Atom.m_nReserved = 0;
    m_AtomUndo.m_nReserved = 0;
    m_Intervals.clear();
    m_IntervalsUndo.clear();
    m_InitVarTypes.clear();
    m_InitialState.clear();
    m_AxisLabels.clear();
    m_AxisLimits.clear();
    m_ResumeLevels.clear();
    m_ResumeCounters.clear();
    m_AxisPoints.clear();
    m_ResumeFrame.clear();
    m_ResumeState.clear();
    m_TimeWindow.clear();
    m_strOutputFunctions.clear();
    m_strCaption.clear();
    m_nTimeUnit = 0;
    m_bAutoLimitsS = m_bAutoLimitsR = m_bNoDecay = false;
    m_dMaxError = 0.0;
    m_nCalcSeconds = 0;
    m_nFrame = 0;
    m_wAxes = 0;
    m_nCalcState = CALC_COMPLETE;
    DestroyFigures();
    DeleteAllDrawObjects();
    // Has to follow the clearing: SetDefaults resizes the arrays, and resizing fills with zeros
    // only where the elements are new.
    SetDefaults();
}

void CQRTDoc::SetDefaults() {
    m_bAutoLimitsS = true;
    m_bAutoLimitsR = true;
    m_bNoDecay = false;
    m_nCalcState = CALC_COMPLETE;
    m_wAxes = AXIS_TIME;
    m_nFrame = 0;
    m_nTimeUnit = TIME_UNIT_US;
    m_dMaxError = 0.0;
    m_nCalcSeconds = 0;
    // Resize keeps existing elements, so the zeros expected here rely on DeleteContents having
    // emptied the arrays.
    Resize(m_InitVarTypes, 2);
    Resize(m_AxisLabels, 2);
    Resize(m_AxisLimits, 4);
    Resize(m_ResumeLevels, 4);
    Resize(m_ResumeCounters, 4);
    Resize(m_AxisPoints, 4);
    // Entries 0 to 2 are the points of the time, S and R axes; entry 3 is the number of atoms in
    // the ensemble.
    m_AxisPoints[0] = m_AxisPoints[1] = m_AxisPoints[2] = 101;
    m_AxisPoints[3] = 1;
    Resize(m_TimeWindow, 3);
    m_TimeWindow[1] = 1.2;
    // Ten rows of four columns, addressed as 4 * row + column. The 1.0 below is row 0, column 0.
    Resize(m_InitialState, 40);
    m_InitialState[0] = 1.0;
    m_strOutputFunctions.clear();
    m_strCaption.clear();
    m_Atom.SetLevelCount(3);
    m_AtomUndo = m_Atom;
    m_Intervals.resize(3);
    // Starts and widths have to agree: 0 + 1 = 1 and 1 + 4 = 5. The width -1 leaves the last
    // interval open.
    m_Intervals[0] = StartingInterval(0.0, 1.0, 1.0);
    m_Intervals[1] = StartingInterval(1.0, 4.0, 0.0);
    m_Intervals[2] = StartingInterval(5.0, -1.0, 0.0);
    // With equal copies, IntervalsChanged reports no change for a fresh document.
    m_IntervalsUndo = m_Intervals;
}

bool CQRTDoc::OnNewDocument() {
    DeleteContents();
    // Comes after DeleteContents, which sets the modified flag when it deletes the report objects.
    m_bModified = false;
    m_strPathName.clear();
    SetDefaults();
    if (m_pHost->HasMainFrame())
        m_pHost->SetCalcState(CALC_RESET);
    return true;
}

// ---- undo ----

void CQRTDoc::SwapAtomUndo() { std::swap(m_Atom, m_AtomUndo); }
void CQRTDoc::SwapIntervalsUndo() { std::swap(m_Intervals, m_IntervalsUndo); }

bool CQRTDoc::IntervalsChanged() const {
    if (m_Intervals.size() != m_IntervalsUndo.size())
        return true;
    for (std::size_t i = 0; i < m_Intervals.size(); ++i)
        if (m_Intervals[i] != m_IntervalsUndo[i])
            return true;
    return false;
}

// ---- accessors ----

int CQRTDoc::IsTransitionDefined(int t) const {
    return t >= GetTransitionCount() ? 0 : m_Atom.IsTransitionDefined(t);
}

void CQRTDoc::LevelValuesAt(const double* s, const double* r, double* sampled,
                            double* nominal) const {
    m_Atom.LevelValuesAt(s, r, sampled, nominal, false);
}

bool CQRTDoc::GetInterval(int i, CInterval& out) const {
    if (i < 0 || i >= GetIntervalCount())
        return false;
    out = m_Intervals[static_cast<std::size_t>(i)];
    return true;
}

// The outputs are zeroed before the index check, so a caller that ignores the result still gets
// defined values. True means that the interval exists and says nothing about group g.
bool CQRTDoc::GetIntervalGroup(int i, int g, int mode, int& transition, double& amplitude,
                               double& phase, double& detuning) const {
    transition = 0;
    amplitude = phase = detuning = 0.0;
    if (i < 0 || i >= GetIntervalCount())
        return false;
    m_Intervals[static_cast<std::size_t>(i)].GetGroup(g, mode, transition, amplitude, phase,
                                                      detuning);
    return true;
}

// Here out is left as it was when the index is bad, unlike in GetIntervalVarTypes, which sets it
// to 0 first.
bool CQRTDoc::GetIntervalVarType(int i, int g, int k, int& out) const {
    if (i < 0 || i >= GetIntervalCount())
        return false;
    out = m_Intervals[static_cast<std::size_t>(i)].GetVarType(g, k);
    return true;
}

bool CQRTDoc::GetIntervalVarTypes(int i, int& out) const {
    out = 0;
    if (i < 0 || i >= GetIntervalCount())
        return false;
    m_Intervals[static_cast<std::size_t>(i)].GetVarTypes(GetTransitionCount(), out);
    return true;
}

bool CQRTDoc::GetIntervalDetuningUnit(int i, int g, int& out) const {
    if (i < 0 || i >= GetIntervalCount())
        return false;
    out = m_Intervals[static_cast<std::size_t>(i)].GetDetuningUnit(g);
    return true;
}

double CQRTDoc::GetIntervalStart(int i) const {
    return i >= 0 && i < GetIntervalCount() ? m_Intervals[static_cast<std::size_t>(i)].m_dStart
                                            : 0.0;
}

bool CQRTDoc::SetIntervalStart(int i, double t) {
    if (i < 0 || i >= GetIntervalCount())
        return false;
    m_Intervals[static_cast<std::size_t>(i)].m_dStart = t;
    return true;
}

double CQRTDoc::GetInitialStateValue(int row, int column) const {
    // Computed in 64 bits, so a large row cannot overflow into a valid index. Row 2, column 1 is
    // element 9.
    const long long i = 4LL * row + column;
    return i >= 0 && i < static_cast<long long>(m_InitialState.size())
               ? m_InitialState[static_cast<std::size_t>(i)]
               : 0.0;
}

void CQRTDoc::SetInitialStateValue(int row, int column, double value) {
    const long long i = 4LL * row + column;
    if (i >= 0 && i < static_cast<long long>(m_InitialState.size()))
        m_InitialState[static_cast<std::size_t>(i)] = value;
}

// Word 0 holds a two-bit variation type for each of 16 rows. Column 2 is returned when the row
// varies and the mode asks for its type or for both (3), otherwise column 0. A row of type 1 gives
// column 2 for modes 1 and 3 but column 0 for mode 2.
double CQRTDoc::GetInitialAmplitude(int row, int mode) const {
    const std::uint32_t word = GetInitialVarTypes(0);
    const int v = row >= 0 && row < 16 ? Get2Bits(&word, row) : 0;
    const int m = mode & 3;
    if (v != 0 && m != 0 && (m == v || m == 3))
        return GetInitialStateValue(row, 2);
    return GetInitialStateValue(row, 0);
}

std::uint32_t CQRTDoc::GetInitialVarTypes(int i) const {
    return i >= 0 && i < static_cast<int>(m_InitVarTypes.size())
               ? m_InitVarTypes[static_cast<std::size_t>(i)]
               : 0;
}

void CQRTDoc::SetInitialVarTypes(int i, std::uint32_t word) {
    if (i >= 0 && i < static_cast<int>(m_InitVarTypes.size()))
        m_InitVarTypes[static_cast<std::size_t>(i)] = word;
}

int CQRTDoc::GetAxisPoints(int i) const {
    return i >= 0 && i < static_cast<int>(m_AxisPoints.size())
               ? m_AxisPoints[static_cast<std::size_t>(i)]
               : 0;
}

void CQRTDoc::SetAxisPoints(int i, int n) {
    // As unsigned, a negative index becomes very large and fails the one comparison.
    if (static_cast<unsigned>(i) < m_AxisPoints.size())
        m_AxisPoints[static_cast<std::size_t>(i)] = n;
}

bool CQRTDoc::HasTwoAxes() const {
    const int bits = (m_wAxes & AXIS_TIME ? 1 : 0) + (m_wAxes & AXIS_S ? 1 : 0) +
                     (m_wAxes & AXIS_R ? 1 : 0);
    return bits > 1;
}

// Time wins over the other axes: 1 with a time axis, 2 with just S or R swept, 0 with no axis at
// all.
int CQRTDoc::GetTimeMode() const {
    if (m_wAxes & AXIS_TIME)
        return 1;
    if (m_wAxes & (AXIS_S | AXIS_R))
        return 2;
    return 0;
}

double CQRTDoc::GetTimeWindow(int i) const {
    return i >= 0 && i < static_cast<int>(m_TimeWindow.size())
               ? m_TimeWindow[static_cast<std::size_t>(i)]
               : 0.0;
}

void CQRTDoc::SetTimeWindow(int i, double value) {
    if (i >= 0 && i < static_cast<int>(m_TimeWindow.size()))
        m_TimeWindow[static_cast<std::size_t>(i)] = value;
}

void CQRTDoc::SetTimeUnit(int unit) {
    // Only the six time units are display units of the document.
    m_nTimeUnit = unit >= TIME_UNIT_FS && unit <= TIME_UNIT_S ? unit : TIME_UNIT_US;
}

// Converts the value 1 from the display unit, so a document in ms gives 1000.
double CQRTDoc::GetTimeUnitInMicroseconds() const {
    double v = 1.0;
    ConvertTimeUnit(&v, m_nTimeUnit, TIME_UNIT_US);
    return v;
}

// Bit 0 of flags selects R (set) or S (clear), and bit 1 asks to store. So 3 sets the R flag and 0
// reads the S flag; either way the current value is returned. AxisLabel and AxisLimits use the
// same bits.
bool CQRTDoc::AutoAxisLimits(int flags, bool value) {
    bool& flag = (flags & 1) ? m_bAutoLimitsR : m_bAutoLimitsS;
    if (flags & 2)
        flag = value;
    return flag;
}

// text is input when storing and output in both cases; it stays unchanged if the label array is
// too short.
void CQRTDoc::AxisLabel(int flags, std::string& text) {
    const std::size_t i = static_cast<std::size_t>(flags & 1);
    if (m_AxisLabels.size() <= i)
        return;
    if (flags & 2)
        m_AxisLabels[i] = text;
    text = m_AxisLabels[i];
}

void CQRTDoc::AxisLimits(int flags, double& min, double& max) {
    // Each axis owns a pair: elements 0 and 1 for S, 2 and 3 for R. The check below needs the
    // second of the pair to exist.
    const std::size_t i = 2 * static_cast<std::size_t>(flags & 1);
    if (m_AxisLimits.size() <= i + 1)
        return;
    if (flags & 2) {
        m_AxisLimits[i] = min;
        m_AxisLimits[i + 1] = max;
    } else {
        min = m_AxisLimits[i];
        max = m_AxisLimits[i + 1];
    }
}

void CQRTDoc::Caption(std::string& text, bool set) {
    if (set) {
        m_strCaption = text;
        return;
    }
    text = m_strCaption;
    // An empty caption shows the title without its extension, so run.zkn gives run. The stored
    // caption stays empty and so follows a later change of title.
    if (text.empty()) {
        text = m_strTitle;
        const std::size_t p = text.find(".zkn");
        if (p != std::string::npos)
            text.erase(p, 4);
    }
}

int CQRTDoc::GetResumeCounter(int i) const {
    return i >= 0 && i < 4 && i < static_cast<int>(m_ResumeCounters.size())
               ? m_ResumeCounters[static_cast<std::size_t>(i)]
               : 0;
}

namespace {
// Missing elements read as 0, which matters because the resume arrays may be empty.
double At(const std::vector<double>& a, int i) {
    return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(i)] : 0.0;
}
}  // namespace

double CQRTDoc::GetResumeLevelEnergy(int i) const { return At(m_ResumeLevels, i); }
double CQRTDoc::GetResumeFrame(int i) const { return At(m_ResumeFrame, i); }
double CQRTDoc::GetResumeState(int i) const { return At(m_ResumeState, i); }

// ---- field sequence ----

bool CQRTDoc::SetInterval(int i, const CInterval& record) {
    if (i < 0 || i >= GetIntervalCount())
        return false;
    // Replaces the whole record with its start and width; the neighbours are not adjusted, so the
    // caller has to keep the times consistent.
    m_Intervals[static_cast<std::size_t>(i)] = record;
    return true;
}

void CQRTDoc::ResetIntervals() {
    m_Intervals.clear();
    m_Intervals.emplace_back(0.0, -1.0);
}

// The last interval has no stored end, so it gets a nominal width of a tenth of the span from the
// first start to the last: starts 0, 1 and 5 give 0.5. A lone interval counts as 1.
double CQRTDoc::GetIntervalWidth(int i) const {
    const int n = GetIntervalCount();
    if (i < 0 || n == 0 || i > n - 1)
        return 0.0;
    if (n == 1)
        return 1.0;
    if (i < n - 1)
        return m_Intervals[static_cast<std::size_t>(i)].m_dWidth;
    return 0.1 * (m_Intervals.back().m_dStart - m_Intervals.front().m_dStart);
}

void CQRTDoc::MakeTimesRelative() {
    if (m_Intervals.empty()) {
        m_Intervals.emplace_back(0.0, -1.0);
        return;
    }
    // Taken by value, because the loop changes the first start before it reaches the others.
    const double t0 = m_Intervals.front().m_dStart;
    if (t0 == 0.0)
        return;
    for (auto& iv : m_Intervals)
        iv.m_dStart -= t0;
}

// Sums the widths from 0 and rewrites the starts, so widths 1 and 4 give 0, 1 and 5. Any offset of
// the first start is lost.
void CQRTDoc::RecomputeStartTimes() {
    if (m_Intervals.empty()) {
        m_Intervals.emplace_back(0.0, -1.0);
        return;
    }
    if (m_Intervals.size() == 1) {
        m_Intervals.front().m_dStart = 0.0;
        return;
    }
    double t = 0.0;
    for (int i = 0; i < GetIntervalCount(); ++i) {
        double& start = m_Intervals[static_cast<std::size_t>(i)].m_dStart;
        // Near zero the relative test would divide by zero, so the value is set outright.
        // Elsewhere a start within the tolerance is left untouched, and rounding does not make
        // unchanged intervals compare as different.
        if (t < kTiny)
            start = t;
        else if (std::fabs(t - start) / t > kRelTol)
            start = t;
        // In the last pass this adds the nominal width, but no start is written after it.
        t += GetIntervalWidth(i);
    }
}

void CQRTDoc::SetIntervalWidth(int i, double w) {
    const int n = GetIntervalCount();
    // Written as a negated comparison so that NaN is refused along with zero and negative widths.
    // The callers below rely on this: passing -1 for an open interval does nothing.
    if (!(w >= kTiny) || n < 1 || i < 0 || i > n - 1)
        return;
    // Giving the last interval a width means giving it a successor: with starts 0, 1 and 5, width
    // 2 on the last one appends an open interval at 7.
    if (i == n - 1) {
        m_Intervals.emplace_back(m_Intervals[static_cast<std::size_t>(i)].m_dStart + w, -1.0);
        return;
    }
    m_Intervals[static_cast<std::size_t>(i)].m_dWidth = w;
    RecomputeStartTimes();
}

// Removes the interval and closes the gap. With starts 0, 1 and 5, deleting index 1 leaves starts
// 0 and 1. Deleting the last one appends a plain open interval at the same start, so its fields go
// but the end of the sequence stays.
int CQRTDoc::DeleteInterval(int i) {
    const int n = GetIntervalCount();
    if (n == 0 || i < 0 || i > n - 1)
        return -1;
    // The width of the predecessor, taken from the starts before the erase removes one of them.
    // For the first interval both the width -1 and the index -1 are refused below, so the later
    // starts stay as they are.
    const double w = i > 0 ? GetIntervalStart(i) - GetIntervalStart(i - 1) : -1.0;
    m_Intervals.erase(m_Intervals.begin() + i);
    SetIntervalWidth(i - 1, w);
    // The list must not stay empty: an open interval at 0 is the smallest sequence.
    if (m_Intervals.empty())
        m_Intervals.emplace_back(0.0, -1.0);
    return 1;
}

// Gives the first interval starting at or after t, or the count if there is none; the starts must
// ascend. For starts 0, 1 and 5, t = 1 gives 1, t = 3 gives 2 and t = 6 gives 3.
int CQRTDoc::FindIntervalAt(double t) {
    if (m_Intervals.empty())
        return 0;
    const int n = GetIntervalCount();
    for (int i = 0; i < n; ++i)
        if (t <= m_Intervals[static_cast<std::size_t>(i)].m_dStart)
            return i;
    return n;
}

void CQRTDoc::InsertInterval(const CInterval& record) {
    const double t = record.m_dStart;
    const double w = record.m_dWidth;
    // The magnitude is tested, so an open record with width -1 is accepted while zero and NaN are
    // not.
    if (!(std::fabs(w) >= kTiny))
        return;
    if (m_Intervals.empty()) {
        m_Intervals.push_back(record);
        return;
    }
    const int k = FindIntervalAt(t);
    const int n = GetIntervalCount();
    if (k == 0) {
        // A record before the first start may leave a gap, which an interval without fields fills.
        // With starts 0, 1 and 5, a record at -2 of width 1 gives the record at 0, the filler at 1
        // and the old intervals at 3, 4 and 8.
        const double gap = m_Intervals.front().m_dStart - t;
        if (gap > kTiny)
            m_Intervals.insert(m_Intervals.begin(), CInterval(t, gap));
        m_Intervals.insert(m_Intervals.begin(), record);
        SetIntervalWidth(0, w);
        return;
    }
    if (k == n) {
        CInterval& last = m_Intervals.back();
        // The formerly open interval now ends where the record starts. A record at 7 of width 2
        // after starts 0, 1 and 5 gives 0, 1, 5, 7 and a new open interval at 9.
        last.m_dWidth = t - last.m_dStart;
        if (last.m_dWidth < kTiny)
            m_Intervals.pop_back();
        m_Intervals.push_back(record);
        SetIntervalWidth(GetIntervalCount() - 1, w);
        return;
    }
    // The record falls inside interval k - 1, and d is the part of that interval after t. With
    // starts 0, 1 and 5, a record at 3 of width 2 splits the second interval into halves of 2 and
    // gives 0, 1, 3, 5 and 7. If t equals the start of k, d is 0 and nothing is split.
    const double d = GetIntervalStart(k) - t;
    if (d > kTiny) {
        CInterval& before = m_Intervals[static_cast<std::size_t>(k - 1)];
        before.m_dWidth -= d;
        // A full copy, so both halves keep the same fields. It is finished before the insert,
        // which may move the vector and invalidate the reference.
        CInterval second = before;
        second.m_dStart = t;
        second.m_dWidth = d;
        m_Intervals.insert(m_Intervals.begin() + k, second);
        SetIntervalWidth(k, d);
    }
    m_Intervals.insert(m_Intervals.begin() + k, record);
    SetIntervalWidth(k, w);
    // A first half without length is removed; its second half already carries the fields.
    if (m_Intervals[static_cast<std::size_t>(k - 1)].m_dWidth < kTiny)
        m_Intervals.erase(m_Intervals.begin() + (k - 1));
}

// Inserts the block first..last, copies times, in front of interval at. With starts 0, 1 and 5,
// repeating 0..1 twice at 1 puts copies at 1, 2, 6 and 7, moves the old interval 1 to 11 and the
// last one to 15.
void CQRTDoc::RepeatIntervals(int first, int last, int at, int copies) {
    if (m_Intervals.empty())
        return;
    if (first > last)
        std::swap(first, last);
    const int n = GetIntervalCount();
    if (first < 0 || last > n - 1 || at < 0 || at > n - 1 || copies < 1)
        return;
    // The list must fit in memory: refuse what cannot be held rather than fail halfway.
    const long long added = static_cast<long long>(last - first + 1) * copies;
    if (added > 1000000)
        return;
    // Read before the list changes. For the last interval it is -1, which SetIntervalWidth refuses
    // at the end, so no further interval is appended.
    const double wAt = at < n - 1 ? GetIntervalWidth(at) : -1.0;
    double t = GetIntervalStart(at);
    const double unit = GetTimeUnitInMicroseconds();
    // Collected apart from m_Intervals, so each round copies the original block even when at lies
    // inside it.
    std::vector<CInterval> list;
    list.reserve(static_cast<std::size_t>(added));
    for (int c = 0; c < copies; ++c) {
        for (int j = first; j <= last; ++j) {
            CInterval copy = m_Intervals[static_cast<std::size_t>(j)];
            // An open interval cannot stand in the middle of the sequence, so its copy gets the
            // length of one display unit.
            if (copy.m_dWidth <= 0.0)
                copy.m_dWidth = unit;
            copy.m_dStart = t;
            list.push_back(copy);
            t += GetIntervalWidth(j);
        }
    }
    m_Intervals[static_cast<std::size_t>(at)].m_dStart = t;
    m_Intervals.insert(m_Intervals.begin() + at, list.begin(), list.end());
    SetIntervalWidth(at + static_cast<int>(added), wAt);
}

// ---- report objects ----

void CQRTDoc::AddDrawObject(std::unique_ptr<CDraw_Objct> obj, bool atTail) {
    if (!obj)
        return;
    if (atTail)
        m_DrawObjects.push_back(std::move(obj));
    else
        m_DrawObjects.push_front(std::move(obj));
    SetModifiedFlag();
}

CQRTDoc::DrawPos CQRTDoc::FindDrawObject(const CDraw_Objct* obj) {
    for (auto it = m_DrawObjects.begin(); it != m_DrawObjects.end(); ++it)
        if (it->get() == obj)
            return DrawPos{it, true};
    return DrawPos{};
}

// Ownership passes to the caller, which may keep the object for a later reinsertion; dropping the
// result deletes it. Null comes back if the object is not in the list.
std::unique_ptr<CDraw_Objct> CQRTDoc::RemoveDrawObject(CDraw_Objct* obj) {
    DrawPos pos = FindDrawObject(obj);
    if (!pos)
        return nullptr;
    std::unique_ptr<CDraw_Objct> out = std::move(*pos.it);
    m_DrawObjects.erase(pos.it);
    SetModifiedFlag();
    return out;
}

// Leaves the modified flag alone, unlike RemoveDrawObject, so the caller has to set it if the
// change counts.
std::unique_ptr<CDraw_Objct> CQRTDoc::RemoveDrawObjectAt(DrawPos pos) {
    if (!pos)
        return nullptr;
    std::unique_ptr<CDraw_Objct> out = std::move(*pos.it);
    m_DrawObjects.erase(pos.it);
    return out;
}

std::unique_ptr<CDraw_Objct> CQRTDoc::SetDrawObjectAt(DrawPos pos,
                                                      std::unique_ptr<CDraw_Objct> obj) {
    // A refused object is handed back, so the caller gets either the old object or its own and
    // nothing is lost.
    if (!pos || !obj)
        return obj;
    std::swap(*pos.it, obj);
    return obj;
}

void CQRTDoc::MoveDrawObjectToHead(CDraw_Objct* obj) {
    DrawPos pos = FindDrawObject(obj);
    // Splicing relinks the node without moving the object, so pointers and positions that refer to
    // it stay valid.
    if (pos)
        m_DrawObjects.splice(m_DrawObjects.begin(), m_DrawObjects, pos.it);
}

void CQRTDoc::DeleteAllDrawObjects() {
    m_DrawObjects.clear();
    // Set even if the list was empty; callers that need an unmodified document clear the flag
    // afterwards.
    SetModifiedFlag();
    m_pHost->ClearActiveReportObject();
}

bool CQRTDoc::IsAnyDrawObjectSelected() const {
    return std::any_of(m_DrawObjects.begin(), m_DrawObjects.end(),
                       [](const auto& o) { return o->IsSelected(); });
}

CQRTDoc::DrawPos CQRTDoc::GetFirstDrawObjectPosition() {
    return m_DrawObjects.empty() ? DrawPos{} : DrawPos{m_DrawObjects.begin(), true};
}

CQRTDoc::DrawPos CQRTDoc::GetLastDrawObjectPosition() {
    return m_DrawObjects.empty() ? DrawPos{} : DrawPos{std::prev(m_DrawObjects.end()), true};
}

// The position moves on before the object is returned, so the caller may remove that object during
// the walk. After the last one the position becomes invalid and the next call returns null.
CDraw_Objct* CQRTDoc::GetNextDrawObject(DrawPos& pos) {
    if (!pos)
        return nullptr;
    CDraw_Objct* obj = pos.it->get();
    ++pos.it;
    pos.valid = pos.it != m_DrawObjects.end();
    return obj;
}

CDraw_Objct* CQRTDoc::GetPrevDrawObject(DrawPos& pos) {
    if (!pos)
        return nullptr;
    CDraw_Objct* obj = pos.it->get();
    // A list iterator cannot go before the first element, so the end of the backward walk is
    // recorded in the valid flag.
    if (pos.it == m_DrawObjects.begin())
        pos.valid = false;
    else
        --pos.it;
    return obj;
}

CRect CQRTDoc::GetDrawObjectsExtent() const {
    // Starting from this rectangle keeps the origin inside the extent and gives an empty report a
    // size of 1 by 1.
    CRect e{0, 0, 1, 1};
    for (const auto& o : m_DrawObjects) {
        if (o->IsPageBreak())
            continue;
        CRect r = o->m_rect;
        // Sides may be stored in either order. An object from top -50 to bottom -300 is turned
        // round and extends the result to top -300, while bottom stays 1.
        if (r.left > r.right)
            std::swap(r.left, r.right);
        if (r.top > r.bottom)
            std::swap(r.top, r.bottom);
        if (r.right <= r.left || r.bottom <= r.top)
            continue;  // an empty rectangle adds nothing to a union
        e.left = std::min(e.left, r.left);
        e.top = std::min(e.top, r.top);
        e.right = std::max(e.right, r.right);
        e.bottom = std::max(e.bottom, r.bottom);
    }
    return e;
}

// Fits the report size to its objects and clips rect to it. A size is kept while the spare room
// stays within a band, so small edits do not resize the report; keep drops the upper limit, so the
// report does not shrink.
bool CQRTDoc::UpdateReportExtent(CRect& rect, bool keep) {
    const CRect e = GetDrawObjectsExtent();
    // 64-bit: rectangles come from files.
    using ll = long long;
    const ll needW = std::max<ll>(ll(e.right) - e.left, rect.right);
    const ll needH = std::max<ll>(std::llabs(ll(e.bottom) - e.top), std::llabs(ll(rect.bottom)));
    ll W = m_nReportWidth;
    ll H = m_nReportHeight;
    // With W = 9000 a need of 8500 leaves less than 900 spare, so W becomes 11500. The height
    // below works alike with its own margins: a need of 5000 gives 9000, raised to the minimum of
    // 12000.
    if (!(needW <= W - 900 && (needW >= W - 3000 || keep)))
        W = std::clamp<ll>(needW + 3000, 9000, 30000);
    if (!(needH <= H - 1200 && (needH >= H - 4000 || keep)))
        H = std::clamp<ll>(needH + 4000, 12000, 3000000);
    rect.right = static_cast<int>(std::min<ll>(rect.right, W));
    // Vertical coordinates run downwards as negative numbers, so the lower edge of the report is
    // -H.
    rect.bottom = static_cast<int>(std::max<ll>(rect.bottom, -H));
    if (rect.right > rect.left && rect.bottom > rect.top) {
        rect = CRect{};
        return false;
    }
    const bool changed = W != m_nReportWidth || H != m_nReportHeight;
    m_nReportWidth = static_cast<int>(W);
    m_nReportHeight = static_cast<int>(H);
    if (!changed)
        return false;
    // Page breaks at or below the new lower edge would lie outside the report. Other objects are
    // not removed here.
    m_DrawObjects.remove_if([H](const std::unique_ptr<CDraw_Objct>& o) {
        return o->IsPageBreak() && std::llabs(static_cast<long long>(o->m_rect.bottom)) >= H;
    });
    return true;
}

// ---- figures ----


// ---- the calculation ----

bool CQRTDoc::ResumeCountersFit() const {
    const std::int64_t sizes[4] = {
        LoopSize((m_wAxes & AXIS_TIME) != 0, GetAxisPoints(0)),
        LoopSize((m_wAxes & AXIS_S) != 0, GetAxisPoints(1)),
        LoopSize((m_wAxes & AXIS_R) != 0, GetAxisPoints(2)),
        LoopSize(true, GetAxisPoints(3)),
    };
    if (m_ResumeCounters.size() < 4)
        return false;
    // An axis that is not swept has size 1, so its counter must be 0; a time axis of 101 points
    // allows 0 to 100.
    for (int i = 0; i < 4; ++i) {
        const std::int64_t c = m_ResumeCounters[static_cast<std::size_t>(i)];
        if (c < 0 || c >= sizes[i])
            return false;
    }
    return true;
}

// Share of the run already done, in thousandths. Time is the innermost loop, then S, R and the
// atoms.
int CQRTDoc::ResumeProgress() const {
    const std::int64_t nt = LoopSize((m_wAxes & AXIS_TIME) != 0, GetAxisPoints(0));
    const std::int64_t ns = LoopSize((m_wAxes & AXIS_S) != 0, GetAxisPoints(1));
    const std::int64_t nr = LoopSize((m_wAxes & AXIS_R) != 0, GetAxisPoints(2));
    const std::int64_t na = LoopSize(true, GetAxisPoints(3));
    // Products of four 31-bit counts exceed 64 bits: the share is computed in long double and
    // clamped (exact for every count a calculation can have).
    const long double ct = GetResumeCounter(0), cs = GetResumeCounter(1),
                      cr = GetResumeCounter(2), ca = GetResumeCounter(3);
    // With 101 points each in time and S and both counters at 50, done is 50 * 101 + 50 = 5100 of
    // 10201, which gives 499. The total is at least 1 because LoopSize is.
    const long double done = ((ca * nr + cr) * ns + cs) * nt + ct;
    const long double total = static_cast<long double>(nt) * ns * nr * na;
    const long double pos = std::floor(1000.0L * done / total);
    return static_cast<int>(std::clamp(pos, 0.0L, 1000.0L));
}

// ---- file ----

void CQRTDoc::PackSettings(bool store, std::vector<std::uint32_t>& record) {
    if (store) {
        std::uint32_t bits = 0;
        if (m_nCalcState == CALC_INTERRUPTED)
            bits |= kSetInterrupted;
        if (m_bNoDecay)
            bits |= kSetNoDecay;
        if (m_bAutoLimitsS)
            bits |= kSetAutoS;
        if (m_bAutoLimitsR)
            bits |= kSetAutoR;
        record = {bits, 0, m_wAxes, static_cast<std::uint32_t>(m_nTimeUnit),
                  static_cast<std::uint32_t>(m_nFrame)};
        return;
    }
    // Defaults come first, so a short record leaves defined values. Automatic limits start as on,
    // which is why their bits are tested for being absent below.
    m_nCalcState = CALC_COMPLETE;
    m_bNoDecay = false;
    m_bAutoLimitsS = m_bAutoLimitsR = true;
    m_wAxes = 0;
    m_nTimeUnit = TIME_UNIT_US;
    m_nFrame = 0;
    if (record.size() < 4)
        return;
    if (record[0] & kSetInterrupted)
        m_nCalcState = CALC_INTERRUPTED;
    if (record[0] & kSetNoDecay)
        m_bNoDecay = true;
    if (!(record[0] & kSetAutoS))
        m_bAutoLimitsS = false;
    if (!(record[0] & kSetAutoR))
        m_bAutoLimitsR = false;
    m_wAxes = static_cast<std::uint16_t>(record[2] & 0xFFFF);
    // Goes through SetTimeUnit, which replaces a unit outside the allowed range by microseconds.
    SetTimeUnit(static_cast<int>(record[3]));
    // The frame is an optional fifth entry; without it the frame stays 0.
    if (record.size() >= 5)
        m_nFrame = static_cast<int>(record[4]);
}

namespace {
void WriteIntervals(CArchive& ar, std::vector<CInterval>& a) {
    ar.WriteCount(a.size());
    for (auto& iv : a)
        iv.Serialize(ar);
}
std::vector<CInterval> ReadIntervals(CArchive& ar) {
    const std::size_t n = ar.ReadCount(kMinIntervalBytes);
    std::vector<CInterval> a;
    // The count comes from the file, so the reservation is capped; a longer list still loads and
    // grows as it is read.
    a.reserve(std::min(n, CArchive::kReserveLimit));
    for (std::size_t i = 0; i < n; ++i) {
        a.emplace_back();
        a.back().Serialize(ar);
    }
    return a;
}
}  // namespace

void CQRTDoc::Serialize(CArchive& ar) {
    const int mode = m_pHost->GetImportMode();
    // The mode applies to one call. Resetting it before any reading means that an exception cannot
    // leave it set for the next document.
    m_pHost->SetImportMode(IMPORT_NONE);
    if (ar.IsStoring()) {
        ar.WriteDWord(kFileVersion);
        StoreContents(ar);
        return;
    }
    ar.ReadDWord();  // version: 2200, or 1200 in older files; both read the same
    if (mode == IMPORT_ATOMS)
        ImportAtoms(ar);
    else if (mode == IMPORT_FIELDS)
        ImportFields(ar);
    else
        LoadContents(ar);
}

// This order is the file format. A new field needs the same place in LoadContents, and ImportAtoms
// and ImportFields read the leading part, so nothing may be put in there without changing them.
// The report size is not stored; loading derives it from the objects.
void CQRTDoc::StoreContents(CArchive& ar) {
    m_Atom.Serialize(ar);
    WriteIntervals(ar, m_Intervals);
    std::vector<std::uint32_t> settings;
    PackSettings(true, settings);
    ar.WriteDWordArray(settings);
    ar.WriteIntArray(m_AxisPoints);
    ar.WriteDouble(m_dMaxError);
    ar.WriteDWordArray(m_InitVarTypes);
    ar.WriteDoubleArray(m_InitialState);
    ar.WriteDoubleArray(m_ResumeLevels);
    ar.WriteIntArray(m_ResumeCounters);
    ar.WriteDoubleArray(m_ResumeState);
    ar.WriteDoubleArray(m_ResumeFrame);
    ar.WriteDoubleArray(m_TimeWindow);
    ar.WriteStringArray(m_AxisLabels);
    ar.WriteDoubleArray(m_AxisLimits);
    ar.WriteStringArray({m_strCaption, m_strOutputFunctions});
    ar.WriteCount(m_DrawObjects.size());
    for (auto& o : m_DrawObjects)
        ar.WriteObject(o.get());
    // Figures without a window are dropped before the list writes its count.
    PurgeFigures();
    m_Figures.Serialize(ar);
    CHARFORMAT font;
    m_pHost->GetPrefFont(0, font);
    SerializeCharFormat(ar, font);
}

void CQRTDoc::LoadContents(CArchive& ar) {
    m_Atom.Serialize(ar);
    m_Intervals = ReadIntervals(ar);
    std::vector<std::uint32_t> settings = ar.ReadDWordArray();
    // Has to run before NormaliseLoaded, which needs the calculation state and the swept axes.
    PackSettings(false, settings);
    m_AxisPoints = ar.ReadIntArray();
    m_dMaxError = ar.ReadDouble();
    m_InitVarTypes = ar.ReadDWordArray();
    m_InitialState = ar.ReadDoubleArray();
    m_ResumeLevels = ar.ReadDoubleArray();
    m_ResumeCounters = ar.ReadIntArray();
    m_ResumeState = ar.ReadDoubleArray();
    m_ResumeFrame = ar.ReadDoubleArray();
    m_TimeWindow = ar.ReadDoubleArray();
    m_AxisLabels = ar.ReadStringArray();
    m_AxisLimits = ar.ReadDoubleArray();
    std::vector<std::string> texts = ar.ReadStringArray();
    // Caption and program text are stored as a pair; with fewer than two strings both are cleared.
    if (texts.size() >= 2) {
        m_strCaption = std::move(texts[0]);
        m_strOutputFunctions = std::move(texts[1]);
    } else {
        m_strCaption.clear();
        m_strOutputFunctions.clear();
    }
    auto objects = ar.ReadObjectList<CDraw_Objct>();
    m_DrawObjects.clear();
    for (auto& o : objects)
        if (o)  // a null entry is no object: drop it
            m_DrawObjects.push_back(std::move(o));
    CRect none{};
    // An empty rectangle adds no need of its own, and without keep the size may shrink to fit the
    // loaded objects.
    UpdateReportExtent(none, false);
    m_Figures.Serialize(ar);
    CHARFORMAT scratch;
    // Read to complete the record and then discarded; the loaded font does not reach the host.
    SerializeCharFormat(ar, scratch);
    NormaliseLoaded();
    SetModifiedFlag();
}

// Gives the arrays the lengths the rest of the class expects: short ones are filled with zeros or
// empty strings, long ones are cut. The atom count has to be clamped before ResumeCountersFit,
// which compares a counter with it.
void CQRTDoc::NormaliseLoaded() {
    Resize(m_InitVarTypes, 2);
    Resize(m_InitialState, 40);
    Resize(m_AxisPoints, 4);
    // A file can claim any count; one beyond what the dialog takes would run for hours before
    // the first chance to stop it.
    m_AxisPoints[3] = ClampEnsembleAtoms(m_AxisPoints[3]);
    Resize(m_TimeWindow, 3);
    Resize(m_AxisLabels, 2);
    Resize(m_AxisLimits, 4);
    Resize(m_ResumeCounters, 4);
    if (!m_ResumeLevels.empty())
        Resize(m_ResumeLevels, 4);
    // An empty array means that no state was saved; otherwise the length must match exactly, since
    // cut or padded resume data would be wrong.
    const bool stateFits = m_ResumeState.empty() || m_ResumeState.size() == 16;
    const bool frameFits = m_ResumeFrame.empty() || m_ResumeFrame.size() == 4;
    if (m_nCalcState == CALC_INTERRUPTED && !(ResumeCountersFit() && stateFits && frameFits)) {
        // Resume data that cannot belong to the stored loops: the run starts afresh.
        m_nCalcState = CALC_COMPLETE;
        std::fill(m_ResumeCounters.begin(), m_ResumeCounters.end(), 0);
        m_ResumeState.clear();
        m_ResumeFrame.clear();
    }
    // Also needed for a completed calculation, where the block above does not run.
    if (!stateFits)
        m_ResumeState.clear();
    if (!frameFits)
        m_ResumeFrame.clear();
}

// Runs after the contents have been taken over, because the figure windows and the progress
// display need the final data.
void CQRTDoc::AfterLoad() {
    if (!m_pHost->HasMainFrame()) {
        // Without a main frame the figures get headless windows, so that a document opened
        // and saved again keeps them.
        CreateLoadedFigures();
        return;
    }
    if (m_nCalcState == CALC_INTERRUPTED) {
        m_pHost->SetCalcState(CALC_INTERRUPTED);
        m_pHost->SetProgressPos(ResumeProgress());
    } else {
        m_pHost->SetCalcState(CALC_RESET);
    }
    CreateLoadedFigures();
}

void CQRTDoc::ImportAtoms(CArchive& ar) {
    // Everything needed is read first; the document changes only when all of it was there.
    CAtomData atom;
    atom.Serialize(ar);
    // The result is dropped; the call moves the archive past the intervals to the settings.
    ReadIntervals(ar);
    std::vector<std::uint32_t> settings = ar.ReadDWordArray();
    bool noDecay = false;
    bool haveAtoms = false;
    std::int32_t atoms = 0;
    if (settings.size() >= 4) {
        noDecay = (settings[0] & kSetNoDecay) != 0;
        std::vector<std::int32_t> points = ar.ReadIntArray();
        // The atom count is the fourth entry; with a shorter array the document keeps its own
        // count.
        if (points.size() >= 4) {
            haveAtoms = true;
            atoms = points[3];
        }
    }
    SetModifiedFlag();
    // Saved right before the assignment, so the undo copy is the atom that gets replaced.
    SaveAtomUndo();
    m_Atom = atom;
    m_bNoDecay = noDecay;
    if (haveAtoms && m_AxisPoints.size() >= 4)
        m_AxisPoints[3] = ClampEnsembleAtoms(atoms);
}

void CQRTDoc::ImportFields(CArchive& ar) {
    CAtomData scratch;
    // The atom comes first in the file and is read just to reach the intervals. The rest of the
    // file is not read.
    scratch.Serialize(ar);
    std::vector<CInterval> intervals = ReadIntervals(ar);
    SetModifiedFlag();
    SaveIntervalsUndo();
    m_Intervals = std::move(intervals);
}

// Moves the contents but not the host, title, path or modified flag, which the caller sets. The
// other document is fit for little more than destruction afterwards. A member added to the class
// has to be added here too, or opening a file will lose it.
void CQRTDoc::TakeContentsFrom(CQRTDoc& o) {
    m_Atom = o.m_Atom;
    m_AtomUndo = o.m_AtomUndo;
    m_Intervals = std::move(o.m_Intervals);
    m_IntervalsUndo = std::move(o.m_IntervalsUndo);
    m_nReportWidth = o.m_nReportWidth;
    m_nReportHeight = o.m_nReportHeight;
    m_DrawObjects = std::move(o.m_DrawObjects);
    m_InitVarTypes = std::move(o.m_InitVarTypes);
    // Through TakeFrom rather than a plain move, so that the figures report to this document's
    // list.
    m_Figures.TakeFrom(o.m_Figures);
    m_InitialState = std::move(o.m_InitialState);
    m_ResumeLevels = std::move(o.m_ResumeLevels);
    m_ResumeCounters = std::move(o.m_ResumeCounters);
    m_AxisPoints = std::move(o.m_AxisPoints);
    m_nTimeUnit = o.m_nTimeUnit;
    m_ResumeFrame = std::move(o.m_ResumeFrame);
    m_ResumeState = std::move(o.m_ResumeState);
    m_TimeWindow = std::move(o.m_TimeWindow);
    m_bAutoLimitsS = o.m_bAutoLimitsS;
    m_bAutoLimitsR = o.m_bAutoLimitsR;
    m_bNoDecay = o.m_bNoDecay;
    m_nCalcState = o.m_nCalcState;
    m_AxisLabels = std::move(o.m_AxisLabels);
    m_AxisLimits = std::move(o.m_AxisLimits);
    m_nFrame = o.m_nFrame;
    m_strOutputFunctions = std::move(o.m_strOutputFunctions);
    m_strCaption = std::move(o.m_strCaption);
    m_wAxes = o.m_wAxes;
    m_dMaxError = o.m_dMaxError;
    m_nCalcSeconds = o.m_nCalcSeconds;
}

// An archive exception means the content could not be parsed; anything else, such as running out
// of memory, is reported as a failure to open.
void CQRTDoc::ReportLoadFailure(const std::exception& e) {
    const auto* ae = dynamic_cast<const CArchiveException*>(&e);
    m_pHost->ShowMessage(ae ? kUnreadableFileMessage : kOpenFailedMessage);
}

bool CQRTDoc::OpenFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& title) {
    // Read into a scratch document that has no window to talk to; the open document is
    // replaced only by a complete read.
    CNullCalcHost quiet;
    // Declared after its host, so it is destroyed first and its host pointer stays valid
    // throughout.
    CQRTDoc scratch(&quiet);
    scratch.DeleteContents();
    // Clearing keeps the report extent; the loaded report is fitted starting from it.
    scratch.m_nReportWidth = m_nReportWidth;
    scratch.m_nReportHeight = m_nReportHeight;
    try {
        CArchive ar(bytes);
        scratch.Serialize(ar);
    } catch (const std::exception& e) {
        // The scratch document resets the mode of its own host, so this document's host needs it
        // done here, on success as well.
        m_pHost->SetImportMode(IMPORT_NONE);
        ReportLoadFailure(e);
        return false;
    }
    m_pHost->SetImportMode(IMPORT_NONE);
    // The scratch document was cleared as an open clears; its contents (undo copies included)
    // replace this document's, whose figures and report objects go.
    DestroyFigures();
    m_DrawObjects.clear();
    m_pHost->ClearActiveReportObject();
    TakeContentsFrom(scratch);
    m_strTitle = title;
    AfterLoad();
    // Last, because destroying the old figures can set the flag through m_onModified.
    m_bModified = false;
    return true;
}

bool CQRTDoc::OnOpenDocument(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        m_pHost->SetImportMode(IMPORT_NONE);
        m_pHost->ShowMessage(kOpenFailedMessage);
        return false;
    }
    const std::string title = std::filesystem::path(path).filename().string();
    if (!OpenFromBytes(bytes, title))
        return false;
    // Set only after a successful read, so a failed open keeps the path of the document still
    // shown.
    m_strPathName = path;
    return true;
}

// Not free of side effects: storing resets the host's import mode and drops figures that have no
// window.
std::vector<std::uint8_t> CQRTDoc::SaveToBytes() {
    std::vector<std::uint8_t> bytes;
    CArchive ar(&bytes);
    Serialize(ar);
    return bytes;
}

bool CQRTDoc::OnSaveDocument(const std::string& path) {
    m_pHost->SetImportMode(IMPORT_NONE);
    // The set-up pane's values first; when it refuses one it has said why, and nothing is
    // written.
    if (m_pHost->HasMainFrame() && !m_pHost->ExchangeSetupPane(true))
        return false;
    std::vector<std::uint8_t> bytes;
    try {
        // The whole document is built in memory before the file is touched, so an exception while
        // storing leaves the existing file unchanged.
        bytes = SaveToBytes();
    } catch (const std::exception&) {
        m_pHost->ShowMessage(kSaveFailedMessage);
        return false;
    }
    if (!WriteFileReplacing(path, bytes.data(), bytes.size()).Ok()) {
        m_pHost->ShowMessage(kSaveFailedMessage);
        return false;
    }
    // Path, title and modified flag change only once the file is written; after a failure the
    // document still counts as unsaved.
    m_strPathName = path;
    m_strTitle = std::filesystem::path(path).filename().string();
    m_bModified = false;
    m_pHost->ClearCommentModified();
    return true;
}

// Here the document itself reads the archive, without a scratch copy. That works because both
// import methods read what they need before they change anything, so an exception leaves atom and
// fields as they were.
bool CQRTDoc::ImportFromBytes(const std::vector<std::uint8_t>& bytes, int mode) {
    m_pHost->SetImportMode(mode);
    try {
        CArchive ar(bytes);
        Serialize(ar);  // resets the import mode first
    } catch (const std::exception& e) {
        m_pHost->SetImportMode(IMPORT_NONE);
        ReportLoadFailure(e);
        return false;
    }
    m_pHost->SetImportMode(IMPORT_NONE);
    UpdateAllViews(HINT_ALL);
    return true;
}

bool CQRTDoc::ImportFile(const std::string& path, int mode) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        m_pHost->SetImportMode(IMPORT_NONE);
        m_pHost->ShowMessage(kOpenFailedMessage);
        return false;
    }
    return ImportFromBytes(bytes, mode);
}
