#pragma once
#include "core/base/Types.h"

#include <string>
#include <vector>

class CAtomData;

// The rules of the Atom Editor pane over plain values: the check marks of its transition list
// (0 unchecked, 1 defined, 2 not defined and blocked because it would close a loop), the scan
// marker of each row, the text of each row and the layout of the pane's picture.

// Check states of a transition row.
constexpr int TRANS_CHECK_CLEAR = 0;
constexpr int TRANS_CHECK_DEFINED = 1;
constexpr int TRANS_CHECK_BLOCKED = 2;

// The marker letter of transition t among the atom's first `count` transitions: 0 when t is
// not below count; otherwise of the parameters looked at (all five for a defined transition,
// only the three decay times otherwise; with noDecay only energy and width of that set) 'B'
// when some are scanned along S and some along R, 'S' or 'R' when only one axis occurs, 0
// when none is scanned.
char ScanMarkerOf(const CAtomData& atom, int t, int count, bool noDecay);

// " Levels %d - %d" of transition t (levels counted from 1).
std::string TransitionRowText(int t);

// The mask of the rows with check 1 (bit t for row t); -1 when the row count differs from the
// atom's transition count.
int DefinedMaskFromList(const std::vector<int>& checks, const CAtomData& atom);
// -1 when the row count differs from the transition count; otherwise the class of the checked
// set: 1 a spanning tree, 0 too few, -1 too many or a loop.
int CheckListSet(const std::vector<int>& checks, const CAtomData& atom);
// One check per transition of the atom: 1 when it is defined, else 0.
std::vector<int> LoadChecksFromAtom(const CAtomData& atom);
// Each transition row is defined exactly when its check is 1.
void StoreChecksToAtom(const std::vector<int>& checks, CAtomData& atom);
// Every unchecked row becomes 2 when checking it too would give too many or a loop, else 0.
void MarkBlockedRows(std::vector<int>& checks, const CAtomData& atom);
// What a click on the list does to the atom outside a calculation (the rows then show the
// atom again): a 2-level atom keeps its single row checked; a checked set that is not valid
// falls back to the atom's own, a valid or incomplete one becomes the atom's defined set
// (and a complete one recomputes the derived transitions).
void ApplyCheckMarks(std::vector<int>& checks, CAtomData& atom);

// The Show Scan item: disabled unless the energy or width of a defined transition is scanned
// and the checked set is valid; then checked when the final schematic is shown.
void ShowScanState(const CAtomData& atom, int checkListSet, bool showFinal, int& disabled,
                   int& checked);

// "Please check %d transitions in the list of Atom Editor.\n" with levels - 1.
std::string TransitionErrorText(int levels);

// An atom as the editor shows it: 2 levels keep transition 0 defined, 3 or 4 levels lose an
// over-determined set, any other count becomes a 2-level atom; then the derived transitions
// are recomputed.
void NormalizeAtom(CAtomData& atom);
// The level-count combo's choice: selection + 2 levels (no selection: 3); a 2-level atom has
// transition 0 defined, a larger one loses an over-determined set.
void ApplyLevelCount(CAtomData& atom, int comboSelection);

// The picture's rectangle in a pane rectangle (pixels): right of the lists (or at the list's
// left margin when they are hidden), 12 pixels from the top and bottom.
CRect SchematicRect(const CRect& list, const CRect& pane, bool showLists);
// Rows shown by a list of listHeight pixels whose rows are rowHeight high: count, less one
// while they and a 4-pixel border do not fit, at least 1.
int VisibleListRows(int count, int rowHeight, int listHeight);
// Columns visited from the middle of a..b outwards: c, c-1, c+1, c-2, c+2, ... with
// c = (a + b) / 2.
int CenterOut(int i, int a, int b);
