/*
 * Turns a topic number into a local page and opens it in the browser. ShowTopic notes the number
 * first, then hands it to the recorder if one is set. Otherwise it gets a path from TopicPage,
 * which looks for an installed page and falls back to writing a stub in the temporary directory.
 */
#include "platform/services/HelpService.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace {

unsigned g_lastTopic = 0;

CHelpService::CRecorder& Recorder() {
    static CHelpService::CRecorder recorder;
    return recorder;
}

std::string HexName(unsigned context) {
    char name[32];
    // Pads to at least five uppercase hex digits: 0x1F gives "0001F.html", 0x1E101 gives
    // "1E101.html".
    std::snprintf(name, sizeof name, "%05X.html", context);
    return name;
}

} // namespace

unsigned CHelpService::LastTopic() { return g_lastTopic; }

CHelpService::CRecorder CHelpService::SetRecorder(CRecorder recorder) {
    CRecorder old = std::move(Recorder());
    Recorder() = std::move(recorder);
    return old;
}

std::string CHelpService::TopicPage(unsigned context) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir;
    // An empty variable counts as unset. The fallback starts from the program's own directory, not
    // the working directory, so it holds wherever the program is started.
    if (const char* env = std::getenv("ZELKON_HELP_DIR"); env && *env)
        dir = env;
    else
        dir = fs::path(wxStandardPaths::Get().GetExecutablePath().ToStdString()).parent_path() /
              ".." / "share" / "zelkonia" / "help";
    fs::path page = dir / HexName(context);
    // With the error code passed in, a failed lookup reads as a missing page instead of throwing.
    if (fs::exists(page, ec))
        return page.string();
    // No installed page: write one that names the topic.
    fs::path cache = fs::temp_directory_path(ec) / "zelkonia-help";
    fs::create_directories(cache, ec);
    page = cache / HexName(context);
    std::ofstream out(page);
    if (!out)
        return {};
    char title[64];
    std::snprintf(title, sizeof title, "Zelkonia help topic 0x%X", context);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << title
        << "</title></head>\n<body><h1>" << title
        << "</h1>\n<p>The help text of this topic is not installed.</p></body></html>\n";
    return out ? page.string() : std::string();
}

void CHelpService::ShowTopic(unsigned context) {
    g_lastTopic = context;
    if (Recorder()) {
        Recorder()(context);
        return;
    }
    const std::string page = TopicPage(context);
    if (!page.empty())
        wxLaunchDefaultBrowser("file://" + wxString::FromUTF8(page));
}
