#pragma once
#include "core/base/Types.h"

#include <span>
#include <string>

// What the main frame shows and locks for each calculation state, and the enable/check rules
// of the frame's and the application's commands. Plain functions over plain values, so that
// the rules can be checked without a window.

// 19 or 21: a calculation runs or is suspended; the editors refuse changes.
bool IsCalcLocked(int state);

// What SetCalcState does for a state (or a status-text id).
struct CCalcStateEffect {
    enum class Switch { keep, on, off };
    bool storeState = false;    // the document takes the state
    bool resetDocument = false; // the document's resume data are reset (after the toolbar)
    Switch toolbar = Switch::keep;  // the 13 locked toolbar buttons
    Switch panes = Switch::keep;    // controls of the Atom Editor and the calculation pane
    Switch progress = Switch::keep; // the progress bar shown (created when absent) or removed
    int cursor = 0;                 // +1 begins the wait cursor, -1 ends it, 0 leaves it
    int statusId = 0;               // the string put into status pane 0
};
CCalcStateEffect CalcStateEffect(int state);

// The toolbar buttons a running or suspended calculation locks, in order.
std::span<const int> CalcLockedToolbarButtons();

// The progress bar's rectangle in the status bar: pane 0's rectangle shrunk by 2 pixels top
// and bottom and 5 on the right; at most 120 pixels wide at its right end and never over the
// width of the longest state text (textWidth) plus 10 pixels; empty (left = right + 1) when
// less than 10 pixels remain.
CRect ProgressRect(const CRect& pane, int textWidth);

// The main window's rectangle from the stored corners (left, top) and (right, bottom) on a
// screen of W x H pixels: the stored one (with absolute width and height) when it lies within
// the limits, otherwise the factory position and size (x, y, width, height).
CRect ChooseMainWindowRect(CPoint topLeft, CPoint bottomRight, int screenW, int screenH,
                           CPoint factoryPos, CSize factorySize);

// Everything the update rules look at, gathered from the document, the panes and the
// preference store.
struct CCommandFacts {
    int calcState = 20;
    bool haveDocument = true;
    bool atomChanged = false;
    bool intervalsChanged = false;
    bool hasFigures = false;
    bool canPlay3DDemo = false;
    int atomScan[2] = {0, 0};  // nothing to scan, final schematic shown
    int fieldScan[2] = {0, 0};
    bool timeZoom = false;
    int errorCheckMode = 1;    // 0 interrupt, 1 warn, 2 none
    int errorTolerance = 3;    // 0..5
    bool updateFigures = true;
    int figurePoints = 5;      // 0 no limit, 1..8
    bool printBitmaps = false;
    bool showMargins = false;
    bool hasPrinter = true;
    bool toolbarVisible = true;
    bool statusBarVisible = true;
    bool toolTips = true;
    bool inches = false;
    int recentFiles = 0; // entries of the recent-file list
    // the report pane
    bool canDelete = false, canCopy = false, canCut = false, canPaste = false;
    bool canSelectAll = false, hasSelection = false, canInsertPageBreak = false;
    bool canShiftDown = false, canShiftUp = false;
    bool sketchEnabled = false, sketchChecked = false;
    std::string undoText;      // empty: Undo disabled
};

// The state of one command's menu item or button.
struct CCommandUi {
    bool known = false;   // a rule exists for the command
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool setText = false; // the item's text becomes text
    std::string text;
    bool showStatus21 = false; // the status bar shows string 21 while the rule runs
};
CCommandUi CommandUiRule(int id, const CCommandFacts& facts);

// Commands whose menu item carries a check mark.
bool IsCheckableCommand(int id);
