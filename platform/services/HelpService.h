#pragma once
#include <filesystem>
#include <functional>
#include <string>

class CHelpTopicIndex;

// Help topics are context numbers: 0x10000 + a command or control id, 0x20000 + a resource
// id. They open in the program's own help window (contents, index and search beside the
// page) on the help book: its pages carry the contexts they answer as anchors (see
// CHelpTopicIndex). The book is looked for in $ZELKON_HELP_DIR, else share/zelkonia/help
// above the program's folder (an installed program) or in it (the build tree).
class CHelpService {
public:
    // Opens the topic; ownerContext (0 for none) is the window a control belongs to, whose
    // page is looked at first. A context without a page opens the contents page.
    static void ShowTopic(unsigned context, unsigned ownerContext = 0);
    // Opens the help window at the contents page.
    static void ShowContents();
    // The last topic asked for (0 before the first).
    static unsigned LastTopic();
    // While a recorder is set, topics go to it and nothing is opened. Returns the previous.
    using CRecorder = std::function<void(unsigned context)>;
    static CRecorder SetRecorder(CRecorder recorder);

    // The folder of the help book (empty when none was found) and its topics.
    static std::filesystem::path HelpDirectory();
    static const CHelpTopicIndex& Topics();
    // The page a topic opens, "page.html" or "page.html#anchor"; empty when it has none.
    static std::string TopicPage(unsigned context, unsigned ownerContext = 0);

    // The help window, when it is open: its top-level window, the page it shows ("page.html",
    // with "#anchor" when it was opened at one) and that page's title.
    static class wxFrame* HelpFrame();
    static std::string ShownPage();
    static std::string ShownTitle();
    // Closes the help window and lets go of the book (before the program's windows go).
    static void Shutdown();
};
