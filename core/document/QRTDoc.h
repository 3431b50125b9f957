#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/records/AtomData.h"
#include "core/document/FigureList.h"
#include "core/records/Interval.h"
#include "core/expr/OutputFunction.h"
#include "core/base/Object.h"
#include "core/base/Types.h"

class CArchive;
class ICalcHost;
class CPropagator;
class CDraw_Objct;

// The largest number of figure points for the figure-points preference option (1..8); -1, no
// limit, for any other option.
int MaxDataPoints(int option);

// Calculation states: the ids of their status strings.
constexpr int CALC_CALCULATING = 19;
constexpr int CALC_COMPLETE = 20;
constexpr int CALC_INTERRUPTED = 21;
constexpr int CALC_RESET = 22;
constexpr int CALC_DRAWING = 23;
constexpr int CALC_DEMO = 24;

// Swept axes (m_wAxes).
constexpr std::uint16_t AXIS_TIME = 0x1;
constexpr std::uint16_t AXIS_S = 0x2;
constexpr std::uint16_t AXIS_R = 0x4;

// View-update hints.
constexpr int HINT_ALL = 0;
constexpr int HINT_ATOM = 1;
constexpr int HINT_INTERVALS = 10;

// The document: the whole description of one experiment (atom, field intervals, initial
// state, time window, scan axes, reference frame, output-function program), the report
// objects and the figures, the calculation state and the data to resume a suspended run.
// It runs without any window: everything it asks of the user interface goes through its
// ICalcHost (a null host when none was given).
//
// Times are held in µs, energies in MHz, phases in radians.
class CQRTDoc {
public:
    using DrawList = std::list<std::unique_ptr<CDraw_Objct>>;
    // A place in the report list (the framework's POSITION): false past either end.
    struct DrawPos {
        DrawList::iterator it{};
        bool valid = false;
        explicit operator bool() const { return valid; }
    };

    // Texts the document reports.
    static const char* const kUnreadableFileMessage;
    static const char* const kOpenFailedMessage;
    static const char* const kSaveFailedMessage;
    static const char* const kDefaultProgramText;
    static constexpr std::uint32_t kFileVersion = 2200;
    // Ensemble atoms a document may hold: the range of the Edit Transition dialog.
    static constexpr int kMinEnsembleAtoms = 1;
    static constexpr int kMaxEnsembleAtoms = 1000000;
    static int ClampEnsembleAtoms(std::int64_t atoms) {
        return static_cast<int>(atoms < kMinEnsembleAtoms   ? kMinEnsembleAtoms
                                : atoms > kMaxEnsembleAtoms ? kMaxEnsembleAtoms
                                                            : atoms);
    }

    explicit CQRTDoc(ICalcHost* host = nullptr);
    CQRTDoc(const CQRTDoc&) = delete;
    CQRTDoc& operator=(const CQRTDoc&) = delete;
    virtual ~CQRTDoc();

    ICalcHost& GetHost() const { return *m_pHost; }
    void SetHost(ICalcHost* host);

    // ---- framework-style document life ----
    // Undo copies take the current atom and intervals; with an import mode only the atom
    // (atoms) or the intervals (fields) are emptied; otherwise everything is cleared, figures
    // and report objects deleted, and the new-document defaults set.
    virtual void DeleteContents();
    // File New: clears, sets the defaults, and the main frame shows state 22.
    virtual bool OnNewDocument();
    // File Open: reads the whole file into a scratch document; only a complete read replaces
    // this document's contents. Reports a failure through the host and returns false.
    virtual bool OnOpenDocument(const std::string& path);
    // Opens a document from bytes (a built-in sample, a file already read); title as given.
    bool OpenFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& title);
    // File Save: the set-up pane's values are taken over first (a refusal abandons the save);
    // the file is written beside the target and renamed over it only when complete.
    virtual bool OnSaveDocument(const std::string& path);
    // The bytes a save would write (the set-up pane is not consulted).
    std::vector<std::uint8_t> SaveToBytes();
    // Import Atoms / Import Fields (IMPORT_ATOMS, IMPORT_FIELDS) from a file or bytes: only
    // the atom (with its no-decay switch and ensemble size) or only the intervals change, and
    // only when the read succeeded. The import mode is reset whatever happens.
    bool ImportFile(const std::string& path, int mode);
    bool ImportFromBytes(const std::vector<std::uint8_t>& bytes, int mode);

    // Stores or loads the file (the import mode of the host chooses what a load reads).
    virtual void Serialize(CArchive& ar);

    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    bool IsModified() const { return m_bModified; }
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title) { m_strTitle = title; }
    const std::string& GetPathName() const { return m_strPathName; }
    void SetPathName(const std::string& path) { m_strPathName = path; }
    void UpdateAllViews(int hint);

    // New-document values of every member (arrays are sized, existing elements kept).
    void SetDefaults();

    // ---- undo copies ----
    void SaveAtomUndo() { m_AtomUndo = m_Atom; }
    void SaveIntervalsUndo() { m_IntervalsUndo = m_Intervals; }
    void SwapAtomUndo();
    void SwapIntervalsUndo();
    bool AtomChanged() const { return m_Atom != m_AtomUndo; }
    bool IntervalsChanged() const;

    // ---- accessors (an index outside the array gives 0 / false and changes nothing) ----
    int GetTransitionCount() const { return m_Atom.GetTransitionCount(); }
    int IsTransitionDefined(int t) const;
    void LevelValuesAt(const double* s, const double* r, double* sampled, double* nominal) const;
    int GetIntervalCount() const { return static_cast<int>(m_Intervals.size()); }
    bool GetInterval(int i, CInterval& out) const;
    bool GetIntervalGroup(int i, int g, int mode, int& transition, double& amplitude,
                          double& phase, double& detuning) const;
    bool GetIntervalVarType(int i, int g, int k, int& out) const;
    bool GetIntervalVarTypes(int i, int& out) const;
    bool GetIntervalDetuningUnit(int i, int g, int& out) const;
    double GetIntervalStart(int i) const;
    bool SetIntervalStart(int i, double t);
    double GetInitialStateValue(int row, int column) const;
    void SetInitialStateValue(int row, int column, double value);
    double GetInitialAmplitude(int row, int mode) const;
    std::uint32_t GetInitialVarTypes(int i) const;
    void SetInitialVarTypes(int i, std::uint32_t word);
    int GetAxisPoints(int i) const;
    void SetAxisPoints(int i, int n);
    std::uint16_t GetAxes() const { return m_wAxes; }
    void SetAxes(std::uint16_t axes) { m_wAxes = axes; }
    bool HasTwoAxes() const;
    int GetTimeMode() const;
    double GetTimeWindow(int i) const;
    void SetTimeWindow(int i, double value);
    int GetTimeUnit() const { return m_nTimeUnit; }
    void SetTimeUnit(int unit);
    double GetTimeUnitInMicroseconds() const;
    int GetFrame() const { return m_nFrame; }
    void SetFrame(int frame) { m_nFrame = frame; }
    // flags bit 0: R (else S); bit 1: store value first. Returns the flag.
    bool AutoAxisLimits(int flags, bool value = false);
    // flags bit 0: R (else S); bit 1: store text first; text then receives the label.
    void AxisLabel(int flags, std::string& text);
    // flags bit 0: R (else S); bit 1: store min and max, else read them.
    void AxisLimits(int flags, double& min, double& max);
    // set: the caption := text; get: the caption, or the title without ".zkn" when empty.
    void Caption(std::string& text, bool set);
    int GetResumeCounter(int i) const;
    double GetResumeLevelEnergy(int i) const;
    double GetResumeFrame(int i) const;
    double GetResumeState(int i) const;

    // ---- field sequence (µs) ----
    double GetIntervalWidth(int i) const;
    void MakeTimesRelative();
    void RecomputeStartTimes();
    void SetIntervalWidth(int i, double w);
    int DeleteInterval(int i);
    int FindIntervalAt(double t);
    void InsertInterval(const CInterval& record);
    void RepeatIntervals(int first, int last, int at, int copies);
    // Replaces interval i (false outside the intervals).
    bool SetInterval(int i, const CInterval& record);
    // The intervals become one interval from 0 with an open end.
    void ResetIntervals();

    // ---- report objects ----
    void AddDrawObject(std::unique_ptr<CDraw_Objct> obj, bool atTail);
    // Unlinks obj and hands it back (null when it is not in the list).
    std::unique_ptr<CDraw_Objct> RemoveDrawObject(CDraw_Objct* obj);
    std::unique_ptr<CDraw_Objct> RemoveDrawObjectAt(DrawPos pos);
    // Puts obj at pos and hands back the object that was there.
    std::unique_ptr<CDraw_Objct> SetDrawObjectAt(DrawPos pos, std::unique_ptr<CDraw_Objct> obj);
    void MoveDrawObjectToHead(CDraw_Objct* obj);
    void DeleteAllDrawObjects();
    bool HasDrawObjects() const { return !m_DrawObjects.empty(); }
    bool IsAnyDrawObjectSelected() const;
    DrawPos GetFirstDrawObjectPosition();
    DrawPos GetLastDrawObjectPosition();
    DrawPos FindDrawObject(const CDraw_Objct* obj);
    CDraw_Objct* GetNextDrawObject(DrawPos& pos);
    CDraw_Objct* GetPrevDrawObject(DrawPos& pos);
    const DrawList& GetDrawObjects() const { return m_DrawObjects; }
    CRect GetDrawObjectsExtent() const;
    bool UpdateReportExtent(CRect& rect, bool keep);
    int GetReportWidth() const { return m_nReportWidth; }
    int GetReportHeight() const { return m_nReportHeight; }

    // ---- figures and output functions ----
    // Null outside the array.
    CFigure* GetFigure(int i) const { return m_Figures.GetFigure(i); }
    int GetFigureCount() const { return m_Figures.GetCount(); }
    bool HasFigures() const { return m_Figures.HasFigures(); }
    const std::vector<CFigure*>& GetFigureArray() const { return m_Figures.GetFigureArray(); }
    // Drops the figures without a window; the remaining count.
    int PurgeFigures() { return m_Figures.PurgeFigures(); }
    // Plays the 3D demo on every figure window until Escape (see PlayDemoFrames); nothing
    // happens without a figure window or without a demo frame in use.
    void PlayDemo();
    // Removes the figure (searched from the end) without deleting it; its index or -1.
    int RemoveFigure(CFigure* figure) { return m_Figures.RemoveFigure(figure); }
    void EnableFigureToolTips(bool on) { m_Figures.EnableFigureToolTips(on); }
    bool IsAny3DFigureVisible() const { return m_Figures.IsAny3DFigureVisible(); }
    void ResetFigurePlacement() { m_Figures.ResetFigurePlacement(); }
    // Every live figure adds n finished runs to its running mean (n < 1 resets the count).
    void AddAveragingCount(int n) { m_Figures.AddAveragingCount(n); }
    void ApplyFigureSettings(bool resetStyle, bool setLimits, WORD autoLimits, double limit0,
                             double limit1, double limit2, double limit3, bool setAngles,
                             int angleA, int angleB, bool setFont, const LOGFONT* font) {
        m_Figures.ApplyFigureSettings(resetStyle, setLimits, autoLimits, limit0, limit1, limit2,
                                      limit3, setAngles, angleA, angleB, setFont, font);
    }
    // mode 1 shows, 2 hides, 4 toggles; any other mode shows.
    bool ShowFigures(std::uint8_t mode, bool redraw) { return m_Figures.ShowFigures(mode, redraw); }
    // Creates and shows the windows of figures read from a file.
    void CreateLoadedFigures() { m_Figures.CreateLoadedFigures(); }

    // Compiles the program text (extending an empty one by the default function); the OR of
    // the elements the functions read.
    std::uint32_t CompileOutputFunctions();
    CComplex EvaluateOutputFunction(CComplex& result, int i, const ElementContext& context,
                                    double& re, double& im) const;
    void ClearOutputFunctions() { ClearProgram(m_OutputFunctions); }
    CFigure* GetOutputFunctionFigure(int i) const;
    int GetOutputFunctionCount() const { return static_cast<int>(m_OutputFunctions.size()); }
    // count1 = 0 destroys every figure; otherwise keeps, creates and prepares one figure per
    // output function for a run of count1 points, count2 along the first argument. A figure
    // that cannot be allocated is reported ("Failed to create figures"), and so are points
    // the memory does not hold (in the calculation error dialog); false on failure, with its
    // kind in *result.
    bool CreateFigures(bool create, int count1, int count2, FigureSetResult* result = nullptr);
    // The swept axes as the figures show them (first argument; with twoAxes the second).
    CFigureAxes FigureAxes(bool twoAxes) const;
    void PrepareFigureData(CFigureData* data, bool twoAxes) const;
    // After the axis labels changed: every live figure takes the new axes and is redrawn.
    void UpdateFigureAxes();

    // ---- the calculation ----
    int GetCalcState() const { return m_nCalcState; }
    void SetCalcStateValue(int state) { m_nCalcState = state; }
    // 0..1000: the share of the points a suspended run has done.
    int ResumeProgress() const;

    // ---- the calculation driver ----
    // The checks before a run, in order; the first failure is shown in the calculation error
    // dialog with its help topic and gives false.
    bool ValidateCalculation();
    // The initial state is a valid density matrix at the four corners of the S/R scan.
    bool CheckInitialState() const;
    // Runs one calculation (resuming a suspended one) and adds its whole seconds to
    // m_nCalcSeconds.
    void Calculate();
    // The resume counters become 0 and every figure's averaging count is reset.
    void ResetCalculation();
    // The run's end: the counters (time, S, R, atom) and, with keep, the atom's level energies
    // and the propagator's state and frame stay for a resume; without keep all are cleared.
    void SaveResumeData(int ct, int cs, int cr, int ca, const std::vector<double>& levelEnergies,
                        const CPropagator& propagator, bool keep);

    // ---- description texts (appended to out; unitText names the display time unit) ----
    // Transition t; t < 0 all of them. False for t beyond the atom's transitions.
    bool DescribeAtom(int t, std::string& out) const;
    // Interval i; i < 0 all of them. flags bit 0: the one-line list form; bit 1: with the
    // coupling fields. False for i beyond the intervals.
    bool DescribeIntervals(int i, int flags, std::string& out, const std::string& unitText) const;
    // Initial state, time, ensemble, axes and reference frame.
    bool DescribeInitialState(std::string& out, const std::string& unitText) const;

    // Members, as the panes, dialogs and the engine use them.
    CAtomData m_Atom;
    std::vector<CInterval> m_Intervals;
    CAtomData m_AtomUndo;
    std::vector<CInterval> m_IntervalsUndo;
    int m_nReportWidth = 9000;    // 0.001 inch
    int m_nReportHeight = 12000;  // 0.001 inch
    DrawList m_DrawObjects;
    std::vector<std::uint32_t> m_InitVarTypes;  // [0] amplitudes, [1] phases; 2 bits/element
    CFigureList m_Figures;
    OutputProgram m_OutputFunctions;  // compiled for a run; function i has figure 1000 + i
    std::vector<double> m_InitialState;         // 10 elements × {amp, phase, amp end, phase end}
    std::vector<double> m_ResumeLevels;         // MHz
    std::vector<std::int32_t> m_ResumeCounters; // time point, S point, R point, atom
    std::vector<std::int32_t> m_AxisPoints;     // time, S, R points; ensemble atoms
    int m_nTimeUnit = 3;
    std::vector<double> m_ResumeFrame;          // MHz
    std::vector<double> m_ResumeState;
    std::vector<double> m_TimeWindow;           // start, end, output instant (µs)
    bool m_bAutoLimitsS = true;
    bool m_bAutoLimitsR = true;
    bool m_bNoDecay = false;
    int m_nCalcState = CALC_COMPLETE;
    std::vector<std::string> m_AxisLabels;      // S, R
    std::vector<double> m_AxisLimits;           // S min, S max, R min, R max
    int m_nFrame = 0;
    std::string m_strOutputFunctions;
    std::string m_strCaption;
    std::uint16_t m_wAxes = AXIS_TIME;
    double m_dMaxError = 0.0;
    int m_nCalcSeconds = 0;

private:
    // The settings record (5 words) from the document, or the document from a record.
    void PackSettings(bool store, std::vector<std::uint32_t>& record);
    void StoreContents(CArchive& ar);
    void LoadContents(CArchive& ar);
    void ImportAtoms(CArchive& ar);
    void ImportFields(CArchive& ar);
    // Sizes the fixed arrays as the code indexes them and drops resume data that cannot
    // belong to the loaded loops.
    void NormaliseLoaded();
    // What a load does with the main frame once the contents are in place.
    void AfterLoad();
    void TakeContentsFrom(CQRTDoc& other);
    void DestroyFigures();
    bool ResumeCountersFit() const;
    void ReportLoadFailure(const std::exception& e);

    ICalcHost* m_pHost;
    bool m_bModified = false;
    std::string m_strTitle;
    std::string m_strPathName;
};
