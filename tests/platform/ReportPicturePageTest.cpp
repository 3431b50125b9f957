// The report page generated for the new document, printed (page 1) into a memory picture of a
// letter sheet at 100 pixels per inch and written to test-output/report-page.png for a person
// to look at. The checks are geometric: where the generated objects landed on the sheet.
#include "core/document/CalcHost.h"
#include "core/drawing/DeviceColour.h"
#include "core/document/QRTDoc.h"
#include "figures/data/Figure3D.h"
#include "figures/data/FigureData3D.h"
#include "figures/drawing/Renderer2D.h"
#include "platform/drawing/WxDC.h"
#include "report/data/DrawText.h"
#include "report/page/ReportPage.h"
#include "tests/platform/GuiTestUtil.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Letter paper, 1-inch margins from the preferences; text measured on a screen context.
class CPrinterHost : public CReportPageHost {
public:
    bool GetPrinterSheet(int& w, int& h) override {
        w = 8500;
        h = 11000;
        return true;
    }
    CDC* GetMeasuringDC() override { return &m_screen; }

private:
    CWxMemoryDC m_screen{16, 16, 96};
};

constexpr int kPpi = 200;
constexpr int kSheetW = 1700;  // pixels
constexpr int kSheetH = 2200;

// Page p (1-based) as the report view prints it: the objects whose top edge lies on the page
// (or at or above the report's top), drawn shifted so that the page top sits at the top
// margin and x = 0 at the left margin.
void PrintPage(CReportPage& page, CDC& dc, std::size_t p) {
    int margins[4];
    CReportPageHost().GetPageMargins(margins);
    page.ComputePageStarts(0, 11000 - margins[1] - margins[3], true);
    ASSERT_LT(p, page.m_PageStarts.size());
    const int pageTop = -static_cast<int>(page.m_PageStarts[p - 1]);
    const int pageEnd = -static_cast<int>(page.m_PageStarts[p]);
    dc.SetMapMode(MM_HIENGLISH);
    dc.SetWindowOrg(-margins[0], margins[1] + pageTop);
    SetPrintArea(CRect{0, pageTop, 8500 - margins[0], pageTop - (11000 - margins[1])});
    SetGreyOutput(false);
    const auto& list = page.GetDocument().GetDrawObjects();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CDraw_Objct& o = **it;
        if ((o.m_rect.top > pageEnd && o.m_rect.top <= pageTop) || o.m_rect.top >= 0)
            o.Draw(&dc, true);
    }
    dc.Flush();
}

// Prints page p into a letter sheet picture and writes it; the picture is returned.
wxImage PrintToPng(CReportPage& page, std::size_t p, const std::string& name) {
    wxBitmap bitmap(kSheetW, kSheetH, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    CWxDeviceInfo info;
    info.width = kSheetW;
    info.height = kSheetH;
    info.ppiX = info.ppiY = kPpi;
    info.printing = true;
    info.physicalWidth = kSheetW;
    info.physicalHeight = kSheetH;
    {
        CWxDC dc(memory, info);
        PrintPage(page, dc, p);
    }
    memory.SelectObject(wxNullBitmap);
    EXPECT_TRUE(bitmap.SaveFile(TestOutputPath(name), wxBITMAP_TYPE_PNG));
    return bitmap.ConvertToImage();
}

// Dark pixels (every second row and column) inside and outside the printable area.
struct Ink {
    int inside = 0;
    int margin = 0;
};
Ink CountInk(const wxImage& image) {
    Ink ink;
    const int m = kPpi;  // 1-inch margins
    for (int y = 0; y < kSheetH; y += 2)
        for (int x = 0; x < kSheetW; x += 2) {
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) > 600)
                continue;
            if (x < m || y < m || x >= kSheetW - m || y >= kSheetH - m)
                ++ink.margin;
            else
                ++ink.inside;
        }
    return ink;
}

}  // namespace

TEST(ReportPicture, GeneratedPageOfTheNewDocument) {
    CQRTDoc doc(&CNullCalcHost::Shared());
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetTitle("Untitled");
    ASSERT_TRUE(doc.ValidateCalculation());
    doc.Calculate();
    ASSERT_EQ(doc.GetFigureCount(), 1);

    CPrinterHost host;
    CReportPage page(doc, &host);
    page.OnGenerateReport();  // factory settings: title, full description, report styles

    // A 3D figure sent to the report as a figure window's Report command does: a surface of
    // cos(x) cos(y) on a 21 x 21 grid.
    CFigure3D surface;
    surface.PrepareData(true, 21 * 21, 21);
    CFigureData3D* d = surface.GetData3D();
    d->LoadDefaultStyle();
    for (int j = 0; j < 21; ++j)
        for (int i = 0; i < 21; ++i)
            d->m_Re[static_cast<std::size_t>(j * 21 + i)] =
                std::cos((i - 10) * 0.3) * std::cos((j - 10) * 0.3);
    d->SetLabel(0, "Surface");
    ASSERT_NE(page.AddFigureObject(&surface, nullptr), nullptr);

    const auto& list = doc.GetDrawObjects();
    ASSERT_GE(list.size(), 4u);  // title, description, caption, 2D figure, 3D figure
    int figures = 0, texts = 0;
    for (const auto& o : list) {
        figures += o->IsFigure();
        texts += o->IsTextBox();
        EXPECT_GE(o->m_rect.left, 0);
        EXPECT_LE(o->m_rect.top, 0);
        if (!o->IsPageBreak()) {
            EXPECT_LE(o->m_rect.right, 6500 + 50) << o->GetClassName();
        }
    }
    EXPECT_EQ(figures, 2);
    EXPECT_EQ(texts, 3);

    // The 3D figure would cross the end of page 1: a page break above it starts page 2.
    int breaks = 0;
    for (const auto& o : list)
        breaks += o->IsPageBreak();
    EXPECT_EQ(breaks, 1);
    for (std::size_t p : {1u, 2u}) {
        const wxImage image = PrintToPng(page, p, "report-page-" + std::to_string(p) + ".png");
        const Ink ink = CountInk(image);
        EXPECT_GT(ink.inside, 2000) << p;
        EXPECT_EQ(ink.margin, 0) << p;
    }
    SetPrintArea(CRect{});
}
