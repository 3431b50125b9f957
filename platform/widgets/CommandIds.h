#pragma once

// Command ids of the main menu, the toolbar and the accelerators. A command's status prompt is
// the string of the same id.
constexpr int ID_UNDO_TRANSITIONS = 1042;
constexpr int ID_CALCULATE = 1047;
constexpr int ID_OUTPUT = 1086;
constexpr int ID_LABELS = 1273;
constexpr int ID_FILE_PAGE_SETUP = 32771;
constexpr int ID_UNDO_INTERVALS = 32782;
constexpr int ID_DEFAULT_LAYOUT = 32796;
constexpr int ID_SELECT_COLORS = 32797;
constexpr int ID_ATOM_SWITCH_LISTS = 32799;   // the Atom Editor's own list switch
constexpr int ID_ATOM_LINE_1 = 32814;         // the editors' own line widths 1..4: 32814..32817
constexpr int ID_TIME_ZOOM = 32824;
constexpr int ID_FIELD_SWITCH_LISTS = 32826;  // the Field Editor's own list switch
constexpr int ID_SWITCH_LISTS = 32830;
constexpr int ID_LINE_1 = 32831;              // Line/1..4: 32831..32834
constexpr int ID_LINE_4 = 32834;
constexpr int ID_RESET = 32837;
constexpr int ID_SWITCH_FIGURES = 32838;
constexpr int ID_EDIT_TRANSITION = 32848;
constexpr int ID_CUSTOMIZE_COLORS = 32850;
constexpr int ID_PLAY_3D_DEMO = 32853;
constexpr int ID_DEMO_EDIT = 32854;
constexpr int ID_DEMO_LOAD = 32855;
constexpr int ID_DEMO_SAVE = 32856;
constexpr int ID_TOOL_TIPS = 32858;
constexpr int ID_SHOW_SCAN_TRANSITIONS = 32871;
constexpr int ID_SHOW_SCAN_INTERVALS = 32872;
constexpr int ID_EDIT_INTERVAL = 32883;
constexpr int ID_REPEAT_INTERVALS = 32884;
constexpr int ID_DELETE_INTERVALS = 32885;
constexpr int ID_UNIT_MILLIMETERS = 32904;
constexpr int ID_UNIT_INCHES = 32905;
constexpr int ID_VIEW_TOOLBAR = 32919;        // also the toolbar's window id
constexpr int ID_GENERATE_REPORT = 32922;
constexpr int ID_CUSTOMIZE_REPORT = 32923;
constexpr int ID_SKETCH_MODE = 32941;
constexpr int ID_FONT_FIGURE = 32942;
constexpr int ID_FONT_TEXTBOX = 32943;
constexpr int ID_INSERT_TEXTBOX = 32959;
constexpr int ID_SHIFT_DOWN = 32961;
constexpr int ID_SHIFT_UP = 32962;
constexpr int ID_IMPORT_ATOMS = 32963;
constexpr int ID_IMPORT_FIELDS = 32964;
constexpr int ID_FONT_PARAMETERS = 32967;
constexpr int ID_CUSTOMIZE_LINES = 32968;
constexpr int ID_FIGURE_POINTS_NO_LIMIT = 32969; // .. 32977 (1000000)
constexpr int ID_FIGURE_POINTS_LAST = 32977;
constexpr int ID_BORDER_0 = 32978;               // .. 32985
constexpr int ID_BORDER_7 = 32985;
constexpr int ID_ERROR_TOLERANCE_FIRST = 32995;  // .. 33000
constexpr int ID_ERROR_TOLERANCE_LAST = 33000;
constexpr int ID_CHECK_ERRORS_FIRST = 33001;     // .. 33003
constexpr int ID_CHECK_ERRORS_LAST = 33003;
constexpr int ID_UPDATE_FIGURES = 33005;
constexpr int ID_FILE_OPEN_SAMPLE = 33006;
constexpr int ID_FONT_CALCULATOR = 33008;
constexpr int ID_USE_BITMAPS = 33009;
constexpr int ID_REFRESH_REPORT = 33010;
constexpr int ID_INSERT_PAGE_BREAK = 33012;
constexpr int ID_DELETE_PAGE_BREAK = 33013;
constexpr int ID_SHOW_MARGINS = 33014;

constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_FILE_MRU_FILE1 = 57616;         // the four recent files: 57616..57619
constexpr int ID_EDIT_CLEAR = 57632;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_SELECT_ALL = 57642;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP_FINDER = 57667;
constexpr int ID_CONTEXT_HELP = 57669;
constexpr int ID_HELP = 57670;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;
constexpr int ID_VIEW_STATUS_BAR = 59393;

// String ids beside the commands.
constexpr int IDS_IDLE_MESSAGE = 0xE001; // "For Help, press F1"
constexpr int IDS_APP_TITLE = 57344;
constexpr int IDS_OPEN_TITLE = 27;
constexpr int IDS_IMPORT_ATOMS_TITLE = 33;
constexpr int IDS_IMPORT_FIELDS_TITLE = 34;
constexpr int IDS_DOC_TEMPLATE = 128;
constexpr int IDS_NO_PRINTER = 175;
constexpr int IDS_COMPANY_KEY = 1440;
constexpr int IDS_SAMPLE_TITLE_FIRST = 300;

constexpr int kRecentFileCount = 4;
constexpr int kSampleCount = 24;

// wx takes menu and tool ids below 32767 only; the command ids from 32768 up are shifted down
// into two free bands (1768..2767 and 26600..28433) for the menus, the toolbar and the
// accelerators, and back when a command arrives.
constexpr int ToWxCommandId(int id) { return id >= 32768 ? id - 31000 : id; }
constexpr int FromWxCommandId(int wxId) {
    return (wxId >= 1768 && wxId < 2768) || (wxId >= 26600 && wxId < 28434) ? wxId + 31000 : wxId;
}
