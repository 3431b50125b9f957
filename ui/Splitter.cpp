#include "ui/Splitter.h"

#include <algorithm>

CSplitter::CSplitter(wxWindow* parent, bool border)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxSP_LIVE_UPDATE | wxSP_NO_XP_THEME | (border ? wxSP_3D : wxSP_3DSASH)) {
    SetSashGravity(0.0);
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, &CSplitter::OnSashChanging, this);
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &CSplitter::OnSashChanged, this);
    Bind(wxEVT_SIZE, &CSplitter::OnSize, this);
    // A double click on the sash would unsplit the window: the panes are fixed.
    Bind(wxEVT_SPLITTER_DOUBLECLICKED, [](wxSplitterEvent& e) { e.Veto(); });
}

void CSplitter::SetPaneMinimums(int first, int second) {
    m_nMin0 = std::max(first, 0);
    m_nMin1 = std::max(second, 0);
    SetMinimumPaneSize(std::max(1, std::min(m_nMin0, m_nMin1)));
}

int CSplitter::GetFirstPaneSize() const { return GetSashPosition(); }

void CSplitter::SetFirstPaneSize(int size) {
    m_nWanted = std::max(size, m_nMin0);
    SetSashPosition(m_nWanted, true);
}

void CSplitter::OnSize(wxSizeEvent& event) {
    // Runs before the base class's own handling, which then lays the panes out at the position
    // asked here rather than keeping a sash that a smaller window once pushed back.
    event.Skip();
    if (!IsSplit() || m_nWanted <= 0)
        return;
    const int extent = GetSplitMode() == wxSPLIT_VERTICAL ? event.GetSize().x : event.GetSize().y;
    const int pos = std::max(m_nMin0, std::min(m_nWanted, extent - GetSashSize() - m_nMin1));
    if (pos != GetSashPosition())
        SetSashPosition(pos, false);
}

void CSplitter::OnSashChanged(wxSplitterEvent& event) {
    event.Skip();
    // Only a drag by the user chooses a new size; the base class also reports the positions
    // it takes while the window is resized.
    if (m_bDragging && event.GetSashPosition() > 0)
        m_nWanted = event.GetSashPosition();
    m_bDragging = false;
}

void CSplitter::OnSashChanging(wxSplitterEvent& event) {
    m_bDragging = true;
    const int extent = GetSplitMode() == wxSPLIT_VERTICAL ? GetClientSize().x : GetClientSize().y;
    int pos = event.GetSashPosition();
    if (pos == -1)
        return;
    pos = std::min(pos, extent - GetSashSize() - m_nMin1);
    pos = std::max(pos, m_nMin0);
    event.SetSashPosition(pos);
}
