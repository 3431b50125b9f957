/*
 * Checks the expression parser mainly by writing each parsed tree back as fully parenthesised text
 * and comparing it with the expected shape, so a change in precedence or grouping shows up as a
 * plain string difference. Further tests drive the scanner, identifier lookup, argument splitting,
 * sign rewriting and Pi replacement directly. The nesting and operator limits are probed from both
 * sides, and the last test evaluates trees against an ElementContext holding the matrix elements.
 * A refused text yields a null tree, which Render writes as "null".
 */
#include "core/expr/ExprCompiler.h"
#include "core/numbers/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

// Maps an id to its spelling by position, so both arrays must keep the order of the id constants:
// kObservables runs from id 0 to ID_COH43, kFunctions from FN_ABS to FN_POW. An id added in the
// middle without its spelling here would shift all later names.
const char* Spelling(std::uint16_t id) {
    static const char* const kObservables[] = {
        "Pop(1)",   "Pop(2)",   "Coh(1,2)", "Pop(3)",   "Coh(1,3)", "Coh(2,3)", "Pop(4)",
        "Coh(1,4)", "Coh(2,4)", "Coh(3,4)", "T()",      "S()",      "R()",      "Coh(2,1)",
        "Coh(3,1)", "Coh(3,2)", "Coh(4,1)", "Coh(4,2)", "Coh(4,3)"};
    static const char* const kFunctions[] = {"abs", "conj", "Re",  "Im",   "exp",  "ln",   "log",
                                             "sin", "cos",  "tan", "asin", "acos", "atan", "pow"};
    if (id <= ID_COH43)
        return kObservables[id];
    if (id >= FN_ABS && id <= FN_POW)
        return kFunctions[id - FN_ABS];
    // An id in neither range prints as "?", which no expected tree contains, so the case fails
    // with readable text instead of an array read out of bounds.
    return "?";
}

// The tree written out with every operator node in parentheses.
std::string Render(const CExprNode* n) {
    // Covers a refused text and also a missing child, which would then show inside its parent, as
    // in "sin(null)".
    if (!n)
        return "null";
    switch (n->GetKind()) {
    case NODE_CONSTANT:
        // The imaginary unit is the constant 0+1i, which is why "i" and "j" both render as "i".
        // Other constants are written by their real part alone.
        if (n->m_Value.m_Re == 0.0 && n->m_Value.m_Im == 1.0)
            return "i";
        // FormatNumber rounds to its default accuracy, so pi appears with 15 significant digits in
        // the expected trees although the text it is parsed from reads back as the exact double.
        return FormatNumber(n->m_Value.m_Re);
    case NODE_NAMED:
        // Functions and observables share one node kind and are told apart by id. A function keeps
        // its argument in m_pLeft; m_pRight is set only for a second argument, as in pow.
        if (n->GetId() >= FN_ABS) {
            std::string s = std::string(Spelling(n->GetId())) + "(" + Render(n->m_pLeft.get());
            if (n->m_pRight)
                s += "," + Render(n->m_pRight.get());
            return s + ")";
        }
        return Spelling(n->GetId());
    case NODE_ADD:
        return "(" + Render(n->m_pLeft.get()) + "+" + Render(n->m_pRight.get()) + ")";
    // A leading minus ends up here too, since it is parsed as a subtraction from 0: "-Pop(1)"
    // gives "(0-Pop(1))".
    case NODE_SUB:
        return "(" + Render(n->m_pLeft.get()) + "-" + Render(n->m_pRight.get()) + ")";
    case NODE_MUL:
        return "(" + Render(n->m_pLeft.get()) + "*" + Render(n->m_pRight.get()) + ")";
    case NODE_DIV:
        return "(" + Render(n->m_pLeft.get()) + "/" + Render(n->m_pRight.get()) + ")";
    default:
        return "bad";
    }
}

struct ParseCase {
    const char* text;
    const char* tree; // "null" for a refused text
};

// Shapes follow the grammar: "*" and "/" bind tighter than "+" and "-", all four group to the
// left, a leading sign applies to the whole following expression as far as "+" and "-" reach.
const ParseCase kParseCases[] = {
    // Precedence and associativity.
    {"Pop(1)/Pop(2)/Pop(3)", "((Pop(1)/Pop(2))/Pop(3))"},
    {"Pop(1)/Pop(2)*Pop(3)", "((Pop(1)/Pop(2))*Pop(3))"},
    {"Pop(1)+Pop(2)*Pop(3)", "(Pop(1)+(Pop(2)*Pop(3)))"},
    {"(Pop(1)+Pop(2))*Pop(3)", "((Pop(1)+Pop(2))*Pop(3))"},
    {"Pop(1)-Pop(2)-Pop(3)", "((Pop(1)-Pop(2))-Pop(3))"},
    {"Pop(1)-Pop(2)+Pop(3)", "((Pop(1)-Pop(2))+Pop(3))"},
    {"Pop(1)*Pop(2)+Pop(3)*Pop(4)/T()", "((Pop(1)*Pop(2))+((Pop(3)*Pop(4))/T()))"},
    {"Pop(1)+Pop(2)*Pop(3)*Pop(4)-T()", "((Pop(1)+((Pop(2)*Pop(3))*Pop(4)))-T())"},
    {"Pop(1)*(Pop(2)+Pop(3))*Pop(4)", "((Pop(1)*(Pop(2)+Pop(3)))*Pop(4))"},
    // Signs.
    {"-Pop(1)*2", "(0-(Pop(1)*2))"},
    {"  -Pop(1)", "(0-Pop(1))"},
    {"-Pop(1)+Pop(2)", "((0-Pop(1))+Pop(2))"},
    {"+Pop(1)", "Pop(1)"},
    {"2*-Pop(1)", "null"},
    {"+-Pop(1)", "null"},
    {"--Pop(1)", "null"},
    {"2*(-Pop(1))", "(2*(0-Pop(1)))"},
    {"sin(-Pop(1))", "sin((0-Pop(1)))"},
    {"Pop(1)+", "null"},
    {"*Pop(1)", "null"},
    {"Pop(1)**Pop(2)", "null"},
    // Numbers.
    {"1.5e-3", "0.0015"},
    {"1.5 E - 3", "0.0015"},
    {"2e+2", "200"},
    {".5", "0.5"},
    {"5.", "5"},
    {"0", "0"},
    {"1,5", "null"},
    {"1.2.3", "null"},
    {"1e", "null"},
    {".0", "null"},
    {"E5", "null"},
    // The imaginary unit.
    {"2*i", "(2*i)"},
    {"i", "i"},
    {"j", "i"},
    {"2i", "null"},
    {"i2", "null"},
    // Names.
    {"Pop( 1 )", "Pop(1)"},
    {"Coh(2, 1)", "Coh(2,1)"},
    {"Coh(4,3)*R()", "(Coh(4,3)*R())"},
    {"pop(1)", "null"},
    {"Pop(01)", "null"},
    {"Pop(5)", "null"},
    {"T(1)", "null"},
    {"T", "null"},
    {"S + Pop(1)", "null"},
    {"Pop(1)x", "null"},
    {"Pop(1) Pop(2)", "null"},
    {"2 Pop(1)", "null"},
    // Functions.
    {"sin(Pop(1))", "sin(Pop(1))"},
    {"abs (Pop(1))", "abs(Pop(1))"},
    {"Re(Coh(1,2))*Im(Coh(1,2))", "(Re(Coh(1,2))*Im(Coh(1,2)))"},
    {"sin(1,2)", "null"},
    {"pow(Pop(1),2)", "pow(Pop(1),2)"},
    {"pow(Pop(1), (2+1))", "pow(Pop(1),(2+1))"},
    {"pow(pow(T(),2),S())", "pow(pow(T(),2),S())"},
    {"pow(2)", "null"},
    {"pow(1,2,3)", "null"},
    {"pow(1,)", "null"},
    {"sin()", "null"},
    {"sin", "null"},
    {"sine(1)", "null"},
    {"()", "null"},
    {"(Pop(1)", "null"},
    {"Pop(1))", "null"},
    // Pi, replaced when delimited.
    {"Pi*2", "(3.14159265358979*2)"},
    {"pow(Pi,2)", "pow(3.14159265358979,2)"},
    {"-Pi", "(0-3.14159265358979)"},
    {"2Pi", "null"},
    {"Pix", "null"},
    // Empty texts and stray characters.
    {"", "null"},
    {"   ", "null"},
    {"Pop(1)^2", "null"},
    {"Pop(1)=2", "null"},
    {"\xB5", "null"},
};

// Runs every row through ParseExpression and Render. For "-Pop(1)*2" the sign becomes "0-", then
// "*" binds tighter, giving (0-(Pop(1)*2)); in "-Pop(1)+Pop(2)" grouping to the left gives
// ((0-Pop(1))+Pop(2)).
TEST(ExprParser, TableOfCases) {
    for (const ParseCase& c : kParseCases) {
        const std::unique_ptr<CExprNode> tree = ParseExpression(c.text);
        // The quotes in the message keep leading blanks and the empty text visible.
        EXPECT_EQ(Render(tree.get()), c.tree) << '"' << c.text << '"';
    }
}

// The Pi text must read back as exactly the double pi, hence no tolerance. The parentheses and
// blanks added by the replacement leave no trace in a rendered tree, because a group is replaced
// by its content.
TEST(ExprParser, PiTextReadsBackAsPi) {
    double v = 0.0;
    ASSERT_TRUE(ParseNumber(kPiText, v));
    EXPECT_EQ(v, std::numbers::pi);
    std::string s = "Pi";
    SubstitutePi(s);
    EXPECT_EQ(s, std::string(" (") + std::string(kPiText) + ") ");
}

TEST(ExprParser, NestingDepthIsLimited) {
    // One ")" per repetition balances the text because each opener used here, "(" or "sin(",
    // contains exactly one parenthesis.
    auto nested = [](int depth, const char* open, const char* inner) {
        std::string s;
        for (int k = 0; k < depth; ++k)
            s += open;
        s += inner;
        s.append(static_cast<size_t>(depth), ')');
        return s;
    };
    // The whole text counts as one level; each group and function argument adds one.
    EXPECT_TRUE(ParseExpression(nested(kMaxNesting - 1, "(", "Pop(1)")));
    // One opener more than the accepted case: together with the level of the text itself this
    // makes kMaxNesting + 1.
    EXPECT_FALSE(ParseExpression(nested(kMaxNesting, "(", "Pop(1)")));
    EXPECT_TRUE(ParseExpression(nested(kMaxNesting - 1, "sin(", "T()")));
    EXPECT_FALSE(ParseExpression(nested(kMaxNesting, "sin(", "T()")));
    // Far beyond the limit: refused quickly, no stack overflow.
    EXPECT_FALSE(ParseExpression(nested(20000, "(", "Pop(1)")));
    EXPECT_FALSE(ParseExpression(nested(20000, "exp(", "Pop(1)")));
}

// Operators of equal rank group to the left, so a chain of n operators builds a tree n levels deep
// without a single parenthesis. The nesting limit cannot catch that, hence a separate limit on
// operators.
TEST(ExprParser, OperatorChainsAreLimited) {
    auto chain = [](int operators, const char* op) {
        std::string s = "Pop(1)";
        for (int k = 0; k < operators; ++k)
            s += std::string(op) + "Pop(1)";
        return s;
    };
    ElementContext context;
    context[ID_POP1] = CComplex(1.0, 0.0);
    const auto longest = ParseExpression(chain(kMaxOperators, "+"));
    ASSERT_TRUE(longest);
    // kMaxOperators additions join kMaxOperators + 1 operands of value 1. Such whole numbers add
    // without rounding, so the sum is compared exactly, and a lost or repeated operand would
    // change it.
    EXPECT_EQ(longest->Evaluate(context).m_Re, kMaxOperators + 1.0);
    EXPECT_TRUE(ParseExpression(chain(kMaxOperators, "*")));
    EXPECT_FALSE(ParseExpression(chain(kMaxOperators + 1, "-")));
    EXPECT_FALSE(ParseExpression(chain(kMaxOperators + 1, "/")));
    // The limit counts the whole statement, groups and arguments included.
    const std::string half = chain(kMaxOperators / 2, "+");
    // Each half stays within the limit; both together plus the joining "*" make kMaxOperators + 1.
    // This needs an even kMaxOperators, since an odd one loses an operator in the division and
    // only reaches the limit.
    EXPECT_FALSE(ParseExpression("(" + half + ")*sin(" + half + ")"));
}

// NextToken moves pos past each token, so the calls on one text depend on their order, and pos
// goes back to 0 before every new text.
TEST(ExprParser, Scanner) {
    std::string token;
    CComplex value;
    std::uint16_t id = 0;
    const std::string text = " Coh( 1,2 )*(T()+1) 2.5e 3 i";
    size_t pos = 0;
    EXPECT_EQ(NextToken(text, pos, token, value, id), TOKEN_NAME);
    // A name and its index list form one token that keeps its inner blanks; the id is what
    // identifies the element.
    EXPECT_EQ(token, "Coh( 1,2 )");
    EXPECT_EQ(id, ID_COH12);
    EXPECT_EQ(NextToken(text, pos, token, value, id), TOKEN_OPERATOR);
    EXPECT_EQ(token, "*");
    EXPECT_EQ(NextToken(text, pos, token, value, id), TOKEN_GROUP);
    // A group token is the content without its outer parentheses, so it can be parsed as an
    // expression of its own.
    EXPECT_EQ(token, "T()+1");
    EXPECT_EQ(NextToken(text, pos, token, value, id), TOKEN_NUMBER);
    // Unlike in names, blanks inside a number are dropped: "2.5e 3" becomes "2.5e3", that is 2500.
    EXPECT_EQ(token, "2.5e3");
    EXPECT_EQ(value.m_Re, 2500.0);
    EXPECT_EQ(NextToken(text, pos, token, value, id), TOKEN_NUMBER);
    // The imaginary unit is reported as a number, with its value in the imaginary part.
    EXPECT_EQ(value.m_Im, 1.0);
    EXPECT_EQ(NextToken(text, pos, token, value, id), TOKEN_END);

    pos = 0;
    // The only ")" closes the inner "(2", so the outer parenthesis stays open.
    EXPECT_EQ(NextToken("(1+(2)", pos, token, value, id), TOKEN_ERROR);
    pos = 0;
    EXPECT_EQ(NextToken("1,5", pos, token, value, id), TOKEN_ERROR);
    // The refused number leaves no partial "1" in token.
    EXPECT_TRUE(token.empty());
    pos = 0;
    EXPECT_EQ(NextToken("x", pos, token, value, id), TOKEN_ERROR);

    // The pair at 2 and 4 is skipped as nested, so the match for index 0 is at 6. Without a match
    // the result is -1.
    EXPECT_EQ(FindClosingParen("(a(b)c)d", 0), 6);
    EXPECT_EQ(FindClosingParen("(a(b)c", 0), -1);
    EXPECT_EQ(FindClosingParen("(", 0), -1);
}

TEST(ExprParser, IdentifiersAndArguments) {
    std::uint16_t id = 0;
    // Blanks are ignored even inside the word.
    EXPECT_TRUE(LookupIdentifier("  P op ( 3 ) ", id));
    EXPECT_EQ(id, ID_POP3);
    // Only the name before the parenthesis decides for a function; the argument is not checked at
    // this stage.
    EXPECT_TRUE(LookupIdentifier("atan(x+1)", id));
    EXPECT_EQ(id, FN_ATAN);
    EXPECT_FALSE(LookupIdentifier("(1)", id));
    EXPECT_FALSE(LookupIdentifier("Pop", id));

    // The name and outer parentheses go, then a comma outside inner parentheses splits the rest,
    // but only when count is 2. So "(b,c)" stays whole, and "x,y" stays one argument of sin.
    const struct {
        const char* in;
        int count;
        const char* text;
        const char* second;
    } cases[] = {
        {"pow( a , (b,c) )", 2, "a", "(b,c)"},
        {"pow((a,b))", 2, "(a,b)", ""},
        {"sin( x,y )", 1, "x,y", ""},
        {"ln()", 1, "", ""},
        {"ab)", 2, "ab)", ""}, // shorter than 4 characters: unchanged
    };
    for (const auto& c : cases) {
        // The "junk" shows that second is emptied when there is no second argument.
        std::string text = c.in, second = "junk";
        SplitArguments(text, second, c.count);
        EXPECT_EQ(text, c.text) << c.in;
        EXPECT_EQ(second, c.second) << c.in;
    }

    // A minus with a blank before it turns that blank into the 0, keeping the length: "  -a"
    // becomes " 0-a". Without a blank the text grows by one. A plus becomes a blank.
    const struct {
        const char* in;
        const char* out;
    } signs[] = {{"-a", "0-a"}, {"  -a", " 0-a"}, {" +a", "  a"}, {"a-b", "a-b"}, {"", ""}};
    for (const auto& c : signs) {
        std::string s = c.in;
        NormalizeLeadingSign(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(ExprParser, FunctionValues) {
    // Values of the function names against the complex operations they stand for.
    ElementContext context;
    // The modulus is exactly 0.5, from the 3-4-5 triangle. Coh(2,1) is never set, so its row shows
    // that it is read as the conjugate of Coh(1,2).
    context[ID_COH12] = CComplex(-0.3, 0.4);
    // A negative real value reaches the branches that need a complex result: ln gives ln 0.5 +
    // i*pi, and asin receives -2, outside -1..1.
    context[ID_POP1] = CComplex(-0.5, 0.0);
    const struct {
        const char* text;
        CComplex want;
    } cases[] = {
        {"abs(Coh(1,2))", CComplex(0.5, 0)},
        {"conj(Coh(1,2))", CComplex(-0.3, -0.4)},
        {"Coh(2,1)", CComplex(-0.3, -0.4)},
        {"exp(Coh(1,2))", CComplex(-0.3, 0.4).Exp()},
        {"log(Coh(1,2))", CComplex(-0.3, 0.4).Log10()},
        {"pow(Re(Pop(1)),2)", CComplex(0.25, 0)}, // negative real base
        {"ln(Pop(1))", CComplex(std::log(0.5), std::numbers::pi)},
        {"asin(Pop(1)*4)", CComplex(-2, 0).Asin()},
        {"exp(i*Pi)+1", CComplex(0, 0)},
    };
    for (const auto& c : cases) {
        const auto tree = ParseExpression(c.text);
        ASSERT_TRUE(tree) << c.text;
        const CComplex v = tree->Evaluate(context);
        // Exact equality would be too strict: exp(i*Pi)+1 keeps an imaginary rest of about
        // 1.2e-16, because the double pi is not quite pi.
        EXPECT_NEAR(v.m_Re, c.want.m_Re, 1e-15) << c.text;
        EXPECT_NEAR(v.m_Im, c.want.m_Im, 1e-15) << c.text;
    }
}

} // namespace
