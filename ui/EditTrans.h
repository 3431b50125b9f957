#pragma once
#include "core/editing/ShownRanges.h"
#include "core/base/Types.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ToolTipCtrl.h"

#include <cstdint>
#include <string>
#include <vector>

class CAtom;
class CQRTDoc;
class CComboBox;
class CColourSwatch;
class CStepSpin;

constexpr int IDD_EDIT_TRANSITION = 131;
constexpr int IDC_TRANS_SWATCH = 1013;
constexpr int IDC_TRANS_TITLE = 1256;
constexpr int IDC_TRANS_ENERGY = 1050;      // edits 1050..1054: parameter k = id - 1050
constexpr int IDC_TRANS_WIDTH = 1051;
constexpr int IDC_TRANS_DECAY_UP = 1052;    // lower -> upper
constexpr int IDC_TRANS_DECAY_DOWN = 1053;  // upper -> lower
constexpr int IDC_TRANS_COHERENCE = 1054;
constexpr int IDC_TRANS_UNIT_COMBO = 1166;  // combos 1166..1170: unit of parameter id - 1166
constexpr int IDC_TRANS_UNIT_LABEL = 1171;  // labels 1171..1175: "[unit]" of id - 1171
constexpr int IDC_TRANS_LABEL_UP = 1092;    // " Level l --> u"
constexpr int IDC_TRANS_LABEL_DOWN = 1093;  // " Level u --> l"
constexpr int IDC_TRANS_TOTAL_LABEL = 1372;
constexpr int IDC_TRANS_TOTAL = 1371;
constexpr int IDC_TRANS_ATOMS = 1386;
constexpr int IDC_TRANS_NO_DECAY = 1385;
constexpr int IDC_TRANS_SPIN = 1158;

// The Edit Transition dialog: the five parameters of the transition selected in the Atom
// Editor (energy, FWHM, the two population decay times and the coherence decay time), each a
// value or a range scanned along S or R, in a display unit of its own; the ensemble's number
// of atoms and the no-decay switch of the document. Every save (OK, a step to another
// transition, the no-decay switch) writes into the document's atom at once; Cancel takes the
// whole run back through the pane's undo copy, made before the dialog opened.
class CEditTrans : public CDialog {
public:
    explicit CEditTrans(CAtom* pane);
    ~CEditTrans() override;

    static CDialogTemplate MakeTemplate();

    // The spin's step (d < 0 previous, d > 0 next transition).
    void OnStepTransition(int d);
    // Selection change of unit combo 1166 + k.
    void OnUnitChange(int k);
    // Text update of edit 1050 + k.
    void OnValueEdited(int k);
    void OnNoDecay();
    // The context menu (popup 1) at a screen point; its commands go to the pane.
    void ShowContextMenu(const wxPoint& screen);

    int GetTransition() const { return m_nTrans; }
    std::uint16_t GetChangedWord() const { return m_wChanged; }
    const std::vector<double>& GetValues() const { return m_values; }
    const std::vector<std::uint32_t>& GetUnits() const { return m_units; }
    bool IsTotalDecayShown() const;
    CColourSwatch* GetSwatch() const { return m_pSwatch; }
    CStepSpin* GetSpin() const { return m_pSpin; }

    std::string m_strTitle;
    int m_nAtoms = 1;
    bool m_bNoDecay = false;
    bool m_bConverted = false;
    // The range texts the loads showed and the values behind them: an unchanged text saves
    // its values, not its rounded numbers.
    CShownRanges m_shown;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;

private:
    CQRTDoc* Doc() const;
    CComboBox* UnitCombo(int k) const;
    void UpdateUnitLabel(int k);
    void ShowTotalDecay(bool show);
    void SetEditable(int id, bool editable);
    bool Defined() const { return (m_flags & 1u) != 0; }

    std::uint8_t m_flags = 0;
    COLORREF m_colorLower = RGB(0, 0, 255);
    COLORREF m_colorUpper = RGB(0, 255, 0);
    int m_nTrans = 0;
    CAtom* m_pAtomPane;
    CToolTipCtrl m_toolTip;
    std::vector<double> m_values;
    std::vector<std::uint32_t> m_units;
    std::uint16_t m_wChanged = 0xFFFF;
    std::uint16_t m_wScan = 0;
    CColourSwatch* m_pSwatch = nullptr;
    CStepSpin* m_pSpin = nullptr;
    bool m_bInUnitChange = false;
    // A decay time was typed that the atom does not hold yet: its total would be stale.
    bool m_bDecayTyped = false;
};
