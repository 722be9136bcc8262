// Whole-tree walks of the broadleaf generator: the default tree in lines,
// wire-frame and envelope modes (both envelope passes), and a dense tree with
// every level shown and every spacing at its smallest. Drawing goes nowhere
// (no canvas surface), so this times the walk and the segment geometry.
#include <benchmark/benchmark.h>

#include "app/ProgramState.h"
#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadGlobals.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/StopPoll.h"
#include "app/DefaultSets.h"

// The redraw loop's poll and the shell's canvas window are not part of the
// timed walk.
void StopDrawing() {}
void getCanvasW() {}

namespace {

void setUpTree(int16_t mode)
{
    resetProgramState();
    fillBParameters(BPP);
    fillBColors(BPP);
    TreeType = 1;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TM[r][c] = r == c ? 1.0 : 0.0;
    ScaleFactor = cScaleFactor = 100.0;
    AutoScale = 0;
    CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
    ActiveLevel3 = ModelMode = mode;
}

void walkTree(benchmark::State& state, int16_t mode)
{
    for (auto _ : state) {
        EnvelopeOK = 0;
        modelTree1x();
        benchmark::DoNotOptimize(maxXYZ);
    }
    state.counters["elements"] = static_cast<double>(ALL2Branches);
}

void BM_DefaultTree(benchmark::State& state)
{
    const int16_t mode = static_cast<int16_t>(state.range(0));
    setUpTree(mode);
    walkTree(state, mode);
}
BENCHMARK(BM_DefaultTree)->Arg(1)->Arg(2)->Arg(4)->ArgNames({"mode"})->Unit(benchmark::kMillisecond);

// Every level shown, all spacings at their smallest (1 cm). The boughs are
// kept at their shortest, so the branches fall to their minimum length and
// end as terminal branches: about 150 boughs and over a million positions.
void BM_DenseTree(benchmark::State& state)
{
    setUpTree(2);
    BPP[87].ccv = 3;                      // twigs shown
    for (int n : {31, 56, 57, 58, 82, 91})
        BPP[n].ccv = BPP[n].cmn;
    BPP[22].ccv = BPP[22].cmn;
    walkTree(state, 2);
}
BENCHMARK(BM_DenseTree)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
