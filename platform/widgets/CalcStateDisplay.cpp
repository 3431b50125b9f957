/*
 * Turns a calculation state and a set of plain facts into what the main frame should show, lock,
 * enable and check. Nothing here touches a window or keeps state: the caller gathers the inputs,
 * calls a rule and applies the returned value. CalcStateEffect covers a change of state,
 * CommandUiRule the look of one command at a time, and two further functions work out rectangles.
 * Both IsCalcLocked and IsCheckableCommand feed CommandUiRule, so a change to either also changes
 * the menu rules.
 */
#include "platform/widgets/CalcStateDisplay.h"

#include "core/document/QRTDoc.h"
#include "platform/widgets/CommandIds.h"

#include <algorithm>
#include <cstdlib>

bool IsCalcLocked(int state) { return state == CALC_CALCULATING || state == CALC_INTERRUPTED; }

CCalcStateEffect CalcStateEffect(int state) {
    using S = CCalcStateEffect::Switch;
    // Starts with every switch at keep and the cursor at 0, so a state that sets nothing more,
    // such as CALC_DRAWING or an unlisted id, changes just the status text.
    CCalcStateEffect e;
    e.statusId = state;
    switch (state) {
    case CALC_CALCULATING:
        // The values follow the field order of CCalcStateEffect: store, reset, toolbar, panes,
        // progress, cursor, status id. Reordering the fields would silently change these rows.
        e = {true, false, S::off, S::off, S::on, +1, CALC_CALCULATING};
        break;
    case CALC_COMPLETE:
        // Completion shows the idle message instead of a text of its own; the state itself is
        // still stored.
        e = {true, false, S::on, S::on, S::off, -1, IDS_IDLE_MESSAGE};
        break;
    case CALC_INTERRUPTED:
        // A suspended calculation keeps the locks and the progress bar of a running one, but gives
        // the normal cursor back.
        e = {true, false, S::off, S::off, S::on, -1, CALC_INTERRUPTED};
        break;
    case CALC_RESET:
        e = {true, true, S::on, S::on, S::off, -1, CALC_RESET};
        break;
    case CALC_DRAWING:
        break;
    case CALC_DEMO:
        e.cursor = +1;
        break;
    case IDS_IDLE_MESSAGE:
        e.cursor = -1;
        break;
    default:
        break;
    }
    return e;
}

namespace {
constexpr int kLockedButtons[] = {ID_FILE_NEW,        ID_FILE_OPEN,        ID_FILE_OPEN_SAMPLE,
                                  ID_FILE_SAVE,       ID_EDIT_TRANSITION,  ID_EDIT_INTERVAL,
                                  ID_REPEAT_INTERVALS, ID_DELETE_INTERVALS, ID_OUTPUT,
                                  ID_CALCULATE,       ID_SWITCH_FIGURES,   ID_PLAY_3D_DEMO,
                                  ID_RESET};
}

// The span refers to a constant array with static storage, so callers may keep it.
std::span<const int> CalcLockedToolbarButtons() { return kLockedButtons; }

CRect ProgressRect(const CRect& pane, int textWidth) {
    CRect r = pane;
    r.top += 2;
    r.bottom -= 2;
    r.right -= 5;
    // Counted from x = 0, not from pane.left. With a pane ending at 300 and a text of 100, the
    // right end is 295 and 185 pixels remain, capped to 120, so the bar runs from 175 to 295. With
    // a pane ending at 115, nothing remains and left becomes 111, one past the right end of 110.
    int w = r.right - textWidth - 10;
    if (w < 10) {
        r.left = r.right + 1;
    } else {
        w = std::min(w, 120);
        r.left = r.right - w;
    }
    return r;
}

CRect ChooseMainWindowRect(CPoint tl, CPoint br, int W, int H, CPoint factoryPos,
                           CSize factorySize) {
    const int w = std::abs(br.x - tl.x);
    const int h = std::abs(br.y - tl.y);
    // On a 1024 x 768 screen the corner may lie from -50 to 924 across and to 668 down, with a
    // width of 100 to 1074 and a height of 100 to 818. Corners that are all zero give a width of 0
    // and so the factory rectangle. The far corner is not tested, so an accepted window may reach
    // past the screen's edge.
    const bool fits = tl.x >= -50 && tl.y >= -50 && tl.x <= W - 100 && tl.y <= H - 100 &&
                      w >= 100 && w <= W + 50 && h >= 100 && h <= H + 50;
    if (fits)
        return {tl.x, tl.y, tl.x + w, tl.y + h};
    return {factoryPos.x, factoryPos.y, factoryPos.x + factorySize.cx,
            factoryPos.y + factorySize.cy};
}

// Lists the same commands for which CommandUiRule sets a check mark; a new checkable command has
// to be added in both places.
bool IsCheckableCommand(int id) {
    switch (id) {
    case ID_SHOW_SCAN_TRANSITIONS:
    case ID_SHOW_SCAN_INTERVALS:
    case ID_TIME_ZOOM:
    case ID_UPDATE_FIGURES:
    case ID_USE_BITMAPS:
    case ID_SHOW_MARGINS:
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR:
    case ID_TOOL_TIPS:
    case ID_UNIT_MILLIMETERS:
    case ID_UNIT_INCHES:
    case ID_SKETCH_MODE:
        return true;
    default:
        return (id >= ID_CHECK_ERRORS_FIRST && id <= ID_CHECK_ERRORS_LAST) ||
               (id >= ID_ERROR_TOLERANCE_FIRST && id <= ID_ERROR_TOLERANCE_LAST) ||
               (id >= ID_FIGURE_POINTS_NO_LIMIT && id <= ID_FIGURE_POINTS_LAST);
    }
}

CCommandUi CommandUiRule(int id, const CCommandFacts& f) {
    CCommandUi ui;
    // Assumed until the last branch of the default case finds no rule for the id.
    ui.known = true;
    ui.checkable = IsCheckableCommand(id);
    const bool locked = IsCalcLocked(f.calcState);
    const bool calculating = f.calcState == CALC_CALCULATING;
    auto check = [&ui](bool on) { ui.checked = on; };
    switch (id) {
    // the application's rules
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_OPEN_SAMPLE:
    case ID_CALCULATE:
        // Only a running calculation disables these; a suspended one leaves them enabled, unlike
        // the rules below that test locked.
        ui.enabled = !calculating;
        break;
    case ID_IMPORT_ATOMS:
    case ID_IMPORT_FIELDS:
        ui.enabled = !locked;
        break;
    case ID_TOOL_TIPS:
        check(f.toolTips);
        break;
    case ID_UNIT_MILLIMETERS:
        check(!f.inches);
        break;
    case ID_UNIT_INCHES:
        check(f.inches);
        break;
    // the frame's rules
    case ID_EDIT_TRANSITION:
        ui.enabled = !locked;
        ui.showStatus21 = f.calcState == CALC_INTERRUPTED;
        break;
    case ID_EDIT_INTERVAL:
    case ID_REPEAT_INTERVALS:
    case ID_DELETE_INTERVALS:
    case ID_OUTPUT:
        ui.enabled = !locked;
        break;
    case ID_UNDO_TRANSITIONS:
        ui.enabled = !locked && f.atomChanged;
        break;
    case ID_UNDO_INTERVALS:
        ui.enabled = !locked && f.intervalsChanged;
        break;
    case ID_RESET:
        ui.enabled = f.calcState == CALC_INTERRUPTED;
        break;
    case ID_SWITCH_FIGURES:
        ui.enabled = f.hasFigures;
        break;
    case ID_PLAY_3D_DEMO:
        ui.enabled = f.canPlay3DDemo;
        break;
    case ID_SHOW_SCAN_TRANSITIONS:
        // The first entry being nonzero means there is nothing to scan and disables the command;
        // the second sets the mark independently.
        ui.enabled = f.atomScan[0] == 0;
        check(f.atomScan[1] != 0);
        break;
    case ID_SHOW_SCAN_INTERVALS:
        ui.enabled = f.fieldScan[0] == 0;
        check(f.fieldScan[1] != 0);
        break;
    case ID_TIME_ZOOM:
        check(f.timeZoom);
        break;
    case ID_UPDATE_FIGURES:
        check(f.updateFigures);
        break;
    case ID_USE_BITMAPS:
        check(f.printBitmaps);
        break;
    case ID_SHOW_MARGINS:
        ui.enabled = f.hasPrinter;
        // Without a printer the mark is cleared too, whatever the stored preference says.
        check(f.hasPrinter && f.showMargins);
        break;
    case ID_VIEW_TOOLBAR:
        check(f.toolbarVisible);
        break;
    case ID_VIEW_STATUS_BAR:
        check(f.statusBarVisible);
        break;
    case ID_EDIT_CLEAR:
        ui.enabled = f.canDelete;
        break;
    case ID_EDIT_COPY:
        ui.enabled = f.canCopy;
        break;
    case ID_EDIT_CUT:
        ui.enabled = f.canCut;
        break;
    case ID_EDIT_PASTE:
        ui.enabled = f.canPaste;
        break;
    case ID_EDIT_SELECT_ALL:
        ui.enabled = f.canSelectAll;
        break;
    case ID_EDIT_UNDO:
        ui.enabled = !f.undoText.empty();
        if (!f.undoText.empty()) {
            ui.setText = true;
            ui.text = f.undoText;
        }
        break;
    case ID_INSERT_PAGE_BREAK:
        ui.enabled = f.canInsertPageBreak;
        break;
    case ID_DELETE_PAGE_BREAK:
        ui.enabled = !f.canInsertPageBreak;
        break;
    case ID_SHIFT_DOWN:
        ui.enabled = f.canShiftDown;
        break;
    case ID_SHIFT_UP:
        ui.enabled = f.canShiftUp;
        break;
    case ID_SKETCH_MODE:
        ui.enabled = f.sketchEnabled;
        check(f.sketchChecked);
        break;
    default:
        // In a range of ids the offset from the first one is the value: a tolerance of 3 checks
        // ID_ERROR_TOLERANCE_FIRST + 3 and no other. For recent files the offset is compared with
        // the count, so 2 entries enable the first two ids.
        if (id >= ID_CHECK_ERRORS_FIRST && id <= ID_CHECK_ERRORS_LAST)
            check(f.errorCheckMode == id - ID_CHECK_ERRORS_FIRST);
        else if (id >= ID_ERROR_TOLERANCE_FIRST && id <= ID_ERROR_TOLERANCE_LAST)
            check(f.errorTolerance == id - ID_ERROR_TOLERANCE_FIRST);
        else if (id >= ID_FIGURE_POINTS_NO_LIMIT && id <= ID_FIGURE_POINTS_LAST)
            check(f.figurePoints == id - ID_FIGURE_POINTS_NO_LIMIT);
        else if (id >= ID_BORDER_0 && id <= ID_BORDER_7)
            ui.enabled = f.hasSelection;
        else if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount)
            // An entry opens a document as Open does; without entries the placeholder stays.
            ui.enabled = !calculating && id - ID_FILE_MRU_FILE1 < f.recentFiles;
        else
            ui.known = false;
        break;
    }
    // Comes after the switch because it overrides the result above: with no document, both save
    // commands are off in any calculation state.
    if (!f.haveDocument && (id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS))
        ui.enabled = false;
    return ui;
}
