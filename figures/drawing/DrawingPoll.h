#pragma once

// What a long figure drawing asks of the window system while it runs on the user-interface
// thread. The 3D renderers poll after every surface cell and cross-section: the waiting
// keyboard input is thrown away up to and including an Escape key, and nothing else is
// dispatched (so the window does not repaint half-way). The program installs its
// implementation once; without one no key is ever seen and no cursor is shown.
class IDrawingPoll {
public:
    virtual ~IDrawingPoll() = default;

    // Removes waiting keyboard input (key-down through the last keyboard event) one event at a
    // time without dispatching it, until it removes an Escape key (true) or none is left
    // (false). Keys other than Escape are lost.
    virtual bool DiscardKeysUntilEscape() = 0;

    // The wait cursor while a drawing runs (nested calls are paired).
    virtual void ShowWaitCursor(bool /*on*/) {}
};

// Installs the poll of figure drawings; returns the previous one (nullptr: none).
IDrawingPoll* SetDrawingPoll(IDrawingPoll* poll);
IDrawingPoll* GetDrawingPoll();
