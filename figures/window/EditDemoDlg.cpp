/*
 * Runs the dialog for composing the 3D demo. The in-use checks and random options travel between
 * the controls and the demo frame store in DoDataExchange, while Show and Replace act at once on
 * the figure. The handlers share m_nFrame: OnShow sets it, and both OnReplace and the saving
 * exchange take it as the source to copy from. Frames are numbered from 1 and list rows from 0;
 * frame number 0 stands for the figure's own look.
 */
#include "figures/window/EditDemoDlg.h"

#include "core/settings/DemoFrames.h"
#include "core/settings/Preferences.h"
#include "figures/window/EditFigCommonDlg.h"
#include "figures/data/Figure3D.h"
#include "figures/window/Figure3DWnd.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/CommandIds.h"
#include "platform/widgets/DialogHelpers.h"

#include <algorithm>
#include <string>

#include <wx/checkbox.h>

namespace {

using figdlg::CheckValue;
using figdlg::Item;
using figdlg::SetCheckValue;

} // namespace

CDialogTemplate EditDemoTemplate() {
    using K = CDialogItemKind;
    CDialogTemplate t;
    t.id = 218;
    t.caption = "Edit Demo";
    t.cx = 119;
    t.cy = 137;
    // The first random check box has no text of its own and stands just left of the second, so
    // that both share the caption "Random orientation". Only their tool tips tell the two axes
    // apart.
    t.items = {
        Item(IDC_DEMO_FRAMES, K::ListBox, 6, 6, 52, 82),
        Item(IDC_DEMO_SHOW, K::PushButton, 64, 6, 49, 14, "Show"),
        Item(IDC_DEMO_REPLACE, K::PushButton, 64, 24, 49, 14, "Replace"),
        Item(IDC_DEMO_RANDOM_A, K::CheckBox, 6, 93, 12, 10),
        Item(IDC_DEMO_RANDOM_B, K::CheckBox, 20, 93, 93, 10, "Random orientation"),
        Item(IDC_DEMO_REPLACE_FIGURE, K::CheckBox, 6, 106, 107, 10, "Replace figure settings"),
        Item(IDC_DEMO_PLAY, K::PushButton, 6, 120, 49, 14, "Play"),
        Item(IDOK, K::DefPushButton, 64, 120, 49, 14, "OK"),
    };
    return t;
}

CEditDemo::CEditDemo(CFigure3DWnd* parent)
    : CDialog(EditDemoTemplate(), parent), m_pFigure(parent) {}

bool CEditDemo::OnInitDialog() {
    // The list is replaced and filled before the base class runs its first exchange, which needs
    // the rows to set their checks.
    m_pList = static_cast<CCheckList*>(SubclassDlgItem(
        IDC_DEMO_FRAMES, new CCheckList(this, IDC_DEMO_FRAMES, wxDefaultPosition, wxDefaultSize)));
    if (m_pList) {
        for (int k = 1; k <= DEMO_FRAME_COUNT; ++k)
            m_pList->AddString("Frame " + std::to_string(k));
        m_pList->SetCurSel(0);
        // Rows are a tenth higher than the text but at least 15: a text height of 18 gives 19
        // (19.8 cut off), one of 12 gives 15.
        const int h = static_cast<int>(m_pList->MeasureTextHeight("O") * 1.1);
        m_pList->SetItemHeight(std::max(h, 15));
    }
    CDialog::OnInitDialog();
    SetToolTipText(IDC_DEMO_FRAMES, "List of demo frames");
    SetToolTipText(IDC_DEMO_SHOW, "Show settings of the selected frame");
    SetToolTipText(IDC_DEMO_REPLACE, "Replace settings of the frame");
    SetToolTipText(IDC_DEMO_RANDOM_A, "Random orientation around the vertical axis");
    SetToolTipText(IDC_DEMO_RANDOM_B, "Random orientation around the horizontal axis");
    SetToolTipText(IDC_DEMO_REPLACE_FIGURE, "Replace figure settings with the selected frame");
    SetToolTipText(IDC_DEMO_PLAY, "Close dialog, play demo");
    SetToolTipText(IDOK, "Process input, close dialog");
    EnableDialogToolTips(this, nullptr);
    RestoreDialogPos(this, POS_EDIT_DEMO_DLG);
    return true;
}

// Does nothing without a frame store or before the list exists.
void CEditDemo::DoDataExchange(CDataExchange* pDX) {
    CDemoFrames* frames = GetFigureDemoFrames();
    if (!frames || !m_pList)
        return;
    if (!pDX->m_bSaveAndValidate) {
        // The last argument of DemoFrameUsed chooses the direction: 0 asks for the state, and 1 in
        // the saving loop below stores the second argument.
        for (int k = 1; k <= DEMO_FRAME_COUNT; ++k)
            m_pList->SetCheck(k - 1, frames->DemoFrameUsed(k, false, 0) ? 1 : 0);
        SetCheckValue(GetDlgItem(IDC_DEMO_RANDOM_A), frames->DemoRandomFlags(1, false));
        SetCheckValue(GetDlgItem(IDC_DEMO_RANDOM_B), frames->DemoRandomFlags(2, false));
        return;
    }
    // Only the lowest bit of the check state counts, so a state of 2 is stored as not in use.
    for (int k = 1; k <= DEMO_FRAME_COUNT; ++k)
        frames->DemoFrameUsed(k, (m_pList->GetCheck(k - 1) & 1) != 0, 1);
    // Adding 4 to the option number makes the call store the value: 5 writes the first option and
    // 6 the second, where 1 and 2 read them.
    frames->DemoRandomFlags(4 | 1, CheckValue(GetDlgItem(IDC_DEMO_RANDOM_A)));
    frames->DemoRandomFlags(4 | 2, CheckValue(GetDlgItem(IDC_DEMO_RANDOM_B)));
    // Copies the frame shown last into the figure itself (target 0). The source is m_nFrame, which
    // need not be the row now selected. This happens on each saving exchange, so Play does it as
    // well as OK.
    if (CheckValue(GetDlgItem(IDC_DEMO_REPLACE_FIGURE)) && m_pFigure) {
        if (CFigure3D* f = m_pFigure->GetFigure3D())
            f->CopyDemoFrame(m_nFrame, 0);
        m_pFigure->Refresh(true);
    }
}

// With no list k is 0, and a selection of -1 gives 0 too, so one range test covers both.
void CEditDemo::OnShow() {
    const int k = m_pList ? m_pList->GetCurSel() + 1 : 0;
    if (k < 1 || k > DEMO_FRAME_COUNT || !m_pFigure)
        return;
    if (CFigure3D* f = m_pFigure->GetFigure3D())
        f->ApplyDemoFrame(k, 0, 0, 0);
    m_nFrame = k;
}

// The selected row is the target and the frame shown last is the source. After showing frame 3 and
// selecting row 7, Replace copies 3 to 7; before the first Show it copies the figure's own look.
void CEditDemo::OnReplace() {
    const int k = m_pList ? m_pList->GetCurSel() + 1 : 0;
    if (k < 1 || k > DEMO_FRAME_COUNT || !m_pFigure)
        return;
    if (CFigure3D* f = m_pFigure->GetFigure3D())
        f->CopyDemoFrame(m_nFrame, k);
}

// The settings are saved first, and if that fails the dialog stays open and no demo is started.
void CEditDemo::OnPlay() {
    if (!UpdateData(true))
        return;
    // The demo starts from the main window's queue, after this dialog has ended.
    if (wxWindow* main = GetFigureWindowHost()->GetMainWindow()) {
        auto* e = new wxCommandEvent(wxEVT_MENU, ToWxCommandId(ID_PLAY_3D_DEMO));
        e->SetEventObject(main);
        // wxQueueEvent takes ownership of the event, so it must not be deleted here.
        wxQueueEvent(main, e);
    }
    EndDialog(IDOK);
}

bool CEditDemo::OnCommand(int id) {
    switch (id) {
    case IDC_DEMO_SHOW:
        OnShow();
        return true;
    case IDC_DEMO_REPLACE:
        OnReplace();
        return true;
    case IDC_DEMO_PLAY:
        OnPlay();
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}

void CEditDemo::OnOK() {
    if (m_pFigure)
        m_pFigure->Refresh(true);
    CDialog::OnOK();
}

// Refreshes the figure here as well, so that this also happens when the dialog is closed without
// OK.
void CEditDemo::OnDestroy() {
    if (m_pFigure)
        m_pFigure->Refresh(true);
    SaveDialogPos(this, POS_EDIT_DEMO_DLG);
}
