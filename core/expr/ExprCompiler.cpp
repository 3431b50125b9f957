/*
 * Turns a program text into a list of functions, one statement per line. Comments are blanked
 * first; then each line is split into statement and label. A statement with "=" adds a named text
 * to a table, while another has those texts pasted in and is parsed into a tree, so a definition
 * serves only the lines below it. Parsing is recursive: the scanner hands out numbers, operators
 * and whole parenthesized pieces, and the inside of a piece is parsed again as a text of its own.
 * Failures travel up as null or false, and only the compiler level writes messages.
 */
#include "core/expr/ExprCompiler.h"

#include "core/numbers/NumberText.h"
#include "core/base/TextChars.h"

#include <algorithm>
#include <set>

namespace {

void Trim(std::string& s) {
    s = std::string(TrimWhite(s));
}

void TrimRight(std::string& s) {
    size_t e = s.size();
    while (e > 0 && IsWhiteChar(s[e - 1]))
        --e;
    s.erase(e);
}

// Delimiters of a substituted name: before it the start of the text or one of these, after it
// the end of the text or one of those. A comma is no delimiter.
bool IsDelimiterBefore(char c) {
    return c == ' ' || c == '(' || c == '+' || c == '-' || c == '*' || c == '/';
}
// "(" is not among these: a name directly followed by one is a call or an observable, so a
// variable named T leaves "T()" untouched.
bool IsDelimiterAfter(char c) {
    return c == ' ' || c == ')' || c == '+' || c == '-' || c == '*' || c == '/';
}

bool IsWordChar(char c) {
    return IsNameChar(c, NAME_LETTER | NAME_DIGIT | NAME_UNDERSCORE);
}

// Replaces the delimited occurrences of name in text: the name's characters become blanks and
// "(" + value + ")" goes in after the first of them. The search resumes behind the inserted
// text, so a value that contains the name cannot expand without end. False (text unchanged)
// when the result would be longer than maxLength.
bool SubstituteOne(std::string& text, std::string_view name, std::string_view value,
                   size_t maxLength) {
    if (name.empty())
        return true;
    std::string out;
    size_t copied = 0;
    size_t pos = 0;
    bool changed = false;
    while ((pos = text.find(name, pos)) != std::string::npos) {
        const size_t end = pos + name.size();
        const bool before = pos == 0 || IsDelimiterBefore(text[pos - 1]);
        const bool after = end == text.size() || IsDelimiterAfter(text[end]);
        if (!before || !after) {
            ++pos;
            continue;
        }
        const size_t grownBy = value.size() + 2;
        // The size the result would have if this were the last hit, tested before anything is
        // copied. Each hit adds the value's length plus 2: "n*n" with the value "12" grows from 3
        // to 7 to 11 characters.
        if (out.size() + (pos - copied) + grownBy + name.size() + (text.size() - end) > maxLength)
            return false;
        out.append(text, copied, pos - copied);
        out += ' ';
        out += '(';
        out += value;
        out += ')';
        // The rest of the name becomes blanks: "ab*3" with the value "1+2" gives " (1+2) *3",
        // where the parentheses keep the sum together.
        out.append(name.size() - 1, ' ');
        copied = pos = end;
        changed = true;
    }
    if (!changed)
        return text.size() <= maxLength;
    out.append(text, copied, std::string::npos);
    if (out.size() > maxLength)
        return false;
    text.swap(out);
    return true;
}

// Adds to pending the table indices (greater than after) of the words of text.
void CollectWords(std::string_view text, const CVariableTable& table, int after,
                  std::set<int>& pending) {
    // Variable names consist of word characters and no delimiter is one, so an occurrence that
    // SubstituteOne can replace is a whole word here. A word found here may still lack delimiters;
    // it then costs only a fruitless search.
    size_t i = 0;
    while (i < text.size()) {
        if (!IsWordChar(text[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && IsWordChar(text[j]))
            ++j;
        const int k = table.Find(text.substr(i, j - i));
        if (k > after)
            pending.insert(k);
        i = j;
    }
}

// A statement as an error line shows it: cut when very long.
std::string Shown(std::string_view statement) {
    if (statement.size() <= kMaxShownStatement)
        return std::string(statement);
    return std::string(statement.substr(0, kMaxShownStatement)) + "...";
}

// Appends "\n" + line + message to errors until the error text is full, then "\n..." once.
void AppendError(std::string& errors, std::string_view line, std::string_view message = {}) {
    static constexpr std::string_view kMore = "\n...";
    // Tested before appending, so the text may pass the limit by one shortened line and its
    // message. After that the marker goes in once, and ends_with recognizes it on later calls.
    if (errors.size() >= kMaxErrorText) {
        if (!errors.ends_with(kMore))
            errors += kMore;
        return;
    }
    errors += '\n';
    errors += Shown(line);
    errors += message;
}

// ---- Parser ----

struct ParseState {
    // Parse calls now running; the outermost expression counts as 1.
    int depth = 0;
    // Binary operators met so far in the whole expression. Unlike depth, this is not lowered on
    // leaving a group.
    int operators = 0;
};

// Counts a Parse call for as long as it runs; the destructor lowers the depth again on every one
// of Parse's early returns.
class DepthGuard {
public:
    explicit DepthGuard(ParseState& s) : m_s(s) { ++m_s.depth; }
    ~DepthGuard() { --m_s.depth; }
    bool TooDeep() const { return m_s.depth > kMaxNesting; }

private:
    ParseState& m_s;
};

std::unique_ptr<CExprNode> Parse(std::string text, ParseState& state);

// The node of a function token: its argument subtrees parsed; null when an argument fails.
std::unique_ptr<CExprNode> ParseFunction(std::uint16_t id, std::string tokenText,
                                         ParseState& state) {
    auto node = std::make_unique<CExprNode>(id);
    std::string second;
    // For pow the part before the comma becomes the left child and the part after it the right.
    // Without a comma second stays empty and parses to null, so "pow(2)" is refused.
    SplitArguments(tokenText, second, id == FN_POW ? 2 : 1);
    if (id == FN_POW) {
        node->m_pRight = Parse(second, state);
        if (!node->m_pRight)
            return nullptr;
    }
    node->m_pLeft = Parse(std::move(tokenText), state);
    if (!node->m_pLeft)
        return nullptr;
    return node;
}

std::unique_ptr<CExprNode> Parse(std::string text, ParseState& state) {
    DepthGuard guard(state);
    if (guard.TooDeep())
        return nullptr;
    // Runs for each group and argument too, so "(-2)" is read as 0-2. In "3*-2" the sign is an
    // operator with no left operand, and the text is refused.
    NormalizeLeadingSign(text);
    // Repeated at each level because a comma is no delimiter: in "pow(Pi,2)" Pi is replaced only
    // after the argument has been cut out and stands alone.
    SubstitutePi(text);

    // After an operand, root is a complete tree and pending is null; after an operator, pending
    // lacks its right child. For a+b*c, "+" becomes the root over a, then b becomes its right
    // child and the current term. "*" takes the place of b and gets b as its left child, which
    // gives a+(b*c).
    std::unique_ptr<CExprNode> root;
    CExprNode* term = nullptr;    // the current product, extended by the next "*" or "/"
    CExprNode* pending = nullptr; // the operator that still waits for its right operand
    bool first = true;
    size_t pos = 0;
    std::string tokenText;
    CComplex value;
    std::uint16_t id = 0;
    for (;;) {
        const int kind = NextToken(text, pos, tokenText, value, id);
        if (kind == TOKEN_END)
            break;
        if (kind == TOKEN_ERROR)
            return nullptr;
        if (kind == TOKEN_OPERATOR) {
            // An operator needs a finished operand on its left; this also guarantees that term is
            // set below.
            if (first || pending)
                return nullptr;
            if (++state.operators > kMaxOperators)
                return nullptr;
            auto op = std::make_unique<CExprNode>(std::string_view(tokenText));
            const std::uint32_t opKind = op->GetKind();
            if (opKind == NODE_ADD || opKind == NODE_SUB) {
                // Everything read so far goes to the left, so a-b-c groups as (a-b)-c.
                op->m_pLeft = std::move(root);
                root = std::move(op);
                pending = root.get();
            } else {
                // The term node, wherever it hangs, becomes the operator over the former term.
                op->SwapContents(*term);
                // The node at term keeps its address, so root or the parent's child pointer stays
                // valid without a link back to the parent.
                term->m_pLeft = std::move(op);
                pending = term;
            }
            first = false;
            continue;
        }
        // An operand.
        if (!first && !pending)
            return nullptr;
        // An operand is due here. In "2i" the i directly follows another operand and has been
        // refused above; the product must be written "2*i".
        std::unique_ptr<CExprNode> node;
        if (kind == TOKEN_NUMBER) {
            node = std::make_unique<CExprNode>(value);
        } else if (kind == TOKEN_GROUP) {
            node = Parse(tokenText, state);
        } else if (kind == TOKEN_NAME) {
            // Relies on function ids starting at FN_ABS and the ids of kFixedSpellings lying below
            // it. A function numbered lower would get a node without its arguments.
            node = id >= FN_ABS ? ParseFunction(id, tokenText, state)
                                : std::make_unique<CExprNode>(id);
        }
        if (!node)
            return nullptr;
        if (first) {
            root = std::move(node);
            term = root.get();
        } else {
            pending->m_pRight = std::move(node);
            const std::uint32_t pk = pending->GetKind();
            // After "*" or "/" the term remains the whole product, so a/b*c becomes (a/b)*c; after
            // "+" or "-" the new operand starts a term of its own.
            if (pk == NODE_ADD || pk == NODE_SUB)
                term = pending->m_pRight.get();
            pending = nullptr;
        }
        first = false;
    }
    // A trailing operator, as in "2+", is still waiting for its operand.
    if (pending)
        return nullptr;
    return root;
}

struct Spelling {
    std::string_view text;
    std::uint16_t id;
};

// Compared whole, with blanks removed, so the digits belong to the spelling and both index orders
// have their own id. "Pop(5)" matches nothing here, and since Pop is no function name either, it
// is refused.
constexpr Spelling kFixedSpellings[] = {
    {"T()", ID_T},          {"S()", ID_S},          {"R()", ID_R},          {"Pop(1)", ID_POP1},
    {"Pop(2)", ID_POP2},    {"Pop(3)", ID_POP3},    {"Pop(4)", ID_POP4},    {"Coh(1,2)", ID_COH12},
    {"Coh(1,3)", ID_COH13}, {"Coh(2,3)", ID_COH23}, {"Coh(1,4)", ID_COH14}, {"Coh(2,4)", ID_COH24},
    {"Coh(3,4)", ID_COH34}, {"Coh(2,1)", ID_COH21}, {"Coh(3,1)", ID_COH31}, {"Coh(3,2)", ID_COH32},
    {"Coh(4,1)", ID_COH41}, {"Coh(4,2)", ID_COH42}, {"Coh(4,3)", ID_COH43},
};

// A new function needs an entry here and in kReservedWords, its first letter in IsNameStart, and
// an id not below FN_ABS.
constexpr Spelling kFunctionNames[] = {
    {"abs", FN_ABS},   {"conj", FN_CONJ}, {"Re", FN_RE},     {"Im", FN_IM},   {"exp", FN_EXP},
    {"ln", FN_LN},     {"log", FN_LOG},   {"sin", FN_SIN},   {"cos", FN_COS}, {"tan", FN_TAN},
    {"asin", FN_ASIN}, {"acos", FN_ACOS}, {"atan", FN_ATAN}, {"pow", FN_POW},
};

// Compared with the whole name, so "Pop1" remains available for a variable.
constexpr std::string_view kReservedWords[] = {
    "Pi",   "i",  "j",  "Coh", "Pop", "ln",  "log",  "exp",  "pow",  "abs",
    "conj", "Re", "Im", "sin", "cos", "tan", "asin", "acos", "atan",
};

// The first letters of the spellings in kFixedSpellings and kFunctionNames. Lower-case i and j are
// absent because NextToken takes them as the imaginary unit before asking here.
bool IsNameStart(char c) {
    switch (c) {
    case 'C':
    case 'I':
    case 'P':
    case 'R':
    case 'S':
    case 'T':
    case 'a':
    case 'c':
    case 'e':
    case 'l':
    case 'p':
    case 's':
    case 't':
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- Compiler ----

void CompileProgram(std::string_view text, bool keep, std::string& errors, OutputProgram& program) {
    ClearProgram(program);
    errors.clear();
    std::string work(text);
    // Done before the text is cut into lines, so a comment that runs over a line end joins both
    // lines into one statement.
    StripComments(work);
    CVariableTable table;
    size_t expanded = 0; // characters kept or compiled so far
    size_t pos = 0;
    std::string statement, label;
    while (NextStatement(work, pos, statement, label)) {
        // Combines both limits: once fewer than 65536 characters of the program's total remain,
        // that remainder governs. The inner min keeps the unsigned subtraction from wrapping.
        const size_t room = std::min(
            kMaxStatementLength, kMaxProgramExpansion - std::min(expanded, kMaxProgramExpansion));
        // Quoted parts are blank by now, so an "=" in a label makes no definition. A statement
        // starting with "=" goes to the expression branch and is reported there.
        const size_t eq = statement.find('=');
        if (eq != std::string::npos && eq > 0) {
            std::string name, value;
            if (!ParseDefinition(statement, table, name, value, errors))
                continue;
            bool tooLong = false;
            if (CheckDefinition(table, value, room, &tooLong)) {
                // The size must be read before the move below. The stored value already has
                // earlier variables replaced.
                expanded += value.size();
                table.Add(std::move(name), std::move(value));
            } else if (tooLong) {
                AppendError(errors, statement, kMsgTooLong);
            }
        } else {
            std::string line = statement;
            if (!SubstituteVariables(table, line, room)) {
                AppendError(errors, statement, kMsgTooLong);
                continue;
            }
            expanded += line.size();
            CompileExpression(line, label, errors, keep, program);
        }
    }
    // Goes in last, because an empty errors means success up to here; each entry brings its own
    // line break.
    if (!errors.empty())
        errors.insert(0, kMsgCannotProcess);
}

bool CompileExpression(const std::string& line, const std::string& label, std::string& errors,
                       bool keep, OutputProgram& program) {
    // The tree is built even without keep, so a mere check gives the same errors. "2+3" parses but
    // names nothing and is refused.
    std::unique_ptr<CExprNode> tree = ParseExpression(line);
    if (!tree || !tree->ContainsNamed()) {
        AppendError(errors, line);
        return false;
    }
    if (keep)
        program.push_back(std::make_unique<COutputFunction>(std::move(tree), label));
    return true;
}

bool NextStatement(std::string_view text, size_t& pos, std::string& statement, std::string& label) {
    while (pos < text.size()) {
        const size_t nl = text.find('\n', pos);
        const size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
        std::string line(text.substr(pos, end - pos));
        pos = end;

        // Cleared for every line, so the label of a line that holds nothing else is not carried
        // over to the next statement.
        label.clear();
        // The line Pop(1) "Upper" gives the label Upper and the statement Pop(1). With several
        // quoted parts the first is the label.
        const size_t q1 = line.find('"');
        if (q1 != std::string::npos) {
            const size_t q2 = line.find('"', q1 + 1);
            if (q2 != std::string::npos)
                label = line.substr(q1 + 1, q2 - q1 - 1);
            else if (q1 + 1 < line.size())
                label = line.substr(q1 + 1);
            TrimRight(label);
        }
        // Blank every quoted part (an unclosed one to the end of the line).
        for (size_t q = line.find('"'); q != std::string::npos; q = line.find('"', q)) {
            const size_t close = line.find('"', q + 1);
            const size_t stop = close == std::string::npos ? line.size() : close + 1;
            std::fill(line.begin() + static_cast<std::ptrdiff_t>(q),
                      line.begin() + static_cast<std::ptrdiff_t>(stop), ' ');
            q = stop;
        }
        Trim(line);
        if (line.empty())
            continue;
        if (label.empty())
            label = line;
        statement = std::move(line);
        return true;
    }
    return false;
}

bool ParseDefinition(std::string_view statement, const CVariableTable& table, std::string& name,
                     std::string& value, std::string& errors) {
    name.clear();
    value.clear();
    // Cut at the first "="; a second one stays in the value, where the scanner has no token for
    // it.
    const size_t p = statement.find('=');
    if (p == std::string_view::npos || p < 1)
        return false;
    const std::string_view n = TrimWhite(statement.substr(0, p));
    const std::string_view v = TrimWhite(statement.substr(p + 1));
    if (!IsValidVariableName(n)) {
        AppendError(errors, statement, kMsgBadVariableName);
        return false;
    }
    // The first definition of a name stands.
    if (table.Find(n) >= 0) {
        AppendError(errors, statement, kMsgVariableDefined);
        return false;
    }
    name = n;
    value = v;
    return true;
}

bool CheckDefinition(const CVariableTable& table, std::string& value, size_t maxLength,
                     bool* tooLong) {
    if (tooLong)
        *tooLong = false;
    if (!SubstituteVariables(table, value, maxLength)) {
        if (tooLong)
            *tooLong = true;
        return false;
    }
    // The tree serves only as a test and is dropped; the text is parsed again wherever it is
    // inserted.
    return ParseExpression(value) != nullptr;
}

bool SubstituteVariables(const CVariableTable& table, std::string& text, size_t maxLength) {
    // Names are handled in table order; only those that occur as words of the text (or of
    // the values inserted so far) can match, so only those are searched for.
    std::set<int> pending;
    if (!table.Empty())
        CollectWords(text, table, -1, pending);
    // One name may fit and the next exceed the limit, so a copy is changed and swapped in only at
    // the end.
    std::string work = text;
    // Indices are taken in rising order and an inserted value can add only greater ones, so each
    // name is handled at most once and the loop ends.
    while (!pending.empty()) {
        const int k = *pending.begin();
        pending.erase(pending.begin());
        const size_t before = work.size();
        if (!SubstituteOne(work, table.Name(k), table.Value(k), maxLength))
            return false;
        // A replacement adds at least two parentheses, so an equal size means that nothing was
        // replaced.
        if (work.size() != before)
            CollectWords(table.Value(k), table, k, pending);
    }
    if (work.size() > maxLength)
        return false;
    text.swap(work);
    return true;
}

bool IsNameChar(char c, int classes) {
    // Plain ASCII ranges, so the result does not depend on the locale.
    if ((classes & NAME_LETTER) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
        return true;
    if ((classes & NAME_DIGIT) && c >= '0' && c <= '9')
        return true;
    return (classes & NAME_UNDERSCORE) && c == '_';
}

bool IsValidVariableName(std::string_view name) {
    if (name.empty() || !IsNameChar(name[0], NAME_LETTER | NAME_UNDERSCORE))
        return false;
    for (char c : name)
        if (!IsWordChar(c))
            return false;
    return std::find(std::begin(kReservedWords), std::end(kReservedWords), name) ==
           std::end(kReservedWords);
}

void StripComments(std::string& text) {
    BlankComments(text, 0, "/*", "*/");
}

void BlankComments(std::string& text, size_t from, std::string_view open, std::string_view close) {
    while (BlankCommentRegion(text, from, open, close)) {
    }
}

bool BlankCommentRegion(std::string& text, size_t& from, std::string_view open,
                        std::string_view close) {
    if (open.empty() || from >= text.size())
        return false;
    const size_t start = text.find(open, from);
    if (start == std::string::npos)
        return false;
    const size_t c = text.find(close, start + open.size());
    const size_t stop = c == std::string::npos ? text.size() : c + close.size();
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(start),
              text.begin() + static_cast<std::ptrdiff_t>(stop), ' ');
    from = stop;
    return true;
}

// ---- Parser ----

std::unique_ptr<CExprNode> ParseExpression(std::string_view text) {
    // New counters for each call: the nesting and operator limits hold per expression.
    ParseState state;
    return Parse(std::string(text), state);
}

int NextToken(std::string_view text, size_t& pos, std::string& tokenText, CComplex& value,
              std::uint16_t& id) {
    while (pos < text.size() && IsWhiteChar(text[pos]))
        ++pos;
    tokenText.clear();
    id = 0;
    if (pos >= text.size())
        return TOKEN_END;
    const char c = text[pos];
    // pos is both the start, passed by value, and the result, passed by reference; it stays put
    // when the group is not closed.
    if (c == '(')
        return ExtractGroup(text, pos, tokenText, pos);
    if (c == '+' || c == '-' || c == '*' || c == '/') {
        tokenText = c;
        ++pos;
        return TOKEN_OPERATOR;
    }
    if ((c >= '0' && c <= '9') || c == '.' || c == ',') {
        // Mantissa, then an exponent whose letter, sign and digits may stand apart.
        size_t i = pos;
        while (i < text.size() &&
               ((text[i] >= '0' && text[i] <= '9') || text[i] == '.' || text[i] == ','))
            ++i;
        tokenText.assign(text, pos, i - pos);
        // The exponent is rebuilt without blanks: "1.5 e - 3" is read as "1.5e-3". When no e
        // follows, pos ends right behind the mantissa.
        size_t j = i;
        while (j < text.size() && IsWhiteChar(text[j]))
            ++j;
        if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
            tokenText += 'e';
            ++j;
            while (j < text.size() && IsWhiteChar(text[j]))
                ++j;
            if (j < text.size() && (text[j] == '+' || text[j] == '-'))
                tokenText += text[j++];
            while (j < text.size() && IsWhiteChar(text[j]))
                ++j;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9')
                tokenText += text[j++];
            i = j;
        }
        pos = i;
        double v = 0.0;
        if (!ParseNumber(tokenText, v)) {
            tokenText.clear();
            return TOKEN_ERROR;
        }
        value = CComplex(v, 0.0);
        return TOKEN_NUMBER;
    }
    if (c == 'i' || c == 'j') {
        ++pos;
        tokenText = "i";
        value = CComplex(0.0, 1.0);
        return TOKEN_NUMBER;
    }
    if (IsNameStart(c)) {
        // All text up to the "(" counts as the name: "sin (2)" is found once blanks are removed,
        // while "sin+(2)" is looked up as "sin+" and refused.
        const size_t k = text.find('(', pos);
        if (k == std::string_view::npos)
            return TOKEN_ERROR;
        const std::ptrdiff_t e = FindClosingParen(text, k);
        if (e < 0)
            return TOKEN_ERROR;
        const std::string_view token = text.substr(pos, static_cast<size_t>(e) + 1 - pos);
        if (!LookupIdentifier(token, id)) {
            id = 0;
            return TOKEN_ERROR;
        }
        tokenText = token;
        pos = static_cast<size_t>(e) + 1;
        return TOKEN_NAME;
    }
    return TOKEN_ERROR;
}

bool LookupIdentifier(std::string_view token, std::uint16_t& id) {
    std::string t(TrimWhite(token));
    RemoveBlanks(t);
    for (const Spelling& s : kFixedSpellings) {
        if (t == s.text) {
            id = s.id;
            return true;
        }
    }
    const size_t p = t.find('(');
    if (p == std::string::npos || p == 0)
        return false;
    // Only the name is checked; the arguments are judged later, when ParseFunction parses them.
    const std::string_view name = std::string_view(t).substr(0, p);
    for (const Spelling& s : kFunctionNames) {
        if (name == s.text) {
            id = s.id;
            return true;
        }
    }
    return false;
}

void NormalizeLeadingSign(std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        return;
    if (text[i] == '+') {
        text[i] = ' ';
    } else if (text[i] == '-') {
        // A blank in front is overwritten, so " -3" becomes "0-3" at the same length; without one
        // the text grows by a character.
        if (i > 0)
            text[i - 1] = '0';
        else
            text.insert(0, "0");
    }
}

void SubstitutePi(std::string& text) {
    // No length exceeds npos, so this call cannot fail and its result is not needed.
    SubstituteOne(text, "Pi", kPiText, std::string::npos);
}

void SplitArguments(std::string& text, std::string& second, int count) {
    second.clear();
    if (text.size() < 4)
        return;
    const size_t open = text.find('(');
    const size_t close = text.rfind(')');
    // The name and the outer parentheses are blanked, then trimmed away: "pow(x,2)" yields "x" and
    // "2".
    if (open != std::string::npos)
        std::fill(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(open) + 1, ' ');
    if (close != std::string::npos && (open == std::string::npos || close > open))
        std::fill(text.begin() + static_cast<std::ptrdiff_t>(close), text.end(), ' ');
    if (count == 2) {
        int depth = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '(') {
                ++depth;
            } else if (text[i] == ')') {
                // Commas inside inner parentheses are passed over, so "pow(Coh(1,2),3)" splits
                // before the 3. Later commas stay in second.
                --depth;
            } else if (text[i] == ',' && depth == 0) {
                second = text.substr(i + 1);
                text.erase(i);
                break;
            }
        }
    }
    Trim(text);
    Trim(second);
}

int ExtractGroup(std::string_view text, size_t openPos, std::string& tokenText, size_t& next) {
    const std::ptrdiff_t close = FindClosingParen(text, openPos);
    if (close < 0)
        return TOKEN_ERROR;
    // "()" gives an empty text, which Parse turns into null.
    tokenText.assign(text, openPos + 1, static_cast<size_t>(close) - openPos - 1);
    next = static_cast<size_t>(close) + 1;
    return TOKEN_GROUP;
}

std::ptrdiff_t FindClosingParen(std::string_view text, size_t openPos) {
    // The parenthesis at openPos counts as open already; its character is not checked, so the
    // caller must point at a "(".
    int depth = 1;
    for (size_t i = openPos + 1; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')') {
            if (--depth == 0)
                return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}
