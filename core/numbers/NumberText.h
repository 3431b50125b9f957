#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Number text: the shortest text that reproduces a value to a chosen relative accuracy, the
// column format of exported data, the strict and the lenient number reader, and the text of a
// scannable range ("0.1 S 0.9"). Everything works in the "C" notation ("." as the decimal
// point) whatever the process locale: printing goes through std::to_chars, reading through our
// own scanner and std::from_chars.

// Printf conversion used with a precision p: "%.pg", "%.pf", "%.pe".
enum : int { FMT_GENERAL = 0, FMT_FIXED = 1, FMT_EXPONENT = 2 };

// Scan kind of a range and its letter (none, S, R, B).
enum : int { SCAN_FIXED = 0, SCAN_S = 1, SCAN_R = 2, SCAN_B = 3 };

// Written for NaN and for magnitudes of 1e300 and more (with "-" in front when negative).
inline constexpr std::string_view kInfText = "<inf>";
// Also accepted on input.
inline constexpr std::string_view kInfTextUpper = "<INF>";
// The magnitude "<inf>" stands for when read back.
inline constexpr double kInfValue = 1e300;

// v printed with the printf conversion of mode and precision p, "C" notation, exponent as the
// C library writes it ("1.5e+03").
std::string PrintNumber(double v, int mode, int precision);

// The precision search of FormatNumber: the first p from max(0, minPrec) to maxPrec whose text
// reads back within |v| * 10^-relAcc; maxPrec when none does.
int FindNumberFormat(double v, int minPrec, int relAcc, int maxPrec, int mode);

// Writes the shortest text of v (see FindNumberFormat) with its exponent normalised
// ("1.5e3", "2.5e-10", no "e0"); "<inf>"/"-<inf>" for NaN and |v| >= 1e300. Returns the
// precision used, 0 for "<inf>".
int FormatNumber(double v, std::string& out, int minPrec, int relAcc, int maxPrec,
                 int mode = FMT_GENERAL);
// The text alone; the defaults are those of a single number field.
std::string FormatNumber(double v, int minPrec = 4, int relAcc = 15, int maxPrec = 18,
                         int mode = FMT_GENERAL);

// Cuts the exponent at the first of e, E, g, G: "1.5e+003" -> "1.5e3", "3e+000" -> "3".
void NormalizeExponent(std::string& s);

// Common format of a column of numbers: returns (largest number of decimals << 16) | largest
// precision; switches mode to FMT_EXPONENT when the texts would be 9 or more characters wide
// and some contains "." or an exponent. An empty column gives 0.
std::uint32_t FormatColumn(std::span<const double> values, int minPrec, int relAcc, int maxPrec,
                           int& mode);

// Appends "." and zeros to the mantissa until it has n decimals; never removes digits. A text
// without any digit ("<inf>") is left as it is.
void PadDecimals(std::string& s, int n);

// Strict reader: blanks/tabs, optional sign, digits with an optional ".", optional exponent,
// blanks/tabs, end. A zero value must begin with the digit 0 (so "", "-0", ".0" are refused).
// out receives the value of the longest number prefix even when the text is refused.
bool ParseNumber(std::string_view text, double& out);

// "<inf>", "<INF>", "-<inf>" or "-<INF>" (blanks allowed around and after the sign): out :=
// +/-1e300.
bool ParseInfText(std::string_view text, double& out);

// Reader for the parts of a range being typed: what ParseNumber accepts; else text is trimmed
// and accepted when it is "<inf>"-like (value +/-1e300), empty, or a number still being typed
// ("-", "1e", "1e-": value 0).
bool ParseNumberLenient(std::string& text, double& out);

// Removes every blank character.
void RemoveBlanks(std::string& s);

// Text of a range as a dialog shows it: "from L to" with L the letter of kind (S, R or B),
// or from alone when kind is 0 or from equals to, in which case kind becomes 0.
std::string FormatRange(double from, double to, int& kind, int minPrec, int relAcc, int maxPrec);

// Reads a range text: "from S to" or "from R to" (letter case free) or a single value. A
// refused part returns false and changes nothing; kind becomes 0 when from equals to. The
// letter B is not accepted (such a text is refused as a single number).
bool ParseRange(std::string_view text, double& from, double& to, int& kind);
