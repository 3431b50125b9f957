/*
 * Shows a document's parameters as read-only text that is composed afresh on each rebuild instead
 * of being patched. OnUpdate passes only certain hints on to Rebuild, which takes the text from
 * ParameterText and dresses it in the font and colours of the preferences. A rebuild ends by
 * discarding the control's edit state, so that the program's own writes do not count as changes by
 * the user.
 */
#include "ui/CommentView.h"
#include "ui/MainFrame.h"

#include "core/document/ComboFillers.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "platform/services/Text1252.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/CommandRouting.h"
#include "platform/widgets/DialogHelpers.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

wxColour ToColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

std::string ParameterText(const CQRTDoc& doc) {
    const std::string unit = TimeUnitName(doc.GetTimeUnit());
    std::string text;
    doc.DescribeAtom(-1, text);
    text += "\n";
    doc.DescribeIntervals(-1, 2, text, unit);
    text += "\n";
    doc.DescribeInitialState(text, unit);
    return text;
}

CCommentView::CCommentView(wxWindow* parent, CMainFrame* frame)
    : CPaneView(parent, frame, PANE_COMMENT) {
    // A rich text view keeps the colours and the font of the whole text on GTK.
    m_pText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_DONTWRAP |
                                 wxBORDER_NONE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pText, 1, wxEXPAND);
    SetSizer(sizer);
}

void CCommentView::OnInitialUpdate() {
    m_pText->SetEditable(false);
    m_pText->DiscardEdits();
    SetBackgroundFromPreferences();
    CPaneView::OnInitialUpdate();
}

void CCommentView::OnUpdate(int hint) {
    if (hint == 0 || hint == 1 || hint == 10 || hint == 12)
        Rebuild();
}

// Returning true reports the command as handled, so the base class does not get to act on these
// two ids; the others take its route.
bool CCommentView::OnOwnCommand(int id) {
    // The text belongs to the document: cutting or deleting it would change nothing there.
    if (id == ID_EDIT_CUT || id == ID_EDIT_CLEAR)
        return true;
    return CPaneView::OnOwnCommand(id);
}

void CCommentView::ClearModified() { m_pText->DiscardEdits(); }

bool CCommentView::IsTextModified() const { return m_pText->IsModified(); }

void CCommentView::SetBackgroundFromPreferences() {
    if (const CPreferences* prefs = GetAppPreferences()) {
        const wxColour bg = ToColour(prefs->GetPrefColor(PREFCOL_PARAMS_BACKGROUND));
        m_pText->SetBackgroundColour(bg);
        SetBackgroundColour(bg);
    }
}

void CCommentView::Rebuild() {
    ++m_nRebuilds;
    // Freeze holds back painting until Thaw, so the cleared and half-styled stages in between do
    // not flicker.
    m_pText->Freeze();
    m_pText->Clear();
    // Must come before the style is built below, which takes its background from the control.
    SetBackgroundFromPreferences();
    wxTextAttr style;
    if (const CPreferences* prefs = GetAppPreferences()) {
        CHARFORMAT cf;
        prefs->GetFontRecord(PREFFONT_PARAMS, &cf);
        // yHeight is in twips (1/20 point).
        const int points = cf.yHeight > 0 ? (cf.yHeight + 10) / 20 : 10;
        // The size is rounded to the nearest point: a yHeight of 195 gives 205 / 20 = 10, and 189
        // gives 199 / 20 = 9. A height of zero or less falls back to 10 points.
        wxFont font(wxFontInfo(points).FaceName(FromCp1252(cf.szFaceName)));
        if ((cf.dwEffects & CFE_BOLD) != 0)
            font.SetWeight(wxFONTWEIGHT_BOLD);
        if ((cf.dwEffects & CFE_ITALIC) != 0)
            font.SetStyle(wxFONTSTYLE_ITALIC);
        m_pText->SetFont(font);
        const wxColour fg = ToColour(prefs->GetPrefColor(PREFCOL_PARAMS_TEXT));
        m_pText->SetForegroundColour(fg);
        style = wxTextAttr(fg, m_pText->GetBackgroundColour(), font);
        m_pText->SetDefaultStyle(style);
    }
    // ChangeValue, unlike SetValue, sends no text event. Without a document the pane stays empty
    // after the Clear above.
    if (const CQRTDoc* doc = GetDocument())
        m_pText->ChangeValue(FromCp1252(ParameterText(*doc)));
    // The style has a text colour only when preferences were found; otherwise the control keeps
    // its own look.
    if (style.HasTextColour())
        m_pText->SetStyle(0, m_pText->GetLastPosition(), style);
    m_pText->SetInsertionPoint(0);
    m_pText->DiscardEdits();
    m_pText->Thaw();
    m_pText->Refresh();
}
