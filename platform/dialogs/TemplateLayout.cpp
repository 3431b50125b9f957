/*
 * Widens controls whose text does not fit the rectangle they were given. FitControlsToText first
 * widens the window for its caption, then takes the visible children one by one: each grows into
 * free room on its right, then on its left, and only for what is still missing are group boxes
 * widened, controls to the right shifted and a top-level host enlarged. Each step changes the live
 * layout, so later controls are measured against the result of earlier ones.
 */
#include "platform/dialogs/TemplateLayout.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <climits>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

namespace {

constexpr int kGap = 2; // pixels kept free between a grown control and its neighbour

int TextWidth(const wxWindow* w, const wxString& text) {
    wxClientDC dc(const_cast<wxWindow*>(w));
    dc.SetFont(w->GetFont());
    return dc.GetTextExtent(text).x;
}

// The width the control needs for its text, or 0 when it has no say.
int NeededWidth(const wxWindow* w) {
    if (dynamic_cast<const wxButton*>(w) || dynamic_cast<const wxCheckBox*>(w) ||
        dynamic_cast<const wxRadioButton*>(w)) {
        GtkWidget* widget = static_cast<GtkWidget*>(w->GetHandle());
        int minimum = 0, natural = 0;
        if (widget)
            gtk_widget_get_preferred_width(widget, &minimum, &natural);
        return natural;
    }
    if (auto* combo = dynamic_cast<const wxComboCtrl*>(w)) {
        const wxString value = combo->GetValue();
        // Zero makes the caller's missing width negative or zero, so an empty combo keeps its
        // size.
        if (value.empty())
            return 0;
        // Chrome is whatever lies outside the text area: a 120 pixel combo with a 95 pixel text
        // area has 25, so a 110 pixel value needs 135.
        const int chrome = combo->GetSize().x - combo->GetTextRect().width;
        return TextWidth(combo, value) + chrome;
    }
    return 0;
}

// What a sibling covers: a label only where its text is drawn.
wxRect Covered(const wxWindow* w) {
    const wxRect r = w->GetRect();
    auto* text = dynamic_cast<const wxStaticText*>(w);
    if (!text)
        return r;
    // Capped at the label's own width, since longer text must not count as covering more than its
    // rectangle. A right-aligned label at x 10, 100 wide with 40 pixels of text, covers x 70 to
    // 109.
    const int width = std::min(TextWidth(text, text->GetLabelText()), r.width);
    if (text->HasFlag(wxALIGN_RIGHT))
        return {r.GetRight() + 1 - width, r.y, width, r.height};
    if (text->HasFlag(wxALIGN_CENTRE_HORIZONTAL))
        return {r.x + (r.width - width) / 2, r.y, width, r.height};
    return {r.x, r.y, width, r.height};
}

bool Holds(const wxStaticBox* box, const wxRect& r) {
    return box->GetRect().Contains(r);
}

int BoxSide(const wxStaticBox* box) {
    int top = 0, other = 0;
    box->GetBordersForSizer(&top, &other);
    return other;
}

// GetBottom is the last row inside a rectangle, so with the strict comparisons two controls that
// share just one pixel row do not count as side by side.
bool SameRows(const wxRect& a, const wxRect& b) {
    return a.y < b.GetBottom() && b.y < a.GetBottom();
}

} // namespace

// Estimates the width a title bar needs, 0 without a title. A title 100 wide and 16 high gives 100
// + 4 * 24 + 16 = 212.
int CaptionWidth(const wxTopLevelWindow* window) {
    const wxString title = window ? window->GetTitle() : wxString();
    if (title.empty())
        return 0;
    wxClientDC dc(const_cast<wxTopLevelWindow*>(window));
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    const wxSize text = dc.GetTextExtent(title);
    // The window menu, minimise, maximise and close boxes a window manager may add, each
    // about a line high and square, and a margin at either end.
    return text.x + 4 * (text.y + 8) + 16;
}

void FitControlsToText(wxWindow* host) {
    if (!host)
        return;
    // Done before the controls are fitted, because the client width limits how far they may grow
    // to the right.
    if (auto* window = dynamic_cast<wxTopLevelWindow*>(host);
        window && window->HasFlag(wxCAPTION)) {
        const wxSize client = window->GetClientSize();
        if (CaptionWidth(window) > client.x)
            window->SetClientSize(CaptionWidth(window), client.y);
    }
    std::vector<wxWindow*> controls;
    for (wxWindow* child : host->GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            controls.push_back(child);
    const bool dialog = host->IsTopLevel();
    for (wxWindow* c : controls) {
        // Read afresh for each control, as fitting an earlier one may have moved or widened it.
        wxRect r = c->GetRect();
        int missing = NeededWidth(c) - r.width;
        if (missing <= 0)
            continue;
        // The free room on either side within the holding group boxes and the client area.
        int right = dialog ? host->GetClientSize().x - kGap : INT_MAX;
        // These limits start at the host's edges and are only tightened by the siblings below. A
        // pane has no right limit of its own, hence INT_MAX.
        int left = kGap;
        for (wxWindow* s : controls) {
            if (s == c)
                continue;
            // A box around the control limits it from inside, by its borders; any other box is an
            // obstacle like a plain sibling.
            if (auto* box = dynamic_cast<wxStaticBox*>(s); box && Holds(box, r)) {
                right = std::min(right, box->GetRect().GetRight() - BoxSide(box) - kGap);
                left = std::max(left, box->GetRect().x + BoxSide(box) + kGap);
                continue;
            }
            const wxRect o = dynamic_cast<wxStaticBox*>(s) ? s->GetRect() : Covered(s);
            if (!SameRows(o, r))
                continue;
            // A sibling that overlaps the control horizontally limits neither side.
            if (o.x > r.GetRight())
                right = std::min(right, o.x - kGap);
            else if (o.GetRight() < r.x)
                left = std::max(left, o.GetRight() + 1 + kGap);
        }
        // A control at x 10, 50 wide, that needs 80 lacks 30. With a neighbour at x 72 the right
        // limit is 70, so it grows 11 to the right, then 8 to the left down to x 2, and 11 are
        // still missing.
        const int growRight = std::clamp(right - r.GetRight(), 0, missing);
        missing -= growRight;
        const int growLeft = std::clamp(r.x - left, 0, missing);
        missing -= growLeft;
        const wxRect before = r;
        r.x -= growLeft;
        r.width += growLeft + growRight;
        if (missing > 0) {
            // Make room: the boxes that hold the control widen; what stands to its right
            // moves over, unless a group box that stays where it is holds it.
            std::vector<wxStaticBox*> widen, stay;
            std::vector<wxWindow*> move;
            for (wxWindow* s : controls) {
                auto* box = dynamic_cast<wxStaticBox*>(s);
                if (!box || s == c)
                    continue;
                // Tested against the rectangle before growth, as are the positions below, since
                // the siblings are still laid out around that one.
                if (Holds(box, before))
                    widen.push_back(box);
                else if (box->GetRect().x <= before.GetRight())
                    stay.push_back(box);
            }
            for (wxWindow* s : controls) {
                // Whatever starts past the old right edge is shifted, in any row, so these
                // controls keep their distances from one another.
                if (s == c || s->GetRect().x <= before.GetRight())
                    continue;
                auto* box = dynamic_cast<wxStaticBox*>(s);
                const bool held = std::any_of(stay.begin(), stay.end(), [&](wxStaticBox* b) {
                    return b != box && Holds(b, s->GetRect());
                });
                if (!held)
                    move.push_back(s);
            }
            for (wxStaticBox* box : widen) {
                const wxRect b = box->GetRect();
                box->SetSize(b.x, b.y, b.width + missing, b.height);
            }
            for (wxWindow* s : move)
                s->Move(s->GetRect().x + missing, s->GetRect().y);
            r.width += missing;
            if (dialog) {
                int extent = 0;
                for (wxWindow* s : controls)
                    extent = std::max(extent, s->GetRect().GetRight() + 1);
                // The control still has its old size until the end of the loop body, so its new
                // right edge is added separately.
                extent = std::max(extent, r.GetRight() + 1);
                const wxSize client = host->GetClientSize();
                if (extent + 2 * kGap > client.x)
                    host->SetClientSize(extent + 2 * kGap, client.y);
            }
        }
        c->SetSize(r);
    }
}
