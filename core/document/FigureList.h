#pragma once
#include "core/numbers/BitFields.h"
#include "core/records/FontRecords.h"
#include "core/expr/OutputFunction.h"
#include "figures/data/FigureWindow.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class CArchive;
class CFigure;
class CFigureData;

// One argument of the figures: argument value of the first point, increment per point (in
// the argument's display unit) and its label.
struct CFigureAxis {
    double start = 0.0;
    double step = 1.0;
    std::string label;
};

// The document's swept axes as the figures see them: the first argument, and for 3D figures
// the second. An absent first argument (no axis swept) leaves the figures' axes as they are.
struct CFigureAxes {
    bool hasFirst = false;
    CFigureAxis first;
    bool hasSecond = false;
    CFigureAxis second;
};

// ---- The document's compiled output functions ----

// The text appended to a program that yields no function.
inline constexpr const char* kDefaultOutputFunction = "\n/* Default output function: */\nPop(1)";

// Compiles programText (keeping the functions) into program; when no function results,
// appends kDefaultOutputFunction to programText itself and compiles again. Returns the OR of
// the used-element masks of all functions.
std::uint32_t CompileOutputFunctions(std::string& programText, OutputProgram& program);
// Function i evaluated into result, re and im; 0 + 0i (re, im untouched) outside the array.
CComplex EvaluateOutputFunction(const OutputProgram& program, int i, const ElementContext& context,
                                double& re, double& im);
// Figure of function i; null outside the array.
CFigure* GetOutputFunctionFigure(const OutputProgram& program, int i);

// How building the figure set for a run ended.
enum class FigureSetResult {
    ok,
    allocationFailed, // the document shows "Failed to create figures"
    windowFailed,     // a window could not be made (no message)
    dataTooLarge,     // the memory does not hold the points of the run
};

// The message shown when figures cannot be allocated.
inline constexpr const char* kFailedToCreateFigures = "Failed to create figures";
// The calculation error shown when the memory does not hold the figures' points of a run,
// and its help topic (that of the data-point limit).
std::string FigureMemoryText(std::int64_t points);
inline constexpr int kHelpFigureMemory = 98505;

// The document's figure windows: one per output function (numbers 1000 + i) and any figures
// of single density-matrix elements (numbers 0..9) that a file brought. The list owns its
// figures: a figure whose window is destroyed is removed and deleted, and so is one that has
// no window when the list drops it.
class CFigureList : public IFigureOwner {
public:
    CFigureList() = default;
    CFigureList(const CFigureList&) = delete;
    CFigureList& operator=(const CFigureList&) = delete;
    ~CFigureList() override;

    // Called when a figure is deleted (its results are gone): the document marks itself
    // modified.
    std::function<void()> m_onModified;

    int GetCount() const { return static_cast<int>(m_Figures.size()); }
    // Null outside the array.
    CFigure* GetFigure(int i) const;
    const std::vector<CFigure*>& GetFigureArray() const { return m_Figures; }
    bool HasFigures() const { return !m_Figures.empty(); }
    // Takes ownership and appends.
    void Append(CFigure* figure);
    // Destroys this list's figures and takes over other's (other is left empty).
    void TakeFrom(CFigureList& other);

    // Drops (and deletes) every figure that has no window, from the last to the first;
    // returns the remaining count.
    int PurgeFigures();
    // Removes the pointer (searched from the end) without deleting; its index, or -1.
    int RemoveFigure(CFigure* figure);

    void EnableFigureToolTips(bool on);
    // Some figure with a visible window is 3D.
    bool IsAny3DFigureVisible() const;
    void ResetFigurePlacement();
    // Every figure with a window adds n finished runs (n < 1 resets its count).
    void AddAveragingCount(int n);
    void ApplyFigureSettings(bool resetStyle, bool setLimits, WORD autoLimits, double limit0,
                             double limit1, double limit2, double limit3, bool setAngles,
                             int angleA, int angleB, bool setFont, const LOGFONT* font);

    // mode 1 shows, 2 hides, 4 toggles each window; any other mode shows. Shown windows
    // refresh their controls and data table and are repainted (at once with redraw).
    bool ShowFigures(std::uint8_t mode, bool redraw);

    // Creates the windows of figures read from a file (a figure whose window cannot be made
    // is dropped), then shows them all.
    void CreateLoadedFigures();

    // Fills a figure data object with the axes: labels 1 (and 2) and the starts and steps.
    static void PrepareFigureData(CFigureData* data, const CFigureAxes& axes);
    // After the axis labels changed: every figure with a window takes the new axes and is
    // redrawn; figures without a window are dropped.
    void UpdateFigureAxes(const CFigureAxes& axes, bool twoAxes);

    // Destroys every figure (the document is cleared).
    void DestroyAll();

    // The figure set of a run over `functions`: keeps one figure of the right kind (3D with
    // two axes) per function number 1000 + i and per element number 0..9, destroys the rest,
    // creates the missing function figures (with create), gives all of them the axes and
    // sizes their data (count1 points, count2 along the first argument; kept values only when
    // a suspended run resumes), labels the function figures " " + the function's title and
    // links every function to its figure.
    FigureSetResult CreateFigures(bool create, int count1, int count2, bool twoAxes,
                                  const CFigureAxes& axes, bool resumed,
                                  OutputProgram& functions);

    // Whether the memory holds the data of a run over `functionCount` functions of count1
    // points, as CreateFigures would size it: the arrays that would have to grow are
    // allocated (untouched) and freed again. Nothing changes.
    bool HoldsRunData(bool create, int count1, bool twoAxes, int functionCount) const;

    // The stored figure array: count, then each figure as an object (its data's record).
    // Loading replaces the list; the figures have no window until CreateLoadedFigures.
    void Serialize(CArchive& ar);

    // IFigureOwner
    void OnFigureWindowDestroyed(CFigure* figure) override;
    void OnFigureDeleted(CFigure* figure) override;

private:
    // Destroys a figure's window (which removes and deletes it) or, without a window, removes
    // and deletes it directly.
    void DestroyFigure(CFigure* figure);
    // The figures a run over functionCount functions keeps (one per wanted number, the first
    // in array order), and their numbers.
    std::vector<CFigure*> KeptFigures(bool twoAxes, int functionCount,
                                      std::set<int>& numbers) const;

    std::vector<CFigure*> m_Figures;
};
