#pragma once
#include "platform/dialogs/Dialog.h"

class CCheckList;
class CFigure3DWnd;

// Control ids of the Edit Demo dialog.
enum : int {
    IDC_DEMO_FRAMES = 1265,
    IDC_DEMO_RANDOM_B = 1267, // random turn about the horizontal axis
    IDC_DEMO_RANDOM_A = 1268, // random turn about the vertical axis
    IDC_DEMO_REPLACE_FIGURE = 1269,
    IDC_DEMO_PLAY = 32853,
    IDC_DEMO_SHOW = 32860,
    IDC_DEMO_REPLACE = 32861,
};

// The dialog template "Edit Demo" (218), 119 x 137 dialog units.
CDialogTemplate EditDemoTemplate();

// The modal dialog in which the user composes the 3D demo on one 3D figure: the ten stored
// frames with their in-use checks, the two random-orientation options, Show (the figure is
// painted with a frame's look and keeps its own), Replace (a frame takes the figure's look, or
// that of the frame shown last), "Replace figure settings" (the figure keeps the look of the
// frame shown last) and Play.
class CEditDemo : public CDialog {
public:
    explicit CEditDemo(CFigure3DWnd* parent);

    CCheckList* FrameList() const { return m_pList; }
    // The frame shown last with Show; 0 (the figure's own look) at first.
    int m_nFrame = 0;

    void OnShow();
    void OnReplace();
    void OnPlay();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(int id) override;
    void OnOK() override;
    void OnDestroy() override;

private:
    CFigure3DWnd* m_pFigure;
    CCheckList* m_pList = nullptr;
};
