/*
 * Keeps one cached flag for the clipboard's text state: the first successful HasText call hooks
 * the owner-change signal, and each change then starts a formats request whose callback refreshes
 * the flag.
 */
#include "platform/services/ClipboardWatch.h"

#include <gtk/gtk.h>

namespace {

struct CClipboardState {
    bool watching = false;
    bool hasText = false;
    int requests = 0;
};

CClipboardState& State() {
    static CClipboardState state;
    return state;
}

void OnTargets(GtkClipboard*, GdkAtom* atoms, gint count, gpointer) {
    State().hasText = atoms && count > 0 && gtk_targets_include_text(atoms, count);
}

void RequestTargets(GtkClipboard* clipboard) {
    ++State().requests;
    gtk_clipboard_request_targets(clipboard, OnTargets, nullptr);
}

void OnOwnerChange(GtkClipboard* clipboard, GdkEvent*, gpointer) { RequestTargets(clipboard); }

} // namespace

bool CClipboardWatch::HasText() {
    CClipboardState& state = State();
    if (!state.watching) {
        GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        if (!clipboard)
            return false;
        state.watching = true;
        g_signal_connect(clipboard, "owner-change", G_CALLBACK(OnOwnerChange), nullptr);
        // The signal tells of later changes alone, so what the clipboard already holds has to be
        // asked for here; the answer comes through OnTargets.
        RequestTargets(clipboard);
    }
    return state.hasText;
}

int CClipboardWatch::RequestCount() { return State().requests; }
