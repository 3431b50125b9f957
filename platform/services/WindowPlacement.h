#pragma once
#include <wx/gdicmn.h>

class wxTopLevelWindow;

// Top-level windows under a window manager. wx holds back the first showing of a window until
// the manager has told the size of its frame, and the window is then mapped at the corner
// where it was made, so the manager frames it there whatever position had been set. Called
// right after Show(true): moves a window that is not mapped yet to the position wx holds for
// it (the frame's top-left corner), so that it comes up where it was placed. A window that is
// already mapped, or that has no native window yet, is left alone.
void MapAtSetPosition(wxTopLevelWindow* window);

// Whether the window is mapped on the display now. wx reports a hidden frame's size without
// its decorations, so a placement is read only while this holds.
bool IsWindowMapped(const wxTopLevelWindow* window);

// Puts the window above its siblings without taking the keyboard focus (wx's Raise presents
// the window, which also focuses it).
void RaiseWithoutFocus(wxTopLevelWindow* window);

// Runs the window system's events until the window is mapped and framed by the manager (at
// most timeoutMs). Called right after Show(true) on a window that another one is about to open
// over (the start screen over the main window): one mapped before its owner is stacked below
// it, and one centred on an owner not yet framed lands in the screen's corner.
void WaitUntilMapped(wxTopLevelWindow* window, int timeoutMs);

// The window's rectangle on the screen with the manager's frame (title bar and borders), as
// the X server has it while the window is mapped; wx's own figure otherwise (wx learns the
// frame's size late, and a hidden window reports its size without it).
wxRect GetFrameRect(const wxTopLevelWindow* window);

// Places a window without menu, tool or status bar so that its frame takes the rectangle
// exactly: the client gets the rectangle less the frame's borders, measured on the window
// itself when it is mapped, else on the given window of the same kind (its owner), else as wx
// estimates them.
void SetFrameRect(wxTopLevelWindow* window, const wxRect& rect,
                  const wxTopLevelWindow* sameKind = nullptr);
