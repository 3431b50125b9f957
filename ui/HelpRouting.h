#pragma once

class wxWindow;
class CMainFrame;

// Help topics of the main window: the frame itself (0x20000 + its resource 128), each pane
// (the Atom Editor, Field Editor and calculation pane by their form templates 130, 182 and
// 203, the report by its menu resource 261, the parameter text by the Parameters font command
// 32967), a control inside a pane (0x10000 + its id) and a toolbar button (0x10000 + its
// command).
constexpr unsigned HELP_MAIN_WINDOW = 0x20080;
// Commands of the menu and the toolbar are looked up on the page of the commands, the one that
// carries the context-help command itself.
constexpr unsigned HELP_COMMANDS = 0x10000 + 57669;
unsigned PaneHelpContext(int paneNumber);

// F1: the topic of the pane that holds the keyboard focus, else of the main window.
void ShowHelpForFocus(CMainFrame* frame);
// Shift+F1 and the toolbar's context-help button: the pointer turns into a question mark and
// the next click asks for help on what it hits.
void RunContextHelp(CMainFrame* frame);
// The main window answers the help requests of its panes and their controls.
void InstallHelpRouting(CMainFrame* frame);
