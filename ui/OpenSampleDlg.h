#pragma once
#include "core/base/Types.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ToolTipCtrl.h"
#include "platform/widgets/OwnerDrawItem.h"

#include <string>
#include <vector>
#include <wx/vlbox.h>

class CDC;

constexpr int IDD_OPEN_SAMPLE = 401;
constexpr int IDC_SAMPLE_LIST = 1374;
constexpr int IDC_SAMPLE_HELP = 1377;
constexpr int IDC_SAMPLE_SHOW = 1401;  // in the template, hidden, no function
constexpr int IDI_OPEN_SAMPLE = 346;

// The system colours a sample row is drawn with.
struct CSampleRowColours {
    COLORREF windowText = RGB(0, 0, 0);
    COLORREF window = RGB(255, 255, 255);
    COLORREF highlightText = RGB(255, 255, 255);
    COLORREF highlight = RGB(0, 0, 128);
};

// Text and background of a sample row, as palette-relative colours: the highlight colours when
// selected; otherwise, on a display of more than 256 colours (numColours -1), black on the
// group colour of samples 0..23, and the window colours on any other display or row.
void SampleRowColours(const COwnerDrawItem& item, const CSampleRowColours& system,
                      int numColours, COLORREF& text, COLORREF& background);

// Draws a row of the sample list into dc (device pixels): the rectangle filled with the
// background, the text from the left edge with its bottom at the vertical middle plus half the
// height of "S"; the focus rectangle alone for a focus change. The context's colours, text
// alignment and background mode are restored.
void DrawSampleRow(CDC& dc, const COwnerDrawItem& item, const std::string& text,
                   const CSampleRowColours& system);

// The owner-drawn list of the Open Sample dialog: rows of text coloured by topic group.
// Selecting a row sends wxEVT_LISTBOX, a double click wxEVT_LISTBOX_DCLICK.
class CSampleListBox : public wxVListBox {
public:
    CSampleListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);
    int AddString(const std::string& text);  // Windows-1252; returns the row
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    std::string GetText(int row) const;
    int GetCurSel() const;
    void SetCurSel(int row);
    // The width of the widest row, pixels (the list scrolls no further).
    void SetHorizontalExtent(int pixels) { m_nExtent = pixels; }
    int GetHorizontalExtent() const { return m_nExtent; }
    // The text's width in the list's font, pixels.
    int MeasureText(const std::string& text) const;
    // The system colours rows are drawn with (tests may set them).
    CSampleRowColours m_system;

protected:
    wxCoord OnMeasureItem(size_t n) const override;
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;

private:
    void OnScroll(wxScrollWinEvent& event);
    std::vector<std::string> m_rows;
    int m_nExtent = 0;
};

// The Open Sample Document dialog: the 24 sample titles, and whether the sample's help topic
// is opened too. After OK, m_nSample is the chosen sample and m_bHelp the check box (also
// stored as the option OPT_SAMPLE_HELP); OK is available once a sample is selected, and a
// double click acts as OK.
class COpenSampleDlg : public CDialog {
public:
    explicit COpenSampleDlg(wxWindow* parent = nullptr);
    ~COpenSampleDlg() override;
    static CDialogTemplate MakeTemplate();

    CSampleListBox* GetList() const { return m_listSamples; }

    int m_nSample = -1;
    bool m_bHelp = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy() override;

private:
    void OnSelChange(wxCommandEvent& event);
    void OnDoubleClick(wxCommandEvent& event);

    CSampleListBox* m_listSamples = nullptr;
    CToolTipCtrl m_tip;
};

// Runs the dialog modally (no parent); the chosen sample, or -1 after Cancel. openHelp tells
// whether its help topic is wanted.
int RunOpenSampleDialog(bool& openHelp);
