/*
 * Holds the program's texts in one constant table sorted by id and finds them by binary search.
 * FindString does the search and returns the stored text itself or null; LoadString copies that
 * into a std::string and turns null into an empty one. PromptText and TipText both start from
 * LoadString and cut at the first newline, so the two halves of a command's text come from the
 * same entry. The search is right only while the ids rise strictly, which a compile-time check
 * enforces.
 */
#include "res/StringTable.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// A plain aggregate of an int and a pointer, so the whole table can be constexpr and Sorted can
// read it while compiling.
struct Entry {
    // Ids 300 to 323 are the sample titles; SampleTitle asks for 300 + i, so these entries must
    // keep the order of the samples.
    int id;
    // Only the first newline is a divider for PromptText and TipText; later ones stay in the
    // second part, as in entry 128.
    const char* text;
};

// Sorted by id.
constexpr Entry kStrings[] = {
    {19, "Calculating. To suspend, press ESC."},
    {20, "Calculation complete"},
    {21, "Calculation terminated. Select Calculate to continue, or Reset to reset (Calculation "
         "menu)."},
    {22, "Reset"},
    {23, "Drawing"},
    {24, "Demo. To reset, press ESC."},
    {27, "Open Zelkon Document"},
    {33, "Import Atoms"},
    {34, "Import Fields"},
    {128, "Zelkonia\n\nZelkon\nZelkon Files (*.zkn)\n.zkn\nZKN.Document\nZelkon Document"},
    {146, "Amplitude"},
    {147, "Phase"},
    {148, "Real Part"},
    {149, "Imaginary Part"},
    {150, "Background"},
    {151, "Background (inner)"},
    {152, "Axes"},
    {153, "Gridlines"},
    {154, "Labels"},
    {155, "Numbers"},
    {156, "Cursor"},
    {175, "There is no default printer."},
    {300, "Spectral Line"},
    {301, "Saturation"},
    {302, "Spectral Hole Burning"},
    {303, "Two-Photon Spectral Hole Burning"},
    {304, "Pi-Pulse"},
    {305, "Rabi Oscillations"},
    {306, "Optical Nutation and Free Induction Decay"},
    {307, "Quantum Beats"},
    {308, "Population Inversion"},
    {309, "Ramsey Fringes"},
    {310, "Sum Frequency Generation"},
    {311, "Difference Frequency Generation"},
    {312, "Stimulated Resonance Raman Effect"},
    {313, "Coherent Population Trapping"},
    {314, "Electromagnetically Induced Transparency"},
    {315, "Two-Photon Absorption"},
    {316, "Raman Scattering (Stokes)"},
    {317, "Raman Scattering (Anti-Stokes)"},
    {318, "Two-Pulse Echo"},
    {319, "Three-Pulse Echo"},
    {320, "Raman Echo"},
    {321, "Photon Echo Memory"},
    {322, "Carr-Purcell Echo Train"},
    {323, "Spectral Grating"},
    {1042, "Use previous ensemble of atoms"},
    {1047, "Start or resume calculation\nCalculate"},
    {1078, "Initial amplitude of the selected function (variable)"},
    {1085, "Default initial state"},
    {1086, "Display the Output Functions dialog\nOutput Functions"},
    {1088, "Initial phase of the selected function (variable)"},
    {1102, "Number of points, 1st axis"},
    {1103, "Number of points, 2nd axis"},
    {1112, "Minimum time on time-axis"},
    {1113, "Maximum time on time-axis"},
    {1114, "Time instant of output"},
    {1178, "infinity"},
    {1251, "List of functions"},
    {1273, "Display the Edit Labels dialog\nLabels"},
    {1283, "Unit of time"},
    {1296, "Type of axes"},
    {1297, "Laboratory or rotating reference frame"},
    {1325, "Levels of the selected function"},
    {1430, "Output functions"},
    {1435, "Open Zelkon"},
    {1440, "Tessaly"},
    {1450, "Open Zelkon with this sample document"},
    {1451, "Open Zelkon with this sample document"},
    {32771, "Change page layout settings\nPage Setup"},
    {32782, "Use previous set of intervals"},
    {32796, "Use default layout\nDefault layout"},
    {32797, "Display the Select Colors dialog\nSelect Colors"},
    {32799, "Show or hide the lists in the Atom Editor"},
    {32814, "Change line thickness - 1"},
    {32815, "Change line thickness - 2"},
    {32816, "Change line thickness - 3"},
    {32817, "Change line thickness - 4"},
    {32824, "Show or hide the time-domain zoom in the Field Editor\nTime Zoom"},
    {32826, "Show or hide the list in the Field Editor"},
    {32830, "Show or hide the lists in the Atom Editor and Field Editor\nLists"},
    {32831, "Change line thickness in the Atom Editor and Field Editor - 1"},
    {32832, "Change line thickness in the Atom Editor and Field Editor - 2"},
    {32833, "Change line thickness in the Atom Editor and Field Editor - 3"},
    {32834, "Change line thickness in the Atom Editor and Field Editor - 4"},
    {32837, "Reset an interrupted calculation\nReset Calculation"},
    {32838, "Show or hide results (figures) of previous calculation\nResults"},
    {32840, "Show field amplitude in the schematic of intervals"},
    {32841, "Show field phase in the schematic of intervals"},
    {32842, "Show field detuning in the schematic of intervals"},
    {32848, "Open the Edit Transition dialog\nEdit Transition"},
    {32850, "Display the Customize Colors dialog\nCustomize Colors"},
    {32853, "Play 3D demo\n3D Demo"},
    {32858, "Enable or disable tool tips\nTool Tips"},
    {32871, "Show the initial (item cleared) or final (item checked) schematic of levels in the "
            "Atom Editor"},
    {32872, "Show initial intervals (item cleared) or both final and initial intervals (item "
            "checked) in the Field Editor"},
    {32883, "Open the Edit Interval dialog\nEdit Interval"},
    {32884, "Open the Repeat Intervals dialog\nRepeat Intervals"},
    {32885, "Delete all intervals\nDelete Intervals"},
    {32904, "Measurements in this document appear in millimeters\nMillimeters"},
    {32905, "Measurements in this document appear in inches\nInches"},
    {32919, "Show or hide the toolbar\nToggle Toolbar"},
    {32922, "Generate report of your calculation\nGenerate Report"},
    {32923, "Open the Customize Report dialog\nCustomize Report"},
    {32941, "Set or clear the sketch mode for the 3D-figures in the report\nSketch Mode"},
    {32942, "Choose font for the 2D- and 3D-figures"},
    {32943, "Choose font for the selected textboxes"},
    {32959, "Insert a textbox in the report\nInsert Textbox"},
    {32961, "Shift downward the report objects\nShift Down"},
    {32962, "Shift upward the report objects\nShift Up"},
    {32963, "Import data from an existing document into the Atom Editor\nImport Atoms"},
    {32964, "Import data from an existing document into the Field Editor\nImport Fields"},
    {32967, "Choose font for the Parameters View"},
    {32968, "Display the Customize Lines dialog\nCustomize Lines"},
    {32969, "Total number of data points in figure is not limited"},
    {32970, "Total number of data points in figure is limited to 500"},
    {32971, "Total number of data points in figure is limited to 1000"},
    {32972, "Total number of data points in figure is limited to 5000"},
    {32973, "Total number of data points in figure is limited to 10000"},
    {32974, "Total number of data points in figure is limited to 50000"},
    {32975, "Total number of data points in figure is limited to 100000"},
    {32976, "Total number of data points in figure is limited to 500000"},
    {32977, "Total number of data points in figure is limited to 1000000"},
    {32978, "Choose border for the selected objects - None"},
    {32979, "Choose border for the selected objects - Line 1"},
    {32980, "Choose border for the selected objects - Line 2"},
    {32981, "Choose border for the selected objects - Line 3"},
    {32982, "Choose border for the selected objects - Line 4"},
    {32983, "Choose border for the selected objects - Line 5"},
    {32984, "Choose border for the selected objects - Line 6"},
    {32985, "Choose border for the selected objects - Line 7"},
    {32995, "Error tolerance is 0.1"},
    {32996, "Error tolerance is 0.01"},
    {32997, "Error tolerance is 0.001"},
    {32998, "Error tolerance is 10 to the power of -6"},
    {32999, "Error tolerance is 10 to the power of -9"},
    {33000, "Error tolerance is 10 to the power of -12"},
    {33001, "Interrupt calculation if error exceeds the error tolerance"},
    {33002, "Warn if error exceeds the error tolerance"},
    {33003, "No error checking"},
    {33005, "If checked, the figures are periodically updated while calculation is in progress"},
    {33006, "Open a sample document\nOpen Sample"},
    {33008, "Choose font for the Output Functions dialog"},
    {33009, "Use bitmaps for printing 3D figures"},
    {33010, "Redraw all figures in the report\nRefresh report"},
    {33012, "Insert a page break into the report\nInsert Page Break"},
    {33013, "Delete the page break from the report\nDelete Page Break"},
    {33014, "Show margins in the report\nMargins"},
    {57344, "Zelkonia"},
    {57345, "For Help, press F1"},
    {57600, "Create a new document\nNew"},
    {57601, "Open an existing document\nOpen"},
    {57603, "Save the active document\nSave"},
    {57604, "Save the active document with a new name\nSave As"},
    {57607, "Print the active document\nPrint"},
    {57609, "Display full pages\nPrint Preview"},
    {57632, "Erase the selection\nErase"},
    {57634, "Copy the selection and put it on the Clipboard\nCopy"},
    {57635, "Cut the selection and put it on the Clipboard\nCut"},
    {57642, "Select the entire report\nSelect All"},
    {57643, "Undo the last action\nUndo"},
    {57664, "Display program information, version number and copyright\nAbout"},
    {57665, "Quit the application; prompts to save documents\nExit"},
    {57667, "List Help topics\nHelp Topics"},
    {57669, "Display help for the button, menu or window clicked next\nHelp"},
    {59393, "Show or hide the status bar\nToggle Status Bar"},
};

// Compares each id with the one before it and fails on equal ids too, since of two entries with
// one id the search would reach only the first. Swapping 33 and 34 would give 34 >= 33 and return
// false.
constexpr bool Sorted() {
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id)
            return false;
    return true;
}
// An entry put in the wrong place stops the build here; otherwise the binary search could miss
// texts that are in the table, with no sign of it but a null.
static_assert(Sorted(), "string table must be sorted by id");

} // namespace

// The pointer leads to a string literal, so the caller must neither free nor change it, and it
// stays valid for the whole run.
const char* FindString(int id) {
    const auto* end = std::end(kStrings);
    // lower_bound gives the first entry whose id is not below the key, which need not be a match.
    // Looking for 20 lands on 20, while looking for 25 lands on 27. Entry and key have different
    // types, so the comparison takes the entry first and the bare id second.
    const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                      [](const Entry& e, int key) { return e.id < key; });
    // The end test must come first: an id above the last one, 59393, gives end, which can't be
    // read. The id test then rejects a neighbour, so 25 gives null and not the text of 27.
    return it != end && it->id == id ? it->text : nullptr;
}

// A missing id and an empty text look the same in the result; FindString tells them apart.
std::string LoadString(int id) {
    const char* text = FindString(id);
    // A std::string must not be built from a null pointer, so a missing id becomes an empty string
    // here, and PromptText and TipText need no test of their own.
    return text ? std::string(text) : std::string();
}

// Works on its own copy, so cutting it leaves the table as it is. Id 32919 gives "Show or hide the
// toolbar".
std::string PromptText(int id) {
    std::string text = LoadString(id);
    const auto nl = text.find('\n');
    // Without this test a text that has no newline would call erase with npos, which throws
    // std::out_of_range.
    if (nl != std::string::npos)
        text.erase(nl);
    return text;
}

// Id 1047 gives "Calculate". Id 1042 has no newline and gives nothing, although PromptText returns
// its whole text, so an empty tip does not mean a missing id.
std::string TipText(int id) {
    const std::string text = LoadString(id);
    const auto nl = text.find('\n');
    // A found nl is a valid index, so nl + 1 is at most the length and substr can't throw; a text
    // ending in its newline would give an empty tip.
    return nl == std::string::npos ? std::string() : text.substr(nl + 1);
}
