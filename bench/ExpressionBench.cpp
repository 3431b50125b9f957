// Speed of output-function evaluation, the per-point work of every function at every
// calculated point: "Coh(1,2) * exp(i*w*t)" with w and t defined from S and T, evaluated over
// 10^6 element contexts per iteration. Evaluation must allocate nothing.

#include "bench/AllocationCount.h"
#include "core/expr/ExprCompiler.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr const char* kProgram = "/* a */\nw=2*Pi*(-200+400*S())\nt=0.1*T()\n\n/* b */\n"
                                 "Coh(1,2) * exp(i*w*t)";
constexpr std::int64_t kPoints = 1000000;

// Through the function's postfix code (range 0) or the recursive tree evaluation (range 1).
void EvaluateOverContexts(benchmark::State& state) {
    const bool tree = state.range(0) != 0;
    std::string errors;
    OutputProgram program;
    CompileProgram(kProgram, true, errors, program);
    if (!errors.empty() || program.size() != 1) {
        state.SkipWithError("the program did not compile");
        return;
    }
    const COutputFunction& f = *program[0];
    ElementContext context;
    long long allocations = 0;
    for (auto _ : state) {
        CComplex sum;
        const long long before = BenchAllocationCount();
        for (std::int64_t k = 0; k < kPoints; ++k) {
            // As the engine fills it: the coherence of the atom, T in µs, S on its axis.
            context[ID_COH12] = CComplex(0.25, -1e-7 * static_cast<double>(k));
            context[ID_T] = CComplex(1e-3 * static_cast<double>(k % 1000), 0.0);
            context[ID_S] = CComplex(1e-3 * static_cast<double>(k / 1000), 0.0);
            double re = 0, im = 0;
            sum = sum + (tree ? f.Root()->Evaluate(context) : f.Evaluate(context, re, im));
        }
        allocations += BenchAllocationCount() - before;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["ns_per_point"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kPoints),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void CompileSampleProgram(benchmark::State& state) {
    std::string errors;
    OutputProgram program;
    for (auto _ : state) {
        CompileProgram(kProgram, true, errors, program);
        benchmark::DoNotOptimize(program.data());
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(EvaluateOverContexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CompileSampleProgram);
