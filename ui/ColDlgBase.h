#pragma once
#include "core/editing/ColourDialogRules.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ToolTipCtrl.h"
#include "ui/ColorField.h"

#include <array>
#include <vector>

class CComboBox;

// What the three colour dialogs share: a list of colour items, the "Present" button showing
// the colour in force (a click goes back to it), the "New" swatch showing the chosen colour,
// five palette bars to pick from, and Default, Apply and OK. The new colours are m_Colors,
// the colours in force m_Present.
class CColDlgBase : public CDialog, public CColorFieldTarget {
public:
    const std::vector<COLORREF>& GetColors() const { return m_Colors; }

    // A click on the dialog's surface (client pixels): inside a bar the colour under the point
    // becomes the current item's new colour; the swatches are repainted either way.
    void OnSurfaceClick(CPoint client);
    void OnColorFieldClick(const wxPoint& screenPoint) override;

    // The index into m_Colors of the list's current item (-1 when there is none).
    virtual int CurrentColourIndex() const;
    COLORREF CurrentNewColour() const;
    COLORREF CurrentPresentColour() const;
    CComboBox* GetItemList() const { return m_pItems; }
    const std::array<CRect, 5>& BarRects() const { return m_barRects; }

protected:
    CColDlgBase(const CDialogTemplate& t, wxWindow* pParent, int itemListId);

    // The controls every colour dialog has, with the item list's id; figureExtras adds the
    // All Figures check box and the name of what is coloured.
    static std::vector<CDialogItem> CommonItems(int itemListId, bool figureExtras);

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    void OnOK() override;
    void OnDestroy() override;

    // Fills m_Colors and m_Present (and the item list where it depends on them).
    virtual void LoadColours() = 0;
    virtual COLORREF PresentOf(int index) const;
    virtual void OnPresent();
    virtual void OnDefault() = 0;
    virtual void OnApply() = 0;
    // What OK does before the dialog closes.
    virtual void OnOKButton() = 0;
    virtual void OnItemChange() { RepaintSwatches(); }

    void RepaintSwatches();
    void RepaintPresent();

    std::vector<COLORREF> m_Colors;
    std::vector<COLORREF> m_Present;
    std::array<CRect, 5> m_barRects{};
    CComboBox* m_pItems = nullptr;
    CToolTipCtrl m_toolTip;

private:
    int m_itemListId;
};
