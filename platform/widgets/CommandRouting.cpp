/*
 * Decides from a command id alone where the command goes: to one or two panes, possibly under
 * another id, or to the application object. ForwardedCommands answers the first question and
 * IsApplicationCommand the second, and no id is claimed by both. CommandWaitsForCalculation picks
 * out a subset of the application's commands. The functions keep no state and compare the
 * unshifted ids, so an id that comes from wx has to pass FromWxCommandId first.
 */
#include "platform/widgets/CommandRouting.h"

#include "platform/widgets/CommandIds.h"

std::vector<CForwardedCommand> ForwardedCommands(int id) {
    switch (id) {
    case ID_EDIT_TRANSITION:
    case ID_SHOW_SCAN_TRANSITIONS:
    case ID_UNDO_TRANSITIONS:
        return {{PANE_ATOM, id}};
    case ID_EDIT_INTERVAL:
    case ID_REPEAT_INTERVALS:
    case ID_DELETE_INTERVALS:
    case ID_UNDO_INTERVALS:
    case ID_SHOW_SCAN_INTERVALS:
    case ID_TIME_ZOOM:
        return {{PANE_FIELD, id}};
    case ID_SWITCH_LISTS:
        // One frame command becomes two, because each editor has its own id for the switch; the
        // atom pane's entry comes first.
        return {{PANE_ATOM, ID_ATOM_SWITCH_LISTS}, {PANE_FIELD, ID_FIELD_SWITCH_LISTS}};
    case ID_CALCULATE:
    case ID_OUTPUT:
    case ID_LABELS:
    case ID_SWITCH_FIGURES:
    case ID_PLAY_3D_DEMO:
    case ID_UPDATE_FIGURES:
        return {{PANE_MANAGER, id}};
    case ID_EDIT_CLEAR:
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case ID_EDIT_PASTE:
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_UNDO:
    case ID_GENERATE_REPORT:
    case ID_CUSTOMIZE_REPORT:
    case ID_SKETCH_MODE:
    case ID_INSERT_TEXTBOX:
    case ID_SHIFT_DOWN:
    case ID_SHIFT_UP:
    case ID_REFRESH_REPORT:
    case ID_INSERT_PAGE_BREAK:
    case ID_DELETE_PAGE_BREAK:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PAGE_SETUP:
        return {{PANE_REPORT, id}};
    default:
        break;
    }
    if (id >= ID_LINE_1 && id <= ID_LINE_4) {
        // The two id blocks lie 32831 - 32814 = 17 apart, so 32833 becomes 32816; both editors
        // receive the same id.
        const int own = id - (ID_LINE_1 - ID_ATOM_LINE_1); // 32814..32817
        return {{PANE_ATOM, own}, {PANE_FIELD, own}};
    }
    // The calculation pane's error options and the report's borders are calls with the id.
    if ((id >= ID_CHECK_ERRORS_FIRST && id <= ID_CHECK_ERRORS_LAST) ||
        (id >= ID_ERROR_TOLERANCE_FIRST && id <= ID_ERROR_TOLERANCE_LAST))
        return {{PANE_MANAGER, id}};
    if (id >= ID_BORDER_0 && id <= ID_BORDER_7)
        return {{PANE_REPORT, id}};
    return {};
}

bool IsApplicationCommand(int id) {
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_OPEN_SAMPLE:
    case ID_IMPORT_ATOMS:
    case ID_IMPORT_FIELDS:
    case ID_TOOL_TIPS:
    case ID_UNIT_MILLIMETERS:
    case ID_UNIT_INCHES:
    case ID_APP_ABOUT:
    case ID_APP_EXIT:
        return true;
    default:
        // Covers 57616 to 57619. A change of kRecentFileCount moves the upper end here and in
        // CommandWaitsForCalculation alike.
        return id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount;
    }
}

bool CommandWaitsForCalculation(int id) {
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_OPEN_SAMPLE:
        return true;
    default:
        return id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount;
    }
}
