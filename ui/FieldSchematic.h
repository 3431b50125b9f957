#pragma once
#include <functional>

#include <wx/bitmap.h>
#include <wx/window.h>

class CDC;

// The Field Editor's picture area. The picture is kept in a bitmap of the window's size: a
// drawing with a mode that leaves parts out draws over the previous picture, which stays where
// nothing new is drawn. The drawing itself is the pane's (the painter).
class CFieldSchematic : public wxWindow {
public:
    using Painter = std::function<void(CDC& dc, unsigned mode)>;
    CFieldSchematic(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    void SetPainter(Painter painter) { m_painter = std::move(painter); }
    void SetRightClickHandler(std::function<void(const wxPoint& screen)> handler) {
        m_rightClick = std::move(handler);
    }
    // The drawing mode of the next paint (normally 0xFFFF).
    void SetMode(unsigned mode) { m_nMode = mode; }
    unsigned GetMode() const { return m_nMode; }
    // Draws into the kept picture with the mode at once and shows it.
    void Redraw(unsigned mode);
    // Drops the kept picture: the next paint draws it anew with the current mode.
    void Invalidate();
    const wxBitmap& GetPicture() const { return m_picture; }

private:
    void OnPaint(class wxPaintEvent& event);
    void OnSize(class wxSizeEvent& event);
    void OnRightDown(class wxMouseEvent& event);
    void DrawInto(unsigned mode);

    Painter m_painter;
    std::function<void(const wxPoint&)> m_rightClick;
    unsigned m_nMode = 0xFFFF;
    wxBitmap m_picture;
    bool m_valid = false;
};
