/*
 * Turns the data of 2D and 3D figures into tab-separated text and writes it to files. Header and
 * row builders make one line at a time; the DataFileText functions join these with bare "\n" and
 * convert the line ends once, at the end. The whole text exists in memory before the file is
 * touched, and a failed write is reported through the return value and an optional message.
 */
#include "figures/data/TextExport.h"

#include "core/base/FileReplace.h"
#include "core/numbers/BitFields.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureData3D.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

const char* const kComponentHeading[4] = {"Amplitude", "Phase [deg]", "Real Part",
                                          "Imaginary Part"};

// Shown components of 2D data as export flags.
unsigned ShownComponents(const CFigureData* data) {
    return data->GetFlag(FIG2D_COMPONENTS, FLAG_NIBBLE) & 0xFu;
}

// Expects bare "\n" line ends; text that already had CR LF would get a second CR. The reserve is
// only a guess at the number of lines.
std::string WithCrLf(const std::string& lines) {
    std::string out;
    out.reserve(lines.size() + lines.size() / 16);
    for (char c : lines) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string* error) {
    // Through a temporary file renamed over the target: a failed or killed write leaves the
    // previous results file whole.
    const CFileReplaceResult written = WriteFileReplacing(path, text.data(), text.size());
    if (written.Ok())
        return true;
    // An error code of 0 is reported as EIO, so that the message of a failed write never reads as
    // success.
    if (error)
        *error = "Cannot write the file \"" + path + "\": " +
                 std::strerror(written.error ? written.error : EIO);
    return false;
}

}  // namespace

std::string FormatExportValue(double v) {
    char buf[64];
    // to_chars ignores the locale and writes no terminating null, so the string is cut at the
    // returned end.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
    std::string s(buf, ec == std::errc() ? end : buf);
    // At least three exponent digits, as the results files have always shown them.
    size_t e = s.find('e');
    // e + 2 skips the "e" and the exponent's sign: "1.500000e+00" has two digits there, so one
    // zero goes in at position 10, giving "1.500000e+000". Infinities and NaN have no exponent and
    // pass unchanged.
    if (e != std::string::npos && e + 2 < s.size()) {
        size_t digits = s.size() - (e + 2);
        if (digits < 3)
            s.insert(e + 2, 3 - digits, '0');
    }
    if (!s.empty() && s[0] != '-')
        s.insert(0, 1, ' ');
    // Finite values already have 13 characters or more; this pads short texts such as " inf".
    if (s.size() < 13)
        s.insert(0, 13 - s.size(), ' ');
    return s;
}

std::string FormatExportArgument(double start, double step, int i) {
    // Computed from the index, not by repeated adding, so rounding does not build up. Start 1,
    // step 2 gives "7" for i = 3; with step 0.5 the same point gives " 2.500000e+000".
    double v = start + i * step;
    if (IsInteger(start) && IsInteger(step))
        return std::to_string(TruncToInt(v));
    return FormatExportValue(v);
}

void FormatDataHeader2D(const CFigureData* data, std::string& out, unsigned flags) {
    if (!(flags & 0xFu))
        return;
    std::string label;
    data->GetLabel(1, label);
    std::string s = label.substr(0, 14);
    for (int c = 0; c < 4; ++c) {
        if (flags & (1u << c)) {
            s += '\t';
            s += kComponentHeading[c];
        }
    }
    s += '\n';
    out = s;
}

void FormatDataRow2D(const CFigureData* data, int i, unsigned flags, std::string& out) {
    out.clear();
    if (i < 0 || i >= data->GetPointCount())
        return;
    // Tabs go between items only, so a row without the argument does not begin with one.
    bool first = true;
    auto item = [&](const std::string& text) {
        if (!first)
            out += '\t';
        out += text;
        first = false;
    };
    if (flags & EXPORT_ARGUMENT)
        item(FormatExportArgument(data->GetParam(AXP_START | AXP_ARG1),
                                  data->GetParam(AXP_STEP | AXP_ARG1), i));
    const double re = data->m_Re[static_cast<size_t>(i)];
    const double im = data->m_Im[static_cast<size_t>(i)];
    // Component order is fixed by the bit number, matching the header: flags 0x8005 give argument,
    // amplitude, real part.
    for (int c = 0; c < 4; ++c)
        if (flags & (1u << c))
            item(FormatExportValue(CFigureData::Component(re, im, c)));
}

std::string DataFileText2D(const CFigureData* data) {
    const unsigned shown = ShownComponents(data);
    std::string text;
    // With no component shown the text stays empty here, so the file has no header line and its
    // rows hold the argument alone.
    FormatDataHeader2D(data, text, shown);
    std::string row;
    const int n = data->GetPointCount();
    for (int i = 0; i < n; ++i) {
        FormatDataRow2D(data, i, shown | EXPORT_ARGUMENT, row);
        text += row;
        text += '\n';
    }
    return WithCrLf(text);
}

void FormatDataHeader3D(const CFigureData3D* data, std::string& out) {
    int n1 = 0, n2 = 0;
    data->GridSize(&n1, &n2);
    const double start = data->GetParam(AXP_START | AXP_ARG2);
    const double step = data->GetParam(AXP_STEP | AXP_ARG2);
    out = "1st/2nd argum";
    for (int j = 0; j < n2; ++j) {
        out += '\t';
        // Always in scientific notation, even for whole numbers, unlike the first argument at the
        // head of each row.
        out += FormatExportValue(start + j * step);
    }
    out += '\n';
}

void FormatDataRow3D(const CFigureData3D* data, int i, std::string& out) {
    out.clear();
    int n1 = 0, n2 = 0;
    data->GridSize(&n1, &n2);
    if (i < 0 || i >= n1)
        return;
    out = FormatExportArgument(data->GetParam(AXP_START | AXP_ARG1),
                               data->GetParam(AXP_STEP | AXP_ARG1), i);
    for (int j = 0; j < n2; ++j) {
        out += '\t';
        // The first argument runs fastest in the grid: with n1 = 3, row 1 and column 2 are point 1
        // + 2 * 3 = 7.
        out += FormatExportValue(data->ComponentValue(i + j * n1, nullptr, nullptr, 2));
    }
}

std::string DataFileText3D(const CFigureData3D* data) {
    std::string text;
    FormatDataHeader3D(data, text);
    int n1 = 0, n2 = 0;
    data->GridSize(&n1, &n2);
    std::string row;
    for (int i = 0; i < n1; ++i) {
        FormatDataRow3D(data, i, row);
        text += row;
        text += '\n';
    }
    return WithCrLf(text);
}

bool WriteDataFile2D(const CFigureData* data, const std::string& path, std::string* error) {
    return WriteTextFile(path, DataFileText2D(data), error);
}

bool WriteDataFile3D(const CFigureData3D* data, const std::string& path, std::string* error) {
    return WriteTextFile(path, DataFileText3D(data), error);
}
