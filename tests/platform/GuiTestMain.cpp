// Entry point of the window tests: starts wx (a display is needed: run under xvfb-run), then
// runs every test. Listing the tests needs no display, so test discovery works at build time.
#include <gtest/gtest.h>

#include <cstdio>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

class CTestApp : public wxApp {
public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        return true;
    }
};

// A failed wx assertion fails the running test; the default handler would open a modal
// dialog that nobody closes under the test display.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion failed in " << func.utf8_str().data() << ": " << cond.utf8_str().data()
        << " " << msg.utf8_str().data();
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CTestApp);
// The macro also defines wxGetApp(), which the tests do not call.
[[maybe_unused]] static CTestApp& (*const s_getApp)() = &wxGetApp;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "window tests: wx could not start (no display? use xvfb-run)\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    if (!wxTheApp || !wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
