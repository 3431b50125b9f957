#include "ui/Atom.h"

#include "core/Preferences.h"
#include "core/QRTDoc.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouting.h"
#include "ui/DialogHelpers.h"
#include "ui/PlaceholderPaint.h"

#include <wx/dcbuffer.h>

CAtom::CAtom(wxWindow* parent, CMainFrame* frame) : CPaneView(parent, frame, PANE_ATOM) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CAtom::OnPaint, this);
}

bool CAtom::OnPaneCommand(int id) {
    CQRTDoc* doc = GetDocument();
    if (!doc)
        return false;
    if (id == ID_UNDO_TRANSITIONS) {
        doc->SwapAtomUndo();
        doc->SetModifiedFlag();
        doc->UpdateAllViews(HINT_ATOM);
        return true;
    }
    return false;
}

void CAtom::OnUpdate(int hint) {
    if (hint == 0 || hint == 1 || hint == 6)
        Refresh();
}

void CAtom::GetScanState(int& nothing, int& final) const {
    nothing = 1;
    final = 0;
}

bool CAtom::GetTransitionError(std::string&) const { return false; }

void CAtom::ApplySettingsWord(std::uint32_t word) {
    m_dwSettings = word;
    Refresh();
}

void CAtom::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    std::vector<std::string> lines;
    COLORREF back = RGB(255, 255, 255), text = RGB(0, 0, 0);
    if (const CPreferences* prefs = GetAppPreferences()) {
        back = prefs->GetPrefColor(PREFCOL_ATOM_BACKGROUND);
        text = prefs->GetPrefColor(PREFCOL_ATOM_LINES);
    }
    if (const CQRTDoc* doc = GetDocument()) {
        std::string description;
        doc->DescribeAtom(-1, description);
        lines = SplitLines(description);
    }
    PaintPanePlaceholder(this, dc, back, text, "Atom Editor", lines);
}
