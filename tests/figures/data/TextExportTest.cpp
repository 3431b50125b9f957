/*
 * Checks the text that figure data is exported as, from single numbers through headers and rows to
 * whole files on disk. The tests build small 2D curves or 3D surfaces in memory and compare the
 * formatted text with exact literals, so spacing, tabs and line ends all count. The file tests
 * then read the bytes back and compare them with the in-memory text. Output goes below one shared
 * directory, where each file test uses its own name.
 */
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureData3D.h"
#include "figures/data/TextExport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Binary mode keeps the \r\n line ends intact, so the result can be compared byte for byte with
// the exported text.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// An empty name yields the directory path itself, which some tests use as an unwritable target or
// as a base for subdirectories.
std::string OutputPath(const std::string& name) {
    std::filesystem::path dir(ZELKON_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// The bits of shown select the columns: 1 amplitude, 2 phase, 4 real part, 8 imaginary part.
CFigureData2D Curve(const char* label, double start, double step, std::vector<double> re,
                    std::vector<double> im, unsigned shown) {
    CFigureData2D d;
    d.LoadDefaultStyle();
    d.SetLabel(1, label);
    d.SetParam(AXP_START | AXP_ARG1, start);
    d.SetParam(AXP_STEP | AXP_ARG1, step);
    d.m_Re = std::move(re);
    d.m_Im = std::move(im);
    d.SetFlag(FIG2D_COMPONENTS, shown, FLAG_NIBBLE);
    return d;
}

}  // namespace

TEST(TextExport, ValueFormat) {
    // printf's "% 13.6le" with the three-digit exponent of the results files.
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {1.5, " 1.500000e+000"},
        {-0.25, "-2.500000e-001"},
        {0.0, " 0.000000e+000"},
        {-0.0, "-0.000000e+000"},
        {1e300, " 1.000000e+300"},
        {1.234567e-123, " 1.234567e-123"},
        {9.9999996, " 1.000000e+001"},
        {std::numeric_limits<double>::infinity(), "          inf"},
    };
    // 9.9999996 rounds up at six decimals, so the carry moves into the exponent. Infinity has no
    // exponent to widen and stays padded to 13 characters.
    for (const auto& c : cases)
        EXPECT_EQ(FormatExportValue(c.v), c.text) << c.v;
}

TEST(TextExport, WorkedExample2D) {
    // Amplitude and phase (style word 1 = 0x3) of (1,0), (0,1), (-0.25,0), (0,-2).
    CFigureData2D d = Curve("Detuning [MHz] of probe", -2, 1, {1, 0, -0.25, 0}, {0, 1, 0, -2}, 3);
    EXPECT_EQ(d.GetStyleWord(1) & 0xF, 3u);
    // The label is cut to its first 14 characters, which drops " of probe". The third point
    // (-0.25, 0) gives amplitude 0.25 and phase 180.
    EXPECT_EQ(DataFileText2D(&d),
              "Detuning [MHz]\tAmplitude\tPhase [deg]\r\n"
              "-2\t 1.000000e+000\t 0.000000e+000\r\n"
              "-1\t 1.000000e+000\t 9.000000e+001\r\n"
              "0\t 2.500000e-001\t 1.800000e+002\r\n"
              "1\t 2.000000e+000\t-9.000000e+001\r\n");
    std::string path = OutputPath("worked-example-2d.txt");
    std::string error;
    ASSERT_TRUE(WriteDataFile2D(&d, path, &error)) << error;
    EXPECT_EQ(ReadFile(path), DataFileText2D(&d));
}

TEST(TextExport, ArgumentsWholeOrNot) {
    CFigureData2D whole = Curve("t", 0, 1, {1, 1, 1}, {0, 0, 0}, 4);
    EXPECT_EQ(DataFileText2D(&whole),
              "t\tReal Part\r\n0\t 1.000000e+000\r\n1\t 1.000000e+000\r\n2\t 1.000000e+000\r\n");
    // A fractional step switches the whole argument column to exponent format, including the value
    // 0.
    CFigureData2D half = Curve("t", 0, 0.5, {1, 1}, {0, 0}, 8);
    EXPECT_EQ(DataFileText2D(&half),
              "t\tImaginary Part\r\n 0.000000e+000\t 0.000000e+000\r\n"
              " 5.000000e-001\t 0.000000e+000\r\n");
    // Whole start and step far beyond the int range saturate instead of overflowing.
    EXPECT_EQ(FormatExportArgument(2147483647.0, 1, 5), "2147483647");
}

TEST(TextExport, PhaseOnlyAndAllComponents) {
    CFigureData2D phase = Curve("Time, ns", 0, 1, {0}, {1}, 2);
    EXPECT_EQ(DataFileText2D(&phase), "Time, ns\tPhase [deg]\r\n0\t 9.000000e+001\r\n");
    std::string header;
    // The mask argument decides the columns here, not the phase-only setting stored in the figure.
    // This header ends in a bare \n, while the full file text has \r\n.
    FormatDataHeader2D(&phase, header, 15);
    EXPECT_EQ(header, "Time, ns\tAmplitude\tPhase [deg]\tReal Part\tImaginary Part\n");
}

TEST(TextExport, LongLabelIsCutTo14) {
    CFigureData2D d = Curve("ABCDEFGHIJKLMNOPQRST", 0, 1, {}, {}, 1);
    std::string header;
    FormatDataHeader2D(&d, header, 1);
    EXPECT_EQ(header, "ABCDEFGHIJKLMN\tAmplitude\n");
}

TEST(TextExport, NothingShownWritesNoHeader) {
    CFigureData2D d = Curve("t", 0, 1, {1, 2}, {0, 0}, 0);
    std::string header = "untouched";
    // 0x8000 carries no component bit, so the header string is not even cleared.
    FormatDataHeader2D(&d, header, 0x8000);
    EXPECT_EQ(header, "untouched");
    EXPECT_EQ(DataFileText2D(&d), "0\r\n1\r\n");
}

TEST(TextExport, RowBuilder) {
    CFigureData2D d = Curve("t", 1, 2, {3, 4}, {0, 0}, 1);
    std::string row = "x";
    // Index 2 is one past the last point; the old "x" must be cleared, not kept.
    FormatDataRow2D(&d, 2, 0x8000 | 1, row);
    EXPECT_EQ(row, "");
    FormatDataRow2D(&d, -1, 0x8000 | 1, row);
    EXPECT_EQ(row, "");
    // Bit 0x8000 asks for the argument column: 1 + 1 * 2 = 3. Without it, the row holds component
    // values only.
    FormatDataRow2D(&d, 1, 0x8000, row);
    EXPECT_EQ(row, "3");
    FormatDataRow2D(&d, 1, 1 | 4, row);
    EXPECT_EQ(row, " 4.000000e+000\t 4.000000e+000");
}

TEST(TextExport, Surface) {
    // 3 points along the first argument (0, 1, 2), 2 along the second (-1, 0.5); real parts.
    CFigureData3D d;
    // Unlike the 2D bit mask, this is a component number: 2 selects the real part.
    d.SetFlag(FIG3D_COMPONENT, 2, FLAG_NIBBLE);
    // The first argument runs fastest, so the value at (i, j) is element i + 3 * j; row 0
    // therefore shows 1 and 4.
    d.m_Re = {1, 2, 3, 4, 5, 6};
    d.m_Im = {0, 0, 0, 0, 0, 0};
    d.SetParam(AXP_COUNT | AXP_ARG1, 3);
    d.SetParam(AXP_START | AXP_ARG1, 0);
    d.SetParam(AXP_STEP | AXP_ARG1, 1);
    d.SetParam(AXP_START | AXP_ARG2, -1);
    d.SetParam(AXP_STEP | AXP_ARG2, 1.5);
    EXPECT_EQ(DataFileText3D(&d),
              "1st/2nd argum\t-1.000000e+000\t 5.000000e-001\r\n"
              "0\t 1.000000e+000\t 4.000000e+000\r\n"
              "1\t 2.000000e+000\t 5.000000e+000\r\n"
              "2\t 3.000000e+000\t 6.000000e+000\r\n");
    d.SetParam(AXP_STEP | AXP_ARG1, 0.5);
    std::string row;
    FormatDataRow3D(&d, 1, row);
    EXPECT_EQ(row, " 5.000000e-001\t 2.000000e+000\t 5.000000e+000");
    FormatDataRow3D(&d, 3, row);
    EXPECT_EQ(row, "");
    std::string path = OutputPath("surface.txt");
    ASSERT_TRUE(WriteDataFile3D(&d, path, nullptr));
    EXPECT_EQ(ReadFile(path), DataFileText3D(&d));
}

TEST(TextExport, SurfaceWithDamagedCountDoesNotDivideByZero) {
    CFigureData3D d;
    d.m_Re = {1, 2};
    d.m_Im = {0, 0};
    // A count of 0 is handled as 1, so the two values become one row with two columns.
    d.SetParam(AXP_COUNT | AXP_ARG1, 0);
    EXPECT_EQ(DataFileText3D(&d),
              "1st/2nd argum\t 0.000000e+000\t 0.000000e+000\r\n"
              "0\t 1.000000e+000\t 2.000000e+000\r\n");
    CFigureData3D empty;
    EXPECT_EQ(DataFileText3D(&empty), "1st/2nd argum\r\n");
}

TEST(TextExport, UnwritableFileIsReported) {
    CFigureData2D d = Curve("t", 0, 1, {1}, {0}, 1);
    std::string error;
    EXPECT_FALSE(WriteDataFile2D(&d, OutputPath("no-such-dir/x/y.txt"), &error));
    EXPECT_FALSE(error.empty());
    CFigureData3D s;
    EXPECT_FALSE(WriteDataFile3D(&s, OutputPath(""), &error));  // a directory
}

// A results file whose new text cannot be written whole (here: the file size limit stops the
// write half way) keeps its previous text, and no temporary file is left beside it.
TEST(TextExport, FailedWriteKeepsThePreviousFileWhole) {
    // Leftovers of an earlier run would spoil the entry count at the end.
    const std::filesystem::path dir = std::filesystem::path(OutputPath("")) / "results-limit";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "curve.txt").string();
    CFigureData2D small = Curve("t", 0, 1, {1, 2}, {0, 0}, 1u << COMP_REAL);
    std::string error;
    ASSERT_TRUE(WriteDataFile2D(&small, path, &error)) << error;
    const std::string before = ReadFile(path);
    ASSERT_FALSE(before.empty());

    // Each row takes at least 63 bytes, so 5000 rows go far beyond the 4096-byte limit set below.
    CFigureData2D big = Curve("t", 0, 1, std::vector<double>(5000, 0.5),
                              std::vector<double>(5000, 0.25), 15u);
    // The size limit is set in a child process so that it cannot affect the test runner.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default this signal kills the process; ignored, the oversized write fails with an
        // error the writer can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string e;
        // Exit codes: 0 refused with a message, 1 wrongly succeeded, 2 refused without a message.
        // _exit skips the exit handlers and stream buffers inherited from the parent.
        _exit(WriteDataFile2D(&big, path, &e) ? 1 : (e.empty() ? 2 : 0));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);  // the write was refused with a message
    EXPECT_EQ(ReadFile(path), before);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1);
}
