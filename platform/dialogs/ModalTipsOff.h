#pragma once
#include <vector>

class wxWindow;
typedef struct _GtkWidget GtkWidget;

// While a modal dialog or message box is up, the other windows show no tool tips: a tip of the
// control that opened the dialog would otherwise come up over the dialog, since the pointer
// has not moved off that control as far as the toolkit knows. Made before the modal run and
// dropped after it, it gives the tips back.
class CModalTipsOff {
public:
    explicit CModalTipsOff(const wxWindow* dialog);
    ~CModalTipsOff();
    CModalTipsOff(const CModalTipsOff&) = delete;
    CModalTipsOff& operator=(const CModalTipsOff&) = delete;

private:
    static void Visit(GtkWidget* widget, void* self);
    void Collect(GtkWidget* widget);

    std::vector<GtkWidget*> m_widgets; // the widgets whose tips were switched off, referenced
};
