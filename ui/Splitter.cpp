#include "ui/Splitter.h"

#include <algorithm>

CSplitter::CSplitter(wxWindow* parent, bool border)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxSP_LIVE_UPDATE | wxSP_NO_XP_THEME | (border ? wxSP_3D : wxSP_3DSASH)) {
    SetSashGravity(0.0);
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, &CSplitter::OnSashChanging, this);
    // A double click on the sash would unsplit the window: the panes are fixed.
    Bind(wxEVT_SPLITTER_DOUBLECLICKED, [](wxSplitterEvent& e) { e.Veto(); });
}

void CSplitter::SetPaneMinimums(int first, int second) {
    m_nMin0 = std::max(first, 0);
    m_nMin1 = std::max(second, 0);
    SetMinimumPaneSize(std::max(1, std::min(m_nMin0, m_nMin1)));
}

int CSplitter::GetFirstPaneSize() const { return GetSashPosition(); }

void CSplitter::SetFirstPaneSize(int size) { SetSashPosition(std::max(size, m_nMin0), true); }

void CSplitter::OnSashChanging(wxSplitterEvent& event) {
    const int extent = GetSplitMode() == wxSPLIT_VERTICAL ? GetClientSize().x : GetClientSize().y;
    int pos = event.GetSashPosition();
    if (pos == -1)
        return;
    pos = std::min(pos, extent - GetSashSize() - m_nMin1);
    pos = std::max(pos, m_nMin0);
    event.SetSashPosition(pos);
}
