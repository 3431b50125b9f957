/*
 * Turns the check marks of the transition list into a bit mask, has the atom classify that mask,
 * and writes the outcome back to the list or to the atom's defined flags. DefinedMaskFromList is
 * the first step for CheckListSet and MarkBlockedRows, and through CheckListSet for
 * ApplyCheckMarks; its -1 means the list does not fit the atom. The other functions derive
 * markers, texts and layout from their arguments, or bring an atom to a valid level count before
 * they adjust its defined set.
 */
#include "core/editing/AtomEditorRules.h"

#include "core/records/AtomData.h"
#include "core/numbers/NumberText.h"
#include "core/physics/TransitionLevels.h"

#include <algorithm>
#include <cstdio>

char ScanMarkerOf(const CAtomData& atom, int t, int count, bool noDecay) {
    if (t < 0 || t >= count)
        return 0;
    const bool defined = atom.GetDefinedFlag(t) != 0;
    const unsigned scan = atom.GetScanFlags(t);
    int s = 0, r = 0;
    // Each parameter has a two-bit field, so k = 2 reads bits 4 and 5. An undefined transition
    // with noDecay set skips all five fields and gets no marker.
    for (int k = 0; k < 5; ++k) {
        if (!defined && k < 2)
            continue;
        if (noDecay && k >= 2)
            continue;
        const unsigned kind = (scan >> (2 * k)) & 3u;
        s += kind == SCAN_S;
        r += kind == SCAN_R;
    }
    if (s && r)
        return 'B';
    if (s)
        return 'S';
    if (r)
        return 'R';
    return 0;
}

std::string TransitionRowText(int t) {
    char text[48];
    std::snprintf(text, sizeof text, " Levels %d - %d", TransLowerLevel(t) + 1,
                  TransUpperLevel(t) + 1);
    return text;
}

int DefinedMaskFromList(const std::vector<int>& checks, const CAtomData& atom) {
    const int n = atom.GetTransitionCount();
    if (static_cast<int>(checks.size()) != n)
        return -1;
    int mask = 0;
    // Only rows 0 to 7 can enter the mask. Checks {1, 0, 1} give 1 | 4 = 5; a blocked row counts
    // as not defined.
    for (int t = 0; t < n && t < 8; ++t)
        if (checks[static_cast<std::size_t>(t)] == TRANS_CHECK_DEFINED)
            mask |= 1 << t;
    return mask;
}

int CheckListSet(const std::vector<int>& checks, const CAtomData& atom) {
    const int mask = DefinedMaskFromList(checks, atom);
    if (mask < 0)
        return -1;
    return atom.CheckDefinedSet(static_cast<unsigned>(mask));
}

std::vector<int> LoadChecksFromAtom(const CAtomData& atom) {
    // The clamp keeps a negative count from turning into a huge unsigned size.
    std::vector<int> checks(static_cast<std::size_t>(std::max(atom.GetTransitionCount(), 0)));
    for (std::size_t t = 0; t < checks.size(); ++t)
        checks[t] = atom.GetDefinedFlag(static_cast<int>(t)) ? TRANS_CHECK_DEFINED
                                                             : TRANS_CHECK_CLEAR;
    return checks;
}

void StoreChecksToAtom(const std::vector<int>& checks, CAtomData& atom) {
    for (std::size_t t = 0; t < checks.size(); ++t)
        atom.SetDefinedFlag(static_cast<int>(t), checks[t] == TRANS_CHECK_DEFINED ? 1 : 0);
}

void MarkBlockedRows(std::vector<int>& checks, const CAtomData& atom) {
    const int mask = DefinedMaskFromList(checks, atom);
    if (mask < 0)
        return;
    for (std::size_t t = 0; t < checks.size(); ++t) {
        if (checks[t] == TRANS_CHECK_DEFINED)
            continue;
        // The mask is taken once, before the loop, and stays valid because defined rows are never
        // changed. With mask 5, row 1 is tested as 5 | 2 = 7. Rows blocked earlier are tested
        // again, so they can become clear.
        const unsigned with = static_cast<unsigned>(mask) | (1u << t);
        checks[t] = atom.CheckDefinedSet(with) == -1 ? TRANS_CHECK_BLOCKED : TRANS_CHECK_CLEAR;
    }
}

void ApplyCheckMarks(std::vector<int>& checks, CAtomData& atom) {
    // This must precede the classification, so that unchecking the only row of a 2-level atom is
    // undone before it is judged.
    if (atom.GetLevelCount() == 2 && !checks.empty())
        checks[0] = TRANS_CHECK_DEFINED;
    switch (CheckListSet(checks, atom)) {
    // A wrong row count lands here as well as a loop. The reloaded list has the right size, so a
    // second -1 means the atom's own flags are invalid and need enforcing.
    case -1:
        checks = LoadChecksFromAtom(atom);
        if (CheckListSet(checks, atom) == -1)
            atom.EnforceDefinedSet();
        break;
    // Storing comes after enforcing, so the flags from the list have the last word. The sizes
    // match here, because a mismatch was classified as -1.
    case 0:
        atom.EnforceDefinedSet();
        StoreChecksToAtom(checks, atom);
        break;
    default:
        // The flags must be stored before the derived transitions are recomputed, since the
        // recomputation is meant for the new set.
        atom.EnforceDefinedSet();
        StoreChecksToAtom(checks, atom);
        atom.UpdateDependentTransitions();
        break;
    }
}

void ShowScanState(const CAtomData& atom, int checkListSet, bool showFinal, int& disabled,
                   int& checked) {
    disabled = 0;
    checked = 0;
    unsigned sum = 0;
    const int n = std::min(atom.GetTransitionCount(), atom.GetStoredCount());
    for (int t = 0; t < n; ++t)
        if (atom.IsTransitionDefined(t))
            sum += atom.GetScanFlags(t) & 0xFu;
    // The low four bits summed above are fields 0 and 1 of ScanMarkerOf. The sum only serves as a
    // test for non-zero; its size has no meaning.
    if (sum != 0 && checkListSet == 1)
        checked = showFinal ? 1 : 0;
    else
        disabled = 1;
}

std::string TransitionErrorText(int levels) {
    char text[96];
    std::snprintf(text, sizeof text, "Please check %d transitions in the list of Atom Editor.\n",
                  levels - 1);
    return text;
}

void NormalizeAtom(CAtomData& atom) {
    const int n = atom.GetLevelCount();
    if (n == 2) {
        atom.SetDefinedFlag(0, 1);
    } else if (n == 3 || n == 4) {
        atom.EnforceDefinedSet();
    } else {
        atom.SetLevelCount(2);
        atom.SetDefinedFlag(0, 1);
    }
    atom.UpdateDependentTransitions();
}

void ApplyLevelCount(CAtomData& atom, int comboSelection) {
    // Item 0 stands for 2 levels and item 2 for 4. Unlike NormalizeAtom, this function does not
    // recompute the derived transitions.
    const int n = comboSelection < 0 ? 3 : comboSelection + 2;
    atom.SetLevelCount(n);
    if (n == 2)
        atom.SetDefinedFlag(0, 1);
    else
        atom.EnforceDefinedSet();
}

CRect SchematicRect(const CRect& list, const CRect& pane, bool showLists) {
    CRect r;
    // The list's left margin is reused as the gap on its right: a list from 10 to 110 puts the
    // picture at 120.
    r.left = showLists ? list.right + list.left : list.left;
    r.top = 12;
    r.right = pane.right - list.left;
    r.bottom = std::max(pane.bottom - 12, 12);
    return r;
}

int VisibleListRows(int count, int rowHeight, int listHeight) {
    int rows = count;
    // With 6 rows of 15 pixels and a height of 70, 94 and 79 are too high and 64 fits, so 4 rows
    // remain.
    while (rows > 1 && rowHeight * rows + 4 > listHeight)
        --rows;
    return std::max(rows, 1);
}

// For a = 0, b = 4 the calls i = 0..4 give 2, 1, 3, 0, 4. The result is not clipped: with b = 3, i
// = 3 gives -1.
int CenterOut(int i, int a, int b) {
    const int c = (a + b) / 2;
    return i % 2 == 0 ? c + i / 2 : c - (i + 1) / 2;
}
