// The 24 built-in sample documents as the program carries them: each opens from its resource,
// holds the experiment its entry in the samples table describes, survives a save and a new
// open, and, calculated again, shows the effect it is named after.
#include "core/document/CalcHost.h"
#include "core/numbers/Random.h"
#include "core/document/QRTDoc.h"
#include "core/drawing/DrawingToolkit.h"
#include "figures/data/Figure.h"
#include "figures/data/FigureData.h"
#include "figures/data/FigureData2D.h"
#include "figures/data/FigureData3D.h"
#include "report/data/Draw_Objct.h"
#include "res/Samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr double kPi = 3.14159265358979323846;

struct SampleFacts {
    const char* title;
    int group;
    int levels, defined, intervals;
    std::uint16_t swept;
    int time, s, r, atoms;
    int frame;
    std::uint32_t version;
    std::vector<std::string> lines;  // the non-empty lines of the program, in order
};

constexpr std::uint16_t T = AXIS_TIME, S = AXIS_S, R = AXIS_R;

const SampleFacts kFacts[SAMPLE_COUNT] = {
    {"Spectral Line", 1, 2, 1, 2, S, 101, 127, 101, 1, 1, 1200,
     {"/* variables: */", "w=2*Pi*(-200+400*S())", "t=0.1*T()", "/* output: */",
      "Coh(1,2) * exp(i*w*t)"}},
    {"Saturation", 1, 2, 1, 2, S | R, 101, 51, 51, 1, 0, 1200, {"Pop(1)-Pop(2)"}},
    {"Spectral Hole Burning", 1, 3, 2, 6, T | S, 51, 51, 101, 1, 0, 1200, {"Pop(1)-Pop(3)"}},
    {"Two-Photon Spectral Hole Burning", 1, 4, 3, 2, S, 51, 51, 101, 1, 0, 1200,
     {"Pop(1) - Pop(3) - 1"}},
    {"Pi-Pulse", 2, 2, 1, 2, T | S, 51, 51, 101, 1, 0, 1200, {"Pop(1)", "Pop(2)", "Coh(1,2)"}},
    {"Rabi Oscillations", 2, 2, 1, 3, T | S, 101, 101, 101, 1, 0, 1200, {"Pop(2)"}},
    {"Optical Nutation and Free Induction Decay", 2, 2, 1, 4, T, 501, 101, 101, 1, 0, 1200,
     {"Pop(2)-Pop(1)+1"}},
    {"Quantum Beats", 2, 3, 2, 3, T, 501, 101, 101, 1, 0, 1200, {"Coh(1,2) + Coh(1,3)"}},
    {"Population Inversion", 2, 3, 2, 3, T, 101, 101, 101, 1, 0, 1200, {"Pop(2)-Pop(1)"}},
    {"Ramsey Fringes", 2, 3, 2, 4, S, 101, 1111, 101, 1, 0, 1200, {"Pop(3)-(Pop(1)+Pop(2))"}},
    {"Sum Frequency Generation", 3, 3, 2, 2, T, 1111, 51, 51, 1, 0, 1200,
     {"Coh(1,2)", "Coh(2,3)", "Coh(1,3)"}},
    {"Difference Frequency Generation", 3, 3, 2, 2, T, 1111, 51, 51, 1, 0, 1200,
     {"Coh(1,3)", "Coh(2,3)", "Coh(1,2)"}},
    {"Stimulated Resonance Raman Effect", 3, 3, 2, 3, S, 51, 111, 101, 1, 1, 1200,
     {"/* variables: */", "w=2*Pi*(-25+50*S())", "t=T()", "/* output: */",
      "Coh(1,2) * exp(i*w*t)"}},
    {"Coherent Population Trapping", 3, 3, 2, 3, S, 51, 511, 101, 1, 0, 1200, {"Pop(3)"}},
    {"Electromagnetically Induced Transparency", 3, 3, 2, 1, S, 51, 111, 51, 1, 3, 2200,
     {"Coh(1,3)"}},
    {"Two-Photon Absorption", 4, 3, 2, 1, T | S, 51, 51, 51, 1, 0, 1200, {"Pop(3)-Pop(1)+1"}},
    {"Raman Scattering (Stokes)", 4, 3, 2, 4, T, 1111, 51, 101, 1, 0, 1200, {"Pop(2)-Pop(3)"}},
    {"Raman Scattering (Anti-Stokes)", 4, 3, 2, 3, T, 1111, 51, 101, 1, 0, 1200,
     {"Pop(1)-Pop(3)"}},
    {"Two-Pulse Echo", 5, 2, 1, 5, T, 511, 5, 101, 1000, 0, 1200, {"Coh(1,2)"}},
    {"Three-Pulse Echo", 5, 2, 1, 7, T, 511, 5, 101, 2500, 0, 1200, {"Coh(1,2)"}},
    {"Raman Echo", 5, 3, 2, 7, T, 1111, 101, 101, 10000, 0, 2200, {"Coh(1,2)"}},
    {"Photon Echo Memory", 5, 2, 1, 13, T, 511, 101, 101, 20000, 0, 1200, {"Coh(1,2)"}},
    {"Carr-Purcell Echo Train", 5, 2, 1, 19, T, 1111, 101, 101, 1000, 0, 1200, {"Coh(1,2)"}},
    {"Spectral Grating", 5, 2, 1, 5, T | S, 51, 51, 101, 1, 0, 1200, {"Pop(1)-Pop(2)"}},
};

std::vector<std::string> NonEmptyLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") != std::string::npos)
            out.push_back(line);
        at = end + 1;
    }
    return out;
}

std::uint32_t Word32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The schemas in the class tags of the stored figure classes.
std::vector<unsigned> ClassSchemas(const Bytes& b) {
    std::vector<unsigned> out;
    for (const char* name : {"CFigure2D", "CFigure3D", "CDrawText", "CDrawFig2D", "CDrawFig3D"}) {
        const std::size_t len = std::strlen(name);
        for (std::size_t at = 0; at + 6 + len <= b.size(); ++at)
            if (b[at] == 0xFF && b[at + 1] == 0xFF && b[at + 4] == len && b[at + 5] == 0 &&
                std::memcmp(&b[at + 6], name, len) == 0)
                out.push_back(b[at + 2] | (b[at + 3] << 8));
    }
    return out;
}

std::unique_ptr<CQRTDoc> OpenSample(int i) {
    auto doc = std::make_unique<CQRTDoc>(&CNullCalcHost::Shared());
    EXPECT_TRUE(doc->OpenFromBytes(LoadSampleFile(i), std::string(SampleTitle(i)) + ".zkn"));
    return doc;
}

class SampleDocument : public ::testing::TestWithParam<int> {};

TEST_P(SampleDocument, HoldsTheExperimentOfTheTable) {
    const int i = GetParam();
    const SampleFacts& f = kFacts[i];
    EXPECT_STREQ(SampleTitle(i), f.title);
    EXPECT_EQ(SampleGroup(i), f.group);
    EXPECT_EQ(SampleHelpContext(i), 0x2012Cu + i);
    EXPECT_EQ(SampleFileVersion(i), f.version);

    const Bytes file = LoadSampleFile(i);
    ASSERT_GT(file.size(), 100u);
    EXPECT_EQ(Word32(file, 0), f.version);
    for (unsigned schema : ClassSchemas(file))
        EXPECT_EQ(schema, f.version);

    auto doc = OpenSample(i);
    const CAtomData& atom = doc->m_Atom;
    EXPECT_EQ(atom.GetLevelCount(), f.levels);
    int defined = 0;
    for (int t = 0; t < atom.GetTransitionCount(); ++t)
        defined += atom.IsTransitionDefined(t);
    EXPECT_EQ(defined, f.defined);
    EXPECT_EQ(atom.ValidateDefinedSet(), 1);
    EXPECT_EQ(doc->GetIntervalCount(), f.intervals);
    EXPECT_EQ(doc->m_Intervals.back().m_dWidth, -1.0);  // the last interval is open
    EXPECT_EQ(doc->GetAxes(), f.swept);
    EXPECT_EQ(doc->GetAxisPoints(0), f.time);
    EXPECT_EQ(doc->GetAxisPoints(1), f.s);
    EXPECT_EQ(doc->GetAxisPoints(2), f.r);
    EXPECT_EQ(doc->GetAxisPoints(3), f.atoms);
    EXPECT_EQ(doc->GetFrame(), f.frame);
    EXPECT_EQ(NonEmptyLines(doc->m_strOutputFunctions), f.lines);
    std::string caption;
    doc->Caption(caption, false);
    EXPECT_EQ(caption, f.title);
    EXPECT_EQ(doc->GetCalcState(), CALC_COMPLETE);  // opened without a main frame
    EXPECT_TRUE(doc->m_ResumeState.empty());
    // Every swept axis that is shown with its own values has a label.
    for (int axis : {0, 1}) {
        if ((f.swept & (axis == 0 ? S : R)) == 0)
            continue;
        std::string label;
        doc->AxisLabel(axis, label);
        EXPECT_FALSE(label.empty()) << axis;
        EXPECT_FALSE(doc->AutoAxisLimits(axis)) << axis;
    }
    // The file carries the figures of its calculation: one per output function (the lines
    // that are neither comments nor assignments).
    int functions = 0;
    for (const std::string& line : f.lines)
        functions += line.rfind("/*", 0) != 0 && line.find('=') == std::string::npos;
    int functionFigures = 0;
    for (CFigure* figure : doc->GetFigureArray()) {
        functionFigures += figure->GetFigureNumber() >= 1000;
        // Populations are shown by their real part (a negative value is not folded up),
        // coherences by their amplitude.
        std::string title;
        figure->GetData()->GetLabel(0, title);
        const bool coherence = title.find("Coh") != std::string::npos ||
                               title.find("coherence") != std::string::npos;
        if (figure->GetDimension() == 2) {
            EXPECT_EQ(figure->GetData()->GetFlag(FIG3D_COMPONENT, FLAG_NIBBLE),
                      coherence ? 0u : 2u) << title;
        } else {
            EXPECT_EQ(figure->GetData()->GetFlag(FIG2D_COMPONENTS + COMP_AMPLITUDE, 0) != 0,
                      coherence && i != 0 && i != 12) << title;
            EXPECT_EQ(figure->GetData()->GetFlag(FIG2D_COMPONENTS + COMP_REAL, 0) != 0,
                      !coherence || i == 0 || i == 10 || i == 11 || i == 12) << title;
        }
    }
    EXPECT_EQ(functionFigures, functions);
    EXPECT_TRUE(doc->ValidateCalculation());
}

TEST_P(SampleDocument, SavesAndOpensAgainUnchanged) {
    const int i = GetParam();
    auto doc = OpenSample(i);
    const Bytes saved = doc->SaveToBytes();
    // A save writes the current version word and schemas; the rest is the file as carried.
    Bytes expected = LoadSampleFile(i);
    ASSERT_EQ(saved.size(), expected.size());
    expected[0] = saved[0];
    expected[1] = saved[1];
    std::size_t differing = 0;
    for (std::size_t at = 0; at < saved.size(); ++at)
        differing += saved[at] != expected[at];
    // Only the two bytes of each figure class tag's schema may differ (1200 against 2200).
    EXPECT_LE(differing, 2 * ClassSchemas(expected).size()) << "sample " << i;

    CQRTDoc again(&CNullCalcHost::Shared());
    ASSERT_TRUE(again.OpenFromBytes(saved, "again.zkn"));
    EXPECT_EQ(again.SaveToBytes(), saved);
    EXPECT_TRUE(again.m_Atom == doc->m_Atom);
    EXPECT_EQ(again.m_strOutputFunctions, doc->m_strOutputFunctions);
    EXPECT_EQ(again.m_AxisLabels, doc->m_AxisLabels);
}

// Each curve a 2D figure shows, in its window and on the report page, is drawn with a line or
// with markers: a shown component with neither leaves an empty plot.
TEST_P(SampleDocument, EveryShownCurveIsDrawn) {
    const int i = GetParam();
    auto doc = OpenSample(i);
    std::vector<CFigureData*> all;
    for (CFigure* f : doc->GetFigureArray())
        all.push_back(f->GetData());
    for (const auto& object : doc->GetDrawObjects())
        if (CFigureData* data = object->GetFigureData())
            all.push_back(data);
    for (CFigureData* data : all) {
        if (data->GetDimension() == 2)
            continue;
        for (unsigned c = 0; c < 4; ++c) {
            if (!data->GetFlag(FIG2D_COMPONENTS + c, 0))
                continue;
            CPen pen;
            const int line = static_cast<int>(data->GetFlag(FIG2D_LINE_STYLE + 4 * c, FLAG_NIBBLE));
            const int marker = static_cast<int>(data->GetFlag(FIG2D_MARKER_STYLE + 4 * c, FLAG_NIBBLE));
            EXPECT_TRUE(GetLineStyle(line, DCK_SCREEN, 0, &pen) || marker != MARKER_NONE)
                << SampleTitle(i) << ", component " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, SampleDocument, ::testing::Range(0, SAMPLE_COUNT),
                         testing::PrintToStringParamName());

TEST(SampleResources, LookupByIdAndType) {
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
        const ResourceBytes r = FindResourceBytes(300 + i, "SAMPLEFILES");
        ASSERT_NE(r.data, nullptr) << i;
        EXPECT_EQ(LoadSampleFile(i), Bytes(r.data, r.data + r.size));
    }
    EXPECT_EQ(FindResourceBytes(299, "SAMPLEFILES").data, nullptr);
    EXPECT_EQ(FindResourceBytes(324, "SAMPLEFILES").data, nullptr);
    EXPECT_EQ(FindResourceBytes(300, "BITMAP").data, nullptr);
    EXPECT_EQ(FindResourceBytes(300, nullptr).data, nullptr);
    EXPECT_TRUE(LoadSampleFile(-1).empty());
    EXPECT_TRUE(LoadSampleFile(24).empty());
    EXPECT_STREQ(SampleTitle(24), "");
    EXPECT_EQ(SampleGroup(-1), 0);
    EXPECT_EQ(SampleHelpContext(24), 0u);
    // Group colours, palette-relative 0x02BBGGRR.
    EXPECT_EQ(SampleGroupColour(1), 0x02DFDFFFu);
    EXPECT_EQ(SampleGroupColour(2), 0x02DFFFFFu);
    EXPECT_EQ(SampleGroupColour(3), 0x02DFFFDFu);
    EXPECT_EQ(SampleGroupColour(4), 0x02FFFFDFu);
    EXPECT_EQ(SampleGroupColour(5), 0x02FFEFEFu);
    EXPECT_EQ(SampleGroupColour(0), 0u);
    EXPECT_EQ(SampleGroupColour(6), 0u);
}

TEST(SampleResources, FirstSampleBeginsAsTheFileFormatSays) {
    // Version word 1200, a 2-level atom with 3 transition records, 2 intervals and the
    // settings {16, 0, 2, 3, 1}: R limits automatic, S limits fixed, only S swept, µs, frame 1.
    const Bytes b = LoadSampleFile(0);
    ASSERT_GT(b.size(), 8u);
    EXPECT_EQ(Word32(b, 0), 1200u);
    EXPECT_EQ(Word32(b, 4), 2u);
    auto doc = OpenSample(0);
    EXPECT_EQ(doc->m_Atom.GetLevelCount(), 2);
    EXPECT_EQ(doc->m_Atom.GetStoredCount(), 3);
    EXPECT_FALSE(doc->m_bAutoLimitsS);
    EXPECT_TRUE(doc->m_bAutoLimitsR);
    EXPECT_EQ(doc->GetAxes(), AXIS_S);
    EXPECT_EQ(doc->GetTimeUnit(), 3);
    EXPECT_EQ(doc->GetFrame(), 1);
    EXPECT_EQ(doc->GetIntervalCount(), 2);
}

// ---- the physics: each sample, calculated again, shows its effect ----

// A sample opened from the resources and calculated; ensembles reduced to `atoms` atoms.
struct SampleRun {
    std::unique_ptr<CQRTDoc> doc;
    explicit SampleRun(int i, int atoms = 0) : doc(OpenSample(i)) {
        // The ensemble draws come from the shared generator: start it where a fresh program
        // does, so the result does not depend on which tests ran before in this process.
        CRandom::Shared().Seed(1);
        if (atoms > 0)
            doc->SetAxisPoints(3, atoms);
        EXPECT_TRUE(doc->ValidateCalculation());
        doc->Calculate();
        EXPECT_EQ(doc->GetCalcState(), CALC_COMPLETE);
        EXPECT_LT(doc->m_dMaxError, 1e-6);
    }
    // The figure of output function f, or with element the figure of density-matrix element f.
    const CFigureData& Figure(int f, bool element = false) const {
        for (CFigure* figure : doc->GetFigureArray())
            if (figure->GetFigureNumber() == (element ? f : 1000 + f))
                return *figure->GetData();
        ADD_FAILURE() << "no figure " << f;
        return *doc->GetFigure(0)->GetData();
    }
    // Component c (0 amplitude, 2 real, 3 imaginary) of point k of figure f.
    double At(int f, int k, int c = 2) const {
        const CFigureData& d = Figure(f);
        return CFigureData::Component(d.m_Re[k], d.m_Im[k], c);
    }
    // 3D figures: the first argument (time when swept) varies fastest.
    double At(int f, int first, int second, int c) const {
        const int n1 = static_cast<int>(Figure(f).GetParam(AXP_COUNT | AXP_ARG1));
        return At(f, second * n1 + first, c);
    }
    std::vector<double> Curve(int f, int c = 2) const {
        std::vector<double> out;
        for (int k = 0; k < Figure(f).GetPointCount(); ++k)
            out.push_back(At(f, k, c));
        return out;
    }
};

int ArgMax(const std::vector<double>& v, int from = 0, int to = -1) {
    if (to < 0)
        to = static_cast<int>(v.size());
    return static_cast<int>(std::max_element(v.begin() + from, v.begin() + to) - v.begin());
}

// Sign changes of v[from..to).
int ZeroCrossings(const std::vector<double>& v, int from, int to) {
    int n = 0;
    for (int k = from + 1; k < to; ++k)
        n += (v[k - 1] < 0) != (v[k] < 0);
    return n;
}

TEST(SamplePhysics, SpectralLineIsALorentzianAtResonance) {
    SampleRun run(0);
    // 127 detunings from -200 to 200 MHz; T2 = 10 ns: FWHM 1 / (pi T2) = 31.8 MHz.
    const std::vector<double> absorption = run.Curve(0, 3), dispersion = run.Curve(0, 2);
    const int centre = 63;
    EXPECT_EQ(ArgMax(absorption), centre);
    const double step = 400.0 / 126;
    int inside = 0;
    for (int k = 0; k < 127; ++k) {
        EXPECT_NEAR(absorption[k], absorption[126 - k], 1e-9 + 1e-6 * absorption[centre]) << k;
        EXPECT_NEAR(dispersion[k], -dispersion[126 - k], 1e-9 + 1e-6 * absorption[centre]) << k;
        inside += absorption[k] > 0.5 * absorption[centre];
    }
    EXPECT_NEAR(inside * step, 1.0 / (kPi * 0.01), 2 * step);
    EXPECT_NEAR(dispersion[centre], 0.0, 1e-6 * absorption[centre]);
}

TEST(SamplePhysics, SaturationFlattensAndBroadensTheLine) {
    SampleRun run(1);
    // First argument S (detuning, 51 points), second R (Rabi frequency 0 .. 10 MHz).
    for (int s = 0; s < 51; ++s)
        EXPECT_NEAR(run.At(0, s, 0, 2), 1.0, 1e-6) << s;  // no field
    EXPECT_LT(run.At(0, 25, 50, 2), 0.1);  // saturated at resonance
    auto width = [&](int r) {
        int n = 0;
        for (int s = 0; s < 51; ++s)
            n += run.At(0, s, r, 2) < 1.0 - 0.5 * (1.0 - run.At(0, 25, r, 2));
        return n;
    };
    EXPECT_LT(width(10), width(30));
    EXPECT_LT(width(30), width(50));
}

TEST(SamplePhysics, HolesStayWhereTheyWereBurnt) {
    SampleRun run(2);
    // Last time point; atom detunings -30 .. 30 MHz over 51 points (1.2 MHz apart).
    auto at = [&](double detuning) { return run.At(0, 50, static_cast<int>(std::lround((detuning + 30) / 1.2)), 2); };
    for (double hole : {-15.0, 0.0, 15.0}) {
        EXPECT_LT(at(hole), 0.8) << hole;
        EXPECT_LT(at(hole), at(hole + 7.2) - 0.15) << hole;
    }
    EXPECT_GT(at(-30.0), 0.95);
    EXPECT_GT(at(30.0), 0.95);
    // The first hole is there before the second burn starts (t = 0.96 µs).
    EXPECT_LT(run.At(0, 16, 12, 2), 0.85);
    EXPECT_GT(run.At(0, 16, 25, 2), 0.95);
}

TEST(SamplePhysics, TwoPhotonHoleAtTwoPhotonResonance) {
    SampleRun run(3);
    const std::vector<double> v = run.Curve(0);
    EXPECT_NEAR(std::min_element(v.begin(), v.end()) - v.begin(), 25, 2);
    EXPECT_LT(v[25], -0.5);
    EXPECT_GT(v[0], -0.1);
    EXPECT_GT(v[50], -0.1);
}

TEST(SamplePhysics, PiPulseInvertsAndTwoPiPulseReturns) {
    SampleRun run(4);
    // Time first (0 .. 1 µs, 51 points), S second (Rabi frequency 0 .. 2 MHz); pulse 0 .. 0.5 µs.
    EXPECT_GT(run.At(1, 25, 25, 2), 0.99);  // Pop(2) after a π pulse
    EXPECT_LT(run.At(0, 25, 25, 2), 0.01);
    EXPECT_LT(run.At(1, 25, 50, 2), 0.01);  // 2π
    EXPECT_NEAR(run.At(1, 25, 12, 2), std::pow(std::sin(kPi * 0.48 * 0.5), 2), 0.01);
    // The coherence is largest after a π/2 pulse and vanishes after π.
    EXPECT_NEAR(run.At(2, 25, 12, 0), 0.5, 0.01);
    EXPECT_LT(run.At(2, 25, 25, 0), 0.01);
}

TEST(SamplePhysics, RabiOscillationsSpeedUpAndShrinkOffResonance) {
    SampleRun run(5);
    // Time 0 .. 5 µs (0.05 µs apart), field 0.5 .. 4.5 µs; detuning -3 .. 3 MHz over 101 points.
    auto peak = [&](int s) {
        double m = 0;
        for (int k = 10; k <= 90; ++k)
            m = std::max(m, run.At(0, k, s, 2));
        return m;
    };
    EXPECT_GT(peak(50), 0.9);
    EXPECT_NEAR(peak(100), 1.0 / (1.0 + 9.0), 0.02);  // Ω² / (Ω² + Δ²)
    EXPECT_NEAR(peak(0), 1.0 / (1.0 + 9.0), 0.02);
    // First maximum at resonance after half a Rabi period: 0.5 µs after the field starts.
    int first = 10;
    while (first < 90 && run.At(0, first + 1, 50, 2) > run.At(0, first, 50, 2))
        ++first;
    EXPECT_EQ(first, 20);
}

TEST(SamplePhysics, NutationThenRelaxation) {
    SampleRun run(6);
    const std::vector<double> v = run.Curve(0);  // inversion + 1; 0.01 µs apart
    EXPECT_NEAR(v[25], 0.0, 1e-5);  // before the field
    EXPECT_GT(*std::max_element(v.begin() + 25, v.begin() + 60), 1.5);  // first nutation peak
    EXPECT_NEAR(v[224], v[200], 0.05);  // steady state under the field
    EXPECT_LT(v[349], 0.2 * v[225]);  // relaxed after 1.25 µs without field (T1 = 0.5 µs)
    EXPECT_GT(*std::max_element(v.begin() + 351, v.begin() + 400), 1.3);  // nutation again
    // The coherence (element figure Levels 1-2) radiates freely after the field and decays
    // with T2 = 0.5 µs.
    const CFigureData& coherence = run.Figure(2, true);
    auto amplitude = [&](int k) { return std::hypot(coherence.m_Re[k], coherence.m_Im[k]); };
    EXPECT_GT(amplitude(225), 0.02);
    EXPECT_NEAR(amplitude(275) / amplitude(225), std::exp(-1.0), 0.02);
}

TEST(SamplePhysics, QuantumBeatsAtTheLevelSplitting) {
    SampleRun run(7);
    const std::vector<double> a = run.Curve(0, 0);  // 501 points over 1 µs
    // Beat maxima 1 / 20 MHz = 0.05 µs = 25 points apart.
    std::vector<int> maxima;
    for (int k = 40; k < 500; ++k)
        if (a[k] > a[k - 1] && a[k] >= a[k + 1] && a[k] > 0.01)
            maxima.push_back(k);
    ASSERT_GE(maxima.size(), 10u);
    for (std::size_t m = 1; m < maxima.size(); ++m)
        EXPECT_NEAR(maxima[m] - maxima[m - 1], 25, 1);
    EXPECT_LT(a[maxima.back()], 0.5 * a[maxima.front()]);  // decaying
}

TEST(SamplePhysics, PumpingInvertsThePopulation) {
    SampleRun run(8);
    const std::vector<double> v = run.Curve(0);  // 0 .. 6 µs, 0.06 µs apart
    EXPECT_NEAR(v[0], -1.0, 1e-9);
    EXPECT_GT(v[50], 0.5);   // end of the pump
    EXPECT_LT(v[100], v[50] - 0.5);  // decays afterwards
}

TEST(SamplePhysics, RamseyFringesAroundResonance) {
    SampleRun run(9);
    const std::vector<double> v = run.Curve(0);  // -5 .. 5 MHz, 1111 points
    EXPECT_GT(v[555], 0.99);  // two π/2 pulses at resonance make π
    // Neighbouring fringes 1 / 2.25 µs = 0.444 MHz = 49.3 points away.
    const int right = ArgMax(v, 580, 630);
    EXPECT_NEAR(right - 555, 49.3, 2);
    EXPECT_LT(*std::min_element(v.begin() + 555, v.begin() + right), -0.9);
    EXPECT_LT(*std::max_element(v.begin(), v.begin() + 100), v[555] - 1.0);  // envelope
}

TEST(SamplePhysics, SumAndDifferenceFrequencies) {
    // Coherences in the laboratory frame after the fields (0.6 .. 1 µs, 0.0009 µs apart): each
    // oscillates at its transition frequency; 1-3 at 20 + 30 MHz, 1-2 at 50 - 30 MHz.
    const int from = 700, to = 1110;
    const double span = (to - 1 - from) * (1.0 / 1110);
    struct Case {
        int sample, figure;
        double mhz;
    } cases[] = {{10, 0, 20}, {10, 1, 30}, {10, 2, 50}, {11, 0, 50}, {11, 1, 30}, {11, 2, 20}};
    for (const Case& c : cases) {
        SampleRun run(c.sample);
        EXPECT_NEAR(ZeroCrossings(run.Curve(c.figure), from, to), 2 * c.mhz * span, 2)
            << c.sample << " " << c.figure;
    }
}

TEST(SamplePhysics, StimulatedRamanResonance) {
    SampleRun run(12);
    const std::vector<double> a = run.Curve(0, 0);  // Raman detuning -25 .. 25 MHz, 111 points
    EXPECT_NEAR(ArgMax(a), 55, 2);
    EXPECT_LT(a[0], 0.2 * a[55]);
    EXPECT_LT(a[110], 0.2 * a[55]);
}

TEST(SamplePhysics, DarkResonanceTrapsThePopulation) {
    SampleRun run(13);
    const std::vector<double> v = run.Curve(0);  // -10 .. 10 MHz, 511 points
    const double top = *std::max_element(v.begin(), v.end());
    EXPECT_LT(v[255], 0.1 * top);
    EXPECT_GT(v[230], 0.5 * top);  // 1 MHz off the Raman resonance
}

TEST(SamplePhysics, TransparencyAtResonance) {
    SampleRun run(14);
    const std::vector<double> a = run.Curve(0, 0);  // probe -20 .. 20 MHz, 111 points
    const int peak = ArgMax(a);
    EXPECT_LT(a[55], 0.1 * a[peak]);
    EXPECT_NEAR(std::abs(peak - 55), 14, 3);  // Autler-Townes peaks near ±5 MHz
}

TEST(SamplePhysics, TwoPhotonRabiOscillation) {
    SampleRun run(15);
    // Time 0 .. 2 µs (51), laser detuning -1.5 .. 1.5 MHz (51).
    double best = 0;
    int bestS = 0;
    for (int s = 0; s < 51; ++s)
        for (int k = 0; k < 51; ++k)
            if (run.At(0, k, s, 2) > best) {
                best = run.At(0, k, s, 2);
                bestS = s;
            }
    EXPECT_GT(best, 1.9);  // nearly all atoms in level 3
    EXPECT_NEAR(bestS, 25, 3);
    for (int k = 0; k < 51; ++k)
        EXPECT_LT(run.At(0, k, 0, 2), 1.0) << k;
}

TEST(SamplePhysics, RamanTransfers) {
    SampleRun stokes(16);
    const std::vector<double> v = stokes.Curve(0);  // 0 .. 4 µs, 1111 points
    EXPECT_LT(*std::max_element(v.begin(), v.begin() + 333), 0.1);  // pump alone
    EXPECT_GT(*std::max_element(v.begin() + 333, v.begin() + 889), 0.8);  // with the Stokes field
    SampleRun anti(17);
    const std::vector<double> w = anti.Curve(0);  // 0 .. 3 µs
    EXPECT_NEAR(w[0], 0.0, 1e-9);
    EXPECT_GT(*std::max_element(w.begin(), w.end()), 0.8);
}

// Largest amplitude within [from, to) µs of a time curve over 0 .. end µs.
double PeakIn(const std::vector<double>& a, double end, double from, double to) {
    const double step = end / static_cast<double>(a.size() - 1);
    double m = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (k * step >= from && k * step < to)
            m = std::max(m, a[k]);
    return m;
}

// With a few hundred atoms the residual of a dephased ensemble is about 0.5 / sqrt(atoms).
TEST(SamplePhysics, TwoAndThreePulseEchoes) {
    SampleRun two(18);
    const std::vector<double> a = two.Curve(0, 0);
    const double echo = PeakIn(a, 2.5, 1.85, 2.0);  // expected at 1.92 µs
    EXPECT_GT(echo, 5 * PeakIn(a, 2.5, 0.5, 0.95));
    EXPECT_GT(echo, 5 * PeakIn(a, 2.5, 2.15, 2.5));
    EXPECT_NEAR(echo, 0.5 * std::exp(-2 * 0.91 / 2.0), 0.05);  // exp(-2 τ / T2)
    SampleRun three(19);
    const std::vector<double> b = three.Curve(0, 0);
    EXPECT_GT(PeakIn(b, 2.5, 0.85, 0.97), 4 * PeakIn(b, 2.5, 0.7, 0.8));   // two-pulse echo
    EXPECT_GT(PeakIn(b, 2.5, 1.85, 1.97), 2.5 * PeakIn(b, 2.5, 1.7, 1.8)); // stimulated echo
}

TEST(SamplePhysics, RamanEchoes) {
    SampleRun run(20, 1000);
    const std::vector<double> a = run.Curve(0, 0);  // 0 .. 3.5 µs; echoes at 1.95 and 3.12 µs
    EXPECT_GT(PeakIn(a, 3.5, 1.85, 2.05), 4 * PeakIn(a, 3.5, 1.4, 1.7));
    EXPECT_GT(PeakIn(a, 3.5, 3.02, 3.22), 4 * PeakIn(a, 3.5, 2.6, 2.8));
}

TEST(SamplePhysics, EchoMemoryRecallsTheData) {
    SampleRun run(21, 3000);
    const std::vector<double> a = run.Curve(0, 0);  // 0 .. 2.5 µs
    const double quiet = PeakIn(a, 2.5, 1.55, 1.65);
    // Data at 0.115, 0.265, 0.365, 0.565 µs; π at 0.805: echoes at 1.045, 1.245, 1.345, 1.495;
    // π at 1.705: echoes at 1.915, 2.065, 2.165, 2.365.
    for (double t : {1.045, 1.245, 1.345, 1.495, 1.915, 2.065, 2.165, 2.365})
        EXPECT_GT(PeakIn(a, 2.5, t - 0.03, t + 0.03), 3 * quiet) << t;
}

TEST(SamplePhysics, CarrPurcellEchoesDecay) {
    SampleRun run(22);
    const std::vector<double> a = run.Curve(0, 0);  // 0 .. 4.5 µs
    double previous = 1.0;
    for (int k = 1; k <= 8; ++k) {
        const double t = 0.105 + 0.5 * k;
        const double echo = PeakIn(a, 4.5, t - 0.04, t + 0.04);
        EXPECT_GT(echo, 3 * PeakIn(a, 4.5, t + 0.12, t + 0.2)) << k;  // between echo and π
        EXPECT_LT(echo, previous) << k;
        previous = echo;
    }
}

TEST(SamplePhysics, SpectralGratingPeriod) {
    SampleRun run(23);
    // Just after the second pulse (t = 0.72 µs, point 12); atom detuning -5 .. 5 MHz (51).
    std::vector<double> v;
    for (int s = 0; s < 51; ++s)
        v.push_back(run.At(0, 12, s, 2));
    // Period 1 / 0.5 µs = 2 MHz = 10 points: five periods, ten sign changes about the mean.
    double mean = 0;
    for (double x : v)
        mean += x / 51;
    for (double& x : v)
        x -= mean;
    EXPECT_NEAR(ZeroCrossings(v, 0, 51), 10, 1);
    // The grating fades with T1: smaller at the end of the window.
    double early = 0, late = 0;
    for (int s = 0; s < 51; ++s) {
        early = std::max(early, std::abs(run.At(0, 12, s, 2) - run.At(0, 12, 0, 2)));
        late = std::max(late, std::abs(run.At(0, 50, s, 2) - run.At(0, 50, 0, 2)));
    }
    EXPECT_LT(late, 0.5 * early);
}

}  // namespace
