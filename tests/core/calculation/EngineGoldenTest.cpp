// The engine's numbers, bit for bit: every figure value of the samples and of a table of
// set-ups (2, 3 and 4 levels, S and R scans, ensembles with widths, every output frame, the
// error-check modes, suspension and resume, resume after save and reopen) is hashed byte for
// byte and compared with the results recorded from the engine before it was made faster.
//
// To record the table again (only after a deliberate change of the numbers), run this test with
// ZELKON_GOLDEN_RECORD=<file>; the file then holds the lines of EngineGolden.h beside it.
#include "core/numbers/NumberText.h"
#include "core/settings/Preferences.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Random.h"
#include "core/numbers/Units.h"
#include "figures/data/Figure.h"
#include "figures/data/FigureData.h"
#include "res/Samples.h"
#include "tests/core/ScriptedCalcHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct GoldenEntry {
    const char* name;
    const char* digest;
};

const GoldenEntry kGolden[] = {
#include "tests/core/calculation/EngineGolden.h"
    {"", ""}, // the end of the table
};

using Pump = ICalcHost::PumpResult;

std::uint64_t Fnv(const void* data, std::size_t bytes, std::uint64_t h = 0xcbf29ce484222325ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string Hex(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

std::string Hash(const std::vector<double>& v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx",
                  static_cast<unsigned long long>(Fnv(v.data(), v.size() * sizeof(double))));
    return buf;
}

template <typename T>
std::string HashInts(const std::vector<T>& v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx",
                  static_cast<unsigned long long>(Fnv(v.data(), v.size() * sizeof(T))));
    return buf;
}

// Everything a run leaves that depends on the engine's arithmetic and loop order: per figure
// its number, averaging count, the hash of the exact bytes of both value arrays and one
// readable value; the worst state violation, the state, the resume counters and record, the
// error dialogs, the progress positions shown and the number of event polls.
std::string Digest(const CQRTDoc& doc, const CScriptedCalcHost& host) {
    std::string out;
    for (CFigure* fig : doc.GetFigureArray()) {
        const CFigureData* d = fig->GetData();
        const std::size_t n = d->m_Re.size();
        out += "F" + std::to_string(fig->GetFigureNumber()) + " a" +
               std::to_string(d->GetAverages()) + " n" + std::to_string(n) + " " +
               Hash(d->m_Re) + Hash(d->m_Im);
        if (n > 0)
            out += " " + Hex(d->m_Re[n / 2]) + "," + Hex(d->m_Im[n / 2]);
        out += "; ";
    }
    out += "err " + Hex(doc.m_dMaxError) + " state " + std::to_string(doc.GetCalcState());
    if (doc.GetCalcState() == CALC_INTERRUPTED) {
        out += " at";
        for (int i = 0; i < 4; ++i)
            out += " " + std::to_string(doc.GetResumeCounter(i));
        out += " rs " + Hash(doc.m_ResumeState) + Hash(doc.m_ResumeFrame) +
               Hash(doc.m_ResumeLevels);
    }
    for (const auto& e : host.m_ErrorDialogs)
        out += std::string(" dlg ") + (e.interrupted ? "1 " : "0 ") + Hex(e.worst);
    out += " prog " + HashInts(host.m_Progress) + " polls " + std::to_string(host.m_nPolls);
    return out;
}

// A run as the Calculate command makes it, with the shared random sequence started where a
// fresh program starts it.
void Calculate(CQRTDoc& doc) {
    ASSERT_TRUE(doc.ValidateCalculation());
    doc.Calculate();
}

std::unique_ptr<CQRTDoc> OpenSample(int i, CScriptedCalcHost& host) {
    auto doc = std::make_unique<CQRTDoc>(&host);
    EXPECT_TRUE(doc->OpenFromBytes(LoadSampleFile(i), std::string(SampleTitle(i)) + ".zkn"));
    return doc;
}

// ---- set-ups ----

// A 2-level ensemble (width 2 MHz) through 13 intervals of alternating pulses and free
// evolution, as the ensemble benchmark.
void EnsembleDocument(CQRTDoc& doc, int atoms, int points) {
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_Atom.SetLevelCount(2);
    CTransition& t = doc.m_Atom.m_Transitions[0];
    t.m_dwUnits = (t.m_dwUnits & ~0xFFu) | ENERGY_UNIT_MHZ | (ENERGY_UNIT_MHZ << 4);
    t.m_Initial[0] = t.m_Final[0] = 1000.0;
    t.m_Initial[1] = t.m_Final[1] = 2.0;
    t.m_dwUnits = (t.m_dwUnits & ~0xFFF00u) | (TIME_UNIT_US << 8) | (TIME_UNIT_US << 12) |
                  (TIME_UNIT_US << 16);
    t.m_Initial[2] = 1e6;
    t.m_Initial[3] = 20.0;
    t.m_Initial[4] = 5.0;
    doc.m_Intervals.clear();
    for (int i = 0; i < 13; ++i) {
        CInterval iv(0.5 * i, i == 12 ? -1.0 : 0.5);
        if (i % 2 == 0)
            iv.SetGroup(0, 1, 0, 1.0 + 0.1 * i, 0.2 * i, 0.05 * i);
        iv.CheckCouplings();
        doc.m_Intervals.push_back(iv);
    }
    doc.m_wAxes = AXIS_TIME;
    doc.m_AxisPoints = {points, 1, 1, atoms};
    doc.m_TimeWindow = {0.0, 6.5, 0.0};
    doc.m_strOutputFunctions = "Pop(2)\nCoh(1,2)\nabs(Coh(1,2))*T()";
}

// A 3-level atom with two fields whose amplitude and detuning are scanned along S and R.
void ScanDocument(CQRTDoc& doc, std::uint16_t axes, int t, int s, int r, int atoms) {
    ASSERT_TRUE(doc.OnNewDocument());
    CInterval& first = doc.m_Intervals[0];
    first.SetGroup(0, 1, 1, 1.0, 0.0, -2.0);
    first.SetGroup(0, 0, 1, 3.0, 0.0, 2.0);
    first.SetVarType(0, 0, SCAN_S);
    first.SetVarType(0, 2, SCAN_R);
    first.SetGroup(1, 1, 2, 0.5, 0.3, 0.0);
    first.SetGroup(1, 0, 2, 0.5, 0.3, 0.0);
    doc.m_wAxes = axes;
    doc.m_AxisPoints = {t, s, r, atoms};
    doc.m_TimeWindow = {0.0, 2.0, 1.0};
    doc.m_strOutputFunctions = "Pop(2)\nabs(Coh(1,3))*S()\nCoh(2,3)+R()";
}

// A 3-level ensemble with widths, an S scan of the field amplitude that also moves a transition
// energy, S-scanned decay times, several intervals and relaxation.
void ResumeDocument(CQRTDoc& doc, int atoms, int sPoints, int tPoints, bool widths) {
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_wAxes = AXIS_TIME | AXIS_S;
    doc.m_AxisPoints = {tPoints, sPoints, 1, atoms};
    doc.m_TimeWindow = {-0.1, 1.3, 0.0};
    CTransition& t12 = doc.m_Atom.m_Transitions[0];
    t12.m_Initial[1] = widths ? 0.4 : 0.0;
    t12.m_Final[0] = t12.m_Initial[0] + 0.5;
    t12.m_wScanFlags = SCAN_S;
    t12.m_Initial[4] = 2.0;
    t12.m_dwUnits = (t12.m_dwUnits & ~0xF0000u) | (TIME_UNIT_US << 16);
    CTransition& t13 = doc.m_Atom.m_Transitions[1];
    t13.m_Initial[1] = widths ? 0.3 : 0.0;
    t13.m_Initial[3] = 1.5;
    t13.m_Final[3] = 0.5;
    t13.m_wScanFlags = static_cast<std::uint16_t>(SCAN_S << 6); // decay 3 -> 1 along S
    t13.m_dwUnits = (t13.m_dwUnits & ~0xF000u) | (TIME_UNIT_US << 12);
    doc.m_Atom.UpdateDependentTransitions();
    CInterval& first = doc.m_Intervals[0];
    first.SetGroup(0, 1, 1, 1.0, 0.3, 0.2);
    first.SetGroup(0, 0, 1, 2.0, 0.3, 0.2);
    first.SetVarType(0, 0, SCAN_S);
    doc.m_Intervals[1].SetGroup(0, 1, 0, 0.7, 0.0, -0.1);
    doc.m_Intervals[1].m_dStart = 0.45;
    doc.m_Intervals[2].m_dStart = 0.9;
    doc.m_strOutputFunctions = "Pop(1)\nCoh(1,3)\nT()*S()+Pop(3)\nCoh(1,2)*Coh(2,3)";
}

// The 4-level sample over time and S, with every element as an output function, in frame
// `frame`, as an ensemble of a few atoms.
void FourLevelDocument(CQRTDoc& doc, CScriptedCalcHost& host, int frame) {
    auto sample = OpenSample(3, host);
    doc.OpenFromBytes(sample->SaveToBytes(), "four.zkn");
    doc.m_wAxes = AXIS_TIME | AXIS_S;
    doc.m_AxisPoints = {21, 7, 1, 3};
    doc.m_TimeWindow = {0.0, 0.8, 0.0};
    doc.SetFrame(frame);
    doc.m_strOutputFunctions =
        "Pop(1)\nPop(2)\nPop(3)\nPop(4)\nCoh(1,2)\nCoh(1,3)\nCoh(2,3)\nCoh(1,4)\nCoh(2,4)\n"
        "Coh(3,4)";
}

struct GoldenCase {
    std::string name;
    std::function<void(std::string& digest)> run;
};

// A case that makes a document, calculates it once and takes its digest.
GoldenCase Simple(std::string name, std::function<void(CQRTDoc&, CScriptedCalcHost&)> make,
                  int tolerance = 3, int mode = 1) {
    return {std::move(name), [make, tolerance, mode](std::string& digest) {
                CScriptedCalcHost host;
                host.m_Nibbles[NIB_ERROR_TOLERANCE] = tolerance;
                host.m_Nibbles[NIB_ERROR_CHECK] = mode;
                CQRTDoc doc(&host);
                make(doc, host);
                CRandom::Shared().Seed(1);
                doc.Calculate();
                digest = Digest(doc, host);
            }};
}

// Suspended at each poll of `polls` in turn (ESC), resumed until complete; the digest of the
// end (the run equal to an uninterrupted one) and, before it, of the first suspension.
GoldenCase Suspended(std::string name, std::vector<int> polls, int atoms, bool widths) {
    return {std::move(name), [polls, atoms, widths](std::string& digest) {
                CScriptedCalcHost host;
                CQRTDoc doc(&host);
                ResumeDocument(doc, atoms, 3, 15, widths);
                CRandom::Shared().Seed(7);
                for (int poll : polls)
                    host.At(poll, Pump::escape);
                Calculate(doc);
                ASSERT_EQ(doc.GetCalcState(), CALC_INTERRUPTED);
                int runs = 1;
                for (; runs < 20 && doc.GetCalcState() == CALC_INTERRUPTED; ++runs)
                    Calculate(doc);
                ASSERT_EQ(doc.GetCalcState(), CALC_COMPLETE);
                digest = Digest(doc, host) + " runs " + std::to_string(runs);
            }};
}

std::vector<GoldenCase> Cases() {
    std::vector<GoldenCase> cases;
    // The samples as they are stored; the ensembles cut to a few atoms.
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "sample%02d", i);
        cases.push_back(Simple(name, [i](CQRTDoc& doc, CScriptedCalcHost& host) {
            doc.OpenFromBytes(OpenSample(i, host)->SaveToBytes(), "sample.zkn");
            if (doc.GetAxisPoints(3) > 8)
                doc.SetAxisPoints(3, 8);
        }));
    }
    // Two of the ensemble samples with more atoms.
    for (int i : {19, 21})
        cases.push_back(Simple("sample" + std::to_string(i) + "x200",
                               [i](CQRTDoc& doc, CScriptedCalcHost& host) {
                                   doc.OpenFromBytes(OpenSample(i, host)->SaveToBytes(),
                                                     "sample.zkn");
                                   doc.SetAxisPoints(3, 200);
                               }));
    // 2 levels: the ensemble of 13 intervals in each frame a 2-level atom has, and more.
    for (int frame : {0, 1, 2, 3, 13})
        cases.push_back(Simple("ensemble2-frame" + std::to_string(frame),
                               [frame](CQRTDoc& doc, CScriptedCalcHost&) {
                                   EnsembleDocument(doc, 40, 511);
                                   doc.SetFrame(frame);
                               }));
    cases.push_back(Simple("ensemble2-nodecay", [](CQRTDoc& doc, CScriptedCalcHost&) {
        EnsembleDocument(doc, 9, 101);
        doc.m_bNoDecay = true;
    }));
    // 3 levels: S and R scans in every combination, with and without an ensemble.
    cases.push_back(Simple("scan3-TS", [](CQRTDoc& doc, CScriptedCalcHost&) {
        ScanDocument(doc, AXIS_TIME | AXIS_S, 31, 21, 1, 3);
    }));
    cases.push_back(Simple("scan3-TR", [](CQRTDoc& doc, CScriptedCalcHost&) {
        ScanDocument(doc, AXIS_TIME | AXIS_R, 31, 1, 21, 1);
    }));
    cases.push_back(Simple("scan3-SR", [](CQRTDoc& doc, CScriptedCalcHost&) {
        ScanDocument(doc, AXIS_S | AXIS_R, 1, 41, 37, 1);
    }));
    cases.push_back(Simple("scan3-SR-frame4", [](CQRTDoc& doc, CScriptedCalcHost&) {
        ScanDocument(doc, AXIS_S | AXIS_R, 1, 23, 19, 2);
        doc.SetFrame(4);
    }));
    cases.push_back(Simple("scan3-S", [](CQRTDoc& doc, CScriptedCalcHost&) {
        ScanDocument(doc, AXIS_S, 1, 101, 1, 1);
    }));
    cases.push_back(Simple("scan3-R-frame13", [](CQRTDoc& doc, CScriptedCalcHost&) {
        ScanDocument(doc, AXIS_R, 1, 1, 61, 4);
        doc.SetFrame(13);
    }));
    cases.push_back(Simple("scan3-T-time-off", [](CQRTDoc& doc, CScriptedCalcHost&) {
        ScanDocument(doc, AXIS_S | AXIS_R, 1, 17, 13, 1);
        doc.m_TimeWindow[2] = 0.37;
    }));
    cases.push_back(Simple("resume3-widths", [](CQRTDoc& doc, CScriptedCalcHost&) {
        ResumeDocument(doc, 5, 9, 41, true);
    }));
    // 4 levels in every output frame.
    for (int frame = 0; frame <= 13; ++frame)
        cases.push_back(Simple("four-frame" + std::to_string(frame),
                               [frame](CQRTDoc& doc, CScriptedCalcHost& host) {
                                   FourLevelDocument(doc, host, frame);
                               }));
    // The error-check modes: a trace error from the start, and a coherence too large for its
    // populations (a negative minor that changes with the evolution).
    for (int mode = 0; mode <= 2; ++mode) {
        cases.push_back(Simple("check-trace-mode" + std::to_string(mode),
                               [](CQRTDoc& doc, CScriptedCalcHost&) {
                                   ResumeDocument(doc, 2, 3, 11, true);
                                   doc.SetInitialStateValue(0, 0, 1.2);
                               },
                               0, mode));
        cases.push_back(Simple("check-minor-mode" + std::to_string(mode),
                               [](CQRTDoc& doc, CScriptedCalcHost&) {
                                   ResumeDocument(doc, 2, 3, 31, true);
                                   doc.SetInitialStateValue(0, 0, 0.5);
                                   doc.SetInitialStateValue(1, 0, 0.0);
                                   doc.SetInitialStateValue(4, 0, 0.52);
                               },
                               1, mode));
        cases.push_back(Simple("check-rounding-mode" + std::to_string(mode),
                               [](CQRTDoc& doc, CScriptedCalcHost&) {
                                   EnsembleDocument(doc, 5, 511);
                               },
                               5, mode));
    }
    // Suspension at several points and resume, and the uninterrupted runs they stand for.
    for (int atoms : {2, 3})
        cases.push_back({"uninterrupted-atoms" + std::to_string(atoms), [atoms](std::string& digest) {
                             CScriptedCalcHost host;
                             CQRTDoc doc(&host);
                             ResumeDocument(doc, atoms, 3, 15, true);
                             CRandom::Shared().Seed(7);
                             Calculate(doc);
                             digest = Digest(doc, host);
                         }});
    cases.push_back(Suspended("suspend-first", {1}, 2, true));
    cases.push_back(Suspended("suspend-mid-interval", {4}, 2, true));
    cases.push_back(Suspended("suspend-end-of-row", {15}, 2, true));
    cases.push_back(Suspended("suspend-mid-ensemble", {53}, 2, true));
    cases.push_back(Suspended("suspend-repeatedly", {1, 20, 31, 44, 70}, 2, true));
    cases.push_back(Suspended("suspend-three-atoms", {17, 100}, 3, true));
    // Suspension, save, reopen, resume.
    cases.push_back({"suspend-save-reopen", [](std::string& digest) {
                         CScriptedCalcHost host;
                         CQRTDoc doc(&host);
                         ResumeDocument(doc, 2, 3, 15, false);
                         CRandom::Shared().Seed(1);
                         host.At(60, Pump::escape);
                         Calculate(doc);
                         ASSERT_EQ(doc.GetCalcState(), CALC_INTERRUPTED);
                         const std::vector<std::uint8_t> bytes = doc.SaveToBytes();
                         CScriptedCalcHost host2;
                         CQRTDoc reopened(&host2);
                         ASSERT_TRUE(reopened.OpenFromBytes(bytes, "suspended.zkn"));
                         ASSERT_EQ(reopened.GetCalcState(), CALC_INTERRUPTED);
                         reopened.Calculate();
                         ASSERT_EQ(reopened.GetCalcState(), CALC_COMPLETE);
                         digest = Digest(reopened, host2);
                     }});
    return cases;
}

TEST(EngineGolden, EveryFigureValueIsBitIdentical) {
    const char* record = std::getenv("ZELKON_GOLDEN_RECORD");
    std::map<std::string, std::string> golden;
    for (const GoldenEntry& e : kGolden)
        if (*e.name)
            golden[e.name] = e.digest;
    std::string lines;
    for (const GoldenCase& c : Cases()) {
        std::string digest;
        c.run(digest);
        ASSERT_FALSE(digest.empty()) << c.name;
        lines += "{\"" + c.name + "\",\n \"" + digest + "\"},\n";
        if (record)
            continue;
        const auto it = golden.find(c.name);
        ASSERT_NE(it, golden.end()) << "no recorded result for " << c.name;
        EXPECT_EQ(digest, it->second) << c.name;
    }
    if (record) {
        std::FILE* f = std::fopen(record, "w");
        ASSERT_NE(f, nullptr);
        std::fputs(lines.c_str(), f);
        std::fclose(f);
    }
}

// A run suspended and resumed, however often and wherever, ends with the very numbers of the
// run that was never suspended (the figures, the worst violation, the progress shown).
TEST(EngineGolden, ResumedRunsEqualTheUninterruptedRunBitForBit) {
    std::map<std::string, std::string> digests;
    for (const GoldenCase& c : Cases()) {
        if (c.name.rfind("suspend-", 0) != 0 && c.name.rfind("uninterrupted-", 0) != 0)
            continue;
        std::string digest;
        c.run(digest);
        // A suspended run polls more often (the polls of each resumed run start afresh).
        digests[c.name] = digest.substr(0, digest.find(" polls "));
    }
    for (const char* name : {"suspend-first", "suspend-mid-interval", "suspend-end-of-row",
                             "suspend-mid-ensemble", "suspend-repeatedly"})
        EXPECT_EQ(digests[name], digests["uninterrupted-atoms2"]) << name;
    EXPECT_EQ(digests["suspend-three-atoms"], digests["uninterrupted-atoms3"]);
}

} // namespace
