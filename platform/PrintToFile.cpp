/*
 * Runs a wxPrintout through GTK's print operation in two ways: straight to a PDF at a chosen
 * resolution, or as a print job with the GTK dialog or an export path. In both, GTK drives the
 * work through signals: a begin handler sets the page count, then a draw handler turns GTK's
 * zero-based page index into the printout's page number. The job structs live on the stack of the
 * function that runs the operation and carry the state between handlers. The printout's page sizes
 * must be set before OnPreparePrinting, because it may lay out its pages from them.
 */
#include "platform/PrintToFile.h"

#include <gtk/gtk.h>

#include <wx/cmndata.h>
#include <wx/dcgraph.h>
#include <wx/dcprint.h>
#include <wx/gtk/print.h>
#include <wx/graphics.h>
#include <wx/paper.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <memory>

// Gives the paper in tenths of a millimetre, already turned for landscape. An unknown paper, or
// one without a positive size, falls back to letter, so landscape letter gives 2794 by 2159.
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

// What the PDF handlers share; from and to are inclusive page numbers of the printout.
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
    // Either pointer may be null when the caller wants one dimension only.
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
    // The implementation object passes to wxDC, which deletes it.
    CPageDC(wxGraphicsContext* gc, int w, int h) : wxDC(new CPageDCImpl(this, gc, w, h)) {}
};

void OnBeginPrint(GtkPrintOperation* op, GtkPrintContext*, gpointer user) {
    auto* job = static_cast<CExportJob*>(user);
    // Both ends count, so pages 2 to 4 give 3; an empty range, where to lies below from, gives 0
    // instead of a negative count.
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
    // The wrapper draws on GTK's cairo context, so the scale set above applies to everything the
    // printout draws: at 600 dpi the factor is 0.12, and 5100 pixels become 612 points, the width
    // of letter paper.
    wxGraphicsContext* gc = renderer->CreateContextFromNativeContext(cr);
    if (!gc)
        return;
    CPageDC dc(gc, job->width, job->height);
    job->printout->SetDC(&dc);
    job->printout->OnPrintPage(job->from + pageNr);
    // The device context dies when this handler returns, so the printout must not keep its
    // address.
    job->printout->SetDC(nullptr);
}

}  // namespace

// Writes the printout to path without a dialog. The page geometry is computed here from the paper
// and dpi, not read from a printer. False comes back when GTK reports an error, and error, if
// given, then takes GTK's message when there is one.
bool PrintToPdfFile(wxPrintout& printout, const wxPrintData& data, const std::string& path,
                    int dpi, std::string* error) {
    int w10 = 0, h10 = 0;
    PaperSizeTenthsMM(data, w10, h10);
    // 254 tenths of a millimetre make an inch, and adding 0.5 rounds to the nearest pixel: letter
    // at 600 dpi gives 2159 / 254 * 600 = 5100 by 6600.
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
    // The range the printout asks for is kept inside the pages it has.
    from = std::max(from, minPage);
    to = std::min(to, maxPage);

    GtkPrintOperation* op = gtk_print_operation_new();
    GtkPageSetup* setup = gtk_page_setup_new();
    GtkPaperSize* paper = gtk_paper_size_new_custom("zelkon", "zelkon", w10 / 10.0, h10 / 10.0, GTK_UNIT_MM);
    gtk_page_setup_set_paper_size(setup, paper);
    // Width and height were already swapped for landscape, so the setup stays portrait; a
    // landscape setting here would turn the page a second time.
    gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
    for (auto set : {gtk_page_setup_set_top_margin, gtk_page_setup_set_bottom_margin,
                     gtk_page_setup_set_left_margin, gtk_page_setup_set_right_margin})
        set(setup, 0, GTK_UNIT_MM);
    gtk_print_operation_set_default_page_setup(op, setup);
    // The origin is the paper's corner and not the margin's, matching the paper rectangle given to
    // the printout, which starts at 0, 0.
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

namespace {

// State of one print job, shared by its three handlers and RunPrintOperation. The printout, print
// data and native data are borrowed; the printer device context is owned and exists only from the
// begin handler to OnEndJob.
struct CPrintJob {
    wxPrintout* printout = nullptr;
    wxPrintData* data = nullptr;
    wxGtkPrintNativeData* native = nullptr;
    std::unique_ptr<wxPrinterDC> dc;
    int minPage = 1;
    int maxPage = 1;
    std::string error;
};

// Prepares the job once GTK has the final settings: it builds the printer context, gives the
// printout its measurements and counts the pages. Nothing can be laid out earlier, since the
// resolution and page size come from the chosen printer.
void OnBeginJob(GtkPrintOperation* op, GtkPrintContext* context, gpointer user) {
    auto* job = static_cast<CPrintJob*>(user);
    // The settings chosen in the dialog reach the printer context through the print data.
    const wxPaperSize paper = job->data->GetPaperId();
    const wxPrintOrientation orientation = job->data->GetOrientation();
    job->native->SetPrintConfig(gtk_print_operation_get_print_settings(op));
    job->data->ConvertFromNative();
    job->data->SetPaperId(paper);
    job->data->SetOrientation(orientation);
    // The context must be in the native data before the wxPrinterDC is made, because that is where
    // the device context finds what to draw on.
    job->native->SetPrintContext(context);
    job->dc = std::make_unique<wxPrinterDC>(*job->data);
    if (!job->dc->IsOk()) {
        job->error = "The printer cannot be used.";
        gtk_print_operation_cancel(op);
        return;
    }
    wxPrintout& printout = *job->printout;
    const int dpi = job->dc->GetResolution();
    printout.SetPPIScreen(wxGetDisplayPPI());
    printout.SetPPIPrinter(dpi, dpi);
    printout.SetDC(job->dc.get());
    int w = 0, h = 0, wmm = 0, hmm = 0;
    job->dc->GetSize(&w, &h);
    job->dc->GetSizeMM(&wmm, &hmm);
    printout.SetPageSizePixels(w, h);
    printout.SetPaperRectPixels(wxRect(0, 0, w, h));
    printout.SetPageSizeMM(wmm, hmm);
    printout.OnPreparePrinting();
    int from = 1, to = 1;
    printout.GetPageInfo(&job->minPage, &job->maxPage, &from, &to);
    // Page numbers start at 1 and the last page is never below the first, so the count set below
    // is at least 1.
    job->minPage = std::max(1, job->minPage);
    job->maxPage = std::max(job->minPage, job->maxPage);
    printout.OnBeginPrinting();
    printout.OnBeginDocument(job->minPage, job->maxPage);
    // GTK itself keeps to the page ranges chosen in the dialog.
    gtk_print_operation_set_n_pages(op, job->maxPage - job->minPage + 1);
}

void OnDrawJobPage(GtkPrintOperation*, GtkPrintContext*, gint pageNr, gpointer user) {
    auto* job = static_cast<CPrintJob*>(user);
    if (!job->dc)
        return;
    // GTK counts from 0: with pages 3 to 5, index 0 is page 3 and index 2 is page 5.
    const int page = job->minPage + pageNr;
    if (!job->printout->HasPage(page))
        return;
    job->dc->StartPage();
    job->printout->OnPrintPage(page);
    job->dc->EndPage();
}

// Closes the document and takes the device context back from the printout. It runs from the
// end-print signal and again after the operation returns; resetting dc at the end makes the second
// call do nothing.
void OnEndJob(GtkPrintOperation*, GtkPrintContext*, gpointer user) {
    auto* job = static_cast<CPrintJob*>(user);
    if (!job->dc)
        return;
    job->printout->OnEndDocument();
    job->printout->OnEndPrinting();
    job->printout->SetDC(nullptr);
    job->dc.reset();
}

} // namespace

// Prints with the GTK dialog, or exports without one when exportPath is set. True means the job
// was applied without an error, and only then does data take over the dialog's printer settings. A
// cancelled dialog gives false and leaves error untouched.
bool RunPrintOperation(wxPrintout& printout, wxPrintData& data, wxWindow* parent,
                       const std::string& exportPath, std::string* error) {
    data.ConvertToNative();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    if (!native || !native->GetPrintConfig()) {
        if (error)
            *error = "GTK printing is not available.";
        return false;
    }
    GtkPrintSettings* settings = native->GetPrintConfig();
    // A page range left in the settings by an earlier job would otherwise limit this one.
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_ALL);
    GtkPrintOperation* op = gtk_print_operation_new();
    gtk_print_operation_set_print_settings(op, settings);
    GtkPageSetup* setup = gtk_page_setup_new();
    gtk_page_setup_set_orientation(setup, gtk_print_settings_get_orientation(settings));
    if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings)) {
        // The paper size is copied into the setup, so the one obtained here is freed at once.
        gtk_page_setup_set_paper_size_and_default_margins(setup, paper);
        gtk_paper_size_free(paper);
    }
    gtk_print_operation_set_default_page_setup(op, setup);
    CPrintJob job;
    job.printout = &printout;
    job.data = &data;
    job.native = native;
    g_signal_connect(op, "begin-print", G_CALLBACK(OnBeginJob), &job);
    g_signal_connect(op, "draw-page", G_CALLBACK(OnDrawJobPage), &job);
    g_signal_connect(op, "end-print", G_CALLBACK(OnEndJob), &job);

    GtkPrintOperationAction action = GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG;
    GtkWindow* owner = nullptr;
    if (!exportPath.empty()) {
        action = GTK_PRINT_OPERATION_ACTION_EXPORT;
        gtk_print_operation_set_export_filename(op, exportPath.c_str());
    } else if (parent) {
        // GTK wants a top-level window as the dialog's owner, while parent may be any control
        // inside one; without an owner the dialog still opens.
        GtkWidget* top = gtk_widget_get_toplevel(static_cast<GtkWidget*>(parent->GetHandle()));
        if (top && GTK_IS_WINDOW(top))
            owner = GTK_WINDOW(top);
    }
    GError* gerror = nullptr;
    const GtkPrintOperationResult result = gtk_print_operation_run(op, action, owner, &gerror);
    // A job that ended early still gives its printout back.
    OnEndJob(op, nullptr, &job);
    // Cancelling the operation from the begin handler is no GTK error, so the handler's own
    // message has to be tested as well.
    bool ok = result == GTK_PRINT_OPERATION_RESULT_APPLY && job.error.empty();
    if (ok) {
        // The printer and its options come from the dialog; the paper and its orientation stay
        // those the pages were laid out for (the program's page setup).
        const wxPaperSize paper = data.GetPaperId();
        const wxPrintOrientation orientation = data.GetOrientation();
        native->SetPrintConfig(gtk_print_operation_get_print_settings(op));
        data.ConvertFromNative();
        data.SetPaperId(paper);
        data.SetOrientation(orientation);
    }
    // GTK's message takes precedence over the one from the begin handler.
    if (error) {
        if (gerror)
            *error = gerror->message;
        else if (!job.error.empty())
            *error = job.error;
    }
    if (gerror) {
        ok = false;
        g_error_free(gerror);
    }
    // The print context belongs to the operation released below, so the native data must drop its
    // pointer first.
    native->SetPrintContext(nullptr);
    g_object_unref(setup);
    g_object_unref(op);
    return ok;
}
