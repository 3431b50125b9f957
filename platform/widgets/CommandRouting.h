#pragma once
#include <vector>

// The panes of the main frame by number (CMainFrame::GetView).
constexpr int PANE_ATOM = 1;
constexpr int PANE_FIELD = 2;
constexpr int PANE_MANAGER = 3;
constexpr int PANE_COMMENT = 4;
constexpr int PANE_REPORT = 5;

// One command the frame sends on: the pane and the id the pane receives.
struct CForwardedCommand {
    int pane;
    int id;
    friend bool operator==(const CForwardedCommand&, const CForwardedCommand&) = default;
};

// The commands a frame command is forwarded as, in the order they are sent; empty when the
// frame does not forward it. Print, Print Preview and Page Setup are forwarded to the report
// only when a default printer exists (the caller checks).
std::vector<CForwardedCommand> ForwardedCommands(int id);

// Commands the application object handles (file, import, tool tips, units, About, Exit and
// the recent files).
bool IsApplicationCommand(int id);
// The application's commands that are greyed while a calculation runs and refused by their
// handler then: New, Open, Open Sample, Save, Save As and the recent-file entries.
bool CommandWaitsForCalculation(int id);
