#include "ui/CommentView.h"

#include "core/ComboFillers.h"
#include "core/Preferences.h"
#include "core/QRTDoc.h"
#include "platform/Text1252.h"
#include "ui/CommandRouting.h"
#include "ui/DialogHelpers.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

CCommentView::CCommentView(wxWindow* parent, CMainFrame* frame)
    : CPaneView(parent, frame, PANE_COMMENT) {
    m_pText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_DONTWRAP | wxBORDER_NONE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pText, 1, wxEXPAND);
    SetSizer(sizer);
}

void CCommentView::OnUpdate(int hint) {
    if (hint == 0 || hint == 1 || hint == 10 || hint == 12)
        Render();
}

void CCommentView::ClearModified() { m_pText->DiscardEdits(); }

bool CCommentView::IsTextModified() const { return m_pText->IsModified(); }

void CCommentView::Render() {
    std::string text;
    if (const CQRTDoc* doc = GetDocument()) {
        const std::string unit = TimeUnitName(doc->GetTimeUnit());
        doc->DescribeAtom(-1, text);
        text += "\r\n";
        doc->DescribeIntervals(-1, 2, text, unit);
        text += "\r\n";
        doc->DescribeInitialState(text, unit);
    }
    if (const CPreferences* prefs = GetAppPreferences()) {
        CHARFORMAT cf;
        prefs->GetFontRecord(PREFFONT_PARAMS, &cf);
        const int points = cf.yHeight > 0 ? (cf.yHeight + 10) / 20 : 10;
        wxFont font(wxFontInfo(points).FaceName(FromCp1252(cf.szFaceName)));
        if ((cf.dwEffects & CFE_BOLD) != 0)
            font.SetWeight(wxFONTWEIGHT_BOLD);
        if ((cf.dwEffects & CFE_ITALIC) != 0)
            font.SetStyle(wxFONTSTYLE_ITALIC);
        m_pText->SetFont(font);
        const COLORREF fg = prefs->GetPrefColor(PREFCOL_PARAMS_TEXT);
        const COLORREF bg = prefs->GetPrefColor(PREFCOL_PARAMS_BACKGROUND);
        m_pText->SetForegroundColour(wxColour(GetRValue(fg), GetGValue(fg), GetBValue(fg)));
        m_pText->SetBackgroundColour(wxColour(GetRValue(bg), GetGValue(bg), GetBValue(bg)));
    }
    std::string plain;
    for (char c : text)
        if (c != '\r')
            plain += c;
    m_pText->ChangeValue(FromCp1252(plain));
}
