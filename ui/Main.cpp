// The program's entry: the wx application object owns the one CQRTApp and hands it the
// command line; the framework's own event loop runs the program.
#include "ui/MainFrame.h"
#include "ui/QRTApp.h"

#include "platform/dialogs/OpenDialogs.h"
#include "platform/services/Text1252.h"

#include <atomic>
#include <csignal>
#include <memory>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/timer.h>

namespace {

std::atomic<bool> g_bTerminate{false};

extern "C" void OnTerminateSignal(int) { g_bTerminate.store(true); }

class CZelkonApp : public wxApp {
public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        std::vector<std::string> args;
        for (int i = 1; i < argc; ++i)
            args.push_back(ToCp1252(argv[i]));
        // The session ending (SIGTERM, or SIGINT from a terminal) closes the window as the user
        // would, without the save prompt, so that the settings are still written.
        std::signal(SIGTERM, OnTerminateSignal);
        std::signal(SIGINT, OnTerminateSignal);
        COpenDialogs::Install();
        m_app = std::make_unique<CQRTApp>();
        if (!m_app->InitInstance(args))
            return false;
        m_signalTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (!g_bTerminate.load())
                return;
            // A prompt or dialog still open is answered with Cancel first, so that nothing is
            // saved; the window closes at a later tick, once the code that asked has gone on.
            // One that does not close within a few seconds is left behind.
            if (COpenDialogs::CancelAll() > 0 && ++m_nCancelTicks < 50)
                return;
            g_bTerminate.store(false);
            m_nCancelTicks = 0;
            if (CMainFrame* frame = GetMainFrame())
                frame->CloseWithoutPrompt();
        });
        m_signalTimer.Start(100);
        return true;
    }

    int OnExit() override {
        m_signalTimer.Stop();
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        return wxApp::OnExit();
    }

private:
    std::unique_ptr<CQRTApp> m_app;
    wxTimer m_signalTimer;
    int m_nCancelTicks = 0; // ticks since the first answer to an open prompt
};

} // namespace

wxIMPLEMENT_APP(CZelkonApp);
// The macro also defines wxGetApp(), which the program does not call.
[[maybe_unused]] static CZelkonApp& (*const s_getApp)() = &wxGetApp;
