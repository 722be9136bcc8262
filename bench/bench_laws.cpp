// Throughput of the innermost helpers every walker calls per segment: the
// three rotations, a direction step, and a length law with its two draws.
#include <benchmark/benchmark.h>

#include "app/ProgramState.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/Laws.h"
#include "machinery/LawsState.h"

// Four independent timing loops, each reporting items per second as helper calls rather than loop
// passes. Inputs change between calls, and results are fed back or passed to DoNotOptimize so the
// compiler can't drop the work. The last two loops reset the program state before filling the
// globals their helpers use.
static void BM_RotateXYZ(benchmark::State& state)
{
    point4 P{0.3, -1.2, 2.5, 1.0};
    double A = 0.0;
    for (auto _ : state) {
        rotX(P, &P, A);
        rotY(P, &P, A + 10.0);
        rotZ(P, &P, A + 20.0);
        A += 0.5;
        benchmark::DoNotOptimize(P);
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_RotateXYZ);

static void BM_StepAlongDirection(benchmark::State& state)
{
    point4 P{0.0, 0.0, 0.0, 1.0};
    double T = 0.0;
    for (auto _ : state) {
        // Each step starts from the previous result, so calls form a dependent chain.
        P = getN(&P, 0.01, 35.0, T);
        T += 1.0;
        benchmark::DoNotOptimize(P);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepAlongDirection);

static void BM_BranchLengthLaw(benchmark::State& state)
{
    resetProgramState();
    BBRmnl = 0.05;
    BBRpf[1] = 20;
    const lCoef Lc = clVal(0.0, 1.2, 4.0, 2.0);
    // A fixed seed gives every run the same starting point.
    randSeedG = 1;
    double Hc = 0.0;
    for (auto _ : state) {
        int isPruned, minBranch;
        double L;
        int32_t save;
        getBRlengthB(&isPruned, &L, &minBranch, 1, Hc, Lc, 0.2, &save);
        // Sweeps 0 to just past 4.0, the law's third argument, then restarts.
        Hc = Hc > 4.0 ? 0.0 : Hc + 0.01;
        benchmark::DoNotOptimize(L);
        benchmark::DoNotOptimize(isPruned);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BranchLengthLaw);

static void BM_TrunkWidthClimb(benchmark::State& state)
{
    resetProgramState();
    for (int i = 0; i < 6; ++i) {
        BTRwr[i] = i * 2.0;
        BTRw[i] = 0.5 - 0.08 * i;
        // Entry 0 has no predecessor; entry 3 uses 4.0 and 6.0.
        BTRwrn[i] = i == 0 ? clValNull() : clVal(BTRwr[i - 1], 0.0, BTRwr[i], 1.0);
    }
    for (auto _ : state) {
        // Set again because each climb restarts at height 0.
        BTRwrc = 1;
        double sum = 0.0;
        for (int k = 0; k <= 100; ++k)
            sum += getBTRw2(k * 0.1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 101);
}
BENCHMARK(BM_TrunkWidthClimb);
