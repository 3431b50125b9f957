#pragma once

// Whether the system clipboard holds text, as menus and toolbars ask on every update pass.
// The answer is kept from the toolkit's notice that the clipboard changed hands and from an
// asynchronous look at the offered formats: asking the clipboard owner on each pass would run
// a nested event loop, which wakes the idle processing again and keeps the program busy.
class CClipboardWatch {
public:
    // The last known state; false until the first answer arrived. The first call starts
    // watching (a display must exist).
    static bool HasText();
    // How many times the offered formats were asked for (tests: none while at rest).
    static int RequestCount();
};
