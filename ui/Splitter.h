#pragma once
#include <wx/splitter.h>

// A static splitter of the main frame: two panes, a sash the user can drag, and a smallest
// size for each pane (pixels) that a drag cannot go below. The first pane keeps its size when
// the window is resized and the second takes the rest; when the window is too small for that,
// the first pane gives way, and it gets its size back when the window grows again.
class CSplitter : public wxSplitterWindow {
public:
    CSplitter(wxWindow* parent, bool border);

    void SetPaneMinimums(int first, int second);
    int GetFirstMinimum() const { return m_nMin0; }
    // The size of the first pane along the split (width of a vertical split, else height).
    int GetFirstPaneSize() const;
    // Sets it, no smaller than the first pane's minimum.
    void SetFirstPaneSize(int size);

private:
    void OnSashChanging(wxSplitterEvent& event);
    void OnSashChanged(wxSplitterEvent& event);
    void OnSize(class wxSizeEvent& event);
    int m_nWanted = 0; // the first pane's size whenever the window leaves room: set or dragged to
    bool m_bDragging = false;
    int m_nMin0 = 0;
    int m_nMin1 = 0;
};
