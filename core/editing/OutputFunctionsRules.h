#pragma once
#include "core/base/Types.h"

#include <array>
#include <string>
#include <vector>

// Control ids of the Output Functions dialog.
constexpr int IDD_OUTPUT_FUNCTIONS = 262;
constexpr int IDC_FUNCTION_NEW = 4;           // "New": a line break
constexpr int IDC_FUNCTION_DIGIT_0 = 1316;    // 1316..1325: "0".."9"
constexpr int IDC_FUNCTION_POINT = 1326;      // 1326..1335: . ( ) + - * / Pi i E
constexpr int IDC_FUNCTION_EXPONENT = 1335;
constexpr int IDC_FUNCTION_POP1 = 1340;       // 1340..1349: observables, element id = id - 1340
constexpr int IDC_FUNCTION_COH34 = 1349;
constexpr int IDC_FUNCTION_COMBO = 1350;
constexpr int IDC_FUNCTION_INSERT = 1351;
constexpr int IDC_FUNCTION_GROUP = 1352;
constexpr int IDC_FUNCTION_EDIT = 1359;
constexpr int IDC_FUNCTION_T = 1387;
constexpr int IDC_FUNCTION_S = 1388;
constexpr int IDC_FUNCTION_R = 1389;
constexpr int IDC_FUNCTION_VAR_GROUP = 1390;

// The editor is hidden while it is lower than this (pixels).
constexpr int kFunctionEditMinHeight = 12;

// The function templates of the combo, in list order.
const std::array<const char*, 14>& FunctionTemplates();

// The text a calculator button inserts at the caret (digits, operators, constants,
// observables, scan variables); empty for another id.
std::string CalculatorInsertText(int id);

// Whether a control keeps its horizontal place and size and follows the bottom edge when the
// dialog is resized (the keypad, the function and variable groups, New, Cancel and OK).
bool FollowsBottomEdge(int id);

// The editor's rectangle (client pixels) for a client size cx x cy: left and top kept, right
// edge cx - rightMargin and bottom edge cy - bottomMargin, neither below 0.
CRect FunctionEditRect(const CRect& editor, int cx, int cy, int rightMargin, int bottomMargin);
// Whether the editor is shown in that rectangle.
bool FunctionEditVisible(const CRect& editor);

// The size grip in the bottom-right corner of a client rectangle: three highlight lines, then
// six shadow lines, each from its first point up to (not including) its second.
struct CGripLine {
    CPoint from, to;
    bool highlight;
};
std::vector<CGripLine> SizeGripLines(const CRect& client);

// The check before the program is kept: the compiler's error text ("" when every statement
// compiles); nothing is kept.
std::string CheckOutputProgram(const std::string& text);
