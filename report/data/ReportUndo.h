#pragma once
#include <memory>
#include <string>
#include <vector>

class CDraw_Objct;

// Action codes of the report's undo record (the menu text of each is string 1310 + code).
constexpr int UNDO_NONE = 0;  // after Copy: nothing to undo
constexpr int UNDO_CUT = 1;
constexpr int UNDO_DELETE = 2;
constexpr int UNDO_PASTE = 3;
constexpr int UNDO_SHIFT = 4;
constexpr int UNDO_RESHAPE = 5;
constexpr int UNDO_EDIT_2D = 6;
constexpr int UNDO_EDIT_3D = 7;
constexpr int UNDO_COLORS = 8;
constexpr int UNDO_EDIT_TEXTBOX = 9;
constexpr int UNDO_INSERT_TEXTBOX = 10;
constexpr int UNDO_ADD_FIGURE = 11;
constexpr int UNDO_REPORT = 12;

// Menu text of an action: "Undo Cut\tCtrl+Z" ... "Undo Report\tCtrl+Z"; codes outside 1..12
// give "Undo\tCtrl+Z".
std::string UndoMenuString(int action);

// The report's single undo record: the objects an edit took out of the document ("old",
// owned here) and the objects it put in ("new", owned by the document while they are in its
// list). Applying the record swaps the two (the report page does that), after which it
// redoes; applying again swaps back. Never stored in a file.
class CReportUndo {
public:
    explicit CReportUndo(int action) : m_nAction(action) {}
    CReportUndo(const CReportUndo&) = delete;
    CReportUndo& operator=(const CReportUndo&) = delete;
    // Deletes the old objects; the new ones are the document's.
    ~CReportUndo();

    int GetAction() const { return m_nAction; }
    bool IsUndo() const { return m_bUndo; }
    bool IsEmpty() const { return m_OldObjects.empty() && m_NewObjects.empty(); }

    void AddOldObject(std::unique_ptr<CDraw_Objct> obj);
    void AddNewObject(CDraw_Objct* obj);
    // Hands out both lists (the old objects with their ownership), leaves both empty and
    // turns the record from undo to redo or back. The caller puts back what it swapped.
    void SwapLists(std::vector<std::unique_ptr<CDraw_Objct>>& oldOut,
                   std::vector<CDraw_Objct*>& newOut);
    void SetNewObjects(const std::vector<CDraw_Objct*>& objects) { m_NewObjects = objects; }
    // Takes obj out of both lists (an object deleted elsewhere must not stay listed); an owned
    // old object is deleted.
    void ForgetObject(const CDraw_Objct* obj);
    bool ListsNew(const CDraw_Objct* obj) const;
    const std::vector<std::unique_ptr<CDraw_Objct>>& GetOldObjects() const { return m_OldObjects; }
    const std::vector<CDraw_Objct*>& GetNewObjects() const { return m_NewObjects; }

    // False (out unchanged) when both lists are empty or the code is UNDO_NONE; otherwise the
    // action's text, with every "Undo" replaced by "Redo" once the record redoes.
    bool GetMenuText(std::string& out) const;

private:
    int m_nAction;
    std::vector<std::unique_ptr<CDraw_Objct>> m_OldObjects;
    std::vector<CDraw_Objct*> m_NewObjects;
    bool m_bUndo = true;
};
