#pragma once
#include <functional>
#include <string>

class CFigureData;
class CFigureData3D;
class wxWindow;

// The save-file dialog of the results files: default extension "txt", initial name "Zelkon
// Results", filter "Zelkon Results (*.txt)" and "All Files (*.*)", prompting before an
// existing file is replaced. Returns the chosen path, empty when cancelled.
std::string PromptResultsFile(wxWindow* parent);

// Tests (and scripted runs) can answer the prompt: while a hook is set it is called instead of
// the dialog. Returns the previous hook.
using CResultsFilePromptHook = std::function<std::string()>;
CResultsFilePromptHook SetResultsFilePromptHook(CResultsFilePromptHook hook);

// The Write command of a 2D figure (window or report object): asks for the file and writes
// the figure's data; a file that cannot be written is reported in a message box and changes
// nothing. False when cancelled or failed.
bool WriteDataFile2D(const CFigureData* data, wxWindow* parent);
// The same for a 3D figure.
bool WriteDataFile3D(const CFigureData3D* data, wxWindow* parent);
