#pragma once
#include "core/numbers/BitFields.h"
#include "core/records/FontRecords.h"
#include "core/base/Object.h"
#include "core/base/Types.h"
#include "figures/data/FigureWindow.h"

#include <memory>
#include <string>
#include <vector>

class CFigureData;

// Colour indices of a figure window (COLORREF 0x00BBGGRR factory defaults in brackets).
constexpr int FIGCOL_CURVE1 = 0;       // amplitude (0x0000FF)
constexpr int FIGCOL_CURVE2 = 1;       // phase (0xFF00FF)
constexpr int FIGCOL_CURVE3 = 2;       // real part (0xFFFF00)
constexpr int FIGCOL_CURVE4 = 3;       // imaginary part (0x00FF00)
constexpr int FIGCOL_BACKGROUND = 4;   // (0x404040)
constexpr int FIGCOL_BACKGROUND2 = 5;  // inner background (0x000000)
constexpr int FIGCOL_AXES = 6;         // (0xFFFFFF)
constexpr int FIGCOL_GRID = 7;         // (0xC0C0C0)
constexpr int FIGCOL_LABELS = 8;       // (0xFFFFFF)
constexpr int FIGCOL_NUMBERS = 9;      // (0x00FFFF)
constexpr int FIGCOL_MARKERS = 10;     // markers and selection (0x808000)
constexpr int FIGCOL_COUNT = 11;

// Figure numbers: 0..9 a density-matrix element figure, 1000 + i output function i.
constexpr int FIGURE_FIRST_FUNCTION = 1000;

// Commands of the figure context menus.
constexpr unsigned FIGCMD_EDIT_2D = 32786;
constexpr unsigned FIGCMD_WRITE = 32787;
constexpr unsigned FIGCMD_COLORS = 32798;
constexpr unsigned FIGCMD_DELETE = 32820;
constexpr unsigned FIGCMD_DATA = 32845;
constexpr unsigned FIGCMD_EDIT_3D = 32849;
constexpr unsigned FIGCMD_DEMO_PLAY = 32853;
constexpr unsigned FIGCMD_DEMO_EDIT = 32854;
constexpr unsigned FIGCMD_DEMO_LOAD = 32855;
constexpr unsigned FIGCMD_DEMO_SAVE = 32856;
constexpr unsigned FIGCMD_REPORT = 32924;
constexpr unsigned FIGCMD_FONT = 32942;

// Calculation states in which figure commands are greyed.
constexpr int FIGURE_STATE_CALCULATING = 19;
constexpr int FIGURE_STATE_SUSPENDED = 21;

// Whether a figure menu item is greyed in a calculation state: Write while calculating;
// Delete and the four demo items while calculating or suspended (the engine still writes into
// the figure); everything else never.
bool IsFigureCommandGreyed(unsigned command, int calcState);

// The window title of a figure: label 0, or for an element figure (number below 10) without a
// label a blank and the element's name.
std::string FigureTitle(const CFigureData& data);

// Name of density-matrix element 0..9 ("Level 1, population", ...); empty for other numbers.
const char* ElementName(int element);

// A figure window: one output function's figure data, its eleven colours and the operations
// the document and the calculation engine call on it. The native window (IFigureWindow) is
// made only when the figure's window is created; until then, and in tests, the figure is data
// alone. The record of a figure is exactly its data's record.
class CFigure : public CObject {
public:
    ~CFigure() override;
    CFigure(const CFigure&) = delete;
    CFigure& operator=(const CFigure&) = delete;

    void Serialize(CArchive& ar) override;

    // ---- the window ----
    // Creates the (hidden) window; true when it exists afterwards. A new figure's style then
    // takes the user's defaults and the title is set.
    bool CreateFigureWindow();
    bool HasWindow() const { return m_bHasWindow; }
    // Destroys the window; the owner then removes and deletes the figure.
    void DestroyFigureWindow();
    void Show(bool show);
    bool IsVisible() const;
    // Invalidates with erase; with now, paints at once.
    void Redraw(bool now);
    void UpdateControls();
    void EnableToolTips(bool on);
    void SetDefaultPlacement();
    IFigureWindow* GetNativeWindow() const { return m_pWindow.get(); }

    void SetOwner(IFigureOwner* owner) { m_pOwner = owner; }
    IFigureOwner* GetOwner() const { return m_pOwner; }

    // ---- the operations through which the document drives every figure ----
    virtual bool ApplyDemoFrame(int frame, int angleA, int angleB, unsigned useAngles);
    // Takes new data: mode 1 gives src this figure's number, mode 4 the number figure; with
    // replace the data becomes a copy of src, otherwise only its axes are taken.
    virtual void TakeData(CFigureData* src, bool replace, int figure, int mode);
    virtual void ApplySettings(bool resetStyle, bool setLimits, WORD autoLimits, double limit0,
                               double limit1, double limit2, double limit3, bool setAngles,
                               int angleA, int angleB, bool setFont, const LOGFONT* font);
    virtual void SetAxes(const std::string& label1, const std::string& label2, double start1,
                         double step1, double start2, double step2);
    virtual void SetDataListSuspended(bool filled);
    virtual void UpdateTitle();
    // The text of the figure's window title (also when the window does not exist).
    virtual std::string GetWindowText() const;
    virtual void RefreshDataList(bool invalidate);

    // ---- colours ----
    COLORREF GetColor(int i) const;
    // Drops the picture when the colour changes.
    void SetColor(int i, COLORREF c);
    // Every other live figure of the owner's list gets this figure's colours (with all).
    void ApplyColors(bool all, const std::vector<CFigure*>& figures);

    // Drops the picture and repaints the window.
    void InvalidatePlot();

    // ---- data ----
    int GetDimension() const;
    CFigureData* GetData() const { return m_pData.get(); }
    int GetFigureNumber() const;
    // Running mean of point i over the runs: with m runs already in it and the caller's
    // count k, re += (value[0] - re) / (m + k), im likewise. Points outside the data are
    // ignored.
    void AccumulateMean(int i, const double value[2], const int* k);
    // n >= 1 adds n finished runs and returns the new count; n < 1 resets it to 0.
    int AddAveragingCount(int n);
    // Sizes the data for a run (reset unless a suspended run resumes); 3D data also takes the
    // number of points along the first argument (at least 1).
    void PrepareData(bool reset, int n, int count1);

    std::vector<COLORREF> m_Colors;
    CRect m_rcPlot;  // plot area of the last 2D paint, 0.001 inch, y up

protected:
    explicit CFigure(std::unique_ptr<CFigureData> data);
    // Called once the window exists: a new figure (no style yet) takes the user's style.
    virtual void OnWindowCreated();
    // The user's style words of new figures of this kind (nothing for the base).
    virtual void TakeUserStyle() {}
    // Makes the data a copy of src: all of it when src is data of this figure's kind,
    // otherwise the common part.
    virtual void AssignData(const CFigureData& src);

    std::unique_ptr<CFigureData> m_pData;

private:
    bool m_bHasWindow = false;
    std::unique_ptr<IFigureWindow> m_pWindow;  // null for a headless window
    bool m_bHeadlessVisible = false;
    IFigureOwner* m_pOwner = nullptr;
};
