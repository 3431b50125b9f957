#pragma once
#include "figures/window/FigureWnd.h"

// What the figure windows get from the running program: the main frame as their owner, the
// application's document, the stored placements and colours under "Figure", the cascade
// offsets, the Open Sample dialog's flag, the status-bar prompts of the figure menu, and the
// main frame's figure-font and Play 3D Demo commands.
class CAppFigureWindowHost : public IFigureWindowHost {
public:
    static CAppFigureWindowHost& Shared();

    wxWindow* GetMainWindow() override;
    CQRTDoc* GetActiveDoc() override;
    bool IsSampleDialogOpen() override;
    bool LoadFigureSettings(int figure, CPoint& position, CSize& size,
                            std::vector<COLORREF>& colours) override;
    void SaveFigureSettings(int figure, CPoint position, CSize size,
                            const std::vector<COLORREF>& colours) override;
    int DefaultFigureOffset(int figure) override;
    bool OnFigureCommand(CFigure& figure, unsigned id) override;
    void ShowMenuPrompt(unsigned id) override;
};
