#pragma once
#include "figures/data/Figure.h"
#include "figures/data/FigureData3D.h"

class CDemoFrames;

// The ten stored demo frames that 3D figures read and write (the main frame's); without
// them frames 1..10 read as zeros and writes to them are dropped. Returns the previous ones.
CDemoFrames* SetFigureDemoFrames(CDemoFrames* frames);
CDemoFrames* GetFigureDemoFrames();

// A surface figure: a figure window with 3D figure data. Its record is its data's record.
class CFigure3D : public CFigure {
public:
    CFigure3D();

    std::string_view GetClassName() const override { return "CFigure3D"; }

    CFigureData3D* GetData3D() const { return static_cast<CFigureData3D*>(m_pData.get()); }

    // resetStyle: the user's 3D style words; setLimits: the automatic-limit word and the value
    // limits (limit2, limit3 unused); setAngles: both view angles; setFont: the figure font.
    void ApplySettings(bool resetStyle, bool setLimits, WORD autoLimits, double limit0,
                       double limit1, double limit2, double limit3, bool setAngles, int angleA,
                       int angleB, bool setFont, const LOGFONT* font) override;
    // Labels, starts and steps of both arguments.
    void SetAxes(const std::string& label1, const std::string& label2, double start1,
                 double step1, double start2, double step2) override;
    void UpdateTitle() override;
    std::string GetWindowText() const override;

    // Shows frame 1..10 (with useAngles bit 0 / bit 1 its angle A / B replaced) by drawing it
    // at once, then restores the figure's own look without a repaint. False when the drawing
    // was interrupted (the demo then stops).
    bool ApplyDemoFrame(int frame, int angleA, int angleB, unsigned useAngles) override;
    // A demo frame: style words 0 and 1, view angles A and B (degrees), the colour of the
    // shown component, the background colour and (stored frames) the flag nibble. Frame 0 is
    // the figure itself, 1..10 the stored frames; other numbers mean 0. With mode bit 0 the
    // values are written first; they are always read back afterwards, the angles wrapped
    // into -180..180.
    void ExchangeDemoFrame(int frame, DWORD* w0, DWORD* w1, int* angleA, int* angleB,
                           COLORREF* componentColour, COLORREF* background, WORD* flags,
                           unsigned mode);
    // Copies frame from into frame to (0 being the figure itself).
    void CopyDemoFrame(int from, int to);

    // Rotation by dragging: the mouse went down, the view is being dragged.
    bool m_bDragging = false;
    int m_nDrawResult = 0;  // 1 when the last drawing was interrupted and redone as a sketch
    CPoint m_ptDown;

protected:
    void OnWindowCreated() override;
    void TakeUserStyle() override;
    void AssignData(const CFigureData& src) override;
};

// The window title of a 3D figure: the figure title, then the shown component
// (" (amplitude", " (phase", " (real part", " (imaginary part", " (" for other codes), in
// sketch mode ", sketch", and ")".
std::string FigureTitle3D(const CFigureData3D& data);
