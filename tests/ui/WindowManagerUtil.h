// What the window manager shows, read back from the X server: its stacking order, the frame it
// put around a window, whether one runs at all. The tests that use these run under
// scripts/with-wm.sh (scripts/test.sh does that for the Desktop* suites).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>

inline std::string CommandOutput(const std::string& cmd) {
    std::string text;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p))
            text += buf;
        pclose(p);
    }
    return text;
}

// True when a window manager has claimed the display.
inline bool WindowManagerRunning() {
    return CommandOutput("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
           std::string::npos;
}

// The numbers after '#' in an xprop line ("... # 0x40001f, 0x40001b" or "= 1, 1, 20, 5").
inline std::vector<unsigned long> PropertyNumbers(const std::string& line) {
    std::vector<unsigned long> out;
    std::size_t at = line.find_first_of("#=");
    if (at == std::string::npos)
        return out;
    std::string rest = line.substr(at + 1);
    for (char& c : rest)
        if (c == ',')
            c = ' ';
    std::istringstream in(rest);
    std::string word;
    while (in >> word)
        out.push_back(std::strtoul(word.c_str(), nullptr, 0));
    return out;
}

// The managed windows from bottom to top (_NET_CLIENT_LIST_STACKING).
inline std::vector<unsigned long> StackingOrder() {
    return PropertyNumbers(CommandOutput("xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null"));
}

// Place of a window in the stacking order (0 the bottom), -1 when the manager does not list it.
inline int StackIndex(unsigned long xid) {
    const std::vector<unsigned long> order = StackingOrder();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == xid)
            return static_cast<int>(i);
    return -1;
}

// From GDK's X11 backend, declared here: its header brings Xlib's macros (None, Bool), which
// break the test framework's headers.
extern "C" unsigned long gdk_x11_window_get_xid(GdkWindow* window);

// The X window of a top-level wx window (0 before it is realized).
inline unsigned long XidOf(const wxTopLevelWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
    return gdk ? gdk_x11_window_get_xid(gdk) : 0;
}

// The rectangle the manager's frame takes on the screen (the window with its title bar and
// borders), from the X server: the client's place and size and _NET_FRAME_EXTENTS.
inline wxRect ManagedFrameRect(unsigned long xid) {
    const std::string id = std::to_string(xid);
    std::istringstream info(CommandOutput("xwininfo -id " + id + " 2>/dev/null"));
    int x = 0, y = 0, w = 0, h = 0;
    std::string line;
    auto value = [&line] { return std::atoi(line.c_str() + line.find(':') + 1); };
    while (std::getline(info, line)) {
        if (line.find("Absolute upper-left X:") != std::string::npos)
            x = value();
        else if (line.find("Absolute upper-left Y:") != std::string::npos)
            y = value();
        else if (line.find("  Width:") != std::string::npos)
            w = value();
        else if (line.find("  Height:") != std::string::npos)
            h = value();
    }
    std::vector<unsigned long> ext =
        PropertyNumbers(CommandOutput("xprop -id " + id + " _NET_FRAME_EXTENTS 2>/dev/null"));
    if (ext.size() != 4)
        ext = {0, 0, 0, 0};
    const int l = static_cast<int>(ext[0]), r = static_cast<int>(ext[1]);
    const int t = static_cast<int>(ext[2]), b = static_cast<int>(ext[3]);
    return wxRect(x - l, y - t, w + l + r, h + t + b);
}

// The whole screen as a PNG (ImageMagick), for a person to look at.
inline bool SaveScreenShot(const std::string& path) {
    return std::system(("import -window root '" + path + "' 2>/dev/null").c_str()) == 0;
}
