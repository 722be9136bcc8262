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

// The redraw loop's poll and the shell's canvas window are not part of the
// timed walk.
void StopDrawing() {}
void getCanvasW() {}

namespace {

void setUpPalm()
{
    resetAppGlobals1();
    resetAppGlobals2();
    resetPalmValues();
    fillPParameters(PPP);
    fillPColors(PPP);
    TreeType = 3;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TM[r][c] = r == c ? 1.0 : 0.0;
    ScaleFactor = cScaleFactor = 100.0;
    AutoScale = 0;
    CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
    ActiveLevel3 = ModelMode = 1;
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
    PPP[72].ccv = 30;
    PPP[145].ccv = 0;
    PPP[140].ccv = 1;
    PPP[104].ccv = 100;
    PPP[183].ccv = 1;
    PPP[229].ccv = 0;
    PPP[226].ccv = 1;
    PPP[108].ccv = 1;
    PPP[131].ccv = 60;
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
