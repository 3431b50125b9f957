#pragma once
#include "core/editing/DialogTemplate.h"
#include "platform/dialogs/ToolTipCtrl.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <wx/dialog.h>

class CControlSite;
class CDialog;
class CItemHost;
class CSettingsStore;
class wxFont;

// Thrown by CDataExchange::Fail and caught by CDialog::UpdateData: the exchange is abandoned
// at the failing control.
class CDataExchangeFailure : public std::exception {
public:
    const char* what() const noexcept override { return "dialog data exchange failed"; }
};

// One run of a dialog's data exchange: loading (values to controls) or saving (controls to
// values, with validation). Exchange functions call PrepareCtrl/PrepareEditCtrl with the
// control they handle, so that a failure can put the focus back on it.
class CDataExchange {
public:
    CDataExchange(CItemHost* host, bool saveAndValidate)
        : m_pDlgWnd(host), m_bSaveAndValidate(saveAndValidate) {}

    CItemHost* m_pDlgWnd; // the dialog or form whose controls are exchanged
    bool m_bSaveAndValidate;
    int m_idLastControl = 0;
    bool m_bEditLastControl = false;

    int PrepareCtrl(int id);
    int PrepareEditCtrl(int id);
    // Abandons the exchange; never returns.
    [[noreturn]] void Fail();

    // The control's text in Windows-1252 (empty for a missing control).
    std::string GetText(int id) const;
    void SetText(int id, const std::string& text);
};

// A window whose controls are addressed by their template ids: a dialog, or a pane laid out
// from a form template (CFormItems).
class CItemHost {
public:
    virtual ~CItemHost() = default;
    virtual wxWindow* GetDlgItem(int id) const = 0;
    // The window the controls live in (the parent of message boxes about them).
    virtual wxWindow* GetHostWindow() const = 0;
    std::string GetDlgItemText(int id) const; // Windows-1252
    void SetDlgItemText(int id, const std::string& text);

protected:
    // Runs one data exchange; a failure puts the focus back on the failing control (its text
    // selected when it is an edit field) and gives false.
    bool RunDataExchange(bool saveAndValidate, const std::function<void(CDataExchange*)>& exchange);
};

// A dialog laid out from a template in dialog units. Controls are addressed by their template
// ids. The life cycle follows the familiar pattern: DoModal (or Create for a modeless one)
// builds the window and calls OnInitDialog, whose default loads the controls through
// DoDataExchange; OK saves through DoDataExchange and closes only when that succeeds;
// OnDestroy runs once when the dialog ends, while the window still exists.
class CDialog : public wxDialog, public CToolTipOwner, public CItemHost {
public:
    CDialog(const CDialogTemplate& dialogTemplate, wxWindow* parent);
    ~CDialog() override;

    // Builds the window and its controls and calls OnInitDialog; false when it failed.
    bool Create();
    bool IsCreated() const { return m_created; }
    // Shows the dialog modally; returns IDOK, IDCANCEL or the id given to EndDialog.
    int DoModal();
    // Ends a modal dialog (or hides a modeless one) with a result.
    void EndDialog(int result);
    // Under a window manager too, the dialog comes up where it was placed.
    bool Show(bool show = true) override;
    int GetResult() const { return m_result; }

    wxWindow* GetDlgItem(int id) const override;
    wxWindow* GetHostWindow() const override { return const_cast<CDialog*>(this); }
    // Puts control (a child of this dialog made by the caller) in the place of the template's
    // control id: same rectangle, tab position, enabled and shown state; the template's control
    // is destroyed. Returns control, or nullptr (control destroyed) when id has no control.
    wxWindow* SubclassDlgItem(int id, wxWindow* control);
    // Runs the data exchange; false after a failure (the focus is then on the failing control).
    bool UpdateData(bool saveAndValidate = true);

    const CDialogTemplate& Template() const { return m_template; }
    wxWindow* GetParentWnd() const { return m_parentWnd; }

    // Switches the window's own tool tips (the texts given with SetToolTipText).
    void EnableToolTips(bool enable) override;
    bool ToolTipsEnabled() const { return m_ownTipsEnabled; }
    void SetToolTipText(int id, const std::string& text);

    // The dialog font: a sans-serif face whose average character is at most 6 pixels wide,
    // the horizontal base unit.
    static const wxFont& DialogFont();

    // Pixel rectangle of a template item (for tests and layout checks).
    wxRect ItemRect(const CDialogItem& item) const;

    // Template items of kind Control are made by class id from the registrations in this store
    // (the program enables it at start-up). Without it, or when a control cannot be made, the
    // dialog is built without that control and ControlError tells why.
    static void EnableControlContainer(const CSettingsStore* store);
    static const CSettingsStore* ControlContainer();
    // The site of a Control item; nullptr when it was not made.
    CControlSite* GetControlSite(int id) const;
    std::string ControlError(int id) const;

protected:
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    // A button or command of the dialog; the default sends IDOK to OnOK and IDCANCEL to
    // OnCancel. Returns true when handled.
    virtual bool OnCommand(int id);
    virtual void OnDestroy() {}

private:
    wxWindow* CreateControlItem(const CDialogItem& item);
    void OnButton(class wxCommandEvent& event);
    void OnClose(class wxCloseEvent& event);
    void ApplyOwnToolTips();
    void FocusFirstControl();
    void RunDestroy();

    CDialogTemplate m_template;
    wxWindow* m_parentWnd;
    bool m_created = false;
    bool m_destroyed = false;
    bool m_modal = false;
    int m_result = IDCANCEL;
    std::map<int, wxWindow*> m_items;
    std::map<int, std::unique_ptr<CControlSite>> m_sites;
    std::map<int, std::string> m_siteErrors;
    std::map<int, std::string> m_ownTips;
    bool m_ownTipsEnabled = true;
};

// Creates the control of a template item as a child of parent, at the item's rectangle in
// dialog units, in the compact look of the dialogs; disabled or hidden as the item says.
// Null for an item kind that makes no control.
wxWindow* CreateTemplateItem(wxWindow* parent, const CDialogItem& item);
// Gives a window (a form pane) the compact look of the dialogs' controls.
void MarkCompactWindow(wxWindow* window);
// Pixel rectangle of a template item.
wxRect TemplateItemRect(const CDialogItem& item);
// Scroll bars beside the content instead of laid over it (where they would hide the last row
// or column of a list): for every scrolled control of the dialogs, panes and tables.
void UseClassicScrollBars(wxWindow* window);

// The wx window id of a template id (IDOK and IDCANCEL become wxID_OK and wxID_CANCEL).
int ToWxId(int templateId);
int FromWxId(int wxId);

// The text of any control, Windows-1252.
std::string GetControlText(const wxWindow* control);
void SetControlText(wxWindow* control, const std::string& text);
