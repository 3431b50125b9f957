/*
 * Holds a single process-wide view pointer, null at first and never owned here.
 */
#include "report/data/ReportViewLink.h"

namespace {
IReportViewLink* g_view = nullptr;
}

IReportViewLink* GetReportViewLink() { return g_view; }

IReportViewLink* SetReportViewLink(IReportViewLink* view) {
    IReportViewLink* old = g_view;
    g_view = view;
    return old;
}
