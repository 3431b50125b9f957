#pragma once
#include <string>
#include <vector>

// Dialogs are described as templates in dialog units, as the resources give them. The base
// units are fixed at 6 x 13 pixels: one unit is 1.5 pixels across and 1.625 pixels down,
// rounded half up, so that the sizes come out the same on every machine.
constexpr int FloorDivide(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
constexpr int DluToPixelsX(int x) { return FloorDivide(3 * x + 1, 2); }  // floor(1.5 x + 0.5)
constexpr int DluToPixelsY(int y) { return FloorDivide(13 * y + 4, 8); } // floor(1.625 y + 0.5)

// Standard command ids of dialog buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
// The id of controls that are never addressed (labels).
constexpr int IDC_STATIC = -1;

enum class CDialogItemKind {
    Static,         // text, left-aligned
    StaticCentre,   // text, centred
    StaticRight,    // text, right-aligned
    Icon,           // icon set at run time
    PushButton,
    DefPushButton,  // the default button (Enter)
    Edit,
    EditMultiLine,
    ComboDropDown,  // editable combo box
    ComboDropList,  // list-only combo box
    ListBox,
    CheckBox,
    CheckBoxLeftText, // a check box with its text on the left of the box
    RadioButton,    // a group starts at a radio button with group set
    GroupBox,
    Slider,
    Control,        // a component control made by its class id, given as the text "{...}"
};

struct CDialogItem {
    int id = IDC_STATIC;
    CDialogItemKind kind = CDialogItemKind::Static;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::string text;                 // Windows-1252
    bool group = false;               // first control of a group (radio buttons)
    bool disabled = false;
    bool hidden = false;
};

struct CDialogTemplate {
    int id = 0;                       // resource id (help context 0x20000 + id)
    std::string caption;              // Windows-1252
    int cx = 0, cy = 0;               // client size in dialog units
    std::vector<CDialogItem> items;   // in tab order
    bool sizable = false;             // a sizing border (the user can resize the dialog)
    bool popup = false;               // a thin border only: no caption, no system menu
};
