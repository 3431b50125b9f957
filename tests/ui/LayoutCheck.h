// Looks at a laid-out window the way a user does: no two visible controls may cover each
// other (a group box may hold controls, inside its frame), and every control's text must fit
// the control (as the toolkit measures it).
#pragma once
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/TemplateLayout.h"
#include "platform/services/Text1252.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace layout_check {

// Names a control in one line of a report. A combo gives its value and a plain text field gives no
// text; line breaks become spaces and the text is cut to 40 characters. A control at 10,20 that is
// 75 wide and 23 high ends in [10,20 75x23].
inline std::string Describe(const wxWindow* w) {
    std::ostringstream out;
    out << wxString(w->GetClassInfo()->GetClassName()).ToStdString() << " " << FromWxId(w->GetId());
    wxString text;
    if (auto* c = dynamic_cast<const wxComboCtrl*>(w))
        text = c->GetValue();
    else if (!dynamic_cast<const wxTextCtrl*>(w))
        text = w->GetLabel();
    text.Replace("\n", " ");
    if (!text.empty())
        out << " \"" << ToCp1252(text.Left(40)) << "\"";
    const wxRect r = w->GetRect();
    out << " [" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
    return out.str();
}

inline GtkWidget* Widget(const wxWindow* w) {
    return static_cast<GtkWidget*>(w->GetHandle());
}

// The toolkit's size of a native control for its text: the natural width (or the minimum,
// for a label that wraps) and the least height at its width.
inline wxSize NaturalSize(const wxWindow* w, bool minimumWidth = false) {
    GtkWidget* widget = Widget(w);
    // Without a native widget the size is 0 by 0, which never exceeds the room available, so the
    // control is not reported.
    if (!widget)
        return {0, 0};
    int minW = 0, natW = 0, minH = 0, natH = 0;
    gtk_widget_get_preferred_width(widget, &minW, &natW);
    // Asks for the height at the control's present width, so a wrapped label counts the lines it
    // really takes there.
    gtk_widget_get_preferred_height_for_width(widget, w->GetSize().x, &minH, &natH);
    return {minimumWidth ? minW : natW, minH};
}

// Measures with the control's own font and honours line breaks, but does not wrap. The cast is
// needed because wxClientDC takes a non-const window; the window itself is not changed.
inline wxSize TextExtent(const wxWindow* w, const wxString& text) {
    wxClientDC dc(const_cast<wxWindow*>(w));
    dc.SetFont(w->GetFont());
    wxCoord width = 0, height = 0;
    dc.GetMultiLineTextExtent(text, &width, &height);
    return {width, height};
}

// The frame of a group box: the rectangle inside its frame lines (the top line runs through
// the middle of the label) and the label's own band.
struct BoxFrame {
    // Both rectangles are in the coordinates of the box's parent, like the GetRect of its sibling
    // controls.
    wxRect interior;
    wxRect label;
};

// For a labelled box of 100x60 at 0,0 with a top border of 20 and side borders of 5, the frame
// line is at 10 and the interior is 90x45 at 5,10. Without a label the line is at the side
// border's 5, and the interior is 90x50.
inline BoxFrame FrameOf(const wxStaticBox* box) {
    int top = 0, other = 0;
    box->GetBordersForSizer(&top, &other);
    const wxRect r = box->GetRect();
    const wxString text = box->GetLabelText();
    const int line = text.empty() ? other : top / 2;
    BoxFrame f;
    f.interior = wxRect(r.x + other, r.y + line, r.width - 2 * other, r.height - line - other);
    // An unlabelled box keeps the empty default rectangle, which no control can intersect.
    if (!text.empty())
        f.label = wxRect(r.x, r.y, TextExtent(box, text).x + 16, top);
    return f;
}

// Edges count as inside, so a rectangle lies inside itself.
inline bool Inside(const wxRect& inner, const wxRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.GetRight() <= outer.GetRight() &&
           inner.GetBottom() <= outer.GetBottom();
}

// What a control covers: a label only where its text is drawn (it paints no background).
inline wxRect Covered(const wxWindow* w) {
    const wxRect r = w->GetRect();
    auto* text = dynamic_cast<const wxStaticText*>(w);
    // A label with a border draws its frame, so it counts with its whole rectangle.
    if (!text || text->HasFlag(wxBORDER_SUNKEN) || text->HasFlag(wxBORDER_SIMPLE))
        return r;
    // The text is clamped to the label and placed by its alignment. With 40 px of text in a label
    // of 100 px at x = 10, it starts at 10, at 70 when right-aligned and at 40 when centred.
    const wxSize ink = TextExtent(text, text->GetLabelText());
    const int width = std::min(ink.x, r.width), height = std::min(ink.y, r.height);
    int x = r.x;
    if (text->HasFlag(wxALIGN_RIGHT))
        x = r.GetRight() + 1 - width;
    else if (text->HasFlag(wxALIGN_CENTRE_HORIZONTAL))
        x = r.x + (r.width - width) / 2;
    return {x, r.y, width, height};
}

// Problems of the visible children of host (each one line, prefixed with name).
inline std::vector<std::string> CheckWindow(const wxWindow* host, const std::string& name) {
    // An empty result means the window passed. Direct children are checked, so controls inside a
    // panel need a call of their own with that panel as host.
    std::vector<std::string> problems;
    auto report = [&](const std::string& text) { problems.push_back(name + ": " + text); };
    if (auto* window = dynamic_cast<const wxTopLevelWindow*>(host);
        window && window->HasFlag(wxCAPTION) && CaptionWidth(window) > window->GetClientSize().x)
        report("the caption \"" + ToCp1252(window->GetTitle()) + "\" needs a window " +
               std::to_string(CaptionWidth(window)) + " px wide");
    std::vector<wxWindow*> controls;
    for (wxWindow* child : host->GetChildren())
        if (child->IsShown() && !child->IsTopLevel() && child->GetSize().x > 0 &&
            child->GetSize().y > 0)
            controls.push_back(child);

    // Starting j after i compares each pair once, so an overlap is reported a single time.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            wxWindow* a = controls[i];
            wxWindow* b = controls[j];
            const wxRect common = Covered(a).Intersect(Covered(b));
            // Controls that merely touch share no area and are fine.
            if (common.width <= 0 || common.height <= 0)
                continue;
            auto* boxA = dynamic_cast<wxStaticBox*>(a);
            auto* boxB = dynamic_cast<wxStaticBox*>(b);
            // Held means wholly inside the frame lines and clear of the label band, which reaches
            // below the top line.
            auto held = [](const wxWindow* child, const wxStaticBox* box) {
                const BoxFrame f = FrameOf(box);
                const wxRect c = Covered(child);
                return Inside(c, f.interior) && !c.Intersects(f.label);
            };
            // Both directions are tried, since the order of children does not say which is the
            // box, and two boxes may be nested either way.
            if ((boxA && held(b, boxA)) || (boxB && held(a, boxB)))
                continue;
            if (boxA || boxB)
                report(Describe(boxA ? b : a) + " crosses the frame of " + Describe(boxA ? a : b));
            else
                report(Describe(a) + " overlaps " + Describe(b));
        }

    for (wxWindow* w : controls) {
        const wxSize size = w->GetSize();
        if (auto* box = dynamic_cast<wxStaticBox*>(w)) {
            const wxString label = box->GetLabelText();
            if (!label.empty() && TextExtent(box, label).x + 8 > size.x)
                report("the label of " + Describe(w) + " does not fit");
        } else if (auto* text = dynamic_cast<wxStaticText*>(w)) {
            if (text->GetLabelText().empty())
                continue;
            // As the toolkit lays the label out (wrapped where it wraps).
            const wxSize need = NaturalSize(w, true);
            // The minimum width is compared because the natural width of a wrapping label is that
            // of its unwrapped text, which would report labels that wrap properly.
            const wxSize room = text->GetSize();
            if (need.x > room.x || need.y > room.y)
                report("the text of " + Describe(w) + " needs " + std::to_string(need.x) + "x" +
                       std::to_string(need.y));
        } else if (dynamic_cast<wxButton*>(w) || dynamic_cast<wxCheckBox*>(w) ||
                   dynamic_cast<wxRadioButton*>(w)) {
            // The toolkit's natural size includes the padding and the check or radio mark, not
            // just the text.
            const wxSize need = NaturalSize(w);
            if (need.x > size.x || need.y > size.y)
                report("the text of " + Describe(w) + " needs " + std::to_string(need.x) + "x" +
                       std::to_string(need.y));
        } else if (auto* combo = dynamic_cast<wxComboCtrl*>(w)) {
            // The text area leaves out the drop button. An empty combo is measured with "Ag",
            // which has a tall letter and a descender, and is then checked for height alone.
            const wxRect field = combo->GetTextRect();
            const wxString value = combo->GetValue();
            const wxSize need = TextExtent(combo, value.empty() ? wxString("Ag") : value);
            if ((!value.empty() && need.x > field.width) || need.y > field.height)
                report("the text of " + Describe(w) + " needs " + std::to_string(need.x) + "x" +
                       std::to_string(need.y) + " in a field of " + std::to_string(field.width) +
                       "x" + std::to_string(field.height));
        } else if (auto* edit = dynamic_cast<wxTextCtrl*>(w); edit && !edit->IsMultiLine()) {
            // Only the height matters, as a single-line field scrolls sideways.
            const wxSize need = NaturalSize(w);
            if (need.y > size.y)
                report(Describe(w) + " is lower than its text line (" + std::to_string(need.y) +
                       " px)");
        }
        if (auto* list = dynamic_cast<wxListCtrl*>(w); list && list->InReportView()) {
            for (int c = 0; c < list->GetColumnCount(); ++c) {
                wxListItem column;
                column.SetMask(wxLIST_MASK_TEXT);
                list->GetColumn(c, column);
                const int width = list->GetColumnWidth(c);
                // The widest of header and cells decides, with 16 px of margin for the header and
                // 10 for a cell: a 50 px header needs 66, and a 60 px cell raises that to 70.
                int need = TextExtent(list, column.GetText()).x + 16;
                std::string widest = ToCp1252(column.GetText());
                // At most the first 50 rows are measured, which bounds the time for long lists.
                const long rows = std::min<long>(list->GetItemCount(), 50);
                for (long r = 0; r < rows; ++r) {
                    const wxString cell = list->GetItemText(r, c);
                    if (TextExtent(list, cell).x + 10 > need) {
                        need = TextExtent(list, cell).x + 10;
                        widest = ToCp1252(cell);
                    }
                }
                if (need > width)
                    report("column " + std::to_string(c) + " of " + Describe(w) + " is " +
                           std::to_string(width) + " px, \"" + widest + "\" needs " +
                           std::to_string(need));
            }
        }
        // A scroll bar laid over the content hides the last rows and columns under it.
        for (GtkWidget* g = Widget(w); g; g = nullptr)
            if (GTK_IS_SCROLLED_WINDOW(g) &&
                gtk_scrolled_window_get_overlay_scrolling(GTK_SCROLLED_WINDOW(g)))
                report(Describe(w) + " lays its scroll bars over its content");
    }
    return problems;
}

} // namespace layout_check
