#pragma once
#include "core/editing/OutputFunctionsRules.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ToolTipCtrl.h"

#include <string>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>

class CComboBox;
class CFunctionEdit;
class CQRTDoc;

// The Output Functions dialog: a resizable editor for the document's output-function program
// with a calculator keypad that inserts numbers, operators, observables, scan variables and
// function templates at the caret. OK stores the text into the document, then compiles it as
// a check: when statements are refused, the compiler's text is shown and the user either
// accepts the text (OK) or goes back to editing (Cancel).
class COutputFunctionsDlg : public CDialog {
public:
    explicit COutputFunctionsDlg(CQRTDoc* doc, wxWindow* pParent = nullptr);

    static CDialogTemplate MakeTemplate();

    CFunctionEdit* GetEditor() const { return m_pEdit; }
    CComboBox* GetFunctionCombo() const { return m_pCombo; }
    const std::string& GetProgramText() const { return m_strProgram; }

    // Inserts the text of a keypad or template button, as its click does (New's line break
    // cannot be undone).
    void InsertText(const std::string& text, bool canUndo = true);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    bool OnCommand(int id) override;
    void OnDestroy() override;

private:
    void OnSize(class wxSizeEvent& event);
    void OnPaint(class wxPaintEvent& event);
    void ApplyCalculatorFont();

    CQRTDoc* m_pDoc;
    std::string m_strProgram;
    CFunctionEdit* m_pEdit = nullptr;
    CComboBox* m_pCombo = nullptr;
    CToolTipCtrl m_toolTip;
    // Client size of the last resize and the editor's right and bottom margins (pixels).
    int m_cx = -1, m_cy = -1;
    int m_rightMargin = -1, m_bottomMargin = -1;
    // The initial client height and the initial rectangles of the editor and of the controls
    // that follow the bottom edge: every resize places them from these, so that no rounding
    // or refused position of one step carries over to the next.
    int m_cy0 = -1;
    wxRect m_editRect0;
    std::vector<std::pair<wxWindow*, wxRect>> m_followers;
};
