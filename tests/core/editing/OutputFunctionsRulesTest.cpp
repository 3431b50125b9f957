/*
 * Checks the rules of a dialog for entering output functions: which text a button inserts, which
 * controls move with the window, where the editor and the size grip lie, and what a program check
 * reports. The button texts are also compiled, which ties the control ids to the observables that
 * the compiler reads.
 */
#include "core/editing/OutputFunctionsRules.h"

#include "core/expr/ExprCompiler.h"

#include <gtest/gtest.h>

namespace {

TEST(OutputFunctionsRules, KeypadTexts) {
    struct Case {
        int id;
        const char* text;
    };
    // Digits follow their ids, 1316 + n giving n. Observables and variables carry a blank on both
    // sides, and an id without a text gives an empty string.
    const Case cases[] = {{1316, "0"},          {1325, "9"},          {1326, "."},
                          {1327, "("},          {1328, ")"},          {1329, "+"},
                          {1330, "-"},          {1331, "*"},          {1332, "/"},
                          {1333, "Pi"},         {1334, "i"},          {1335, "E"},
                          {1340, " Pop(1) "},   {1342, " Coh(1,2) "}, {1346, " Pop(4) "},
                          {1349, " Coh(3,4) "}, {1387, " T() "},      {1388, " S() "},
                          {1389, " R() "},      {1336, ""},           {1350, ""},
                          {4, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(CalculatorInsertText(c.id), c.text) << c.id;
}

// Each observable button inserts the observable of element id (button id - 1340): compiled,
// the text reads exactly that element.
TEST(OutputFunctionsRules, ObservableButtonsReadTheirElement) {
    for (int id = IDC_FUNCTION_POP1; id <= IDC_FUNCTION_COH34; ++id) {
        std::string errors;
        OutputProgram program;
        CompileProgram(CalculatorInsertText(id), true, errors, program);
        // Has to stop the test on failure, because program[0] is read below.
        ASSERT_EQ(errors, "") << id;
        ASSERT_EQ(program.size(), 1u);
        std::uint32_t bits = 0;
        program[0]->GetUsedVariables(bits);
        // Each button sets exactly one bit: 1342 inserts Coh(1,2), and 1342 - 1340 = 2, so the
        // mask is 4.
        EXPECT_EQ(bits, 1u << (id - IDC_FUNCTION_POP1)) << id;
    }
}

TEST(OutputFunctionsRules, FunctionTemplatesInListOrder) {
    const auto& t = FunctionTemplates();
    EXPECT_STREQ(t.front(), " ln( ) ");
    EXPECT_STREQ(t[3], " pow( , ) ");
    EXPECT_STREQ(t[8], " sin( )");
    EXPECT_STREQ(t.back(), " atan( ) ");
}

TEST(OutputFunctionsRules, WhatFollowsTheBottomEdge) {
    for (int id : {1316, 1335, 1340, 1349, 1350, 1351, 1352, 1387, 1390, 4, 1, 2})
        EXPECT_TRUE(FollowsBottomEdge(id)) << id;
    for (int id : {1359, 1336, 1339, 1353, 1386, 1391, 3})
        EXPECT_FALSE(FollowsBottomEdge(id)) << id;
}

TEST(OutputFunctionsRules, EditorFollowsTheRightAndBottomEdges) {
    const CRect editor{9, 11, 279, 114};
    // The left and top edges stay. The right edge is 400 - 9 = 391 and the bottom 500 - 265 = 235.
    EXPECT_EQ(FunctionEditRect(editor, 400, 500, 9, 265), (CRect{9, 11, 391, 235}));
    // Neither edge goes below 0.
    EXPECT_EQ(FunctionEditRect(editor, 5, 100, 9, 265), (CRect{9, 11, 0, 0}));
    EXPECT_TRUE(FunctionEditVisible(CRect{9, 11, 100, 23}));  // 12 pixels high
    EXPECT_FALSE(FunctionEditVisible(CRect{9, 11, 100, 22})); // 11
    EXPECT_FALSE(FunctionEditVisible(CRect{9, 11, 0, 0}));
}

TEST(OutputFunctionsRules, SizeGripLines) {
    const auto lines = SizeGripLines(CRect{0, 0, 100, 50});
    ASSERT_EQ(lines.size(), 9u);
    // Lines start at y = 48 and end at x = 99, so one starting at x rises by 99 - x: from 87 that
    // is 12, up to 48 - 12 = 36.
    EXPECT_EQ(lines[0].from, (CPoint{87, 48}));
    EXPECT_EQ(lines[0].to, (CPoint{99, 36}));
    EXPECT_TRUE(lines[2].highlight);
    EXPECT_EQ(lines[2].from, (CPoint{95, 48}));
    EXPECT_EQ(lines[2].to, (CPoint{99, 44}));
    EXPECT_FALSE(lines[3].highlight);
    EXPECT_EQ(lines[3].from, (CPoint{88, 48}));
    EXPECT_EQ(lines[3].to, (CPoint{99, 37}));
    EXPECT_EQ(lines[8].from, (CPoint{97, 48}));
    EXPECT_EQ(lines[8].to, (CPoint{99, 46}));
    // Every line is a 45-degree diagonal up to the right.
    for (const CGripLine& l : lines)
        EXPECT_EQ(l.to.x - l.from.x, l.from.y - l.to.y);
}

TEST(OutputFunctionsRules, CheckGivesTheCompilerText) {
    EXPECT_EQ(CheckOutputProgram(""), "");
    EXPECT_EQ(CheckOutputProgram("Pop(1)\n\"Coherence\" Coh(1,2)"), "");
    // The report is the message followed by the source line that failed; the valid second line is
    // not repeated.
    EXPECT_EQ(CheckOutputProgram("Pop(1)+\nPop(2)"),
              std::string(kMsgCannotProcess) + "\nPop(1)+");
}

} // namespace
