#pragma once

class CQRTDoc;

// What a pane asks of the frame that holds it: the document it shows and the status line. The
// main frame implements it; a pane below the application knows the frame only through this.
class IPaneFrame {
public:
    virtual CQRTDoc* GetActiveDocument() const = 0;
    // Shows string resource id in the status bar.
    virtual void SetStatusText(unsigned id) = 0;

protected:
    ~IPaneFrame() = default;
};
