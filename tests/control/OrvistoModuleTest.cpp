// The control module as a host sees it: registered into a settings file, loaded by class id
// with dlopen, driven by dispatch id, clicked, unloaded and loaded again.
#include "control/OrvistoIds.h"
#include "control/Thumbnails.h"
#include "core/component/ComponentRegistry.h"
#include "core/settings/FileSettingsStore.h"
#include "core/settings/MemorySettingsStore.h"
#include "platform/component/ComponentModule.h"
#include "platform/component/ControlSite.h"
#include "platform/drawing/Screenshot.h"

#include "tests/platform/GuiTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

namespace {

const std::string kModulePath = std::string(ZELKON_BINARY_DIR) + "/" + kOrvistoModuleFile;

// Points the settings of the current user at a file of the test's own and back.
class ScopedSettingsFile {
public:
    explicit ScopedSettingsFile(const std::string& name)
        : m_path(TestOutputPath(name)) {
        std::filesystem::remove(m_path);
        if (const char* old = std::getenv(CFileSettingsStore::kPathVariable))
            m_old = old, m_hadOld = true;
        setenv(CFileSettingsStore::kPathVariable, m_path.c_str(), 1);
    }
    ~ScopedSettingsFile() {
        if (m_hadOld)
            setenv(CFileSettingsStore::kPathVariable, m_old.c_str(), 1);
        else
            unsetenv(CFileSettingsStore::kPathVariable);
    }
    const std::string& Path() const { return m_path; }
    CFileSettingsStore Load() const {
        CFileSettingsStore store(m_path);
        store.Load();
        return store;
    }

private:
    std::string m_path;
    std::string m_old;
    bool m_hadOld = false;
};

class OrvistoModule : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kModulePath)) << kModulePath;
        std::string error;
        module = CComponentModule::Load(kModulePath, &error);
        ASSERT_NE(module, nullptr) << error;
        ASSERT_EQ(module->RegisterServer(), COM_OK);
        store = std::make_unique<CFileSettingsStore>(settings.Load());
        // Away from where other window tests put their windows: the pictures are read back
        // from the shared display.
        frame = new wxFrame(nullptr, wxID_ANY, "Orvisto host", wxPoint(1150, 40), wxSize(480, 360));
        frame->Show();
        PumpEvents(50);
    }
    void TearDown() override {
        sites.clear();
        if (frame)
            frame->Destroy();
        PumpEvents(20);
        module.reset();
        CComponentModule::FreeUnusedModules();
    }

    CControlSite* MakeControl(int id = 1450, wxRect rect = wxRect(10, 10, 200, 150)) {
        std::string error;
        auto site = CControlSite::Create(*store, CLSID_Orvisto, frame, id, rect, &error);
        EXPECT_NE(site, nullptr) << error;
        if (!site)
            return nullptr;
        sites.push_back(std::move(site));
        return sites.back().get();
    }
    static std::int32_t Get(CControlSite* site, std::int32_t dispid) {
        CVariant v;
        EXPECT_EQ(site->GetProperty(dispid, &v), COM_OK);
        EXPECT_EQ(v.type, CVariant::Type::Long);
        return v.value;
    }
    static std::int32_t Call(CControlSite* site, std::int32_t dispid,
                             std::initializer_list<CVariant> args) {
        CVariant v;
        EXPECT_EQ(site->InvokeMethod(dispid, args, &v), COM_OK);
        return v.value;
    }
    static void Mouse(wxWindow* w, wxEventType type, int x = 5, int y = 5) {
        wxMouseEvent e(type);
        e.SetEventObject(w);
        e.SetId(w->GetId());
        e.m_x = x;
        e.m_y = y;
        w->GetEventHandler()->ProcessEvent(e);
    }

    // Each test has a file of its own: the tests run in parallel processes.
    ScopedSettingsFile settings{std::string("orvisto-settings-") +
                                testing::UnitTest::GetInstance()->current_test_info()->name() +
                                ".ini"};
    std::shared_ptr<CComponentModule> module;
    std::unique_ptr<CFileSettingsStore> store;
    wxFrame* frame = nullptr;
    std::vector<std::unique_ptr<CControlSite>> sites;
};

TEST_F(OrvistoModule, SelfRegistrationWritesBothClassesAndTheTypeLibrary) {
    CComponentRegistry reg(*store);
    const std::string canonical = std::filesystem::canonical(kModulePath).string();
    EXPECT_EQ(reg.ModulePath(CLSID_Orvisto), canonical);
    EXPECT_EQ(reg.ModulePath(CLSID_OrvistoPropPage), canonical);
    EXPECT_EQ(reg.ClassIdFromProgId("ORVISTO.OrvistoCtrl.1"), CLSID_Orvisto);
    EXPECT_EQ(reg.MiscStatus(CLSID_Orvisto), 0x20191u);
    const std::string cls = CComponentRegistry::ClassSection(CLSID_Orvisto);
    EXPECT_EQ(store->GetString(cls, "Name"), "Orvisto Control 2.0");
    EXPECT_EQ(store->GetString(cls, "ThreadingModel"), "Apartment");
    EXPECT_EQ(store->GetString(cls, "ToolboxBitmap32"), canonical + ", 1");
    EXPECT_EQ(store->GetString(CComponentRegistry::ClassSection(CLSID_OrvistoPropPage), "Name"),
              "Orvisto Property Page");
    EXPECT_TRUE(reg.IsTypeLibRegistered(LIBID_ORVISTOLib, "1.0"));
    EXPECT_EQ(store->GetString(CComponentRegistry::TypeLibSection(LIBID_ORVISTOLib, "1.0"), "Name"),
              "Orvisto ActiveX Control module");
}

TEST_F(OrvistoModule, UnregisteringLeavesNeitherTheLibraryNorTheClasses) {
    ASSERT_EQ(module->UnregisterServer(), COM_OK);
    CFileSettingsStore after = settings.Load();
    CComponentRegistry reg(after);
    EXPECT_FALSE(reg.IsClassRegistered(CLSID_Orvisto));
    EXPECT_FALSE(reg.IsClassRegistered(CLSID_OrvistoPropPage));
    EXPECT_FALSE(reg.IsTypeLibRegistered(LIBID_ORVISTOLib, "1.0"));
    EXPECT_FALSE(reg.ClassIdFromProgId(kOrvistoCtrlProgId));
    EXPECT_EQ(after.Size(), 0u);
    // An unregistered class cannot be made.
    std::string error;
    EXPECT_EQ(CControlSite::Create(after, CLSID_Orvisto, frame, 1, wxRect(0, 0, 10, 10), &error),
              nullptr);
    EXPECT_NE(error.find("not registered"), std::string::npos);
}

TEST_F(OrvistoModule, RegistrationThatCannotBeWrittenReportsTheTypeLibraryCode) {
    // The settings "file" lies below a regular file: nothing can be written there.
    const std::string blocker = TestOutputPath("orvisto-settings-blocker");
    std::ofstream(blocker) << "x";
    setenv(CFileSettingsStore::kPathVariable, (blocker + "/settings.ini").c_str(), 1);
    EXPECT_EQ(module->RegisterServer(), COM_E_SELFREG_TYPELIB);
    setenv(CFileSettingsStore::kPathVariable, settings.Path().c_str(), 1);
}

TEST_F(OrvistoModule, ARegisteredPathThatIsNoModuleMakesNoControl) {
    // A missing file, a file that is no library, and a library without the four exports
    // (the wx base library this test runs on).
    const std::string junk = TestOutputPath("orvisto-junk.so");
    std::ofstream(junk) << "not a library";
    Dl_info info{};
    ASSERT_TRUE(dladdr(reinterpret_cast<void*>(&wxGetLocalTimeMillis), &info));
    struct Case {
        std::string path, reason;
    };
    const Case cases[] = {
        {TestOutputPath("orvisto-missing.so"), "orvisto-missing.so"},
        {junk, "orvisto-junk.so"},
        {info.dli_fname, "not a component module"},
    };
    for (const Case& c : cases) {
        CMemorySettingsStore other;
        CComponentRegistry reg(other);
        CComponentRegistry::ClassEntry e;
        e.clsid = CLSID_Orvisto;
        e.modulePath = c.path;
        reg.RegisterClass(e);
        std::string error;
        EXPECT_EQ(CControlSite::Create(other, CLSID_Orvisto, frame, 1, wxRect(0, 0, 20, 20), &error),
                  nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(CComponentModule::IsLoaded(c.path));
    }
}

TEST_F(OrvistoModule, ClassFactoryRefusesOtherClassesAndAggregation) {
    void* object = nullptr;
    EXPECT_EQ(module->GetClassObject(DIID__DOrvisto, IID_IClassFactory, &object),
              COM_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(module->GetClassObject(CLSID_Orvisto, IID_IClassFactory, &object), COM_OK);
    auto* factory = static_cast<IClassFactory*>(object);
    void* control = nullptr;
    EXPECT_EQ(factory->CreateInstance(factory, IID_IControl, &control), COM_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &control), COM_E_NOINTERFACE);
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(module->CanUnloadNow(), COM_FALSE); // the factory is alive
    // A lock keeps the module loaded without any object.
    EXPECT_EQ(factory->LockServer(true), COM_OK);
    factory->Release();
    EXPECT_EQ(module->CanUnloadNow(), COM_FALSE);
    ASSERT_EQ(module->GetClassObject(CLSID_OrvistoPropPage, IID_IClassFactory, &object), COM_OK);
    factory = static_cast<IClassFactory*>(object);
    EXPECT_EQ(factory->LockServer(false), COM_OK);
    // The page class makes a property page, not a control.
    void* page = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IControl, &page), COM_E_NOINTERFACE);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPropertyPage, &page), COM_OK);
    static_cast<IPropertyPage*>(page)->Release();
    factory->Release();
    EXPECT_EQ(module->CanUnloadNow(), COM_OK);
}

TEST_F(OrvistoModule, ControlMadeByClassIdIsAChildWindowOfTheHost) {
    CControlSite* site = MakeControl(1450, wxRect(15, 20, 200, 150));
    ASSERT_NE(site, nullptr);
    wxWindow* w = site->GetWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetParent(), frame);
    EXPECT_EQ(w->GetId(), 1450);
    EXPECT_EQ(w->GetPosition(), wxPoint(15, 20));
    EXPECT_EQ(w->GetSize(), wxSize(200, 150));
    EXPECT_TRUE(w->IsShown());
    EXPECT_EQ(module->CanUnloadNow(), COM_FALSE);
}

TEST_F(OrvistoModule, PropertiesAndMethodsByDispatchId) {
    CControlSite* site = MakeControl();
    ASSERT_NE(site, nullptr);
    const std::int32_t start = Get(site, DISPID_ORVISTO_FIGID);
    EXPECT_GE(start, 0);
    EXPECT_LT(start, 24);

    struct Case {
        std::int32_t fig, sample, next;
    };
    // SampleID of a figure, and what NewFig gives after it.
    const Case cases[] = {{5, 5, 6}, {17, 13, 18}, {23, 23, 0}, {30, -1, 7}, {-3, -1, -2}};
    for (const Case& c : cases) {
        ASSERT_EQ(site->PutProperty(DISPID_ORVISTO_FIGID, CVariant::Long(c.fig)), COM_OK);
        EXPECT_EQ(Get(site, DISPID_ORVISTO_FIGID), c.fig);
        EXPECT_EQ(Get(site, DISPID_ORVISTO_SAMPLEID), c.sample) << c.fig;
        EXPECT_EQ(Call(site, DISPID_ORVISTO_NEWFIG, {}), c.next) << c.fig;
        EXPECT_EQ(Get(site, DISPID_ORVISTO_FIGID), c.next);
    }

    ASSERT_EQ(site->PutProperty(DISPID_ORVISTO_FIGID, CVariant::Long(4)), COM_OK);
    const std::int32_t other = Call(site, DISPID_ORVISTO_NEWFIGURE, {CVariant::Long(9)});
    EXPECT_NE(other, 4);
    EXPECT_NE(other, 9);
    EXPECT_EQ(Get(site, DISPID_ORVISTO_FIGID), other);

    EXPECT_EQ(site->PutProperty(DISPID_ORVISTO_INTERNALTIMER, CVariant::Bool(false)), COM_OK);
    EXPECT_EQ(site->PutProperty(DISPID_ORVISTO_INTERNALTIMER, CVariant::Long(0)), COM_OK);
}

TEST_F(OrvistoModule, TwoControlsMadeInTheSameSecondStartAtTheSameFigure) {
    // Each control shuffles with the time in seconds as seed; try again if the clock ticked
    // over between the two.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        CControlSite* a = MakeControl(1450, wxRect(10, 10, 200, 150));
        CControlSite* b = MakeControl(1451, wxRect(220, 10, 200, 150));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        if (std::time(nullptr) != before) {
            sites.clear();
            continue;
        }
        EXPECT_EQ(Get(a, DISPID_ORVISTO_FIGID), Get(b, DISPID_ORVISTO_FIGID));
        // Told about each other's figure they part (as on the start screen).
        const std::int32_t first = Call(a, DISPID_ORVISTO_NEWFIGURE, {CVariant::Long(-1)});
        const std::int32_t second = Call(b, DISPID_ORVISTO_NEWFIGURE, {CVariant::Long(first)});
        EXPECT_NE(first, second);
        return;
    }
    GTEST_SKIP() << "the clock ticked over every time";
}

TEST_F(OrvistoModule, WrongUseOfTheDispatchInterfaceFails) {
    CControlSite* site = MakeControl();
    ASSERT_NE(site, nullptr);
    CVariant v;
    struct Case {
        std::int32_t dispid;
        DispatchKind kind;
        std::vector<CVariant> args;
        ComResult expected;
    };
    const Case cases[] = {
        {DISPID_ORVISTO_SAMPLEID, DispatchKind::PropertyPut, {CVariant::Long(3)}, COM_E_SETNOTSUPPORTED},
        {DISPID_ORVISTO_INTERNALTIMER, DispatchKind::PropertyGet, {}, COM_E_GETNOTSUPPORTED},
        {DISPID_ORVISTO_FIGID, DispatchKind::PropertyPut, {CVariant{}}, COM_E_TYPEMISMATCH},
        {DISPID_ORVISTO_FIGID, DispatchKind::PropertyPut, {}, COM_E_BADPARAMCOUNT},
        {DISPID_ORVISTO_FIGID, DispatchKind::Method, {}, COM_E_MEMBERNOTFOUND},
        {DISPID_ORVISTO_NEWFIGURE, DispatchKind::Method, {}, COM_E_BADPARAMCOUNT},
        {DISPID_ORVISTO_NEWFIGURE, DispatchKind::Method, {CVariant{}}, COM_E_TYPEMISMATCH},
        {DISPID_ORVISTO_NEWFIG, DispatchKind::Method, {CVariant::Long(1)}, COM_E_BADPARAMCOUNT},
        {DISPID_ORVISTO_NEWFIG, DispatchKind::PropertyGet, {}, COM_E_MEMBERNOTFOUND},
        {6, DispatchKind::Method, {}, COM_E_MEMBERNOTFOUND},
        {0, DispatchKind::PropertyGet, {}, COM_E_MEMBERNOTFOUND},
    };
    void* object = nullptr;
    ASSERT_EQ(module->GetClassObject(CLSID_Orvisto, IID_IClassFactory, &object), COM_OK);
    auto* factory = static_cast<IClassFactory*>(object);
    void* dispatch = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, DIID__DOrvisto, &dispatch), COM_OK);
    factory->Release();
    auto* d = static_cast<IDispatchById*>(dispatch);
    const std::int32_t fig = [&] {
        CVariant r;
        d->Invoke(DISPID_ORVISTO_FIGID, DispatchKind::PropertyGet, nullptr, 0, &r);
        return r.value;
    }();
    for (const Case& c : cases) {
        EXPECT_EQ(d->Invoke(c.dispid, c.kind, c.args.empty() ? nullptr : c.args.data(),
                            static_cast<std::int32_t>(c.args.size()), &v),
                  c.expected)
            << "dispid " << c.dispid;
    }
    // Nothing of that changed the figure.
    CVariant r;
    d->Invoke(DISPID_ORVISTO_FIGID, DispatchKind::PropertyGet, nullptr, 0, &r);
    EXPECT_EQ(r.value, fig);
    d->Release();
    (void)site;
}

TEST_F(OrvistoModule, ClicksReachTheHostAsClickAndDblClickEvents) {
    CControlSite* site = MakeControl();
    ASSERT_NE(site, nullptr);
    std::vector<std::int32_t> events;
    site->SetEventHandler([&events](std::int32_t dispid) { events.push_back(dispid); });
    wxWindow* w = site->GetWindow();
    ASSERT_NE(w, nullptr);

    Mouse(w, wxEVT_LEFT_DOWN);
    EXPECT_TRUE(events.empty()); // a press alone is no click
    Mouse(w, wxEVT_LEFT_UP);
    EXPECT_EQ(events, (std::vector<std::int32_t>{DISPID_CLICK}));

    // A double click: press, release, second press reported as a double click, release.
    events.clear();
    Mouse(w, wxEVT_LEFT_DOWN);
    Mouse(w, wxEVT_LEFT_UP);
    Mouse(w, wxEVT_LEFT_DCLICK);
    Mouse(w, wxEVT_LEFT_UP);
    EXPECT_EQ(events, (std::vector<std::int32_t>{DISPID_CLICK, DISPID_DBLCLICK}));

    // The right button clicks as well; a release outside the control does not.
    events.clear();
    Mouse(w, wxEVT_RIGHT_DOWN);
    Mouse(w, wxEVT_RIGHT_UP);
    Mouse(w, wxEVT_LEFT_DOWN);
    Mouse(w, wxEVT_LEFT_UP, 250, 5);
    Mouse(w, wxEVT_LEFT_UP); // no press before it
    EXPECT_EQ(events, (std::vector<std::int32_t>{DISPID_CLICK}));
}

TEST_F(OrvistoModule, HostMayReleaseTheControlFromItsClickHandler) {
    CControlSite* site = MakeControl();
    ASSERT_NE(site, nullptr);
    int clicks = 0;
    site->SetEventHandler([this, &clicks](std::int32_t) {
        ++clicks;
        sites.clear(); // the site, the control and its window go while the click is handled
    });
    wxWindow* w = site->GetWindow();
    Mouse(w, wxEVT_LEFT_DOWN);
    Mouse(w, wxEVT_LEFT_UP);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(sites.empty());
    // The window was still in its handler: it goes once the events have run, and only then
    // may the module be unloaded.
    PumpEvents(30);
    EXPECT_EQ(module->CanUnloadNow(), COM_OK);
}

TEST_F(OrvistoModule, HostWindowDestroyedBeforeTheSite) {
    CControlSite* site = MakeControl();
    ASSERT_NE(site, nullptr);
    frame->Destroy(); // a frame goes at the next idle time
    frame = nullptr;
    PumpEvents(50);
    EXPECT_EQ(site->GetWindow(), nullptr);
    const std::int32_t next = Call(site, DISPID_ORVISTO_NEWFIG, {});
    EXPECT_EQ(Get(site, DISPID_ORVISTO_FIGID), next); // the control still works without a window
    sites.clear();
    EXPECT_EQ(module->CanUnloadNow(), COM_OK);
}

TEST_F(OrvistoModule, UnloadsWhenTheLastControlGoesAndLoadsAgain) {
    ASSERT_NE(MakeControl(), nullptr);
    ASSERT_NE(MakeControl(1451, wxRect(220, 10, 200, 150)), nullptr);
    EXPECT_EQ(sites[0]->Module(), sites[1]->Module()); // one module for both controls
    sites.clear();
    module.reset();
    EXPECT_FALSE(CComponentModule::IsLoaded(kModulePath));

    // Made again by class id: the registered path is loaded afresh and works as before.
    CControlSite* again = MakeControl();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(CComponentModule::IsLoaded(kModulePath));
    ASSERT_EQ(again->PutProperty(DISPID_ORVISTO_FIGID, CVariant::Long(23)), COM_OK);
    EXPECT_EQ(Call(again, DISPID_ORVISTO_NEWFIG, {}), 0);
    sites.clear();
    EXPECT_FALSE(CComponentModule::IsLoaded(kModulePath));
}

// What the control painted on the screen: its rectangle cut out of a picture of the whole
// top-level window, read back from the display.
wxImage ScreenImage(wxWindow* w, const std::string& name) {
    wxWindow* top = wxGetTopLevelParent(w);
    const std::string path = TestOutputPath(name);
    if (!top || !SaveWindowScreenshot(top, path))
        return wxImage();
    const wxImage whole(path, wxBITMAP_TYPE_PNG);
    // The picture starts at the window's client area, inside a window manager's frame.
    const wxPoint at = w->GetScreenPosition() - top->ClientToScreen(wxPoint(0, 0));
    const wxRect r(at, w->GetSize());
    if (!whole.IsOk() || !wxRect(whole.GetSize()).Contains(r))
        return wxImage();
    return whole.GetSubImage(r);
}

COLORREF PixelAt(const wxImage& img, int x, int y) {
    return RGB(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

// Pixel comparisons of what the display shows: suites named Desktop* run one at a time on a
// display of their own, so that no other test's window lies over the control.
using DesktopOrvistoModule = OrvistoModule;

TEST_F(DesktopOrvistoModule, PaintsTheFigureAtTheCornerAndWhiteBeyondIt) {
    struct Case {
        int cx, cy, figure;
    };
    // Larger than the picture: white to the right and below; smaller: its top-left part.
    const Case cases[] = {{260, 190, 7}, {200, 150, 17}, {120, 90, 1}};
    int n = 0;
    for (const Case& c : cases) {
        CControlSite* site = MakeControl(1460 + n, wxRect(10, 10, c.cx, c.cy));
        ASSERT_NE(site, nullptr);
        ASSERT_EQ(site->PutProperty(DISPID_ORVISTO_FIGID, CVariant::Long(c.figure)), COM_OK);
        const CDibImage expected = MakeThumbnail(c.figure);
        int mismatches = -1;
        // A window of a test running beside this one may lie over the control for a moment:
        // look again a few times before calling it wrong.
        for (int attempt = 0; attempt < 5 && mismatches != 0; ++attempt) {
            PumpEvents(150);
            const wxImage shot =
                ScreenImage(site->GetWindow(), "orvisto-paint-" + std::to_string(n) + ".png");
            ASSERT_TRUE(shot.IsOk());
            ASSERT_EQ(shot.GetWidth(), c.cx);
            ASSERT_EQ(shot.GetHeight(), c.cy);
            mismatches = 0;
            for (int y = 0; y < c.cy; y += 3)
                for (int x = 0; x < c.cx; x += 3) {
                    const COLORREF want =
                        x < 200 && y < 150 ? expected.ColourAt(x, y) : RGB(255, 255, 255);
                    mismatches += PixelAt(shot, x, y) != want;
                }
        }
        EXPECT_EQ(mismatches, 0) << c.cx << " x " << c.cy;
        sites.clear();
        ++n;
    }
}

TEST_F(DesktopOrvistoModule, FigureOutOfRangePaintsWhite) {
    CControlSite* site = MakeControl();
    ASSERT_NE(site, nullptr);
    ASSERT_EQ(site->PutProperty(DISPID_ORVISTO_FIGID, CVariant::Long(30)), COM_OK);
    int other = -1;
    for (int attempt = 0; attempt < 5 && other != 0; ++attempt) {
        PumpEvents(150);
        const wxImage shot = ScreenImage(site->GetWindow(), "orvisto-paint-white.png");
        ASSERT_TRUE(shot.IsOk());
        other = 0;
        for (int y = 0; y < shot.GetHeight(); y += 5)
            for (int x = 0; x < shot.GetWidth(); x += 5)
                other += PixelAt(shot, x, y) != RGB(255, 255, 255);
    }
    EXPECT_EQ(other, 0);
}

TEST_F(DesktopOrvistoModule, RealMouseClicksFireClickAndDblClick) {
    CControlSite* site = MakeControl(1450, wxRect(30, 30, 200, 150));
    ASSERT_NE(site, nullptr);
    std::vector<std::int32_t> events;
    site->SetEventHandler([&events](std::int32_t dispid) { events.push_back(dispid); });
    PumpEvents(100);
    wxUIActionSimulator sim;
    sim.MouseMove(site->GetWindow()->ClientToScreen(wxPoint(100, 75)));
    PumpEvents(50);
    auto waitFor = [&events](std::size_t n) {
        for (int i = 0; i < 100 && events.size() < n; ++i)
            PumpEvents(20);
    };
    sim.MouseClick();
    waitFor(1);
    EXPECT_EQ(events, (std::vector<std::int32_t>{DISPID_CLICK}));
    PumpEvents(600); // well past the double-click time
    events.clear();
    // The first press and release of a double click is a click of its own.
    sim.MouseDblClick();
    waitFor(2);
    PumpEvents(100);
    EXPECT_EQ(events, (std::vector<std::int32_t>{DISPID_CLICK, DISPID_DBLCLICK}));
    PumpEvents(600);
    events.clear();
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    waitFor(1);
    EXPECT_EQ(events, (std::vector<std::int32_t>{DISPID_CLICK}));
}

// Presses a dialog's button once it is up, from within its modal loop.
void PressWhenShown(const wxString& title, int buttonId, bool* seen, wxString* text,
                    const std::string& screenshot = "") {
    wxTheApp->CallAfter([=] {
        for (wxWindow* top : wxTopLevelWindows) {
            if (top->GetLabel() != title || !top->IsShown())
                continue;
            *seen = true;
            if (!screenshot.empty()) {
                PumpEvents(100);
                SaveWindowScreenshot(top, TestOutputPath(screenshot));
            }
            for (wxWindow* child : top->GetChildren())
                // By class record, without a cast: the static may be a class of the module.
                if (child->IsKindOf(wxCLASSINFO(wxStaticText)) && text->empty())
                    *text = child->GetLabel();
            if (wxWindow* button = top->FindWindow(buttonId)) {
                wxCommandEvent e(wxEVT_BUTTON, buttonId);
                e.SetEventObject(button);
                button->GetEventHandler()->ProcessEvent(e);
            }
        }
    });
}

TEST_F(OrvistoModule, AboutBoxIsModalAndClosesWithOk) {
    CControlSite* site = MakeControl();
    ASSERT_NE(site, nullptr);
    bool seen = false;
    wxString text;
    PressWhenShown("About Orvisto Control", wxID_OK, &seen, &text, "orvisto-about.png");
    CVariant result = CVariant::Long(5);
    EXPECT_EQ(site->InvokeMethod(DISPID_ORVISTO_ABOUTBOX, {}, &result), COM_OK);
    EXPECT_TRUE(seen);
    EXPECT_EQ(text, "Orvisto Control, Version 1.0");
    EXPECT_EQ(result.type, CVariant::Type::Empty);
}

TEST_F(OrvistoModule, PropertiesVerbShowsThePropertyPage) {
    CControlSite* site = MakeControl();
    ASSERT_NE(site, nullptr);
    bool seen = false;
    wxString text;
    PressWhenShown("Orvisto Control 2.0 Properties", wxID_CANCEL, &seen, &text,
                   "orvisto-properties.png");
    EXPECT_EQ(site->DoVerb(VERB_PROPERTIES), COM_OK);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(text.empty());
}

TEST_F(OrvistoModule, ScreenshotOfTwoControlsInADialog) {
    // The start screen's arrangement: two thumbnails at (15, 87) and (166, 102) dialog units.
    wxDialog* dlg = new wxDialog(frame, wxID_ANY, "Orvisto test dialog", wxPoint(1150, 420),
                                 wxSize(480, 360), wxBORDER_SIMPLE);
    dlg->SetBackgroundColour(*wxWHITE);
    dlg->SetClientSize(474, 369);
    dlg->Show();
    std::string error;
    auto first = CControlSite::Create(*store, CLSID_Orvisto, dlg, 1450, wxRect(23, 141, 200, 150), &error);
    ASSERT_NE(first, nullptr) << error;
    auto second = CControlSite::Create(*store, CLSID_Orvisto, dlg, 1451, wxRect(249, 166, 200, 150), &error);
    ASSERT_NE(second, nullptr) << error;
    first->PutProperty(DISPID_ORVISTO_FIGID, CVariant::Long(12));
    second->PutProperty(DISPID_ORVISTO_FIGID, CVariant::Long(5));
    PumpEvents(200);
    EXPECT_TRUE(SaveWindowScreenshot(dlg, TestOutputPath("orvisto-dialog.png")));
    first.reset();
    second.reset();
    dlg->Destroy();
}

} // namespace
