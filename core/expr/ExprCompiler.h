#pragma once
#include "core/expr/Complex.h"
#include "core/expr/ExprNode.h"
#include "core/expr/OutputFunction.h"
#include "core/expr/VariableTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The output-function language: the program compiler (comments, labels, variable definitions,
// one function per expression line) and the expression parser (hand-written scanner and a
// single-pass tree builder; groups and function arguments are cut out as text and parsed
// recursively).

// Messages of the compiler.
inline constexpr std::string_view kMsgCannotProcess =
    "Zelkon can not process the following expression(s):";
inline constexpr std::string_view kMsgBadVariableName = " - Incorrect variable name.";
inline constexpr std::string_view kMsgVariableDefined =
    " - Variable with this name already defined.";
inline constexpr std::string_view kMsgTooLong = " - Expression too long.";

// Limits against crafted programs. A statement longer than kMaxStatementLength characters
// after variable substitution is refused with kMsgTooLong, as is any statement once the
// expanded texts of one compilation (kept values and compiled expressions) exceed
// kMaxProgramExpansion. Groups and function arguments nested deeper than kMaxNesting, and
// more than kMaxOperators binary operators in one statement, are parse errors (the
// evaluation's recursion follows the tree's height). The error text stops growing at about
// kMaxErrorText characters; a shown statement is cut to kMaxShownStatement characters.
inline constexpr size_t kMaxStatementLength = 64 * 1024;
inline constexpr size_t kMaxProgramExpansion = 1024 * 1024;
inline constexpr int kMaxNesting = 256;
inline constexpr int kMaxOperators = 10000;
inline constexpr size_t kMaxErrorText = 64 * 1024;
inline constexpr size_t kMaxShownStatement = 256;

// Token kinds of NextToken.
enum : int {
    TOKEN_END = 0,
    TOKEN_NUMBER = 1,
    TOKEN_NAME = 2,
    TOKEN_GROUP = 3,
    TOKEN_OPERATOR = 4,
    TOKEN_ERROR = 9,
};

// Character classes of IsNameChar.
enum : int { NAME_LETTER = 1, NAME_DIGIT = 2, NAME_UNDERSCORE = 4 };

// The text that replaces "Pi": pi printed with "% 18.18le"; it reads back as the double
// nearest to pi.
inline constexpr std::string_view kPiText = " 3.141592653589793116e+00";

// ---- Compiler ----

// Compiles a whole program text: clears program, then with keep appends one function per
// accepted expression line in line order (without keep nothing is added). errors receives one
// "\n"-led line per refused statement, the whole preceded by kMsgCannotProcess; empty when
// everything compiled.
void CompileProgram(std::string_view text, bool keep, std::string& errors, OutputProgram& program);

// Parses one expression line whose variables are substituted. Accepted when it parses and
// contains a named node (an observable, scan variable or function); otherwise "\n" + line is
// added to errors. Returns whether it was accepted.
bool CompileExpression(const std::string& line, const std::string& label, std::string& errors,
                       bool keep, OutputProgram& program);

// The next non-empty statement from pos on, with its label: the text between the first two
// double quotes (or after an unclosed one), else the statement itself. Quoted parts are
// blanked out of the statement. pos moves behind the statement's line.
bool NextStatement(std::string_view text, size_t& pos, std::string& statement, std::string& label);

// Splits "name = value"; refuses (with a message in errors) a bad name or one already in the
// table.
bool ParseDefinition(std::string_view statement, const CVariableTable& table, std::string& name,
                     std::string& value, std::string& errors);

// Substitutes the table into value in place and accepts it when it parses. tooLong (when
// given) tells a value refused for its expanded length from one that does not parse.
bool CheckDefinition(const CVariableTable& table, std::string& value,
                     size_t maxLength = kMaxStatementLength, bool* tooLong = nullptr);

// Replaces every delimited occurrence of each variable name (table order) by " (" + value +
// ")" and blanks, keeping positions after it; the search goes on after the inserted text.
// Returns false, leaving text as it was, when the result would exceed maxLength characters.
bool SubstituteVariables(const CVariableTable& table, std::string& text,
                         size_t maxLength = kMaxStatementLength);

// A letter or underscore, then letters, digits and underscores (ASCII), and not a reserved
// word of the language.
bool IsValidVariableName(std::string_view name);
bool IsNameChar(char c, int classes);

// Blanks every "/*" ... "*/" region (to the end of the text when unclosed); positions and
// line count do not change except that line breaks inside comments become blanks.
void StripComments(std::string& text);
void BlankComments(std::string& text, size_t from, std::string_view open, std::string_view close);
// Blanks the first region from from on; false when there is no opening marker. from moves
// behind the blanked region.
bool BlankCommentRegion(std::string& text, size_t& from, std::string_view open,
                        std::string_view close);

// ---- Parser ----

// The tree of one expression, or null when text is empty or not a valid expression.
std::unique_ptr<CExprNode> ParseExpression(std::string_view text);

// Scans the token at pos (after white space) and moves pos behind it.
int NextToken(std::string_view text, size_t& pos, std::string& tokenText, CComplex& value,
              std::uint16_t& id);

// Id of an observable/scan-variable spelling ("Pop(1)", "Coh(2,1)", "T()") or of the function
// named before the first "(", blanks ignored.
bool LookupIdentifier(std::string_view token, std::uint16_t& id);

// A leading "+" becomes a blank; a leading "-" gets a "0" before it.
void NormalizeLeadingSign(std::string& text);

// Replaces each delimited "Pi" by " (" + kPiText + ")" and a blank.
void SubstitutePi(std::string& text);

// Cuts a function call "name(args)" to its argument text; for count 2 splits it at the first
// comma outside parentheses into text and second.
void SplitArguments(std::string& text, std::string& second, int count);

// The group opened at openPos: tokenText := its inside, next := behind its ")";
// TOKEN_GROUP, or TOKEN_ERROR when it is not closed.
int ExtractGroup(std::string_view text, size_t openPos, std::string& tokenText, size_t& next);

// Index of the ")" matching the "(" at openPos, or -1.
std::ptrdiff_t FindClosingParen(std::string_view text, size_t openPos);
