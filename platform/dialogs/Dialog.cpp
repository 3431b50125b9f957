/*
 * Builds dialogs from templates and runs them modally or not. Create makes the window and one
 * child for each template item, lets OnInitDialog fill them through the data exchange, and then
 * fits, focuses and adds tips. Template ids key the maps and reach OnCommand, while windows and wx
 * events carry wx ids; ToWxId and FromWxId stand between the two. OK runs the exchange in the
 * saving direction and ends the dialog if it succeeds, and a failing check leaves the exchange by
 * an exception that RunDataExchange catches. EndDialog calls OnDestroy while the controls still
 * exist.
 */
#include "platform/dialogs/Dialog.h"

#include "platform/dialogs/ComboBox.h"
#include "platform/dialogs/ModalTipsOff.h"
#include "platform/dialogs/TemplateLayout.h"
#include "platform/component/ControlSite.h"
#include "platform/services/Text1252.h"
#include "platform/services/ContextHelpMode.h"
#include "platform/services/HelpService.h"
#include "platform/services/WindowPlacement.h"

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>


namespace {

// GTK's theme pads buttons and entries for touch-sized layouts; the templates were drawn for
// compact controls. Inside our dialogs the padding goes so that controls fit their rectangles.
void InstallCompactStyle() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    GtkCssProvider* css = gtk_css_provider_new();
    // These are descendant rules: they reach nodes below a widget that carries the class, so other
    // windows keep the theme's padding. The class name must match the one MarkCompact adds.
    const char* rules =
        ".zelkon-dialog button { padding: 0px 4px; min-height: 0px; min-width: 0px; }\n"
        ".zelkon-dialog entry { padding: 0px 3px; min-height: 0px; }\n"
        ".zelkon-dialog combobox button, .zelkon-dialog combobox entry "
        "{ padding: 0px 2px; min-height: 0px; }\n"
        ".zelkon-dialog checkbutton, .zelkon-dialog radiobutton { padding: 0px; min-height: 0px; }\n"
        ".zelkon-dialog checkbutton check, .zelkon-dialog radiobutton radio "
        "{ margin: 0px 2px 0px 0px; }\n"
        ".zelkon-dialog scale { padding: 4px 6px; margin: 0px; min-height: 0px; }\n"
        ".zelkon-dialog scale trough { margin: 0px; min-height: 4px; }\n"
        ".zelkon-dialog scale slider { margin: -5px; min-height: 12px; min-width: 12px; }\n";
    gtk_css_provider_load_from_data(css, rules, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen holds its own reference to the provider, so the one from gtk_css_provider_new is
    // given back.
    g_object_unref(css);
}

// One pointer for all dialogs, returned by reference so that EnableControlContainer can set it. It
// is not owned: the store must outlive the creation of any dialog with Control items.
const CSettingsStore*& ContainerStore() {
    static const CSettingsStore* store = nullptr;
    return store;
}

void MarkCompact(wxWindow* w) {
    if (GtkWidget* widget = static_cast<GtkWidget*>(w->GetHandle()))
        gtk_style_context_add_class(gtk_widget_get_style_context(widget), "zelkon-dialog");
    UseClassicScrollBars(w);
}

} // namespace

// Windows whose GTK widget is not a scrolled window are left alone, as is nullptr, so callers need
// not check the kind.
void UseClassicScrollBars(wxWindow* window) {
    GtkWidget* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    if (widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

// Command ids go down by 31000, so 33000 becomes 2000. IDC_STATIC becomes wxID_ANY, for which wx
// picks an id itself, so it has no way back.
int ToWxId(int templateId) {
    switch (templateId) {
    case IDOK:
        return wxID_OK;
    case IDCANCEL:
        return wxID_CANCEL;
    case IDYES:
        return wxID_YES;
    case IDNO:
        return wxID_NO;
    case IDC_STATIC:
        return wxID_ANY;
    default:
        // wx takes ids below 32767 only: command ids used as control ids (32768 and up) are
        // shifted down as the menus shift them.
        return templateId >= 32768 ? templateId - 31000 : templateId;
    }
}

// Undoes ToWxId. The band 1768 to 2767 stands for 32768 to 33767, so 2000 gives 33000 again; a
// plain control id must lie outside that band to come back unchanged.
int FromWxId(int wxId) {
    switch (wxId) {
    case wxID_OK:
        return IDOK;
    case wxID_CANCEL:
        return IDCANCEL;
    case wxID_YES:
        return IDYES;
    case wxID_NO:
        return IDNO;
    default:
        return wxId >= 1768 && wxId < 2768 ? wxId + 31000 : wxId;
    }
}

// The types are tried one by one because an entry or list keeps its text apart from its label;
// GetLabel serves what remains, such as buttons and static texts.
std::string GetControlText(const wxWindow* control) {
    if (!control)
        return {};
    if (auto* t = dynamic_cast<const wxTextCtrl*>(control))
        return ToCp1252(t->GetValue());
    if (auto* c = dynamic_cast<const wxOwnerDrawnComboBox*>(control))
        return ToCp1252(c->GetValue());
    if (auto* c = dynamic_cast<const wxComboBox*>(control))
        return ToCp1252(c->GetValue());
    if (auto* c = dynamic_cast<const wxChoice*>(control))
        return ToCp1252(c->GetStringSelection());
    return ToCp1252(control->GetLabel());
}

void SetControlText(wxWindow* control, const std::string& text) {
    if (!control)
        return;
    const wxString s = FromCp1252(text);
    // ChangeValue sends no text event, unlike SetValue, so filling an entry from code does not
    // look like typing.
    if (auto* t = dynamic_cast<wxTextCtrl*>(control))
        t->ChangeValue(s);
    else if (auto* c = dynamic_cast<wxOwnerDrawnComboBox*>(control))
        c->SetValue(s);
    else if (auto* c = dynamic_cast<wxComboBox*>(control))
        c->SetValue(s);
    else if (auto* c = dynamic_cast<wxChoice*>(control))
        c->SetStringSelection(s);
    else
        control->SetLabel(s);
}

// ---- CDataExchange ----

int CDataExchange::PrepareCtrl(int id) {
    // Must run before a field is checked: when Fail is called, the id noted here tells
    // RunDataExchange which control gets the focus.
    m_idLastControl = id;
    m_bEditLastControl = false;
    return id;
}

int CDataExchange::PrepareEditCtrl(int id) {
    m_idLastControl = id;
    m_bEditLastControl = true;
    return id;
}

// Does not return. Fields after the failing one are not exchanged, while those before it keep what
// was already stored.
void CDataExchange::Fail() { throw CDataExchangeFailure(); }

std::string CItemHost::GetDlgItemText(int id) const { return GetControlText(GetDlgItem(id)); }

// Carries out one exchange, from the controls into the variables when saveAndValidate is true, the
// other way when false. False is returned when a check failed; other exceptions pass through to
// the caller.
bool CItemHost::RunDataExchange(bool saveAndValidate,
                                const std::function<void(CDataExchange*)>& exchange) {
    CDataExchange dx(this, saveAndValidate);
    try {
        exchange(&dx);
        return true;
    } catch (const CDataExchangeFailure&) {
        // The user is led to the bad field on saving only. Its text is selected when
        // PrepareEditCtrl was the last to note it, so that typing replaces it.
        if (saveAndValidate) {
            if (wxWindow* w = GetDlgItem(dx.m_idLastControl)) {
                w->SetFocus();
                if (auto* edit = dynamic_cast<wxTextCtrl*>(w); edit && dx.m_bEditLastControl)
                    edit->SelectAll();
            }
        }
        return false;
    }
}

void CItemHost::SetDlgItemText(int id, const std::string& text) {
    SetControlText(GetDlgItem(id), text);
}

std::string CDataExchange::GetText(int id) const {
    return m_pDlgWnd ? m_pDlgWnd->GetDlgItemText(id) : std::string();
}

void CDataExchange::SetText(int id, const std::string& text) {
    if (m_pDlgWnd)
        m_pDlgWnd->SetDlgItemText(id, text);
}

// ---- CDialog ----

CDialog::CDialog(const CDialogTemplate& dialogTemplate, wxWindow* parent)
    : m_template(dialogTemplate), m_parentWnd(parent) {}

CDialog::~CDialog() {
    // Covers a dialog that goes away without EndDialog. In a destructor a virtual call stops at
    // CDialog's own version, as the derived part is destroyed by then.
    RunDestroy();
    // The controls go while the dialog's window still exists.
    m_sites.clear();
}

void CDialog::EnableControlContainer(const CSettingsStore* store) { ContainerStore() = store; }

const CSettingsStore* CDialog::ControlContainer() { return ContainerStore(); }

CControlSite* CDialog::GetControlSite(int id) const {
    auto it = m_sites.find(id);
    return it == m_sites.end() ? nullptr : it->second.get();
}

std::string CDialog::ControlError(int id) const {
    auto it = m_siteErrors.find(id);
    return it == m_siteErrors.end() ? std::string() : it->second;
}

const wxFont& CDialog::DialogFont() {
    static wxFont font;
    if (!font.IsOk()) {
        // The largest pixel size whose average character fits the 6-pixel base unit.
        const wxString sample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        // A memory DC needs a bitmap selected before it can measure; the bitmap's size has no
        // bearing on the result.
        wxBitmap scratch(8, 8);
        wxMemoryDC dc(scratch);
        // The sample has 52 letters, and adding 26 before the division rounds to the nearest
        // pixel: a width of 337 gives 6 and is taken, 338 gives 7 and the next smaller size is
        // tried. The font is stored before the test, so 8 is used when no size fits.
        for (int px = 13; px >= 8; --px) {
            wxFont f(wxFontInfo(wxSize(0, px)).FaceName("DejaVu Sans"));
            dc.SetFont(f);
            const wxCoord w = dc.GetTextExtent(sample).x;
            font = f;
            if ((w + 26) / 52 <= 6)
                break;
        }
    }
    return font;
}

wxRect TemplateItemRect(const CDialogItem& item) {
    return wxRect(DluToPixelsX(item.x), DluToPixelsY(item.y), DluToPixelsX(item.cx),
                  DluToPixelsY(item.cy));
}

wxRect CDialog::ItemRect(const CDialogItem& item) const { return TemplateItemRect(item); }

void MarkCompactWindow(wxWindow* window) {
    InstallCompactStyle();
    MarkCompact(window);
}

bool CDialog::Create() {
    // The window is built once. A later DoModal shows it again with its present contents, without
    // another OnInitDialog.
    if (m_created)
        return true;
    InstallCompactStyle();
    if (!wxDialog::Create(m_parentWnd, wxID_ANY, FromCp1252(m_template.caption),
                          wxDefaultPosition, wxDefaultSize,
                          m_template.popup
                              ? static_cast<long>(wxBORDER_SIMPLE)
                              : (wxCAPTION | wxSYSTEM_MENU |
                                 (m_template.sizable ? wxRESIZE_BORDER : 0L))))
        return false;
    MarkCompact(this);
    SetFont(DialogFont());
    SetClientSize(DluToPixelsX(m_template.cx), DluToPixelsY(m_template.cy));
    for (const CDialogItem& item : m_template.items) {
        wxWindow* w = item.kind == CDialogItemKind::Control ? CreateControlItem(item)
                                                             : CreateTemplateItem(this, item);
        // Static items share one id and cannot be looked up. A control that could not be made has
        // no entry either, so GetDlgItem gives nullptr for it and ControlError the reason.
        if (w && item.id != IDC_STATIC)
            m_items[item.id] = w;
    }
    Bind(wxEVT_BUTTON, &CDialog::OnButton, this);
    Bind(wxEVT_CLOSE_WINDOW, &CDialog::OnClose, this);
    // Escape is the cancel command, whatever buttons the template has: wx would otherwise
    // press OK in a dialog without a button of the cancel id, storing what the user dropped.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers())
            OnCommand(IDCANCEL);
        else if (e.GetKeyCode() == WXK_F1 && e.GetModifiers() == wxMOD_NONE)
            CHelpService::ShowTopic(HelpContext());
        else if (e.GetKeyCode() == WXK_F1 && e.GetModifiers() == wxMOD_SHIFT)
            BeginContextHelpMode(); // the next click asks for help on a control
        else
            e.Skip();
    });
    Bind(wxEVT_HELP, &CDialog::OnHelpEvent, this);
    if (m_parentWnd)
        CentreOnParent();
    else
        CentreOnScreen();
    // Set before OnInitDialog because RunDestroy does nothing while it is false.
    m_created = true;
    // An override that places the focus itself returns false, and FocusFirstControl then leaves it
    // there.
    const bool focusFirst = OnInitDialog();
    // Comes after OnInitDialog so that the texts set there are the ones measured.
    FitControlsToText(this);
    if (focusFirst)
        FocusFirstControl();
    // Tips given before the window was built found no control then; they are put on here.
    ApplyOwnToolTips();
    return true;
}

void CDialog::FocusFirstControl() {
    // As the dialogs were designed: the first control in the template's order that takes the
    // keyboard gets it (GTK would pick by position, a "Read More" left of OK before OK).
    for (const CDialogItem& item : m_template.items) {
        wxWindow* w = item.id == IDC_STATIC ? nullptr : GetDlgItem(item.id);
        if (w && w->IsShown() && w->IsEnabled() && w->AcceptsFocus()) {
            w->SetFocus();
            return;
        }
    }
}

// Makes the window for one item as a child of parent, which owns it. A Control item gives nullptr,
// since it needs a site to hold it.
wxWindow* CreateTemplateItem(wxWindow* parent, const CDialogItem& item) {
    InstallCompactStyle();
    const wxRect r = TemplateItemRect(item);
    const wxPoint pos = r.GetPosition();
    const wxSize size = r.GetSize();
    const int id = ToWxId(item.id);
    const wxString text = FromCp1252(item.text);
    wxWindow* w = nullptr;
    switch (item.kind) {
    case CDialogItemKind::Static:
    case CDialogItemKind::StaticCentre:
    case CDialogItemKind::StaticRight: {
        // Without this style the label would shrink to its text whenever the text changes, and
        // centring or right alignment within the template's rectangle would be lost.
        long style = wxST_NO_AUTORESIZE;
        if (item.kind == CDialogItemKind::StaticCentre)
            style |= wxALIGN_CENTRE_HORIZONTAL;
        else if (item.kind == CDialogItemKind::StaticRight)
            style |= wxALIGN_RIGHT;
        w = new wxStaticText(parent, id, text, pos, size, style);
        // The templates' labels wrap at word breaks when their text is wider than they are.
        if (auto* label = static_cast<GtkWidget*>(w->GetHandle()); label && GTK_IS_LABEL(label))
            gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
        break;
    }
    case CDialogItemKind::Icon:
        w = new wxStaticBitmap(parent, id, wxNullBitmap, pos, size);
        break;
    case CDialogItemKind::PushButton:
    case CDialogItemKind::DefPushButton: {
        auto* b = new wxButton(parent, id, text, pos, size);
        if (item.kind == CDialogItemKind::DefPushButton)
            b->SetDefault();
        w = b;
        break;
    }
    case CDialogItemKind::Edit:
        w = new wxTextCtrl(parent, id, wxEmptyString, pos, size);
        break;
    case CDialogItemKind::EditMultiLine:
        w = new wxTextCtrl(parent, id, wxEmptyString, pos, size, wxTE_MULTILINE);
        break;
    case CDialogItemKind::ComboDropDown:
    case CDialogItemKind::ComboDropList:
        // The template's height includes the dropped list; the field gets one line.
        w = new CComboBox(parent, id, pos, wxSize(size.x, -1),
                          item.kind == CDialogItemKind::ComboDropList);
        break;
    case CDialogItemKind::ListBox:
        w = new wxListBox(parent, id, pos, size);
        break;
    case CDialogItemKind::CheckBox:
    case CDialogItemKind::CheckBoxLeftText:
        w = new wxCheckBox(parent, id, text, pos, size,
                           item.kind == CDialogItemKind::CheckBoxLeftText ? wxALIGN_RIGHT : 0);
        break;
    case CDialogItemKind::RadioButton:
        // wxRB_GROUP starts a new group, and the radio buttons made after it without the flag join
        // it. Which buttons exclude each other therefore depends on the order of the template's
        // items.
        w = new wxRadioButton(parent, id, text, pos, size, item.group ? wxRB_GROUP : 0);
        break;
    case CDialogItemKind::GroupBox:
        w = new wxStaticBox(parent, id, text, pos, size);
        break;
    case CDialogItemKind::Slider:
        w = new wxSlider(parent, id, 0, 0, 100, pos, size);
        break;
    case CDialogItemKind::Control:
        // Made by class id by the dialog that holds it (CDialog::Create).
        break;
    }
    if (!w)
        return nullptr;
    MarkCompact(w);
    if (item.disabled)
        w->Disable();
    if (item.hidden)
        w->Hide();
    return w;
}

// Here item.text holds the class id, not a caption. A failure does not stop the dialog: it opens
// without this control and the reason is stored under the template id.
wxWindow* CDialog::CreateControlItem(const CDialogItem& item) {
    std::string error;
    const std::optional<CGuid> clsid = CGuid::Parse(item.text);
    std::unique_ptr<CControlSite> site;
    if (!clsid)
        error = "not a class id: " + item.text;
    else if (!ContainerStore())
        error = "no control container";
    else
        site = CControlSite::Create(*ContainerStore(), *clsid, this, ToWxId(item.id),
                                    TemplateItemRect(item), &error);
    if (!site) {
        m_siteErrors[item.id] = error;
        return nullptr;
    }
    wxWindow* w = site->GetWindow();
    // Moving the pointer leaves the site at its address, which the control holds as its event
    // sink. The window had to be read before this, as site is empty afterwards.
    m_sites[item.id] = std::move(site);
    if (w) {
        MarkCompact(w);
        if (item.disabled)
            w->Disable();
        if (item.hidden)
            w->Hide();
    }
    return w;
}

wxWindow* CDialog::GetDlgItem(int id) const {
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

// Puts control in the place of a template item. It must be a child of the same parent, for the tab
// order, and already carry ToWxId(id), since OnButton and OnHelpEvent go by the window's own id.
// For an unknown id the new control is destroyed and nullptr returned, so the caller must not use
// its pointer afterwards.
wxWindow* CDialog::SubclassDlgItem(int id, wxWindow* control) {
    auto it = m_items.find(id);
    if (!control)
        return nullptr;
    if (it == m_items.end() || it->second == control) {
        if (it == m_items.end()) {
            control->Destroy();
            return nullptr;
        }
        return control;
    }
    wxWindow* old = it->second;
    control->SetSize(old->GetRect());
    control->MoveAfterInTabOrder(old);
    // IsThisEnabled gives the item's own state. IsEnabled would also count a disabled parent and
    // leave the new control disabled for good.
    control->Enable(old->IsThisEnabled());
    control->Show(old->IsShown());
    MarkCompact(control);
    // The map changes before the old window goes, so a lookup during its destruction finds the new
    // one. The tip belonged to the old window and is set again below.
    it->second = control;
    old->Destroy();
    ApplyOwnToolTips();
    return control;
}

bool CDialog::UpdateData(bool saveAndValidate) {
    return RunDataExchange(saveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
    // A failed check keeps the dialog open with the focus on the field at fault.
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Takes a template id and tells whether the command was handled. OnButton lets the event go on to
// wx when it was not.
bool CDialog::OnCommand(int id) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::OnButton(wxCommandEvent& event) {
    if (!OnCommand(FromWxId(event.GetId())))
        event.Skip();
}

// The window's close box counts as cancel. The event is not skipped, so wx's own close handling
// stays out.
void CDialog::OnClose(wxCloseEvent&) { OnCancel(); }

// Returns the template id given to EndDialog, or -1 when the window could not be made. A result of
// 33000 travels through wx as 2000 and is turned back here.
int CDialog::DoModal() {
    if (!Create())
        return -1;
    m_modal = true;
    // Each modal run gets its own OnDestroy, so the mark of an earlier run is cleared.
    m_destroyed = false;
    int result = 0;
    {
        const CModalTipsOff tipsOff(this);
        result = ShowModal();
    }
    m_modal = false;
    return FromWxId(result);
}

bool CDialog::Show(bool show) {
    const bool changed = wxDialog::Show(show);
    if (show)
        MapAtSetPosition(this);
    return changed;
}

void CDialog::RunDestroy() {
    if (m_destroyed || !m_created)
        return;
    // Set before the call, so that an EndDialog from within OnDestroy does not run it a second
    // time.
    m_destroyed = true;
    OnDestroy();
}

void CDialog::EndDialog(int result) {
    m_result = result;
    RunDestroy();
    // EndModal is valid only while ShowModal runs. Otherwise the window is just hidden, and
    // m_result keeps the outcome.
    if (m_modal && IsModal())
        EndModal(ToWxId(result));
    else
        Hide();
}

void CDialog::SetToolTipText(int id, const std::string& text) {
    // Kept by template id, so the tip outlives a control replaced through SubclassDlgItem.
    m_ownTips[id] = text;
    ApplyOwnToolTips();
}

void CDialog::EnableToolTips(bool enable) {
    m_ownTipsEnabled = enable;
    ApplyOwnToolTips();
}

void CDialog::ApplyOwnToolTips() {
    for (const auto& [id, text] : m_ownTips) {
        wxWindow* w = GetDlgItem(id);
        // A text whose control does not exist is passed over but stays stored for the next call.
        if (!w)
            continue;
        if (m_ownTipsEnabled)
            w->SetToolTip(FromCp1252(text));
        else
            w->UnsetToolTip();
    }
}

unsigned CDialog::HelpContext() const {
    // Dialog topics start at 0x20000, so template 130 gives 0x20082; 0 stands for a template
    // without an id.
    return m_template.id > 0 ? 0x20000u + static_cast<unsigned>(m_template.id) : 0u;
}

void CDialog::OnHelpEvent(wxHelpEvent& e) {
    // A click in context-help mode asks for the control under the pointer, found from the
    // window hit up to the dialog's own item; anything else asks for the dialog.
    int control = 0;
    if (e.GetOrigin() != wxHelpEvent::Origin_Keyboard)
        for (wxWindow* w = dynamic_cast<wxWindow*>(e.GetEventObject()); w && w != this;
             w = w->GetParent()) {
            const int id = FromWxId(w->GetId());
            // A click may land on an inner window of a composite control, so the walk climbs until
            // the window is the very one stored for its id. Comparing the window too keeps an
            // inner part with a matching id from being taken for another item.
            if (id > 0 && GetDlgItem(id) == w) {
                control = id;
                break;
            }
        }
    // Control topics start at 0x10000, so control 1001 gives 0x103E9, below the range of the
    // dialogs.
    if (control > 0)
        CHelpService::ShowTopic(0x10000u + static_cast<unsigned>(control), HelpContext());
    else
        CHelpService::ShowTopic(HelpContext());
}
