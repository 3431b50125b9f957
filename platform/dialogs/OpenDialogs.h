#pragma once

// The modal dialogs, message boxes and file dialogs now on the screen, as the framework
// reports them when they open and close; and their answer with Cancel, for the end of the
// session.
class COpenDialogs {
public:
    // Starts following them (once, before the first dialog opens).
    static void Install();
    // Answers every one still open as its Cancel button would; returns how many there were.
    // The code that showed one goes on once it has closed.
    static int CancelAll();
};
