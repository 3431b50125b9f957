// Figure windows in the running program: the application installs the window factory, so a
// calculated figure gets a native 2D window owned by the main frame, with the stored (here
// factory) colours, and the window goes with the frame.
#include "core/document/QRTDoc.h"
#include "figures/data/Figure.h"
#include "figures/window/Figure2DWnd.h"
#include "figures/window/FigureWnd.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "tests/platform/GuiTestUtil.h"
#include "ui/FigureWindowHost.h"
#include "ui/MainFrame.h"
#include "ui/QRTApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

TEST(FigureWindowHost, CalculatedFiguresGetWindowsOwnedByTheMainFrame) {
    const std::string settings = TestOutputPath("figure-host.ini");
    std::filesystem::remove(settings);
    CMessageBoxHook oldBox = SetMessageBoxHook([](const std::string&, unsigned) { return IDNO; });
    auto app = std::make_unique<CQRTApp>(settings);
    ASSERT_TRUE(app->InitInstance({"-test"}));
    EXPECT_EQ(GetFigureWindowHost(), &CAppFigureWindowHost::Shared());
    CQRTDoc& doc = *app->GetDocument();
    ASSERT_TRUE(doc.ValidateCalculation());
    doc.Calculate();
    ASSERT_EQ(doc.GetFigureCount(), 1);
    CFigure* figure = doc.GetFigure(0);
    auto* wnd = dynamic_cast<CFigure2DWnd*>(GetFigureWnd(*figure));
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetParent(), app->GetMainFrame());
    EXPECT_TRUE(figure->IsVisible());
    EXPECT_EQ(figure->GetColor(FIGCOL_BACKGROUND), 0x404040u);
    EXPECT_EQ(CAppFigureWindowHost::Shared().GetActiveDoc(), &doc);
    // The placement comes from the application's cascade.
    EXPECT_EQ(wnd->GetPosition().x, DefaultFigureOffset(figure->GetFigureNumber() % 5));
    PumpEvents(100);
    doc.SetModifiedFlag(false);
    app->GetMainFrame()->Close(true);
    wxTheApp->ProcessIdle();
    app.reset();
    EXPECT_NE(GetFigureWindowHost(), &CAppFigureWindowHost::Shared());
    SetMessageBoxHook(oldBox);
}

} // namespace
