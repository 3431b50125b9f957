/*
 * Turns doubles into text and text back into doubles, independently of the process locale. Writing
 * is a search: FormatNumber has FindNumberFormat print the value at rising precisions and read
 * each text back, so the writer depends on the reader. Reading has two stages: NumberPrefixLength
 * fixes how far the number extends, and NumberValue then converts a text that is already known to
 * be well formed. The lenient reader and the range functions build on these two directions. No
 * state is kept between calls.
 */
#include "core/numbers/NumberText.h"

#include "core/base/TextChars.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}
// Length of the longest prefix of s of the form [sign] digits [. digits] [(e|E) [sign] digits],
// with at least one mantissa digit; 0 when s does not start with a number.
size_t NumberPrefixLength(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    // Digits may be missing on one side of the point: "5." and ".5" are both numbers, while a lone
    // "." fails the digit count below.
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    // The exponent belongs to the number only when it has a digit. For "2e-" the length stays 1,
    // so ParseNumber finds "e-" left over and refuses the text.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        size_t k = j;
        while (k < s.size() && IsDigit(s[k]))
            ++k;
        if (k > j)
            i = k;
    }
    return i;
}

// Value of a text that NumberPrefixLength accepted in full. Out of the double range the result
// is what strtod gives: +/-infinity on overflow, +/-0 on underflow.
double NumberValue(std::string_view s) {
    bool negative = false;
    std::string_view body = s;
    // std::from_chars takes no leading "+", so the sign is removed here and applied to the result
    // at the end.
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    double v = 0.0;
    const std::from_chars_result result =
        std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    // std::from_chars leaves v unchanged here and reports overflow and underflow with the same
    // code, so the digits themselves must tell which of the two it was.
    if (result.ec == std::errc::result_out_of_range) {
        // Decimal order of magnitude: position of the first non-zero digit against the point,
        // plus the written exponent.
        bool seenPoint = false, seenNonZero = false;
        size_t i = 0;
        long long intDigits = 0, leadingFracZeros = 0;
        for (; i < body.size() && (IsDigit(body[i]) || body[i] == '.'); ++i) {
            if (body[i] == '.') {
                seenPoint = true;
                continue;
            }
            if (body[i] != '0')
                seenNonZero = true;
            if (!seenPoint) {
                if (seenNonZero)
                    ++intDigits;
            } else if (!seenNonZero) {
                ++leadingFracZeros;
            }
        }
        long long exponent = 0;
        if (i < body.size()) { // exponent letter
            ++i;
            bool expNegative = false;
            if (i < body.size() && (body[i] == '+' || body[i] == '-'))
                expNegative = body[i++] == '-';
            // The cap keeps an exponent of any length from overflowing the integer; its sign still
            // decides the outcome for texts of ordinary length.
            for (; i < body.size() && IsDigit(body[i]); ++i)
                exponent = std::min<long long>(exponent * 10 + (body[i] - '0'), 1000000000LL);
            if (expNegative)
                exponent = -exponent;
        }
        // "12e400" has 2 integer digits, so order is 402 and the value infinity. "0.001e-400" has
        // 2 leading zeros after the point, so order is -402 and the value 0.
        const long long order = (intDigits > 0 ? intDigits : -leadingFracZeros) + exponent;
        v = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -v : v;
}

} // namespace

std::string PrintNumber(double v, int mode, int precision) {
    // The clamp is what makes the buffer large enough: sign, 309 digits, point and 400 decimals
    // take 711 of its 748 characters.
    precision = std::clamp(precision, 0, 400);
    std::chars_format fmt = mode == FMT_FIXED      ? std::chars_format::fixed
                            : mode == FMT_EXPONENT ? std::chars_format::scientific
                                                   : std::chars_format::general;
    // Fixed notation of the largest double needs 309 digits before the point.
    char buffer[340 + 400 + 8];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, fmt, precision);
    if (ec != std::errc())
        return std::string();
    return std::string(buffer, end);
}

// Tries precisions upwards, so the first hit is also the shortest text. For 1234.5678 in general
// notation with minPrec 4 and relAcc 15, the texts "1235", "1234.6", "1234.57" and "1234.568" miss
// the tolerance and precision 8 reads back exactly. For v = 0 the tolerance is 0, which the
// printed zero still meets.
int FindNumberFormat(double v, int minPrec, int relAcc, int maxPrec, int mode) {
    const double tol = std::fabs(v) * std::pow(10.0, -relAcc);
    for (int p = std::max(0, minPrec); p <= maxPrec; ++p) {
        double read = 0.0;
        // The return value is not needed: ParseNumber sets read even for a text it refuses.
        ParseNumber(PrintNumber(v, mode, p), read);
        if (std::fabs(read - v) <= tol)
            return p;
    }
    return maxPrec;
}

int FormatNumber(double v, std::string& out, int minPrec, int relAcc, int maxPrec, int mode) {
    if (std::isnan(v) || std::fabs(v) >= kInfValue) {
        // A comparison with NaN is false, so NaN is written without a sign.
        out = v < 0 ? "-" : "";
        out += kInfText;
        return 0;
    }
    // Negative zero would print as "-0", which the strict reader refuses: a field could not be
    // saved unchanged. It is the same value as 0.
    if (v == 0.0)
        v = 0.0;
    const int p = FindNumberFormat(v, minPrec, relAcc, maxPrec, mode);
    out = PrintNumber(v, mode, p);
    NormalizeExponent(out);
    return p;
}

std::string FormatNumber(double v, int minPrec, int relAcc, int maxPrec, int mode) {
    std::string out;
    FormatNumber(v, out, minPrec, relAcc, maxPrec, mode);
    return out;
}

void NormalizeExponent(std::string& s) {
    const size_t p = s.find_first_of("eEgG");
    if (p == std::string::npos || p == 0)
        return;
    // The exponent as atoi reads it: blanks, sign, digits (saturated).
    size_t i = p + 1;
    while (i < s.size() && IsWhiteChar(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    long long e = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i)
        e = std::min<long long>(e * 10 + (s[i] - '0'), INT_MAX);
    if (negative)
        e = -e;
    // Everything from the letter on is replaced, and an exponent of 0 vanishes altogether: "2e-07"
    // becomes "2e-7", "3e+00" becomes "3".
    s.erase(p);
    if (e != 0)
        s += "e" + std::to_string(e);
}

std::uint32_t FormatColumn(std::span<const double> values, int minPrec, int relAcc, int maxPrec,
                           int& mode) {
    if (values.empty())
        return 0;
    int largestPrec = 0;
    size_t longest = 0;
    size_t largestDecimals = 0;
    bool pointOrExponent = false;
    std::string t;
    for (double v : values) {
        largestPrec = std::max(largestPrec, FormatNumber(v, t, minPrec, relAcc, maxPrec, mode));
        longest = std::max(longest, t.size());
        const size_t point = t.find('.');
        const size_t exponent = t.find_first_of("eEgG");
        if (point != std::string::npos) {
            // Decimals end at the exponent letter, not at the end of the text: "1.25e3" has 2.
            const size_t end =
                exponent != std::string::npos && exponent > point ? exponent : t.size();
            largestDecimals = std::max(largestDecimals, end - point - 1);
        }
        if (point != std::string::npos || exponent != std::string::npos)
            pointOrExponent = true;
    }
    // The test on mode ends the recursion: the second pass runs in exponent mode and cannot come
    // here again. Its figures replace those of the first pass.
    if (mode != FMT_EXPONENT && pointOrExponent && longest >= 9) {
        mode = FMT_EXPONENT;
        return FormatColumn(values, minPrec, relAcc, maxPrec, mode);
    }
    return (static_cast<std::uint32_t>(std::min<size_t>(largestDecimals, 0xFFFF)) << 16) |
           (static_cast<std::uint32_t>(largestPrec) & 0xFFFFu);
}

void PadDecimals(std::string& s, int n) {
    if (std::none_of(s.begin(), s.end(), IsDigit))
        return;
    const size_t e = s.find_first_of("eEgG");
    // The exponent is split off so that the zeros go in front of it: "1.5e3" with n = 3 becomes
    // "1.500e3".
    std::string mantissa = s.substr(0, e);
    const std::string exponent = e == std::string::npos ? std::string() : s.substr(e);
    size_t point = mantissa.find('.');
    if (point == std::string::npos) {
        if (n < 1)
            return;
        point = mantissa.size();
        mantissa += '.';
    }
    const size_t decimals = mantissa.size() - point - 1;
    if (n > 0 && decimals < static_cast<size_t>(n))
        mantissa.append(static_cast<size_t>(n) - decimals, '0');
    s = mantissa + exponent;
}

bool ParseNumber(std::string_view text, double& out) {
    size_t i = 0;
    while (i < text.size() && IsBlankOrTab(text[i]))
        ++i;
    const char first = i < text.size() ? text[i] : '\0';
    const size_t length = NumberPrefixLength(text.substr(i));
    out = length > 0 ? NumberValue(text.substr(i, length)) : 0.0;
    // A zero result has several sources: no number at all, a signed zero, or an underflow such as
    // "1e-400". Only a text whose first character is 0 passes as a real zero.
    if (out == 0.0 && first != '0')
        return false;
    i += length;
    while (i < text.size() && IsBlankOrTab(text[i]))
        ++i;
    return i == text.size();
}

bool ParseInfText(std::string_view text, double& out) {
    std::string_view t = TrimWhite(text);
    bool negative = false;
    if (!t.empty() && t[0] == '-') {
        negative = true;
        t = TrimWhite(t.substr(1));
    }
    // The comparison is exact, so mixed case such as "<Inf>" and a leading "+" are refused.
    if (t != kInfText && t != kInfTextUpper)
        return false;
    out = negative ? -kInfValue : kInfValue;
    return true;
}

bool ParseNumberLenient(std::string& text, double& out) {
    if (ParseNumber(text, out))
        return true;
    // ParseNumber may have left the value of a prefix here, such as 12 for "12e", which must not
    // survive as the result.
    out = 0.0;
    // The caller's text is trimmed from here on, even when it is refused in the end.
    text = std::string(TrimWhite(text));
    if (text.empty())
        return true;
    if (ParseInfText(text, out))
        return true;
    double ignored = 0.0;
    // A text counts as unfinished when one more digit would complete it: "-" becomes "-1" and
    // "1e-" becomes "1e-1". The trial value is thrown away. "-0" also passes this way, through
    // "-01", and gives 0.
    if (ParseNumber(text + "1", ignored) || ParseNumber(text + ".1", ignored)) {
        out = 0.0;
        return true;
    }
    return false;
}

void RemoveBlanks(std::string& s) {
    // Only the space character is removed; tabs stay.
    std::erase(s, ' ');
}

std::string FormatRange(double from, double to, int& kind, int minPrec, int relAcc, int maxPrec) {
    // The mask keeps kind within the four entries of kLetters.
    kind &= 3;
    std::string text = FormatNumber(from, minPrec, relAcc, maxPrec, FMT_GENERAL);
    if (kind != SCAN_FIXED && from != to) {
        static constexpr char kLetters[] = {' ', 'S', 'R', 'B'};
        text += ' ';
        text += kLetters[kind];
        text += ' ';
        text += FormatNumber(to, minPrec, relAcc, maxPrec, FMT_GENERAL);
    } else {
        kind = SCAN_FIXED;
    }
    return text;
}

bool ParseRange(std::string_view text, double& from, double& to, int& kind) {
    // Results are stored only when the whole text is accepted.
    double a = 0.0, b = 0.0;
    int k = SCAN_FIXED;
    // The first letter splits the text, so a second one ends up in the right-hand part and makes
    // it fail. "0.1 S 0.9" splits at position 4 into "0.1 " and " 0.9". With the letter in front
    // the text is read as a single number.
    const size_t p = text.find_first_of("sSrR");
    if (p == std::string_view::npos || p == 0) {
        std::string whole(text);
        if (!ParseNumberLenient(whole, a))
            return false;
        b = a;
    } else {
        std::string before(text.substr(0, p));
        std::string after(text.substr(p + 1));
        // An empty part is accepted as 0, so "0.5 S" is the range from 0.5 to 0.
        if (!ParseNumberLenient(before, a) || !ParseNumberLenient(after, b))
            return false;
        k = (text[p] == 's' || text[p] == 'S') ? SCAN_S : SCAN_R;
        if (a == b)
            k = SCAN_FIXED;
    }
    from = a;
    to = b;
    kind = k;
    return true;
}
