#pragma once
#include <functional>

// Context-help mode (Shift+F1, the toolbar's question mark): the pointer becomes a question
// mark and the next click asks for help on what it hits instead of acting on it. A click on a
// window sends that window a help event (as from a help button, with the click's screen
// position), which travels up to the dialog or frame that answers it; a command given meanwhile
// (a toolbar button, a menu item) is not run but handed to onCommand with its window id.
// Escape or the right mouse button ends the mode without help.
void BeginContextHelpMode(std::function<void(int wxCommandId)> onCommand = {});
bool InContextHelpMode();
void EndContextHelpMode();
