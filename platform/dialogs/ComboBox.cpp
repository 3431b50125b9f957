#include "platform/dialogs/ComboBox.h"

#include "platform/services/Text1252.h"

#include <wx/dcclient.h>

CComboBox::CComboBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                     bool readOnly)
    : wxOwnerDrawnComboBox(parent, id, wxEmptyString, pos, size, 0, nullptr,
                           readOnly ? wxCB_READONLY : 0) {}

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
