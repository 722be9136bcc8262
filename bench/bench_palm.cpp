// Whole-palm walks in the line mode and in wire frame (D-section fronds and
// leaflet strips): the default palm, and a stress palm of over 400 long
// pinnate fronds with up to 800 leaflets each. Drawing goes
// nowhere (no canvas surface), so this times the walk, the derivations and
// the segment geometry.
#include <benchmark/benchmark.h>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/StopPoll.h"
#include "app/DefaultSets.h"
#include "palm/PalmEntry.h"
#include "palm/PalmLaws.h"
#include "palm/PalmValues.h"
#include "PalmBenchSetUp.h"

// The redraw loop's poll and the shell's canvas window are not part of the
// timed walk.
void StopDrawing() {}
void getCanvasW() {}

namespace {

void setUpPalm()
{
    setUpFrontPalm(1);
    ScaleFactor = cScaleFactor = 100.0;
    AutoScale = 0;
}

void walkPalm(benchmark::State& state, void (*entry)() = drawPalm)
{
    for (auto _ : state) {
        entry();
        benchmark::DoNotOptimize(maxXYZ);
    }
}

void BM_DefaultPalmLines(benchmark::State& state)
{
    setUpPalm();
    walkPalm(state);
}
BENCHMARK(BM_DefaultPalmLines)->Unit(benchmark::kMicrosecond);

// A crownshaft of 3 m covered from its base at the densest spacing (widened
// to 400 fronds), fronds of 10 m that are all rachis, leaflets at the densest
// spacing (widened to 800 per frond), curving at the finest resolution.
void setUpStressPalm()
{
    setUpPalm();
    stressPalmParameters();
}

void BM_StressPalmLines(benchmark::State& state)
{
    setUpStressPalm();
    walkPalm(state);
}
BENCHMARK(BM_StressPalmLines)->Unit(benchmark::kMillisecond);

void BM_DefaultPalmWireFrame(benchmark::State& state)
{
    setUpPalm();
    ActiveLevel3 = ModelMode = 2;
    walkPalm(state, modelPalm);
}
BENCHMARK(BM_DefaultPalmWireFrame)->Unit(benchmark::kMicrosecond);

void BM_StressPalmWireFrame(benchmark::State& state)
{
    setUpStressPalm();
    ActiveLevel3 = ModelMode = 2;
    walkPalm(state, modelPalm);
}
BENCHMARK(BM_StressPalmWireFrame)->Unit(benchmark::kMillisecond);

}  // namespace
