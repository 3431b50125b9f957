#pragma once
#include "platform/dialogs/Dialog.h"

#include <wx/cmndata.h>
#include <wx/window.h>

#include <vector>

// Control ids of the page setup (those of the system's page-setup template).
constexpr int IDD_PAGE_SETUP = 1010;
constexpr int IDC_PSD_PICTURE = 1080;
constexpr int IDC_PSD_PAPER = 1137;
constexpr int IDC_PSD_PORTRAIT = 1056;
constexpr int IDC_PSD_LANDSCAPE = 1057;
constexpr int IDC_PSD_MARGINS = 1075;
constexpr int IDC_PSD_LEFT = 1155;
constexpr int IDC_PSD_TOP = 1156;
constexpr int IDC_PSD_RIGHT = 1157;
constexpr int IDC_PSD_BOTTOM = 1158;

// The sheet of the page setup in small: the paper in its orientation, and the margin
// rectangle drawn over it with a one-pixel pen in the system's highlight colour.
class CPageSetupPicture : public wxWindow {
public:
    explicit CPageSetupPicture(wxWindow* parent);
    // The sheet in twips and the margins (left, top, right, bottom) in twips.
    void SetPage(int sheetWidth, int sheetHeight, const int margins[4]);
    // Where the sheet and the margin rectangle lie, in the picture's client pixels.
    wxRect GetSheetRect() const;
    wxRect GetMarginRect() const;

private:
    void OnPaint(class wxPaintEvent& event);
    int m_sheet[2] = {12240, 15840};
    int m_margins[4] = {1440, 1440, 1440, 1440};
};

// The program's page setup: the paper and its orientation and the four page margins, shown
// and entered in millimetres or inches as the measurement preference says, with a picture of
// the sheet and its margins. OK keeps the values; the caller stores them.
class CPageSetupDlg : public CDialog {
public:
    // metric: millimetres, else inches; margins in twips.
    CPageSetupDlg(const wxPrintData& data, const int margins[4], bool metric, wxWindow* parent);

    static CDialogTemplate MakeTemplate(bool metric);

    // After OK: the margins in twips, the paper and its orientation.
    void GetMargins(int margins[4]) const;
    wxPaperSize GetPaperId() const { return m_paper; }
    wxPrintOrientation GetOrientation() const { return m_orientation; }
    CPageSetupPicture* GetPicture() const { return m_pPicture; }
    // The sheet of the chosen paper and orientation in twips.
    void GetSheetTwips(int& width, int& height) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void UpdatePicture();
    wxPaperSize SelectedPaper() const;
    wxPrintOrientation SelectedOrientation() const;

    bool m_bMetric;
    int m_margins[4];
    wxPaperSize m_paper;
    wxPrintOrientation m_orientation;
    std::vector<wxPaperSize> m_paperIds;  // the paper of each entry of the size list
    CPageSetupPicture* m_pPicture = nullptr;
};
