#include "platform/dialogs/ComboBox.h"

#include "platform/services/Text1252.h"

#include <gtk/gtk.h>

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/textctrl.h>

namespace {

// The height the toolkit gives a one-line entry among the parent's controls (in the compact
// look of the dialogs when the parent has it): the closed field of a list is one such line.
// The generic combo would take the height of a native editable combo instead, which is taller
// than the rows of the dialog templates.
int EntryLineHeight(wxWindow* parent, const wxFont& font) {
    if (!parent)
        return -1;
    auto* probe = new wxTextCtrl(parent, wxID_ANY);
    if (font.IsOk())
        probe->SetFont(font);
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(static_cast<GtkWidget*>(probe->GetHandle()), &minimum,
                                    &natural);
    probe->Destroy();
    return natural;
}

wxSize FieldSize(wxWindow* parent, const wxSize& size) {
    if (size.y >= 0)
        return size;
    return {size.x, EntryLineHeight(parent, parent ? parent->GetFont() : wxNullFont)};
}

} // namespace

namespace {
constexpr int kDropButtonWidth = 13; // pixels
} // namespace

CComboBox::CComboBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                     bool readOnly)
    : wxOwnerDrawnComboBox(parent, id, wxEmptyString, pos, FieldSize(parent, size), 0, nullptr,
                           readOnly ? wxCB_READONLY : 0) {
    // The theme's drop button is about 23 px wide; the templates were made for a narrow
    // arrow, so the field keeps the room its text was given.
    SetButtonPosition(kDropButtonWidth, -1, wxRIGHT, 0);
}

wxSize CComboBox::DoGetBestSize() const {
    wxSize best = wxOwnerDrawnComboBox::DoGetBestSize();
    const int line = EntryLineHeight(GetParent(), GetFont());
    if (line > 0)
        best.y = std::max(line, m_fieldHeight);
    return best;
}

void CComboBox::ResetContent() { Clear(); }

int CComboBox::AddString(const std::string& text) { return Append(FromCp1252(text)); }

int CComboBox::MeasureTextHeight(const std::string& text) const {
    wxClientDC dc(const_cast<CComboBox*>(this));
    dc.SetFont(GetFont());
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(FromCp1252(text), &w, &h);
    return h;
}

void CComboBox::SetItemHeight(int index, int height) {
    if (index < 0) {
        m_fieldHeight = height;
        // The field is never made lower than the toolkit needs for its text and arrow.
        const wxSize size = GetSize();
        if (height > size.y)
            SetSize(size.x, height);
    } else {
        m_itemHeight = height;
    }
}

int CComboBox::GetItemHeight(int index) const {
    if (index < 0)
        return m_fieldHeight > 0 ? m_fieldHeight : GetSize().y;
    return m_itemHeight > 0 ? m_itemHeight : MeasureTextHeight("O");
}

std::string CComboBox::GetLBText(int index) const {
    if (index < 0 || index >= static_cast<int>(GetCount()))
        return {};
    return ToCp1252(GetString(index));
}

wxCoord CComboBox::OnMeasureItem(size_t) const {
    return m_itemHeight > 0 ? m_itemHeight : MeasureTextHeight("O") + 2;
}

void CComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int) const {
    if (item == wxNOT_FOUND)
        return;
    wxCoord w = 0, h = 0;
    const wxString text = GetString(item);
    dc.GetTextExtent(text, &w, &h);
    dc.DrawText(text, rect.x + 3, rect.y + (rect.height - h) / 2);
}
