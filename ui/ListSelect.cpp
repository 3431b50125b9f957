/*
 * Helpers for any wxVListBox that accept a null list and check row numbers before using them.
 */
#include "ui/ListSelect.h"

#include "core/editing/FieldEditorRules.h"

#include <wx/vlbox.h>

int SelectClamped(wxVListBox* list, int i) {
    if (!list)
        return -1;
    const int rows = static_cast<int>(list->GetItemCount());
    const int cur = list->GetSelection();
    const int j = ClampedSelection(cur, i, rows);
    if (j >= 0 && j != cur)
        list->SetSelection(j);
    return j;
}

void RedrawRow(wxVListBox* list, int i) {
    if (!list || i < 0 || i >= static_cast<int>(list->GetItemCount()))
        return;
    list->RefreshRow(static_cast<size_t>(i));
    // RefreshRow only marks the row as stale; Update paints it before returning.
    list->Update();
}
