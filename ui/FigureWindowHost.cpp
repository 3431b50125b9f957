/*
 * Connects the figure windows to the application object, its main frame and its document. The
 * methods that need the application fetch it on each call instead of keeping a pointer, and answer
 * null or false, or do nothing, while there is none. OnFigureCommand sorts the menu commands:
 * colours are handled here, the report and the remaining known commands go through the main frame.
 */
#include "ui/FigureWindowHost.h"

#include "core/document/QRTDoc.h"
#include "figures/data/Figure.h"
#include "figures/window/FigureWnd.h"
#include "report/window/QRTView.h"
#include "ui/ColDlgFig.h"
#include "platform/widgets/CommandIds.h"
#include "ui/MainFrame.h"
#include "ui/QRTApp.h"

CAppFigureWindowHost& CAppFigureWindowHost::Shared() {
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static CAppFigureWindowHost host;
    return host;
}

wxWindow* CAppFigureWindowHost::GetMainWindow() {
    CQRTApp* app = GetQRTApp();
    return app ? app->GetMainFrame() : nullptr;
}

CQRTDoc* CAppFigureWindowHost::GetActiveDoc() {
    CQRTApp* app = GetQRTApp();
    return app ? app->GetDocument() : nullptr;
}

bool CAppFigureWindowHost::IsSampleDialogOpen() { return g_bSampleDialogOpen; }

bool CAppFigureWindowHost::LoadFigureSettings(int figure, CPoint& position, CSize& size,
                                              std::vector<COLORREF>& colours) {
    CQRTApp* app = GetQRTApp();
    if (!app)
        return false;
    // The first argument chooses the direction, false to load and true to store; the flags name
    // the parts concerned. The true returned below says only that there was an application to ask.
    app->FigureSettings(false, static_cast<unsigned>(figure), &position, &size, &colours,
                        FIGSET_PLACEMENT | FIGSET_COLORS);
    return true;
}

void CAppFigureWindowHost::SaveFigureSettings(int figure, CPoint position, CSize size,
                                              const std::vector<COLORREF>& colours) {
    CQRTApp* app = GetQRTApp();
    if (!app)
        return;
    // FigureSettings takes pointers it can also write through when loading, so the const colours
    // are copied first. Position and size are already copies.
    std::vector<COLORREF> c = colours;
    app->FigureSettings(true, static_cast<unsigned>(figure), &position, &size, &c,
                        FIGSET_PLACEMENT | FIGSET_COLORS);
}

// The leading :: picks the free function; without it the method would call itself without end.
int CAppFigureWindowHost::DefaultFigureOffset(int figure) { return ::DefaultFigureOffset(figure); }

bool CAppFigureWindowHost::OnFigureCommand(CFigure& figure, unsigned id) {
    // Comes before the check for a main frame, because recolouring can do without one. Cancel also
    // counts as handled, and with no document the list of figures is empty.
    if (id == FIGCMD_COLORS) {
        // OK recolours this window, or with All Figures every figure window of the document.
        // Owned by the figure window it recolours, so that it opens above it.
        wxWindow* owner = GetFigureWnd(figure);
        CColDlgFig dlg(&figure, owner ? owner : GetMainWindow());
        if (dlg.DoModal() == IDOK) {
            CQRTDoc* doc = GetActiveDoc();
            figure.ApplyColors(dlg.m_bAllFigures,
                               doc ? doc->GetFigureArray() : std::vector<CFigure*>{});
        }
        return true;
    }
    CQRTApp* app = GetQRTApp();
    CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
    if (!frame)
        return false;
    if (id == FIGCMD_REPORT) {
        // The figure goes below everything on the report page.
        if (CQRTView* report = frame->GetReportView())
            report->AddFigureObject(&figure);
        // Handled even when there is no report view to take the figure.
        return true;
    }
    // The figure font, the 3D demo and its files are the main frame's commands.
    if (id == static_cast<unsigned>(ID_FONT_FIGURE) || id == static_cast<unsigned>(ID_PLAY_3D_DEMO) ||
        id == static_cast<unsigned>(ID_DEMO_LOAD) || id == static_cast<unsigned>(ID_DEMO_SAVE))
        return frame->SendCommandToFrame(static_cast<int>(id));
    // Tells the caller that the command is not one of this host's.
    return false;
}

void CAppFigureWindowHost::ShowMenuPrompt(unsigned id) {
    CQRTApp* app = GetQRTApp();
    if (CMainFrame* frame = app ? app->GetMainFrame() : nullptr)
        frame->SetStatusText(id);
}
