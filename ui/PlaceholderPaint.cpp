#include "ui/PlaceholderPaint.h"

#include "platform/services/Text1252.h"

#include <wx/dc.h>
#include <wx/window.h>

namespace {
wxColour ToColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }
} // namespace

void PaintPanePlaceholder(wxWindow* pane, wxDC& dc, COLORREF background, COLORREF text,
                          const std::string& title, const std::vector<std::string>& lines) {
    const wxSize size = pane->GetClientSize();
    dc.SetBrush(wxBrush(ToColour(background)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);
    wxFont font = pane->GetFont();
    dc.SetTextForeground(ToColour(text));
    wxFont bold = font;
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    dc.SetFont(bold);
    dc.DrawText(FromCp1252(title), 6, 4);
    dc.SetFont(font);
    const int lineHeight = dc.GetCharHeight() + 1;
    int y = 6 + lineHeight + 4;
    for (const std::string& line : lines) {
        // Lines that would start below the client area are skipped; one cut by the edge is still
        // drawn.
        if (y > size.y)
            break;
        dc.DrawText(FromCp1252(line), 6, y);
        y += lineHeight;
    }
}

// An empty line in the middle is kept, but a final line break adds none: "a\r\n\nb\n" gives "a",
// "" and "b". Every CR is dropped.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        out.push_back(line);
    return out;
}
