// Speed of whole calculation runs: points per second through the engine's loops, with the
// allocations a run makes (set-up only: the per-point path allocates nothing).

#include "bench/AllocationCount.h"
#include "core/document/CalcHost.h"
#include "core/numbers/NumberText.h"
#include "core/document/QRTDoc.h"
#include "core/numbers/Random.h"
#include "core/numbers/Units.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A 2-level ensemble (inhomogeneous width 2 MHz) through 13 field intervals of alternating
// pulses and free evolution, 511 time points over 0..6.5 µs.
std::unique_ptr<CQRTDoc> EnsembleDocument(CNullCalcHost& host, int atoms) {
    auto doc = std::make_unique<CQRTDoc>(&host);
    doc->OnNewDocument();
    doc->m_Atom.SetLevelCount(2);
    CTransition& t = doc->m_Atom.m_Transitions[0];
    t.m_dwUnits = (t.m_dwUnits & ~0xFFu) | ENERGY_UNIT_MHZ | (ENERGY_UNIT_MHZ << 4);
    t.m_Initial[0] = t.m_Final[0] = 1000.0;
    t.m_Initial[1] = t.m_Final[1] = 2.0;
    t.m_dwUnits = (t.m_dwUnits & ~0xFFF00u) | (TIME_UNIT_US << 8) | (TIME_UNIT_US << 12) |
                  (TIME_UNIT_US << 16);
    t.m_Initial[2] = 1e6;
    t.m_Initial[3] = 20.0;
    t.m_Initial[4] = 5.0;
    doc->m_Intervals.clear();
    for (int i = 0; i < 13; ++i) {
        CInterval iv(0.5 * i, i == 12 ? -1.0 : 0.5);
        if (i % 2 == 0)
            iv.SetGroup(0, 1, 0, 1.0 + 0.1 * i, 0.2 * i, 0.05 * i);
        iv.CheckCouplings();
        doc->m_Intervals.push_back(iv);
    }
    doc->m_wAxes = AXIS_TIME;
    doc->m_AxisPoints = {511, 1, 1, atoms};
    doc->m_TimeWindow = {0.0, 6.5, 0.0};
    doc->m_strOutputFunctions = "Pop(2)\nCoh(1,2)";
    return doc;
}

// A 3-level atom with two fields whose amplitude and detuning are scanned along S and R.
std::unique_ptr<CQRTDoc> ScanDocument(CNullCalcHost& host, std::uint16_t axes, int t, int s,
                                      int r, int atoms) {
    auto doc = std::make_unique<CQRTDoc>(&host);
    doc->OnNewDocument();
    CInterval& first = doc->m_Intervals[0];
    first.SetGroup(0, 1, 1, 1.0, 0.0, -2.0);
    first.SetGroup(0, 0, 1, 3.0, 0.0, 2.0);
    first.SetVarType(0, 0, SCAN_S);
    first.SetVarType(0, 2, SCAN_R);
    first.SetGroup(1, 1, 2, 0.5, 0.3, 0.0);
    first.SetGroup(1, 0, 2, 0.5, 0.3, 0.0);
    doc->m_wAxes = axes;
    doc->m_AxisPoints = {t, s, r, atoms};
    doc->m_TimeWindow = {0.0, 2.0, 1.0};
    doc->m_strOutputFunctions = "Pop(2)\nabs(Coh(1,3))*S()";
    return doc;
}

void RunDocument(benchmark::State& state, CQRTDoc& doc) {
    std::int64_t points = 0;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc.ResetCalculation();
        doc.m_nCalcState = CALC_COMPLETE;
        CRandom::Shared().Seed(1);
        const long long before = BenchAllocationCount();
        state.ResumeTiming();
        doc.Calculate();
        state.PauseTiming();
        allocations += BenchAllocationCount() - before;
        points += static_cast<std::int64_t>(doc.GetAxisPoints(0) > 1 && (doc.m_wAxes & AXIS_TIME)
                                                ? doc.GetAxisPoints(0)
                                                : 1) *
                  ((doc.m_wAxes & AXIS_S) ? doc.GetAxisPoints(1) : 1) *
                  ((doc.m_wAxes & AXIS_R) ? doc.GetAxisPoints(2) : 1) *
                  std::max(1, doc.GetAxisPoints(3));
        state.ResumeTiming();
    }
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
    state.counters["allocs/run"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// 20,000 atoms × 511 time points through 13 intervals.
void BM_Ensemble2Level(benchmark::State& state) {
    CNullCalcHost host;
    auto doc = EnsembleDocument(host, static_cast<int>(state.range(0)));
    RunDocument(state, *doc);
}
BENCHMARK(BM_Ensemble2Level)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A 3-level atom: 51 time points × 101 S points for each of 101 ensemble atoms (the engine
// sweeps at most two axes, so the third 101 is the ensemble).
void BM_Scan3LevelTimeS(benchmark::State& state) {
    CNullCalcHost host;
    auto doc = ScanDocument(host, AXIS_TIME | AXIS_S, 51, 101, 1, static_cast<int>(state.range(0)));
    RunDocument(state, *doc);
}
BENCHMARK(BM_Scan3LevelTimeS)->Arg(10)->Arg(101)->Unit(benchmark::kMillisecond)->Iterations(1);

// A 3-level atom over 101 × 101 S and R points at one output instant.
void BM_Scan3LevelSR(benchmark::State& state) {
    CNullCalcHost host;
    auto doc = ScanDocument(host, AXIS_S | AXIS_R, 1, 101, 101, 1);
    RunDocument(state, *doc);
}
BENCHMARK(BM_Scan3LevelSR)->Unit(benchmark::kMillisecond)->Iterations(3);

// The real path as the Calculate command takes it: the checks, then the run, on one thread.
void RunValidated(benchmark::State& state, CQRTDoc& doc) {
    for (auto _ : state) {
        state.PauseTiming();
        doc.ResetCalculation();
        doc.m_nCalcState = CALC_COMPLETE;
        CRandom::Shared().Seed(1);
        state.ResumeTiming();
        if (!doc.ValidateCalculation()) {
            state.SkipWithError("the document does not pass the checks before a run");
            return;
        }
        doc.Calculate();
    }
}

// (a) 2-level ensemble: 20,000 atoms × 511 time points through 13 field intervals.
void BM_CaseA_Ensemble2Level(benchmark::State& state) {
    CNullCalcHost host;
    auto doc = EnsembleDocument(host, 20000);
    RunValidated(state, *doc);
}
BENCHMARK(BM_CaseA_Ensemble2Level)->Unit(benchmark::kMillisecond)->Iterations(3);

// (b) 3-level atom: 101 × 101 S points (the S scan for each of 101 ensemble atoms) × 51 time
// points.
void BM_CaseB_Scan3Level(benchmark::State& state) {
    CNullCalcHost host;
    auto doc = ScanDocument(host, AXIS_TIME | AXIS_S, 51, 101, 1, 101);
    RunValidated(state, *doc);
}
BENCHMARK(BM_CaseB_Scan3Level)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
