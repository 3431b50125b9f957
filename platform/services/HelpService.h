#pragma once
#include <functional>
#include <string>

// Help topics are context numbers: 0x10000 + a command or control id, 0x20000 + a resource
// id. A topic opens as a local HTML page in the desktop's browser: the page
// "<help dir>/<context in hex>.html" when it exists (help dir: $ZELKON_HELP_DIR, else
// share/zelkonia/help beside the program), otherwise a small generated page naming the topic.
class CHelpService {
public:
    static void ShowTopic(unsigned context);
    // The last topic asked for (0 before the first).
    static unsigned LastTopic();
    // While a recorder is set, topics go to it and nothing is opened. Returns the previous.
    using CRecorder = std::function<void(unsigned context)>;
    static CRecorder SetRecorder(CRecorder recorder);
    // The page a topic would open (generated when missing); empty when none can be made.
    static std::string TopicPage(unsigned context);
};
