#pragma once
#include <span>

// The main menu, toolbar and accelerator tables of the program, as data. The windows build
// their menus and bars from these tables.

enum class CMenuEntryKind { Popup, EndPopup, Item, Separator };

// One line of a menu: a popup opens a sub-menu that runs to its EndPopup. Texts use "&" for the
// mnemonic and "\t" before the accelerator text; Windows-1252.
struct CMenuEntry {
    CMenuEntryKind kind;
    int id;           // 0 for popups, ends and separators
    const char* text; // null for ends and separators
};

// Menu 128, the main menu.
std::span<const CMenuEntry> MainMenuEntries();

// Toolbar 128: command ids of the buttons in order; 0 is a separator.
std::span<const int> MainToolbarButtons();

// Accelerator modifiers and the special keys of the accelerator table.
constexpr unsigned ACCEL_CTRL = 1;
constexpr unsigned ACCEL_SHIFT = 2;
constexpr unsigned ACCEL_ALT = 4;
constexpr int VKEY_BACK = 0x08;
constexpr int VKEY_INSERT = 0x2D;
constexpr int VKEY_DELETE = 0x2E;
constexpr int VKEY_F1 = 0x70;
constexpr int VKEY_F6 = 0x75;

// One accelerator: modifiers, a key (an upper-case letter or a VKEY_ code) and the command.
struct CAccelEntry {
    unsigned modifiers;
    int key;
    int id;
};

// Accelerators 128.
std::span<const CAccelEntry> MainAccelerators();
