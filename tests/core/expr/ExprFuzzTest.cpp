/*
 * Feeds the compiler random, mutated and hand-built texts and holds every result to the same
 * invariants. The three tests differ only in where the text comes from; CheckCompiles compiles it,
 * bounds the output, runs each function both as postfix code and as a tree, and compiles again
 * without keeping anything. The generators share one engine by reference, so adding or reordering
 * a draw changes all later programs of that test.
 */
#include "core/expr/ExprCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

// Programs taken from a file can hold anything: random and mutated programs must always
// compile to an error text or functions (or both, or nothing for an empty program), and the
// functions must evaluate.

namespace {

const char* const kVocabulary[] = {
    "Pop(1)", "Pop(2)", "Pop(3)",  "Pop(4)",    "Coh(1,2)", "Coh(2,1)", "Coh(3,4)", "T()", "S()",
    "R()",    "Pi",     "i",       "j",         "0",        "1",        "2.5",      "1e3", ".5",
    "1 e 5",  "+",      "-",       "*",         "/",        "(",        ")",        ",",   "sin(",
    "pow(",   "exp(",   "ln(",     "asin(",     "abs(",     "Re(",      "x",        "y",   "e",
    "a1",     "=",      "\"",      "/*",        "*/",       "\n",       " ",        "\t",  "\r\n",
    "<inf>",  "x=",     "y = x+x", "e = 1 e 5", "Pop",      "Coh(",     "((",       "))",
};

// Starting points that exercise comments, labels, refused lines and substitution. In the fourth,
// each name doubles the one before, so e holds 16 copies of Pop(1).
const char* const kSeeds[] = {
    "/* a */\nw=2*Pi*(-200+400*S())\nt=0.1*T()\n\n/* b */\nCoh(1,2) * exp(i*w*t)",
    "2+3\nPop(1)+\n1x = 3\nx=1\nx=2\nPop(1)*x",
    "\"Population 1\" Pop(1)\n\"Population 2\" Pop(2)\n\"Coherence\" abs(Coh(1,2))",
    "a=Pop(1)\nb=a+a\nc=b+b\nd=c+c\ne=d+d\nPop(1)*e",
    "e = 1 e 5\nPop(1)*e\npow(Re(Coh(1,2)),2)\nasin(Pop(1)*3)+acos(Pop(2)*3)",
    "x = 2\npow(x ,2)*sin(Pi*T())/(1+R())\n-Coh(1,3)*Coh(3,1)",
};

std::string RandomToken(std::mt19937& rng) {
    // The upper bound is inclusive: the extra value, one past the last index, selects the random
    // byte below.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kVocabulary)));
    const int k = pick(rng);
    if (k < static_cast<int>(std::size(kVocabulary)))
        return kVocabulary[k];
    // Now and then any byte at all, NUL and 8-bit bytes included.
    return std::string(1, static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng)));
}

std::string RandomProgram(std::mt19937& rng) {
    std::string s;
    const int tokens = std::uniform_int_distribution<int>(0, 60)(rng);
    for (int k = 0; k < tokens; ++k)
        s += RandomToken(rng);
    return s;
}

std::string Mutate(std::string s, std::mt19937& rng) {
    const int steps = std::uniform_int_distribution<int>(1, 6)(rng);
    for (int k = 0; k < steps; ++k) {
        // Read again at each step because the previous one may have changed the length.
        const size_t n = s.size();
        // The limit is inclusive, so at(n - 1) picks an existing byte and at(n) also allows the
        // end. Cases using n - 1 must first rule out an empty string, where the unsigned
        // subtraction would wrap.
        auto at = [&](size_t limit) {
            return std::uniform_int_distribution<size_t>(0, limit)(rng);
        };
        switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 0: // delete a range
            if (n > 0) {
                const size_t p = at(n - 1);
                s.erase(p, at(std::min<size_t>(8, n - p)));
            }
            break;
        case 1: // insert a token
            s.insert(at(n), RandomToken(rng));
            break;
        case 2: // replace one byte
            if (n > 0)
                s[at(n - 1)] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
            break;
        case 3: { // duplicate a range, several times
            if (n == 0)
                break;
            const size_t p = at(n - 1);
            // Copied out before the loop, since each insertion shifts the text. At most 8 copies
            // of 40 bytes are added.
            const std::string piece = s.substr(p, at(std::min<size_t>(40, n - p)));
            const int times = std::uniform_int_distribution<int>(1, 8)(rng);
            for (int t = 0; t < times; ++t)
                s.insert(p, piece);
            break;
        }
        case 4: // deep nesting around a range
            if (n > 0) {
                const size_t p = at(n - 1);
                const int depth = std::uniform_int_distribution<int>(1, 400)(rng);
                // The closing parentheses go to the end of the whole text, so if a line break
                // follows p, the two halves land in different statements.
                s.insert(p, std::string(static_cast<size_t>(depth), '('));
                s.append(static_cast<size_t>(depth), ')');
            }
            break;
        default: // a doubling definition chain
            // Each name multiplies the previous one by itself, so z4 expands to 2^4 = 16 copies of
            // z0. z0 goes in at the front because a variable must be defined above its use.
            for (int t = 0; t < 4; ++t)
                s += "\nz" + std::to_string(t + 1) + "=z" + std::to_string(t) + "*z" +
                     std::to_string(t);
            s.insert(0, "z0 = Pop(1)+Coh(1,2)\n");
            break;
        }
    }
    return s;
}

// Two NaNs count as equal, which == alone would deny, since random programs may well evaluate to
// NaN. Zeros of opposite sign also count as equal.
bool SameBits(const CComplex& a, const CComplex& b) {
    auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return same(a.m_Re, b.m_Re) && same(a.m_Im, b.m_Im);
}

// A failed ASSERT returns from this function only, so each caller has to test HasFatalFailure to
// stop its loop.
void CheckCompiles(const std::string& text) {
    std::string errors;
    OutputProgram program;
    CompileProgram(text, true, errors, program);
    if (!errors.empty()) {
        ASSERT_EQ(errors.rfind(kMsgCannotProcess, 0), 0u) << text;
    }
    // Leaves room past kMaxErrorText for one more shown statement with its message and a few
    // separators.
    ASSERT_LE(errors.size(), kMsgCannotProcess.size() + kMaxErrorText + kMaxShownStatement +
                                 kMsgTooLong.size() + 8);
    // A line gives at most one function, and the last line needs no newline: "a\nb" has one
    // newline and may give two.
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    ASSERT_LE(program.size(), lines);
    ElementContext context;
    for (int k = 0; k < kContextSize; ++k)
        context[static_cast<size_t>(k)] = CComplex(0.1 * k - 0.3, 0.05 * k);
    for (const auto& f : program) {
        ASSERT_TRUE(f && f->Root());
        // Statements made of constants alone, such as 2+3, are refused, so a kept tree must
        // contain a named node.
        ASSERT_TRUE(f->Root()->ContainsNamed());
        std::uint32_t bits = 0;
        f->GetUsedVariables(bits);
        ASSERT_LT(bits, 1u << kContextSize);
        // The postfix code gives exactly the tree's value.
        double re = 0, im = 0;
        const CComplex fast = f->Evaluate(context, re, im);
        const CComplex tree = f->Root()->Evaluate(context);
        ASSERT_TRUE(SameBits(fast, tree)) << text;
    }
    // Checking without keep reports the same.
    std::string checkErrors;
    OutputProgram none;
    CompileProgram(text, false, checkErrors, none);
    ASSERT_TRUE(none.empty());
    ASSERT_EQ(checkErrors, errors);
}

TEST(ExprFuzz, RandomPrograms) {
    // The fixed seed repeats the engine's sequence, but the standard leaves the distributions'
    // mapping open, so program k is the same only with the same standard library.
    std::mt19937 rng(20261218);
    for (int k = 0; k < 2000; ++k) {
        CheckCompiles(RandomProgram(rng));
        if (HasFatalFailure())
            return;
    }
}

TEST(ExprFuzz, MutatedPrograms) {
    std::mt19937 rng(5);
    for (int k = 0; k < 3000; ++k) {
        std::string text = kSeeds[k % std::size(kSeeds)];
        // Mutations pile up now and then, so that some programs drift far from the seeds.
        const int rounds = std::uniform_int_distribution<int>(1, 4)(rng);
        // Up to 4 rounds of 6 steps give at most 24 edits to one seed.
        for (int r = 0; r < rounds; ++r)
            text = Mutate(std::move(text), rng);
        CheckCompiles(text);
        if (HasFatalFailure())
            return;
    }
}

// These texts aim at the limits on nesting, length and operator count, which must end in an error
// text and not in a stack overflow. The last one passes its length, 6 + 1 + 6 = 13, because a
// plain literal would end at the NUL.
TEST(ExprFuzz, CraftedPrograms) {
    const std::vector<std::string> crafted = {
        std::string(100000, '('),
        std::string(100000, ')'),
        std::string(50000, '(') + "Pop(1)" + std::string(50000, ')'),
        [] {
            std::string s;
            for (int k = 0; k < 20000; ++k)
                s += "sin(";
            return s + "T()" + std::string(20000, ')');
        }(),
        [] {
            std::string s = "Pop(1)";
            for (int k = 0; k < 30000; ++k)
                s += "*Pop(1)";
            return s;
        }(),
        [] {
            // Forty doublings would expand to 2^40 copies of Pop(1), so this finishes only because
            // expansion is capped.
            std::string s = "a=Pop(1)\n";
            for (int k = 0; k < 40; ++k)
                s += "a" + std::to_string(k + 1) + "=a" + std::to_string(k) + "+a" +
                     std::to_string(k) + "\nPop(1)*a" + std::to_string(k + 1) + "\n";
            return s;
        }(),
        [] {
            // The longest operator chain accepted: a tree 10^4 deep to build, mark and run.
            std::string s = "Pop(1)";
            // The count follows kMaxOperators, so the chain stays at the limit if the constant
            // changes. Mixing * and + brings both precedences into it.
            for (int k = 0; k < kMaxOperators; ++k)
                s += k % 3 ? "+1" : "*T()";
            return s;
        }(),
        std::string(100000, '"'),
        std::string(100000, '\n'),
        "/*" + std::string(100000, '*'),
        std::string(200000, 'e'),
        "e = 1 e 5\nf = e e e\nPop(1)*f*e",
        std::string("Pop(1)\0Pop(2)", 13),
    };
    for (const auto& text : crafted) {
        CheckCompiles(text);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
