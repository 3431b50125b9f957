/*
 * Keeps the two object lists of one edit and words its menu entry. Old objects are owned and new
 * ones are only pointed to, so ownership changes hands when SwapLists gives the lists to the
 * caller. The same record then serves the opposite direction.
 */
#include "report/data/ReportUndo.h"

#include "report/data/Draw_Objct.h"

#include <algorithm>

namespace {

// Strings 1310..1322.
constexpr const char* kUndoTexts[13] = {
    "Undo\tCtrl+Z",
    "Undo Cut\tCtrl+Z",
    "Undo Delete\tCtrl+Z",
    "Undo Paste\tCtrl+Z",
    "Undo Shift\tCtrl+Z",
    "Undo Reshape\tCtrl+Z",
    "Undo Edit 2D Figure\tCtrl+Z",
    "Undo Edit 3D Figure\tCtrl+Z",
    "Undo Change Colors\tCtrl+Z",
    "Undo Edit Textbox\tCtrl+Z",
    "Undo Insert Textbox\tCtrl+Z",
    "Undo Add Figure\tCtrl+Z",
    "Undo Report\tCtrl+Z",
};

}  // namespace

std::string UndoMenuString(int action) {
    return kUndoTexts[action >= 1 && action <= 12 ? action : 0];
}

CReportUndo::~CReportUndo() = default;

void CReportUndo::AddOldObject(std::unique_ptr<CDraw_Objct> obj) {
    if (obj)
        m_OldObjects.push_back(std::move(obj));
}

void CReportUndo::AddNewObject(CDraw_Objct* obj) {
    if (obj)
        m_NewObjects.push_back(obj);
}

void CReportUndo::SwapLists(std::vector<std::unique_ptr<CDraw_Objct>>& oldOut,
                            std::vector<CDraw_Objct*>& newOut) {
    oldOut = std::move(m_OldObjects);
    newOut = std::move(m_NewObjects);
    // A moved-from vector has no guaranteed contents, so both are cleared explicitly to make the
    // record empty.
    m_OldObjects.clear();
    m_NewObjects.clear();
    m_bUndo = !m_bUndo;
}

void CReportUndo::ForgetObject(const CDraw_Objct* obj) {
    std::erase(m_NewObjects, obj);
    // This may delete the object obj points to, so it comes last and the caller must not use obj
    // afterwards if the record owned it.
    std::erase_if(m_OldObjects, [obj](const auto& o) { return o.get() == obj; });
}

bool CReportUndo::ListsNew(const CDraw_Objct* obj) const {
    return std::find(m_NewObjects.begin(), m_NewObjects.end(), obj) != m_NewObjects.end();
}

bool CReportUndo::GetMenuText(std::string& out) const {
    if (IsEmpty() || m_nAction == UNDO_NONE)
        return false;
    std::string text = UndoMenuString(m_nAction);
    // The search can resume at the same position because "Redo" does not contain "Undo", so the
    // loop ends.
    if (!m_bUndo)
        for (std::size_t at = text.find("Undo"); at != std::string::npos; at = text.find("Undo", at))
            text.replace(at, 4, "Redo");
    out = text;
    return true;
}
