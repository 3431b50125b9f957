#pragma once
// Small control helpers shared by the figure-editing dialogs (2D, 3D and demo).
#include "core/editing/DialogTemplate.h"
#include "platform/dialogs/ComboBox.h"
#include "platform/dialogs/Dialog.h"

#include <wx/checkbox.h>
#include <wx/slider.h>

namespace figdlg {

// One item of a dialog template, in dialog units.
inline CDialogItem Item(int id, CDialogItemKind kind, int x, int y, int cx, int cy,
                        const char* text = "", bool hidden = false) {
    CDialogItem it;
    it.id = id;
    it.kind = kind;
    it.x = x;
    it.y = y;
    it.cx = cx;
    it.cy = cy;
    it.text = text;
    it.hidden = hidden;
    return it;
}

// Selects an entry of a combo box; an index outside its list is ignored.
inline void SetComboIndex(wxWindow* w, int index) {
    auto* c = dynamic_cast<CComboBox*>(w);
    if (c && index >= 0 && index < static_cast<int>(c->GetCount()))
        c->SetCurSel(index);
}

inline bool CheckValue(const wxWindow* w) {
    auto* c = dynamic_cast<const wxCheckBox*>(w);
    return c && c->GetValue();
}

inline void SetCheckValue(wxWindow* w, bool v) {
    if (auto* c = dynamic_cast<wxCheckBox*>(w))
        c->SetValue(v);
}

inline wxSlider* Slider(const CDialog* dlg, int id) {
    return dynamic_cast<wxSlider*>(dlg->GetDlgItem(id));
}

// Puts a horizontal slider of the range lo..hi, with a tick every `tick`, in place of the
// template's slider item, at that item's size.
inline void ReplaceSlider(CDialog* dlg, int id, int lo, int hi, int tick) {
    wxSlider* old = Slider(dlg, id);
    const wxSize size = old ? old->GetSize() : wxDefaultSize;
    auto* s = static_cast<wxSlider*>(dlg->SubclassDlgItem(
        id, new wxSlider(dlg, id, 0, lo, hi, wxDefaultPosition, size,
                         wxSL_HORIZONTAL | wxSL_AUTOTICKS)));
    if (s)
        s->SetTickFreq(tick);
}

} // namespace figdlg
