#include "ui/WelcomeDlg.h"

#include "control/OrvistoIds.h"
#include "core/drawing/BitmapLoader.h"
#include "core/settings/Preferences.h"
#include "platform/component/ControlSite.h"
#include "platform/services/HelpService.h"
#include "platform/drawing/WxDC.h"
#include "res/ProgramBitmaps.h"
#include "res/StringTable.h"
#include "ui/ClickBitmapButton.h"
#include "platform/widgets/DialogHelpers.h"
#include "ui/QRTApp.h"

#include <wx/dcclient.h>

CWelcomeDlg::CWelcomeDlg(wxWindow* parent) : CDialog(MakeTemplate(), parent) {}

CWelcomeDlg::~CWelcomeDlg() { m_timer.Stop(); }

CDialogTemplate CWelcomeDlg::MakeTemplate() {
    using K = CDialogItemKind;
    const std::string control = CLSID_Orvisto.ToString();
    CDialogTemplate t;
    t.id = IDD_WELCOME;
    t.popup = true;
    t.cx = 316;
    t.cy = 227;
    t.items = {
        {IDOK, K::DefPushButton, 0, 0, 316, 78, "Title"},
        {IDC_WELCOME_FIGURE1, K::Control, 15, 87, 133, 92, control},
        {IDC_WELCOME_FIGURE2, K::Control, 166, 102, 133, 92, control, false, false, true},
    };
    return t;
}

void CWelcomeDlg::DoDataExchange(CDataExchange* pDX) {
    if (!pDX->m_bSaveAndValidate) {
        m_figure1.Attach(GetControlSite(IDC_WELCOME_FIGURE1));
        m_figure2.Attach(GetControlSite(IDC_WELCOME_FIGURE2));
    }
}

bool CWelcomeDlg::OnInitDialog() {
    // White behind the pictures; statics and buttons in near-black green.
    SetBackgroundColour(*wxWHITE);
    SetForegroundColour(wxColour(0, 16, 0));
    // The title picture acts on the press of a mouse button, in the place of the template's
    // button.
    if (wxWindow* placeholder = GetDlgItem(IDOK)) {
        m_btnTitle = new CClickBitmapButton(this, ToWxId(IDOK), placeholder->GetPosition(),
                                            placeholder->GetSize());
        SubclassDlgItem(IDOK, m_btnTitle);
    }
    CDialog::OnInitDialog();
    if (m_btnTitle)
        m_btnTitle->LoadBitmaps(ProgramBitmaps(), IDB_WELCOME_TITLE, IDB_WELCOME_TITLE_PUSHED);
    // The thumbnails change only when this screen says so.
    m_figure1.SetInternalTimer(false);
    m_figure2.SetInternalTimer(false);
    const std::pair<COrvisto*, int> figures[] = {{&m_figure1, 1}, {&m_figure2, 2}};
    for (const auto& [figure, n] : figures)
        if (CControlSite* site = figure->GetSite())
            site->SetEventHandler([this, n = n](std::int32_t dispid) {
                if (dispid == DISPID_CLICK || dispid == DISPID_DBLCLICK)
                    OnFigureClick(n);
            });

    m_timer.SetOwner(this, 1);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
    m_timer.Start(kStartScreenTickMs);
    m_nTimerID = 1;

    if (m_toolTip.Create(this)) {
        if (m_btnTitle)
            m_toolTip.AddTool(m_btnTitle, LoadString(IDS_WELCOME_TITLE_TIP));
        if (wxWindow* w = m_figure1.GetWindow())
            m_toolTip.AddTool(w, LoadString(IDC_WELCOME_FIGURE1));
        if (wxWindow* w = m_figure2.GetWindow())
            m_toolTip.AddTool(w, LoadString(IDC_WELCOME_FIGURE2));
        // The dialog's own tips follow the option; these stay on.
        EnableDialogToolTips(this, nullptr);
    }

    // The strips are painted by a band of their height along the bottom edge: the dialog's own
    // surface does not reliably show what is painted on it under GTK when it has no other
    // child windows than the title.
    const wxSize client = GetClientSize();
    m_strips = new wxWindow(this, wxID_ANY, wxPoint(0, client.y - kStripBandHeight),
                            wxSize(client.x, kStripBandHeight), wxBORDER_NONE);
    m_strips->SetBackgroundColour(*wxWHITE);
    m_strips->Bind(wxEVT_PAINT, &CWelcomeDlg::OnPaint, this);
    const auto stripPress = [this](wxMouseEvent& e) {
        OnSurfacePress(e.GetPosition() + m_strips->GetPosition());
        e.Skip();
    };
    m_strips->Bind(wxEVT_LEFT_DOWN, stripPress);
    m_strips->Bind(wxEVT_RIGHT_DOWN, stripPress);
    Bind(wxEVT_LEFT_DOWN, &CWelcomeDlg::OnMouseDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CWelcomeDlg::OnMouseDown, this);
    // Enter is the default command (OK) also without a default push button.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER)
            OnCommand(IDOK);
        else
            e.Skip();
    });
    return true;
}

void CWelcomeDlg::OnTimer() {
    ++m_nTick;
    const CStartScreenStep step =
        StartScreenStep(m_nTick, m_btnTitle != nullptr && m_btnTitle->GetPushed());
    if (step.close)
        OnCommand(IDOK);
    if (step.changeFigure == 1) {
        m_nLastFigure = static_cast<int>(m_figure1.NewFigure(m_nLastFigure));
    } else if (step.changeFigure == 2) {
        if (step.showSecond)
            if (wxWindow* w = m_figure2.GetWindow())
                w->Show();
        m_nLastFigure = static_cast<int>(m_figure2.NewFigure(m_nLastFigure));
    }
    if (m_btnTitle && step.flash != CTitleFlash::Keep)
        m_btnTitle->SetPushed(step.flash == CTitleFlash::Push);
}

void CWelcomeDlg::OnFigureClick(int figure) {
    OpenShownSample(static_cast<int>(Figure(figure).GetSampleID()));
}

void CWelcomeDlg::OpenShownSample(int i) {
    if (CQRTApp* app = GetQRTApp())
        app->OpenSampleDocument(i);
    // A figure that shows no sample has no help topic either.
    const CPreferences* prefs = GetAppPreferences();
    if (i >= 0 && prefs && prefs->GetPrefOption(OPT_SAMPLE_HELP))
        CHelpService::ShowTopic(0x2012Cu + static_cast<unsigned>(i));
    OnCommand(IDOK);
}

void CWelcomeDlg::OnSurfacePress(const wxPoint& pt) {
    const wxSize client = GetClientSize();
    if (InGettingStartedCorner(CPoint{pt.x, pt.y}, CRect{0, 0, client.x, client.y}))
        CHelpService::ShowTopic(kGettingStartedHelp);
    OnCommand(IDOK);
}

void CWelcomeDlg::OnMouseDown(wxMouseEvent& event) {
    OnSurfacePress(event.GetPosition());
    event.Skip();
}

// The two strips at the bottom corners, at their natural size: the left one cut by the
// dialog's width, the right one over its end.
void CWelcomeDlg::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(m_strips);
    CWxDC cdc(dc, CWxDeviceInfo::ForWindow(m_strips));
    const wxSize client = m_strips->GetClientSize();
    std::unique_ptr<CBitmap> bitmap;
    std::vector<COLORREF> palette;
    if (!LoadBitmapAndPalette(ProgramBitmaps(), IDB_WELCOME_STRIP_LEFT, cdc, &bitmap, &palette))
        return;
    CSize size = bitmap->GetSize();
    cdc.BitBlt(0, client.y - size.cy, size.cx, size.cy, *bitmap, 0, 0);
    std::vector<COLORREF> rightPalette;
    if (LoadBitmapAndPalette(ProgramBitmaps(), IDB_WELCOME_STRIP_RIGHT, cdc, &bitmap,
                             &rightPalette)) {
        size = bitmap->GetSize();
        cdc.BitBlt(client.x - size.cx, client.y - size.cy, size.cx, size.cy, *bitmap, 0, 0);
    }
    cdc.Flush();
}

void CWelcomeDlg::OnDestroy() {
    m_timer.Stop();
}

void RunStartScreen(wxWindow* owner) {
    CWelcomeDlg dlg(owner);
    dlg.DoModal();
}
