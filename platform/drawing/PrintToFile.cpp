#include "platform/drawing/PrintToFile.h"

#include <gtk/gtk.h>

#include <wx/cmndata.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/paper.h>
#include <wx/prntbase.h>

#include <memory>

void PaperSizeTenthsMM(const wxPrintData& data, int& width, int& height) {
    width = 2159;  // letter: 8.5 x 11 inches
    height = 2794;
    if (wxThePrintPaperDatabase) {
        const wxPrintPaperType* type = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId());
        if (type && type->GetWidth() > 0 && type->GetHeight() > 0) {
            width = type->GetWidth();
            height = type->GetHeight();
        }
    }
    if (data.GetOrientation() == wxLANDSCAPE)
        std::swap(width, height);
}

namespace {

struct CExportJob {
    wxPrintout* printout;
    int dpi;
    int from;
    int to;
    int width;  // the page in printer pixels
    int height;
};

// A graphics-context device of a known size: removing its clipping region clips to that size
// (a plain context made from a cairo context has none and would clip everything away).
class CPageDCImpl : public wxGCDCImpl {
public:
    CPageDCImpl(wxDC* owner, wxGraphicsContext* gc, int w, int h)
        : wxGCDCImpl(owner, gc), m_w(w), m_h(h) {}
    void DoGetSize(int* w, int* h) const override {
        if (w)
            *w = m_w;
        if (h)
            *h = m_h;
    }

private:
    int m_w, m_h;
};

class CPageDC : public wxDC {
public:
    CPageDC(wxGraphicsContext* gc, int w, int h) : wxDC(new CPageDCImpl(this, gc, w, h)) {}
};

void OnBeginPrint(GtkPrintOperation* op, GtkPrintContext*, gpointer user) {
    auto* job = static_cast<CExportJob*>(user);
    gtk_print_operation_set_n_pages(op, std::max(0, job->to - job->from + 1));
}

void OnDrawPage(GtkPrintOperation*, GtkPrintContext* context, gint pageNr, gpointer user) {
    auto* job = static_cast<CExportJob*>(user);
    cairo_t* cr = gtk_print_context_get_cairo_context(context);
    // The context is in points; the printout draws in printer pixels.
    cairo_scale(cr, 72.0 / job->dpi, 72.0 / job->dpi);
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    if (!renderer)
        return;
    wxGraphicsContext* gc = renderer->CreateContextFromNativeContext(cr);
    if (!gc)
        return;
    CPageDC dc(gc, job->width, job->height);
    job->printout->SetDC(&dc);
    job->printout->OnPrintPage(job->from + pageNr);
    job->printout->SetDC(nullptr);
}

}  // namespace

bool PrintToPdfFile(wxPrintout& printout, const wxPrintData& data, const std::string& path,
                    int dpi, std::string* error) {
    int w10 = 0, h10 = 0;
    PaperSizeTenthsMM(data, w10, h10);
    const int wpx = static_cast<int>(w10 / 254.0 * dpi + 0.5);
    const int hpx = static_cast<int>(h10 / 254.0 * dpi + 0.5);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(dpi, dpi);
    printout.SetPageSizePixels(wpx, hpx);
    printout.SetPageSizeMM(w10 / 10, h10 / 10);
    printout.SetPaperRectPixels(wxRect(0, 0, wpx, hpx));
    printout.OnPreparePrinting();
    int minPage = 1, maxPage = 1, from = 1, to = 1;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    from = std::max(from, minPage);
    to = std::min(to, maxPage);

    GtkPrintOperation* op = gtk_print_operation_new();
    GtkPageSetup* setup = gtk_page_setup_new();
    GtkPaperSize* paper = gtk_paper_size_new_custom("zelkon", "zelkon", w10 / 10.0, h10 / 10.0, GTK_UNIT_MM);
    gtk_page_setup_set_paper_size(setup, paper);
    gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
    for (auto set : {gtk_page_setup_set_top_margin, gtk_page_setup_set_bottom_margin,
                     gtk_page_setup_set_left_margin, gtk_page_setup_set_right_margin})
        set(setup, 0, GTK_UNIT_MM);
    gtk_print_operation_set_default_page_setup(op, setup);
    gtk_print_operation_set_use_full_page(op, TRUE);
    gtk_print_operation_set_unit(op, GTK_UNIT_POINTS);
    gtk_print_operation_set_export_filename(op, path.c_str());
    CExportJob job{&printout, dpi, from, to, wpx, hpx};
    g_signal_connect(op, "begin-print", G_CALLBACK(OnBeginPrint), &job);
    g_signal_connect(op, "draw-page", G_CALLBACK(OnDrawPage), &job);

    // No OnBeginDocument/OnEndDocument: they start and end a document on the printout's own
    // printer context, and here GTK makes one context per page.
    printout.OnBeginPrinting();
    GError* gerror = nullptr;
    const GtkPrintOperationResult result =
        gtk_print_operation_run(op, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &gerror);
    printout.OnEndPrinting();
    bool ok = result != GTK_PRINT_OPERATION_RESULT_ERROR;
    if (gerror) {
        ok = false;
        if (error)
            *error = gerror->message;
        g_error_free(gerror);
    }
    gtk_paper_size_free(paper);
    g_object_unref(setup);
    g_object_unref(op);
    return ok;
}
