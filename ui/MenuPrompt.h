#pragma once

class wxWindow;

// While an item of a pane's or dialog's context menu is highlighted the main frame's status
// text shows the item's prompt (the string of its id); a sub-menu item and a closed menu show
// the idle message.
void ShowMenuPrompt(int id, bool popupItem, bool menuClosed);
// Makes the context menus that window pops up show their prompts.
void BindMenuPrompts(wxWindow* window);
