/*
 * Keeps dialogs where the user left them and applies the tool-tip option. SaveDialogPos stores a
 * window corner in a numbered slot; RestoreDialogPos reads it back, passes it through
 * BringIntoView with the current screen rectangles and moves the dialog there. These functions
 * share one preferences pointer, which has to be set before positions can be kept, while
 * BringIntoView depends on its arguments alone.
 */
#include "platform/widgets/DialogHelpers.h"

#include "core/settings/Preferences.h"
#include "platform/dialogs/ToolTipCtrl.h"
#include "platform/services/WindowPlacement.h"

#include <algorithm>
#include <climits>

#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace {
// Borrowed: nothing here deletes it, so the store must outlive its use or be replaced by nullptr
// first.
CPreferences* g_preferences = nullptr;

// Zero for a point inside the rectangle or on its edge. The point (2000, 500) and a screen of
// 0..1920 by 0..1080 give dx = 80, dy = 0 and so 6400. The products are 64-bit because the square
// of a distance above 46340 no longer fits an int.
long long DistanceSquared(CPoint p, const CRect& r) {
    const long long dx = p.x < r.left ? r.left - p.x : (p.x > r.right ? p.x - r.right : 0);
    const long long dy = p.y < r.top ? r.top - p.y : (p.y > r.bottom ? p.y - r.bottom : 0);
    return dx * dx + dy * dy;
}
} // namespace

CPreferences* GetAppPreferences() { return g_preferences; }
void SetAppPreferences(CPreferences* preferences) { g_preferences = preferences; }

CPoint BringIntoView(CPoint pos, CSize size, const std::vector<CRect>& screens) {
    if (screens.empty())
        return pos;
    const int needW = std::max(1, std::min(size.cx, 50));
    const int needH = std::max(1, std::min(size.cy, 20));
    for (const CRect& s : screens) {
        const int w = std::min(pos.x + size.cx, s.right) - std::max(pos.x, s.left);
        // Only the top needH pixels count, since a dialog is dragged by its title bar; a lower
        // part left on a screen would not help.
        const int h = std::min(pos.y + needH, s.bottom) - std::max(pos.y, s.top);
        if (w >= needW && h >= needH)
            return pos;
    }
    const CRect* best = &screens.front();
    long long bestDistance = LLONG_MAX;
    for (const CRect& s : screens) {
        const long long d = DistanceSquared(pos, s);
        if (d < bestDistance) {
            bestDistance = d;
            best = &s;
        }
    }
    CPoint out = pos;
    // The outer max wins when the dialog is larger than the screen: a width of 2000 on 0..1920
    // gives 1920 - 2000 = -80, and x becomes 0, so the left and top edges stay in view.
    out.x = std::max(best->left, std::min(pos.x, best->right - size.cx));
    out.y = std::max(best->top, std::min(pos.y, best->bottom - size.cy));
    return out;
}

void RestoreDialogPos(wxWindow* dialog, int slot) {
    if (!dialog || !g_preferences)
        return;
    const CPoint stored = g_preferences->GetPrefPosition(slot);
    std::vector<CRect> screens;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        const wxRect r = wxDisplay(i).GetGeometry();
        screens.push_back({r.x, r.y, r.x + r.width, r.y + r.height});
    }
    const wxSize size = dialog->GetSize();
    const CPoint p = BringIntoView(stored, {size.x, size.y}, screens);
    dialog->Move(p.x, p.y);
}

void SaveDialogPos(wxWindow* dialog, int slot) {
    if (!dialog || !g_preferences)
        return;
    // The frame's corner as the window manager drew it, where RestoreDialogPos moves it back:
    // wx's own figure can be off by the manager's border, and the dialog would creep at every
    // opening.
    auto* top = dynamic_cast<wxTopLevelWindow*>(dialog);
    const wxPoint p = top ? GetFrameRect(top).GetTopLeft() : dialog->GetScreenPosition();
    g_preferences->SetPrefPosition(slot, p.x, p.y);
}

void EnableDialogToolTips(wxWindow* window, CToolTipCtrl* tip) {
    const bool on = g_preferences ? g_preferences->GetPrefOption(OPT_TOOLTIPS) : true;
    if (auto* owner = dynamic_cast<CToolTipOwner*>(window))
        owner->EnableToolTips(on);
    if (tip)
        tip->Activate(on);
}
