/*
 * Runs a wxPrintout through a GtkPrintOperation, with a dialog or straight into a file, and works
 * out paper sizes. RunPrintOperation passes one CPrintJob to three signal handlers: OnBeginJob
 * makes the printer DC and tells GTK the page count, OnDrawJobPage draws one page per call, and
 * OnEndJob closes the document. The paper and orientation of the print data are saved and put back
 * around both conversions from GTK's settings.
 */
#include "platform/drawing/PrintToFile.h"

#include <gtk/gtk.h>

#include <wx/cmndata.h>
#include <wx/dcprint.h>
#include <wx/gtk/print.h>
#include <wx/paper.h>
#include <wx/prntbase.h>

#include <algorithm>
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
    // The sizes so far are those of the upright sheet, so letter in landscape comes out as 2794 by
    // 2159.
    if (data.GetOrientation() == wxLANDSCAPE)
        std::swap(width, height);
}

namespace {

// State the signal handlers share during one run. The plain pointers are borrowed and only the DC
// is owned; while dc is empty, drawing and ending do nothing.
struct CPrintJob {
    wxPrintout* printout = nullptr;
    wxPrintData* data = nullptr;
    wxGtkPrintNativeData* native = nullptr;
    std::unique_ptr<wxPrinterDC> dc;
    int minPage = 1;
    int maxPage = 1;
    std::string error;
};

void OnBeginJob(GtkPrintOperation* op, GtkPrintContext* context, gpointer user) {
    auto* job = static_cast<CPrintJob*>(user);
    // The settings chosen in the dialog reach the printer context through the print data.
    const wxPaperSize paper = job->data->GetPaperId();
    const wxPrintOrientation orientation = job->data->GetOrientation();
    job->native->SetPrintConfig(gtk_print_operation_get_print_settings(op));
    job->data->ConvertFromNative();
    // ConvertFromNative may have replaced both values with the dialog's, so the ones the pages
    // were laid out for go back before the DC is made from the data.
    job->data->SetPaperId(paper);
    job->data->SetOrientation(orientation);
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
    // The DC, resolution and page size are set before this call because a printout may paginate
    // here, and GetPageInfo below then reports the result.
    printout.OnPreparePrinting();
    int from = 1, to = 1;
    printout.GetPageInfo(&job->minPage, &job->maxPage, &from, &to);
    // A printout that reports pages 0 to 0 is taken to have page 1 alone, so the count given to
    // GTK is at least 1.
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
    // GTK counts from 0: with minPage 3, its page 2 is page 5 of the printout.
    const int page = job->minPage + pageNr;
    if (!job->printout->HasPage(page))
        return;
    job->dc->StartPage();
    job->printout->OnPrintPage(page);
    job->dc->EndPage();
}

// Called by the end-print signal and once more after the run; the emptied dc makes the second call
// return at once. The printout drops its pointer before the DC is destroyed.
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
    // A page range still held in the settings is overridden, so the run starts from all pages.
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_ALL);
    GtkPrintOperation* op = gtk_print_operation_new();
    gtk_print_operation_set_print_settings(op, settings);
    GtkPageSetup* setup = gtk_page_setup_new();
    gtk_page_setup_set_orientation(setup, gtk_print_settings_get_orientation(settings));
    if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings)) {
        gtk_page_setup_set_paper_size_and_default_margins(setup, paper);
        gtk_paper_size_free(paper);
    }
    gtk_print_operation_set_default_page_setup(op, setup);
    CPrintJob job;
    job.printout = &printout;
    job.data = &data;
    job.native = native;
    // The handlers get the address of a local, which works because the run below blocks until the
    // job is over.
    g_signal_connect(op, "begin-print", G_CALLBACK(OnBeginJob), &job);
    g_signal_connect(op, "draw-page", G_CALLBACK(OnDrawJobPage), &job);
    g_signal_connect(op, "end-print", G_CALLBACK(OnEndJob), &job);

    GtkPrintOperationAction action = GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG;
    GtkWindow* owner = nullptr;
    if (!exportPath.empty()) {
        action = GTK_PRINT_OPERATION_ACTION_EXPORT;
        gtk_print_operation_set_export_filename(op, exportPath.c_str());
    } else if (parent) {
        GtkWidget* top = gtk_widget_get_toplevel(static_cast<GtkWidget*>(parent->GetHandle()));
        if (top && GTK_IS_WINDOW(top))
            owner = GTK_WINDOW(top);
    }
    GError* gerror = nullptr;
    const GtkPrintOperationResult result = gtk_print_operation_run(op, action, owner, &gerror);
    // A job that ended early still gives its printout back.
    OnEndJob(op, nullptr, &job);
    // Only APPLY counts as success. When the user cancels, the result is false and error keeps
    // what the caller had in it.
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
    // The print context belongs to the operation, so the native data lets go of it before the
    // operation is released.
    native->SetPrintContext(nullptr);
    g_object_unref(setup);
    g_object_unref(op);
    return ok;
}
