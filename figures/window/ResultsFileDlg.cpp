/*
 * Asks for a results file and writes a figure's data to it, with one path for 2D and 3D figures.
 * The path comes from the installed hook or the save dialog, an empty one ends the command
 * quietly, and a failed write ends in a message box. The hook is shared by the whole program until
 * it is replaced.
 */
#include "figures/window/ResultsFileDlg.h"

#include "figures/data/TextExport.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/services/Text1252.h"

#include <wx/filedlg.h>

namespace {

CResultsFilePromptHook g_hook;

bool Report(bool ok, const std::string& error) {
    if (!ok)
        ShowMessageBox(error.empty() ? std::string("The file could not be written.") : error,
                       MB_OK | MB_ICONEXCLAMATION);
    return ok;
}

} // namespace

CResultsFilePromptHook SetResultsFilePromptHook(CResultsFilePromptHook hook) {
    CResultsFilePromptHook old = std::move(g_hook);
    g_hook = std::move(hook);
    return old;
}

std::string PromptResultsFile(wxWindow* parent) {
    if (g_hook)
        return g_hook();
    wxFileDialog dlg(parent, "Save As", wxEmptyString, "Zelkon Results.txt",
                     "Zelkon Results (*.txt)|*.txt|All Files (*.*)|*.*",
                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dlg.ShowModal() != wxID_OK)
        return {};
    // With the text filter, "run1" becomes "run1.txt" while "run1.dat" stays; under All Files
    // nothing is added. Searching after the last slash keeps a dot in a folder name from counting
    // as an extension.
    wxString path = dlg.GetPath();
    // The default extension goes onto a name without one.
    if (dlg.GetFilterIndex() == 0 && !path.Lower().EndsWith(".txt") &&
        path.AfterLast('/').Find('.') == wxNOT_FOUND)
        path += ".txt";
    return std::string(path.utf8_str());
}

bool WriteDataFile2D(const CFigureData* data, wxWindow* parent) {
    const std::string path = PromptResultsFile(parent);
    if (path.empty() || !data)
        return false;
    std::string error;
    return Report(WriteDataFile2D(data, path, &error), error);
}

bool WriteDataFile3D(const CFigureData3D* data, wxWindow* parent) {
    const std::string path = PromptResultsFile(parent);
    if (path.empty() || !data)
        return false;
    std::string error;
    return Report(WriteDataFile3D(data, path, &error), error);
}
