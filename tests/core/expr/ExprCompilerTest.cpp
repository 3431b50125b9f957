#include "core/expr/ExprCompiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Compiled {
    std::string errors;
    OutputProgram program;
};

Compiled Compile(std::string_view text, bool keep = true) {
    Compiled c;
    CompileProgram(text, keep, c.errors, c.program);
    return c;
}

std::vector<std::string> Labels(const OutputProgram& program) {
    std::vector<std::string> labels;
    for (const auto& f : program)
        labels.push_back(f->m_Text);
    return labels;
}

std::uint32_t Mask(const OutputProgram& program) {
    std::uint32_t bits = 0;
    for (const auto& f : program)
        f->GetUsedVariables(bits);
    return bits;
}

std::string Errors(const std::vector<std::string>& lines) {
    std::string s(kMsgCannotProcess);
    for (const auto& l : lines)
        s += "\n" + l;
    return s;
}

TEST(ExprCompiler, ProgramWithCommentsAndDefinitions) {
    const Compiled c = Compile("/* a */\nw=2*Pi*(-200+400*S())\nt=0.1*T()\n\n/* b */\n"
                               "Coh(1,2) * exp(i*w*t)");
    EXPECT_EQ(c.errors, "");
    ASSERT_EQ(c.program.size(), 1u);
    // The label is the line as written, the variables not substituted.
    EXPECT_EQ(c.program[0]->m_Text, "Coh(1,2) * exp(i*w*t)");
    EXPECT_EQ(Mask(c.program), 0x0C04u); // Coh(1,2), T, S

    // Value: Coh(1,2) exp(i w t) with w = 2 pi (-200 + 400 S), t = 0.1 T.
    ElementContext context;
    context[ID_COH12] = CComplex(0.25, -0.5);
    context[ID_T] = CComplex(0.003, 0.0);
    context[ID_S] = CComplex(0.7, 0.0);
    const double w = 2 * std::numbers::pi * (-200 + 400 * 0.7), t = 0.1 * 0.003;
    const CComplex want = CComplex(0.25, -0.5) * CComplex(0.0, w * t).Exp();
    const CComplex got = c.program[0]->Evaluate(context);
    EXPECT_NEAR(got.m_Re, want.m_Re, 1e-14);
    EXPECT_NEAR(got.m_Im, want.m_Im, 1e-14);
}

TEST(ExprCompiler, ErrorTextGathersEveryRefusedStatement) {
    const Compiled c = Compile("2+3\nPop(1)+\n1x = 3\nx=1\nx=2\nPop(1)*x");
    EXPECT_EQ(c.errors, "Zelkon can not process the following expression(s):\n2+3\nPop(1)+\n"
                        "1x = 3 - Incorrect variable name.\n"
                        "x=2 - Variable with this name already defined.");
    EXPECT_EQ(Labels(c.program), std::vector<std::string>{"Pop(1)*x"});
    // The first definition stays: x = 1.
    ElementContext context;
    context[ID_POP1] = CComplex(3.0, 0.0);
    EXPECT_EQ(c.program[0]->Evaluate(context).m_Re, 3.0);
}

struct ProgramCase {
    const char* text;
    std::vector<std::string> labels;
    std::vector<std::string> errorLines; // empty: no error text
};

const ProgramCase kProgramCases[] = {
    {"", {}, {}},
    {"\n\n  \r\n", {}, {}},
    {"Pop(1)\r\nPop(2)\r\n", {"Pop(1)", "Pop(2)"}, {}},
    {"x=2\nPop(1)*x", {"Pop(1)*x"}, {}},
    {"Pop(1)*x\nx=2", {}, {"Pop(1)*x"}},
    {"x = 2\ny = x*3\nPop(1)*y", {"Pop(1)*y"}, {}},
    // Labels: the first quoted text; an empty one gives the statement without quotes.
    {"\"Population\" Pop(1)", {"Population"}, {}},
    {"\"\" Pop(1)", {"Pop(1)"}, {}},
    {"Pop(1) \"unclosed label  ", {"unclosed label"}, {}},
    {"\" lead\" Pop(1) \"second\"", {" lead"}, {}},
    {"\"2+3\" 2+3", {}, {"2+3"}},
    // Variable names.
    {"sin = 3", {}, {"sin = 3 - Incorrect variable name."}},
    {"Pi = 3", {}, {"Pi = 3 - Incorrect variable name."}},
    {"a-b = 3", {}, {"a-b = 3 - Incorrect variable name."}},
    {"_a1 = 3\nT = 2\nPop(1)*_a1*T", {"Pop(1)*_a1*T"}, {}},
    {"x = 1\nx = 2", {}, {"x = 2 - Variable with this name already defined."}},
    // A value that does not parse defines nothing and says nothing; its uses fail.
    {"x = Pop(1\nPop(2)*x", {}, {"Pop(2)*x"}},
    // The error line shows the statement as compiled: variables substituted.
    {"x = 2\nx*3", {}, {" (2)*3"}},
    // Comments.
    {"Pop(1)\n/* Pop(2)\nPop(3)", {"Pop(1)"}, {}},
    {"/*/ Pop(1) */ Pop(2)", {"Pop(2)"}, {}},
    {"/*/ Pop(1)", {}, {}},
    {"Pop(1) /* x\n y */ Pop(2)", {}, {"Pop(1)" + std::string(12, ' ') + "Pop(2)"}},
    // The label is taken after the comments are blanked.
    {"Pop(1) /* one */ /* two */ + Pop(2)", {"Pop(1)" + std::string(21, ' ') + "+ Pop(2)"}, {}},
    // A variable beside the comma of pow is not replaced.
    {"x = 2\npow(x,2)", {}, {"pow(x,2)"}},
    {"x = 2\npow(x ,2)", {"pow(x ,2)"}, {}},
    // Refused expressions.
    {"2+3", {}, {"2+3"}},
    {"Pop(1)+", {}, {"Pop(1)+"}},
    {"=Pop(1)", {}, {"=Pop(1)"}},
};

TEST(ExprCompiler, TableOfPrograms) {
    for (const ProgramCase& pc : kProgramCases) {
        const Compiled c = Compile(pc.text);
        EXPECT_EQ(Labels(c.program), pc.labels) << '"' << pc.text << '"';
        EXPECT_EQ(c.errors, pc.errorLines.empty() ? std::string() : Errors(pc.errorLines))
            << '"' << pc.text << '"';
    }
}

TEST(ExprCompiler, WithoutKeepOnlyChecks) {
    Compiled c;
    c.program.push_back(std::make_unique<COutputFunction>(nullptr, "old"));
    CompileProgram("Pop(1)\n2+3", false, c.errors, c.program);
    EXPECT_TRUE(c.program.empty()); // cleared first, nothing added
    EXPECT_EQ(c.errors, Errors({"2+3"}));
}

TEST(ExprCompiler, StatementsAndLabels) {
    const std::string text = "  \"label \" Pop(1)  \n\nPop(2)";
    size_t pos = 0;
    std::string statement, label;
    ASSERT_TRUE(NextStatement(text, pos, statement, label));
    EXPECT_EQ(statement, "Pop(1)");
    EXPECT_EQ(label, "label");
    ASSERT_TRUE(NextStatement(text, pos, statement, label));
    EXPECT_EQ(statement, "Pop(2)");
    EXPECT_EQ(label, "Pop(2)");
    EXPECT_FALSE(NextStatement(text, pos, statement, label));
}

TEST(ExprCompiler, VariableNames) {
    const struct {
        const char* name;
        bool ok;
    } cases[] = {{"x", true},   {"_", true},  {"a_1", true},  {"T", true},    {"Pi", false},
                 {"i", false},  {"j", false}, {"Coh", false}, {"Re", false},  {"re", true},
                 {"1x", false}, {"", false},  {"a b", false}, {"\xB5", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsValidVariableName(c.name), c.ok) << c.name;
}

TEST(ExprCompiler, SubstitutionResumesAfterTheInsertedText) {
    // "1 e 5" is the number 1e5, and it contains the name "e" delimited by blanks.
    const Compiled c = Compile("e = 1 e 5\nPop(1)*e");
    EXPECT_EQ(c.errors, "");
    ASSERT_EQ(c.program.size(), 1u);
    ElementContext context;
    context[ID_POP1] = CComplex(2.0, 0.0);
    EXPECT_EQ(c.program[0]->Evaluate(context).m_Re, 2e5);

    CVariableTable table;
    table.Add("x", "x+x");
    std::string text = "x*x";
    ASSERT_TRUE(SubstituteVariables(table, text));
    EXPECT_EQ(text, " (x+x)* (x+x)");
}

TEST(ExprCompiler, SubstitutionFollowsTableOrder) {
    // A later variable is replaced inside the value of an earlier one, never the reverse.
    CVariableTable table;
    table.Add("a", "b+1");
    table.Add("b", "Pop(1)");
    std::string text = "a*b";
    ASSERT_TRUE(SubstituteVariables(table, text));
    EXPECT_EQ(text, " ( (Pop(1))+1)* (Pop(1))");
    table.Add("c", "a");
    text = "c";
    ASSERT_TRUE(SubstituteVariables(table, text));
    EXPECT_EQ(text, " (a)");
}

TEST(ExprCompiler, DoublingDefinitionsStopAtTheLengthCap) {
    // v0 = Pop(1), v(k+1) = vk+vk: the expanded value grows as L(k+1) = 2 L(k) + 7 from 6
    // characters, and v13 (106489 characters) is the first beyond 64 KiB.
    std::string text = "v0=Pop(1)\n";
    for (int k = 0; k < 20; ++k)
        text += "v" + std::to_string(k + 1) + "=v" + std::to_string(k) + "+v" + std::to_string(k) +
                "\n";
    text += "Pop(1)*v12\nPop(1)*v13\n";
    const Compiled c = Compile(text);
    ASSERT_EQ(Labels(c.program), std::vector<std::string>{"Pop(1)*v12"});
    EXPECT_EQ(c.errors, Errors({"v13=v12+v12 - Expression too long.", "Pop(1)*v13"}));
    ElementContext context;
    context[ID_POP1] = CComplex(0.5, 0.0);
    EXPECT_EQ(c.program[0]->Evaluate(context).m_Re, 0.5 * 4096 * 0.5);
}

TEST(ExprCompiler, LongStatementsAreRefused) {
    std::string sum = "Pop(1)";
    while (sum.size() <= kMaxStatementLength)
        sum += "+Pop(1)";
    const Compiled c = Compile(sum);
    EXPECT_TRUE(c.program.empty());
    EXPECT_EQ(c.errors, Errors({sum.substr(0, kMaxShownStatement) + "... - Expression too long."}));
}

TEST(ExprCompiler, ExpansionBudgetOfOneCompilation) {
    // A 40000-character value used over and over: the expanded texts of one compilation stop
    // at the budget, and every later use is refused as too long.
    std::string value = "Pop(1)";
    while (value.size() < 40000)
        value += "*1.00000000000000"; // 2500 operators, within the parser's limit
    std::string text = "a = " + value + "\n";
    const int uses = static_cast<int>(kMaxProgramExpansion / value.size()) + 5;
    for (int k = 0; k < uses; ++k)
        text += "a\n";
    const Compiled c = Compile(text);
    EXPECT_GT(c.program.size(), 10u);
    EXPECT_LT(c.program.size(), static_cast<size_t>(uses));
    EXPECT_NE(c.errors.find("\na - Expression too long."), std::string::npos);
}

TEST(ExprCompiler, ErrorTextStopsGrowing) {
    std::string text;
    for (int k = 0; k < 20000; ++k)
        text += "2+3\n";
    const Compiled c = Compile(text);
    EXPECT_LE(c.errors.size(), kMsgCannotProcess.size() + kMaxErrorText + 8);
    EXPECT_TRUE(c.errors.ends_with("\n2+3\n..."));
}

TEST(ExprCompiler, CommentBlanking) {
    std::string text = "a/*b*/c/*d";
    StripComments(text);
    EXPECT_EQ(text, "a     c   ");
    text = "x /* y */ z";
    size_t from = 0;
    EXPECT_TRUE(BlankCommentRegion(text, from, "/*", "*/"));
    EXPECT_EQ(from, 9u);
    EXPECT_FALSE(BlankCommentRegion(text, from, "/*", "*/"));
}

} // namespace
