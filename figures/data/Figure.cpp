/*
 * Ties a figure's data, colours and window together. Windows come from a global factory; without
 * one the figure runs headless, with m_bHasWindow true, m_pWindow null and visibility kept in
 * m_bHeadlessVisible, so window calls test the pointer first. A calculation sizes the data with
 * PrepareData, blends each point of a run in with AccumulateMean and then counts the run with
 * AddAveragingCount. New points and colours drop the cached picture, and a separate Redraw shows
 * the result.
 */
#include "figures/data/Figure.h"

#include "core/base/Archive.h"
#include "figures/data/FigureData.h"

#include <algorithm>

namespace {

// Not owned here. SetFigureWindowFactory returns the previous factory so that a caller can put it
// back.
IFigureWindowFactory* g_windowFactory = nullptr;

// The population of level n is entry n(n - 1) / 2, and its coherence with a lower level i comes i
// places later: levels 2-4 give 6 + 2 = 8.
const char* const kElementNames[10] = {
    "Level 1, population",  "Level 2, population",   "Levels 1-2, coherence",
    "Level 3, population",  "Levels 1-3, coherence", "Levels 2-3, coherence",
    "Level 4, population",  "Levels 1-4, coherence", "Levels 2-4, coherence",
    "Levels 3-4, coherence",
};

}  // namespace

IFigureWindowFactory* SetFigureWindowFactory(IFigureWindowFactory* factory) {
    IFigureWindowFactory* old = g_windowFactory;
    g_windowFactory = factory;
    return old;
}

IFigureWindowFactory* GetFigureWindowFactory() { return g_windowFactory; }

bool IsFigureCommandGreyed(unsigned command, int calcState) {
    const bool calculating = calcState == FIGURE_STATE_CALCULATING;
    const bool running = calculating || calcState == FIGURE_STATE_SUSPENDED;
    switch (command) {
    case FIGCMD_WRITE:
        return calculating;
    case FIGCMD_DELETE:
    case FIGCMD_DEMO_EDIT:
    case FIGCMD_DEMO_PLAY:
    case FIGCMD_DEMO_SAVE:
    case FIGCMD_DEMO_LOAD:
        return running;
    default:
        return false;
    }
}

const char* ElementName(int element) {
    return element >= 0 && element < 10 ? kElementNames[element] : "";
}

std::string FigureTitle(const CFigureData& data) {
    std::string title;
    data.GetLabel(0, title);
    const int n = data.GetFigureNumber();
    // Unlabelled figure 2 becomes " Levels 1-2, coherence"; an unlabelled one numbered 1000 or
    // more keeps an empty title.
    if (title.empty() && n >= 0 && n < 10)
        title = std::string(" ") + ElementName(n);
    return title;
}

CFigure::CFigure(std::unique_ptr<CFigureData> data)
    : m_Colors(FIGCOL_COUNT, 0), m_pData(std::move(data)) {}

// The window goes first because it was made from this figure and may still use its data. When the
// owner is told, the data are already gone, so the pointer serves only to identify the figure.
CFigure::~CFigure() {
    m_pWindow.reset();
    m_pData.reset();
    if (m_pOwner)
        m_pOwner->OnFigureDeleted(this);
}

void CFigure::Serialize(CArchive& ar) {
    if (m_pData)
        m_pData->Serialize(ar);
}

bool CFigure::CreateFigureWindow() {
    if (m_bHasWindow)
        return true;
    if (g_windowFactory) {
        // On failure the flags stay unchanged, so a later call can try again.
        m_pWindow = g_windowFactory->CreateFigureWindow(*this);
        if (!m_pWindow)
            return false;
    }
    m_bHasWindow = true;
    m_bHeadlessVisible = false;
    // Comes last because overrides may use the window, for instance to set its title.
    OnWindowCreated();
    return true;
}

void CFigure::DestroyFigureWindow() {
    if (!m_bHasWindow)
        return;
    m_pWindow.reset();
    m_bHasWindow = false;
    m_bHeadlessVisible = false;
    // The owner deletes this figure here: nothing may touch it afterwards.
    if (m_pOwner)
        m_pOwner->OnFigureWindowDestroyed(this);
}

void CFigure::Show(bool show) {
    if (!m_bHasWindow)
        return;
    if (m_pWindow)
        m_pWindow->Show(show);
    else
        m_bHeadlessVisible = show;
}

bool CFigure::IsVisible() const {
    if (!m_bHasWindow)
        return false;
    return m_pWindow ? m_pWindow->IsVisible() : m_bHeadlessVisible;
}

void CFigure::Redraw(bool now) {
    if (m_pWindow)
        m_pWindow->Redraw(now);
}

void CFigure::UpdateControls() {
    if (m_pWindow)
        m_pWindow->UpdateControls();
}

void CFigure::EnableToolTips(bool on) {
    if (m_pWindow)
        m_pWindow->EnableToolTips(on);
}

// A headless figure has no position, so placing it only marks it visible.
void CFigure::SetDefaultPlacement() {
    if (m_pWindow)
        m_pWindow->SetDefaultPlacement();
    else if (m_bHasWindow)
        m_bHeadlessVisible = true;
}

bool CFigure::ApplyDemoFrame(int, int, int, unsigned) { return true; }
void CFigure::OnWindowCreated() {
    if (m_pData->GetStyleWord(0) == 0)
        TakeUserStyle();
}

void CFigure::AssignData(const CFigureData& src) { *m_pData = src; }

void CFigure::TakeData(CFigureData* src, bool replace, int figure, int mode) {
    if (!src)
        return;
    // With replace, renumbering src before the copy is what gives this figure its number. The
    // caller's object changes too, and other modes keep the number src has.
    if (mode == 1)
        src->SetFigureNumber(GetFigureNumber());
    else if (mode == 4)
        src->SetFigureNumber(figure);
    if (!replace) {
        m_pData->CopyAxes(src);
        return;
    }
    AssignData(*src);
}

void CFigure::ApplySettings(bool, bool, WORD, double, double, double, double, bool, int, int,
                            bool, const LOGFONT*) {}
void CFigure::SetAxes(const std::string&, const std::string&, double, double, double, double) {}
void CFigure::SetDataListSuspended(bool) {}
void CFigure::UpdateTitle() {}
std::string CFigure::GetWindowText() const { return m_pData ? FigureTitle(*m_pData) : std::string(); }
void CFigure::RefreshDataList(bool) {}

COLORREF CFigure::GetColor(int i) const {
    return i >= 0 && i < FIGCOL_COUNT ? m_Colors[static_cast<size_t>(i)] : 0;
}

void CFigure::SetColor(int i, COLORREF c) {
    if (i < 0 || i >= FIGCOL_COUNT)
        return;
    // Compared before the new value is stored, so setting the same colour again keeps the picture.
    if (m_Colors[static_cast<size_t>(i)] != c && m_pData)
        m_pData->InvalidateCache();
    m_Colors[static_cast<size_t>(i)] = c;
}

void CFigure::ApplyColors(bool all, const std::vector<CFigure*>& figures) {
    if (all) {
        for (CFigure* f : figures) {
            // This figure is left out because it already has the colours and is repainted once at
            // the end.
            if (!f || f == this || !f->HasWindow())
                continue;
            for (int i = 0; i < FIGCOL_COUNT; ++i)
                f->SetColor(i, GetColor(i));
            f->Redraw(true);
        }
    }
    Redraw(true);
}

void CFigure::InvalidatePlot() {
    if (m_pData)
        m_pData->InvalidateCache();
    Redraw(false);
}

int CFigure::GetDimension() const { return m_pData ? m_pData->GetDimension() : 0; }

int CFigure::GetFigureNumber() const { return m_pData ? m_pData->GetFigureNumber() : 0; }

void CFigure::AccumulateMean(int i, const double value[2], const int* k) {
    if (!m_pData || i < 0 || i >= m_pData->GetPointCount())
        return;
    // With 2 runs counted, *k = 1, a mean of 4 and a new value of 10, the mean becomes 4 + 6 / 3 =
    // 6. The sum must not be 0, so the first run needs *k of at least 1.
    const double divisor = static_cast<double>(m_pData->m_nAverages + *k);
    double& re = m_pData->m_Re[static_cast<size_t>(i)];
    double& im = m_pData->m_Im[static_cast<size_t>(i)];
    re += (value[0] - re) / divisor;
    im += (value[1] - im) / divisor;
    m_pData->InvalidateCache();
}

// Belongs after the last point of a run: raising the count earlier would make the remaining points
// divide by too much.
int CFigure::AddAveragingCount(int n) {
    if (!m_pData)
        return 0;
    if (n < 1)
        m_pData->m_nAverages = 0;
    else
        m_pData->m_nAverages += n;
    return m_pData->m_nAverages;
}

void CFigure::PrepareData(bool reset, int n, int count1) {
    if (!m_pData)
        return;
    m_pData->SetPointCount(n, reset);
    // Dimension 2 means data over two arguments, which also need the number of points along the
    // first.
    if (m_pData->GetDimension() == 2)
        m_pData->SetParam(AXP_COUNT | AXP_ARG1, std::max(count1, 1));
}
