/*
 * Supplies the texts that the Output Functions dialog inserts, the rules for resizing it and the
 * syntax check of its program. Button texts are found by control id, so the ids and the tables
 * must keep the same order. On resizing, the editor rectangle is computed first and then tested
 * for enough height.
 */
#include "core/editing/OutputFunctionsRules.h"

#include "core/expr/ExprCompiler.h"

#include <algorithm>

const std::array<const char*, 14>& FunctionTemplates() {
    static const std::array<const char*, 14> templates = {
        " ln( ) ",  " log( ) ", " exp( ) ", " pow( , ) ", " abs( ) ", " conj( ) ", " Re( ) ",
        " Im( ) ",  " sin( )",  " cos( )",  " tan( )",    " asin( )", " acos( )", " atan( ) "};
    return templates;
}

std::string CalculatorInsertText(int id) {
    static const char* const kKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                        ".", "(", ")", "+", "-", "*", "/", "Pi", "i", "E"};
    static const char* const kObservables[] = {
        " Pop(1) ",   " Pop(2) ",   " Coh(1,2) ", " Pop(3) ",   " Coh(1,3) ",
        " Coh(2,3) ", " Pop(4) ",   " Coh(1,4) ", " Coh(2,4) ", " Coh(3,4) "};
    // The id range must match the table's 20 entries: 1326 gives index 10, ".", and 1335 gives
    // index 19, "E".
    if (id >= IDC_FUNCTION_DIGIT_0 && id <= IDC_FUNCTION_EXPONENT)
        return kKeys[id - IDC_FUNCTION_DIGIT_0];
    if (id >= IDC_FUNCTION_POP1 && id <= IDC_FUNCTION_COH34)
        return kObservables[id - IDC_FUNCTION_POP1];
    switch (id) {
    case IDC_FUNCTION_T:
        return " T() ";
    case IDC_FUNCTION_S:
        return " S() ";
    case IDC_FUNCTION_R:
        return " R() ";
    default:
        return {};
    }
}

bool FollowsBottomEdge(int id) {
    return (id >= IDC_FUNCTION_DIGIT_0 && id <= IDC_FUNCTION_EXPONENT) ||
           (id >= IDC_FUNCTION_POP1 && id <= IDC_FUNCTION_GROUP) ||
           (id >= IDC_FUNCTION_T && id <= IDC_FUNCTION_VAR_GROUP) || id == IDC_FUNCTION_NEW ||
           id == 1 || id == 2;
}

CRect FunctionEditRect(const CRect& editor, int cx, int cy, int rightMargin, int bottomMargin) {
    // The bottom may end above the kept top; the height is then negative and FunctionEditVisible
    // reports false.
    return CRect{editor.left, editor.top, std::max(0, cx - rightMargin),
                 std::max(0, cy - bottomMargin)};
}

bool FunctionEditVisible(const CRect& editor) {
    return editor.bottom - editor.top >= kFunctionEditMinHeight;
}

std::vector<CGripLine> SizeGripLines(const CRect& client) {
    const int r = client.right, b = client.bottom;
    std::vector<CGripLine> lines;
    // Each line rises at 45 degrees, k - 1 pixels across and up. The offsets form bands of one
    // highlight and two shadow lines (13, 12, 11), with 10 and 6 left undrawn as gaps.
    for (int k : {13, 9, 5})
        lines.push_back({{r - k, b - 2}, {r - 1, b - k - 1}, true});
    for (int k : {12, 8, 4, 11, 7, 3})
        lines.push_back({{r - k, b - 2}, {r - 1, b - k - 1}, false});
    return lines;
}

std::string CheckOutputProgram(const std::string& text) {
    std::string errors;
    // The compiled program goes into a local that is dropped on return, so only the error text
    // leaves the function.
    OutputProgram scratch;
    CompileProgram(text, false, errors, scratch);
    return errors;
}
