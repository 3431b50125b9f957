/*
 * Turns the check list and selected row of the Repeat Intervals dialog into labels and a call on
 * the document. The labels also serve as the validity test, both for the OK button and before the
 * copy.
 */
#include "core/editing/RepeatIntervalsRules.h"

#include "core/document/QRTDoc.h"

#include <utility>

std::string RepeatIntervalRowText(int i) {
    return std::string(" ") + "Interval #" + " " + std::to_string(static_cast<unsigned>(i + 1));
}

void MarkedRange(const std::vector<bool>& checked, int& first, int& last) {
    first = last = -1;
    const int n = static_cast<int>(checked.size());
    // A lone row counts as marked whatever its check state.
    if (n == 1) {
        first = last = 0;
        return;
    }
    for (int i = 0; i < n; ++i)
        if (checked[static_cast<size_t>(i)]) {
            // Unchecked rows between the two ends are included: checks on rows 1 and 4 give the
            // range 1 to 4.
            if (first < 0)
                first = i;
            last = i;
        }
}

CRepeatLabels RepeatLabels(int first, int last, int selected, int rows) {
    if (first > last)
        std::swap(first, last);
    auto text = [rows](int row) {
        return row >= 0 && row < rows ? std::to_string(static_cast<unsigned>(row + 1))
                                      : std::string();
    };
    CRepeatLabels labels{text(first), text(last), text(selected), false};
    // An empty text means an invalid row, so -1 in any of the three disables OK.
    labels.okEnabled = !labels.first.empty() && !labels.last.empty() && !labels.before.empty();
    return labels;
}

void RepeatMarkedIntervals(CQRTDoc& doc, int first, int last, int selected, int copies) {
    if (RepeatLabels(first, last, selected, doc.GetIntervalCount()).okEnabled)
        doc.RepeatIntervals(last, first, selected, copies);
    doc.SetModifiedFlag();
}
