/*
 * Turns doubles and integers into edit field text and back, and fills the arguments into the
 * prompts. Both parsers first narrow the text with the same blank trimming, then require the
 * number to reach the end of what remains. They write the output argument only on success, so the
 * caller's old value survives a failed read.
 */
#include "core/editing/DialogFieldText.h"

#include <charconv>
#include <cmath>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The number's text between the blanks; false when only blanks remain.
bool Trim(const std::string& text, const char*& first, const char*& last) {
    first = text.data();
    last = text.data() + text.size();
    while (first < last && IsBlank(*first))
        ++first;
    while (last > first && IsBlank(last[-1]))
        --last;
    return first < last;
}

} // namespace

std::string FormatDoubleField(double v) {
    char buf[64];
    // With 15 significant digits the longest text has 22 characters, such as
    // -1.23456789012345e-308, so the buffer cannot overflow and the error code needs no test.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

bool ParseDoubleField(const std::string& text, double& v) {
    const char* first = nullptr;
    const char* last = nullptr;
    if (!Trim(text, first, last))
        return false;
    bool negative = false;
    // from_chars takes a minus but no plus, so either sign is removed here. A second sign is
    // refused, otherwise "--5" would be read as -5 and negated to 5.
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
        if (first == last || *first == '+' || *first == '-')
            return false;
    }
    double value = 0;
    const auto r = std::from_chars(first, last, value);
    if (r.ptr != last)
        return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the doubles: tiny values read as 0, huge ones as infinity, as strtod gives
        // them (a negative exponent, or a plain fraction, is tiny).
        const std::string number(first, last);
        // "1e-400" has a minus after the e and becomes 0; "1e400" becomes infinity, and "-1e400"
        // minus infinity once the sign is put back.
        const auto e = number.find_first_of("eE");
        const bool tiny = e != std::string::npos ? number.compare(e + 1, 1, "-") == 0
                                                 : number[0] == '0' || number[0] == '.';
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (r.ec != std::errc()) {
        return false;
    }
    v = negative ? -value : value;
    return true;
}

std::string FormatIntField(int v) { return std::to_string(v); }

bool ParseIntField(const std::string& text, int& v) {
    const char* first = nullptr;
    const char* last = nullptr;
    if (!Trim(text, first, last))
        return false;
    if (*first == '+')
        ++first;
    int value = 0;
    const auto r = std::from_chars(first, last, value);
    // Unlike the double field, a number out of range is refused: "99999999999" fails by its error
    // code, "12x" because reading stops before the end.
    if (r.ec != std::errc() || r.ptr != last)
        return false;
    v = value;
    return true;
}

std::string FormatPrompt(const std::string& prompt, const std::string& arg1,
                         const std::string& arg2) {
    std::string text = prompt;
    if (auto p = text.find("%1"); p != std::string::npos)
        text.replace(p, 2, arg1);
    if (auto p = text.find("%2"); p != std::string::npos)
        text.replace(p, 2, arg2);
    return text;
}
