// The report on paper: generated reports of sample documents printed through the Print
// command's own print operation (GTK's, into a PDF file instead of the dialog), read back with
// pdftotext -bbox: every axis number of a 2D figure lies inside that figure's rectangle on
// its page. The pages are also written as pictures (pdftoppm) for a person to look at.
#include "core/document/CalcHost.h"
#include "core/numbers/NumberText.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "figures/data/Figure.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/drawing/Screenshot.h"
#include "report/data/DrawFig2D.h"
#include "report/data/DrawFig3D.h"
#include "report/data/DrawText.h"
#include "report/window/QRTView.h"
#include "report/data/ReportDefaults.h"
#include "tests/platform/GuiTestUtil.h"
#include "tests/ui/ProgramFixture.h"
#include "platform/widgets/CalcErrorDlg.h"
#include "platform/widgets/CommandIds.h"
#include "ui/MainFrame.h"
#include "ui/QRTApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A word of the PDF's text and its box in points from the page's top-left corner.
struct CPdfWord {
    int page = 0;  // 1-based
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;
};

bool HavePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

std::vector<CPdfWord> ReadPdfWords(const std::string& pdf) {
    const std::string html = pdf + ".bbox.html";
    const std::string cmd = "pdftotext -bbox '" + pdf + "' '" + html + "' 2>/dev/null";
    std::vector<CPdfWord> words;
    if (std::system(cmd.c_str()) != 0)
        return words;
    std::ifstream in(html);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    const std::regex tag(R"re(<page [^>]*>|<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m.str(0).rfind("<page", 0) == 0) {
            ++page;
            continue;
        }
        words.push_back({page, std::stod(m.str(1)), std::stod(m.str(2)), std::stod(m.str(3)),
                         std::stod(m.str(4)), m.str(5)});
    }
    return words;
}

bool IsNumber(const std::string& text) {
    double v = 0;
    return ParseNumber(text, v);
}

// An object's rectangle on its printed page, in points from the sheet's top-left corner.
struct CPageRect {
    int page = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Holds(const CPdfWord& w, double slack) const {
        return w.page == page && w.x0 >= x0 - slack && w.x1 <= x1 + slack && w.y0 >= y0 - slack &&
               w.y1 <= y1 + slack;
    }
    bool HoldsCentre(const CPdfWord& w) const {
        const double cx = (w.x0 + w.x1) / 2, cy = (w.y0 + w.y1) / 2;
        return w.page == page && cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1;
    }
};

class ReportPrint : public ReportProgramTest {
protected:
    ReportPrint() : ReportProgramTest("report-print-", 100) {}

    // Where an object was printed: the page whose band holds its top edge, moved by the page
    // margins as the report's page drawing moves it (the sheet's printable area starts at
    // the paper's corner here).
    CPageRect OnPage(const CDraw_Objct& o) {
        const CReportPage* page = m_view->GetPage();
        int m[4];
        m_app->GetPageMargins(m, false);
        const auto& starts = page->m_PageStarts;
        const int top = std::max(o.m_rect.top, o.m_rect.bottom);
        std::size_t p = 1;
        while (p + 1 < starts.size() && top <= -static_cast<int>(starts[p]))
            ++p;
        const int pageTop = -static_cast<int>(starts[p - 1]);
        const double k = 72.0 / 1000.0;
        const int dx = m[0] - page->m_nOffsetX;
        const int dy = page->m_nOffsetY - m[1] - pageTop;
        CPageRect r;
        r.page = static_cast<int>(p);
        r.x0 = (std::min(o.m_rect.left, o.m_rect.right) + dx) * k;
        r.x1 = (std::max(o.m_rect.left, o.m_rect.right) + dx) * k;
        r.y0 = -(std::max(o.m_rect.top, o.m_rect.bottom) + dy) * k;
        r.y1 = -(std::min(o.m_rect.top, o.m_rect.bottom) + dy) * k;
        return r;
    }

};

} // namespace

TEST_F(ReportPrint, AxisNumbersOfEveryFigureLieInsideItOnPaper) {
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    CPreferences& prefs = m_app->m_prefs;
    // Title, all three description parts, a report of its own for each sample.
    prefs.SetPrefValue(PREF_REPORT_OPTIONS, prefs.GetPrefValue(PREF_REPORT_OPTIONS) | 0x0705u);
    int figures2D = 0, figures3D = 0;
    // Spectral Line (2D), Pi-Pulse (three 3D figures), Population Inversion (2D).
    for (int sample : {0, 4, 8}) {
        m_app->OpenSampleDocument(sample);
        PumpEvents(50);
        SCOPED_TRACE(Doc().GetTitle());
        ASSERT_TRUE(m_frame->SendCommandToFrame(ID_CALCULATE));
        ASSERT_TRUE(Doc().HasFigures());
        ASSERT_TRUE(m_frame->SendCommandToFrame(ID_GENERATE_REPORT));
        PumpEvents(100);

        // Captions are the figure windows' titles, a 3D figure's with its component.
        std::vector<const CDrawText*> boxes;
        std::vector<const CDraw_Objct*> flat, surfaces;
        for (const auto& o : Doc().GetDrawObjects()) {
            if (auto* t = dynamic_cast<const CDrawText*>(o.get()))
                boxes.push_back(t);
            else if (dynamic_cast<const CDrawFig3D*>(o.get()))
                surfaces.push_back(o.get());
            else if (dynamic_cast<const CDrawFig2D*>(o.get()))
                flat.push_back(o.get());
        }
        for (int i = 0; i < Doc().GetFigureCount(); ++i) {
            const std::string caption = Doc().GetFigure(i)->GetWindowText() + "\n";
            bool found = false;
            for (const CDrawText* t : boxes)
                found = found || t->GetText() == caption;
            EXPECT_TRUE(found) << "no caption \"" << caption << "\"";
            if (!surfaces.empty()) {
                EXPECT_NE(caption.find(" ("), std::string::npos) << caption;
            }
        }
        figures2D += static_cast<int>(flat.size());
        figures3D += static_cast<int>(surfaces.size());

        const std::string name = "report-print-sample" + std::to_string(sample);
        const std::string pdf = TestOutputPath(name + ".pdf");
        std::filesystem::remove(pdf);
        std::string error;
        ASSERT_TRUE(m_view->PrintToFile(pdf, &error)) << error;
        const std::vector<CPdfWord> words = ReadPdfWords(pdf);
        ASSERT_FALSE(words.empty());

        std::vector<CPageRect> textRects, surfaceRects, flatRects;
        for (const CDrawText* t : boxes)
            textRects.push_back(OnPage(*t));
        for (const CDraw_Objct* o : surfaces)
            surfaceRects.push_back(OnPage(*o));
        for (const CDraw_Objct* o : flat)
            flatRects.push_back(OnPage(*o));
        std::vector<int> numbersIn(flatRects.size(), 0);
        for (const CPdfWord& w : words) {
            if (!IsNumber(w.text))
                continue;
            bool elsewhere = false;
            for (const CPageRect& r : textRects)
                elsewhere = elsewhere || r.HoldsCentre(w);
            for (const CPageRect& r : surfaceRects)
                elsewhere = elsewhere || r.HoldsCentre(w);
            if (elsewhere)
                continue;
            // An axis number of a 2D figure: inside that figure's rectangle.
            bool inside = false;
            for (std::size_t i = 0; i < flatRects.size(); ++i)
                if (flatRects[i].Holds(w, 1.0)) {
                    inside = true;
                    ++numbersIn[i];
                }
            EXPECT_TRUE(inside) << "\"" << w.text << "\" on page " << w.page << " at (" << w.x0
                                << ", " << w.y0 << ") lies in no figure";
        }
        for (std::size_t i = 0; i < flatRects.size(); ++i)
            EXPECT_GE(numbersIn[i], 4) << "figure " << i << " shows too few axis numbers";

        const std::string prefix = TestOutputPath(name);
        const std::string cmd = "pdftoppm -r 60 -png '" + pdf + "' '" + prefix + "' 2>/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    EXPECT_GE(figures2D, 2);
    EXPECT_GE(figures3D, 1);
}
