// Speed of the calculation's inner loop: one step of the density matrix with a held
// exponential (one real N²×N² matrix-vector product), and the cost of building a new one.

#include "bench/AllocationCount.h"
#include "core/physics/Propagator.h"
#include "core/physics/SquareMatrix.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

// Every allocation of the program is counted, so that the reuse path can show it needs none.
// (GCC takes free() inside a replaced operator delete for a mismatch; here it is the pair.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

long long BenchAllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

namespace {

struct Setup {
    std::vector<double> energies{0, 1000, 1700, 2300};
    double tA[6] = {5, 7, 3, 9, 4, 6};
    double tB[6] = {1, 2, 0.5, 1.5, 0.8, 1.2};
    double tC[6] = {0.5, 1, 0.3, 0.7, 0.4, 0.6};
    CCouplingField a;
    CCouplingField b;
    double table[10][4] = {};

    explicit Setup(int n) {
        table[0][0] = 1.0;
        a.m_nLevel1 = 0;
        a.m_nLevel2 = 1;
        a.m_dAmplitude = 2.0;
        a.m_dDetuning = 0.3;
        if (n >= 3) {
            b.m_nTransition = 2;
            b.m_nLevel1 = 2;
            b.m_nLevel2 = 1;
            b.m_dAmplitude = 1.5;
            b.m_dPhase = 0.4;
        }
    }
};

void StepReuse(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Setup s(n);
    CPropagator p(n, 0, 0, s.table);
    const double zero = 0, dt = 0.01;
    const int relax = 0, changed = 0, unchanged = 1;
    p.SetInitialState(&zero, &zero);
    p.UpdateFrame(s.energies, s.a, s.b, &zero);
    p.Step(&dt, s.energies, s.tA, s.tB, s.tC, s.a, s.b, &relax, &changed);
    const long long before = g_allocations.load();
    for (auto _ : state) {
        p.Step(&dt, s.energies, s.tA, s.tB, s.tC, s.a, s.b, &relax, &unchanged);
        benchmark::DoNotOptimize(p.State());
        benchmark::ClobberMemory();
    }
    const long long allocations = g_allocations.load() - before;
    if (p.RebuildCount() != 1)
        state.SkipWithError("the exponential was rebuilt");
    state.counters["allocations"] = static_cast<double>(allocations);
    state.SetItemsProcessed(state.iterations());
}

void StepRebuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Setup s(n);
    CPropagator p(n, 0, 0, s.table);
    const double zero = 0, dt = 0.01;
    const int relax = 0, changed = 0;
    p.SetInitialState(&zero, &zero);
    p.UpdateFrame(s.energies, s.a, s.b, &zero);
    const long long before = g_allocations.load();
    // A new step length every time (never one the propagator holds an exponential of), so
    // that every step makes its exponential.
    int i = 0;
    for (auto _ : state) {
        const double step = dt * (1.0 + 1e-12 * i++);
        p.Step(&step, s.energies, s.tA, s.tB, s.tC, s.a, s.b, &relax, &changed);
        benchmark::DoNotOptimize(p.State());
    }
    state.counters["allocations"] = static_cast<double>(g_allocations.load() - before);
    state.SetItemsProcessed(state.iterations());
}

// The exponential alone, of a generator as the propagator builds it (N levels, dt 0.01 µs).
void MatrixExp(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Setup s(n);
    double h[16] = {};
    for (int i = 0; i < n; ++i)
        h[i * i] = 6.283185307179586 * (s.energies[static_cast<std::size_t>(i)] - 800.0);
    h[2] = -6.283185307179586;
    h[3] = 2.0;
    if (n >= 3)
        h[7] = -4.0;
    auto run = [&](auto& m) {
        BuildCoherentGenerator(n, h, m);
        m.Scale(0.01);
        for (auto _ : state) {
            auto copy = m;
            copy.Exp();
            benchmark::DoNotOptimize(copy.Data());
        }
    };
    if (n == 2) {
        CMatrix4 m;
        run(m);
    } else if (n == 3) {
        CMatrix9 m;
        run(m);
    } else {
        CMatrix16 m;
        run(m);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(StepReuse)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(StepRebuild)->Arg(2)->Arg(3)->Arg(4);
BENCHMARK(MatrixExp)->Arg(2)->Arg(3)->Arg(4);
