#include "platform/services/HelpService.h"

#include "core/base/HelpTopicIndex.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <gtk/gtk.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>

namespace {

unsigned g_lastTopic = 0;

CHelpService::CRecorder& Recorder() {
    static CHelpService::CRecorder recorder;
    return recorder;
}

constexpr const char* kBookFile = "zelkonia.hhp";
constexpr const char* kContentsPage = "contents.html";

std::filesystem::path FindHelpDirectory() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* env = std::getenv("ZELKON_HELP_DIR"); env && *env)
        return fs::path(env);
    // The program's own file, as the system names it (no text conversion on the way).
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path();
    // Installed: <prefix>/bin/zelkon and <prefix>/share/zelkonia/help. Build tree: the book is
    // copied to <build>/share/zelkonia/help, beside the program and above the test programs.
    for (const fs::path& dir : {exe / ".." / "share" / "zelkonia" / "help",
                                exe / "share" / "zelkonia" / "help"})
        if (fs::is_regular_file(dir / kBookFile, ec))
            return dir.lexically_normal();
    return {};
}

// The help window: contents, index and search beside the page, in a frame of the program's
// own. The controller runs embedded in it, so that opening a page never waits: a free-standing
// help frame of the controller would take the input grab of a modal dialog and run its own
// loop until it is closed.
class CHelpFrame : public wxFrame {
public:
    CHelpFrame()
        : wxFrame(nullptr, wxID_ANY, "Zelkonia Help", wxDefaultPosition, wxSize(940, 680)) {}
    // The program ends with its main window, whatever help is open.
    bool ShouldPreventAppExit() const override { return false; }
};

struct CHelpBook {
    std::filesystem::path dir;
    CHelpTopicIndex topics;
    CHelpFrame* frame = nullptr;
    wxHtmlHelpWindow* window = nullptr;
    std::unique_ptr<wxHtmlHelpController> controller;
    bool unreadable = false;

    // Lets go of the help window (closed by the user or with the program); the next topic
    // makes a new one.
    void Detach() {
        if (window)
            window->SetController(nullptr);
        if (controller)
            controller->SetHelpWindow(nullptr);
        controller.reset();
        window = nullptr;
        frame = nullptr;
    }
    ~CHelpBook() {
        CHelpFrame* open = frame;
        Detach();
        if (open)
            open->Destroy();
    }
};

CHelpBook*& BookPtr() {
    static CHelpBook* book = nullptr;
    return book;
}

CHelpBook& Book() {
    CHelpBook*& book = BookPtr();
    if (!book) {
        book = new CHelpBook;
        book->dir = FindHelpDirectory();
        if (!book->dir.empty())
            book->topics.Load(book->dir);
    }
    return *book;
}

wxHtmlHelpController* Controller() {
    CHelpBook& book = Book();
    if (book.controller || book.dir.empty() || book.unreadable)
        return book.controller.get();
    auto controller = std::make_unique<wxHtmlHelpController>(wxHF_EMBEDDED);
    auto* frame = new CHelpFrame;
    auto* window = new wxHtmlHelpWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxTAB_TRAVERSAL | wxNO_BORDER, wxHF_DEFAULT_STYLE);
    controller->SetHelpWindow(window);
    window->SetController(controller.get());
    window->GetHtmlWindow()->SetRelatedFrame(frame, "Zelkonia Help: %s");
    if (!controller->AddBook(wxFileName(wxString::FromUTF8((book.dir / kBookFile).string())))) {
        std::fprintf(stderr, "zelkon: the help book in %s cannot be read\n",
                     book.dir.string().c_str());
        window->SetController(nullptr);
        controller->SetHelpWindow(nullptr);
        frame->Destroy();
        book.unreadable = true;
        return nullptr;
    }
    book.frame = frame;
    book.window = window;
    book.controller = std::move(controller);
    // A closed window is destroyed later; the book lets go of it at once.
    frame->Bind(wxEVT_CLOSE_WINDOW, [frame](wxCloseEvent& e) {
        if (CHelpBook* b = BookPtr(); b && b->frame == frame)
            b->Detach();
        e.Skip();
    });
    frame->Bind(wxEVT_DESTROY, [frame](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == frame)
            if (CHelpBook* b = BookPtr(); b && b->frame == frame)
                b->Detach();
        e.Skip();
    });
    return book.controller.get();
}

wxHtmlWindow* ShownHtml() {
    CHelpBook* book = BookPtr();
    return book && book->window && book->frame->IsShown() ? book->window->GetHtmlWindow()
                                                          : nullptr;
}

// A modal dialog holds the input of every other window of the program; the help window is
// put into a window group of its own, so that it can be read and used beside the dialog.
void DetachFromModalGrab(wxFrame* frame) {
    GtkWidget* widget = frame->GetHandle();
    if (widget && GTK_IS_WINDOW(widget)) {
        static GtkWindowGroup* group = gtk_window_group_new();
        gtk_window_group_add_window(group, GTK_WINDOW(widget));
    }
}

void Open(const std::string& page) {
    wxHtmlHelpController* controller = Controller();
    if (!controller) {
        std::fprintf(stderr, "zelkon: no help book found (looked in $ZELKON_HELP_DIR and "
                             "share/zelkonia/help beside the program)\n");
        return;
    }
    CHelpFrame* frame = Book().frame;
    frame->Enable(); // a modal dialog opened since may have disabled it
    if (!frame->IsShown()) {
        if (!frame->IsShownOnScreen())
            frame->CentreOnScreen();
        frame->Show();
        DetachFromModalGrab(frame);
    }
    controller->Display(wxString::FromUTF8(page));
    frame->Raise();
}

} // namespace

unsigned CHelpService::LastTopic() { return g_lastTopic; }

CHelpService::CRecorder CHelpService::SetRecorder(CRecorder recorder) {
    CRecorder old = std::move(Recorder());
    Recorder() = std::move(recorder);
    return old;
}

std::filesystem::path CHelpService::HelpDirectory() { return Book().dir; }

const CHelpTopicIndex& CHelpService::Topics() { return Book().topics; }

std::string CHelpService::TopicPage(unsigned context, unsigned ownerContext) {
    return Book().topics.Resolve(context, ownerContext);
}

void CHelpService::ShowTopic(unsigned context, unsigned ownerContext) {
    g_lastTopic = context;
    if (Recorder()) {
        Recorder()(context);
        return;
    }
    std::string page = TopicPage(context, ownerContext);
    if (page.empty()) {
        std::fprintf(stderr, "zelkon: help topic 0x%X has no page\n", context);
        page = kContentsPage;
    }
    Open(page);
}

void CHelpService::ShowContents() { Open(kContentsPage); }

wxFrame* CHelpService::HelpFrame() {
    CHelpBook* book = BookPtr();
    return book ? book->frame : nullptr;
}

std::string CHelpService::ShownPage() {
    wxHtmlWindow* html = ShownHtml();
    if (!html)
        return {};
    // The opened page may carry its anchor; the anchor is reported on its own.
    const std::string page =
        wxFileName(html->GetOpenedPage().BeforeFirst('#')).GetFullName().ToStdString();
    const wxString anchor = html->GetOpenedAnchor();
    return anchor.empty() ? page : page + "#" + anchor.ToStdString();
}

std::string CHelpService::ShownTitle() {
    wxHtmlWindow* html = ShownHtml();
    return html ? html->GetOpenedPageTitle().utf8_string() : std::string();
}

void CHelpService::Shutdown() {
    CHelpBook*& book = BookPtr();
    delete book;
    book = nullptr;
}
