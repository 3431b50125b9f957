#pragma once
#include "core/editing/StartScreenTicks.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ToolTipCtrl.h"
#include "ui/Orvisto.h"

#include <wx/timer.h>

class CClickBitmapButton;

constexpr int IDD_WELCOME = 206;
constexpr int IDC_WELCOME_FIGURE1 = 1450;
constexpr int IDC_WELCOME_FIGURE2 = 1451;
constexpr int IDS_WELCOME_TITLE_TIP = 1435;

// The start screen: a captionless picture window with the title picture at the top, two
// thumbnails of the built-in samples (demo-figure controls made by class id) and two picture
// strips along the bottom. Its own 200 ms timer changes the thumbnails in turn, flashes the
// title and closes it after 51.2 s. A mouse press anywhere closes it; a click on a thumbnail
// also opens that sample, a press in the bottom-left corner the getting-started help.
//
// Without the control (not registered, or its module does not load) the screen shows the rest
// as usual.
class CWelcomeDlg : public CDialog {
public:
    explicit CWelcomeDlg(wxWindow* parent = nullptr);
    ~CWelcomeDlg() override;
    static CDialogTemplate MakeTemplate();

    // One tick of the screen's timer (the timer calls it; tests may too).
    void OnTimer();
    // A click on thumbnail 1 or 2, as the control reports it.
    void OnFigureClick(int figure);
    // A mouse press on the dialog's own surface at pt (client pixels).
    void OnSurfacePress(const wxPoint& pt);

    CClickBitmapButton* GetTitleButton() const { return m_btnTitle; }
    wxWindow* GetStripBand() const { return m_strips; }
    COrvisto& Figure(int n) { return n == 1 ? m_figure1 : m_figure2; }
    int Tick() const { return m_nTick; }
    int LastFigure() const { return m_nLastFigure; }
    bool TimerRunning() const { return m_timer.IsRunning(); }
    const CToolTipCtrl& ToolTip() const { return m_toolTip; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy() override;

private:
    void OpenShownSample(int i);
    void OnPaint(class wxPaintEvent& event);
    void OnMouseDown(class wxMouseEvent& event);

    static constexpr int kStripBandHeight = 25; // pixels, the strips' height

    CClickBitmapButton* m_btnTitle = nullptr;
    wxWindow* m_strips = nullptr; // the band along the bottom edge that shows the strips
    COrvisto m_figure1;
    COrvisto m_figure2;
    int m_nLastFigure = -1;
    int m_nTick = 0;
    int m_nTimerID = 1000;
    wxTimer m_timer;
    CToolTipCtrl m_toolTip;
};

// Shows the start screen modally, owned by the main window so that it stays above it;
// whatever it ends with, start-up goes on.
void RunStartScreen(wxWindow* owner);
