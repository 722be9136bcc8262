// The conifer in render mode: the default conifer, and a dense conifer
// (30 m trunk, twigs, a single needle every millimetre painted as a tube)
// painted into a window-sized surface in painter's order.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "app/DefaultSets.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "base/StopPoll.h"
#include "broadleaf/BroadGlobals.h"
#include "conifer/Conifer.h"
#include "conifer/ConiferGlobals.h"
#include "machinery/Palette.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/WindState.h"

// The redraw loop's poll and the shell's canvas window are not timed.
void StopDrawing() {}
void getCanvasW() {}

namespace {

Surface gSurface;

void setUpConifer()
{
    resetAppGlobals1();
    resetAppGlobals2();
    resetBroadGlobals();
    resetConiferGlobals();
    fillCParameters(CPP);
    fillCColors(CPP);
    TreeType = 2;
    Azimuth = 30, Elevation = 10;
    getVPmatrix(Azimuth, Elevation);
    getEyeP();
    ScaleFactor = cScaleFactor = 100.0;
    AutoScale = 0;
    CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
    ActiveLevel3 = ModelMode = 3;
    if (ORVAheap == nullptr)
        ORVAheap = HeapCreate(0, 1024, 0);
    gSurface.width = 420, gSurface.height = 400;
    gSurface.pixels.assign(size_t(gSurface.width) * gSurface.height, 0u);
    CanvasSurface = &gSurface;
    CanvasOrigin = {0, 0};
    CanvasClip = LRect32{28, 28, 396, 375};
    initORVApalette();
    // palette index i reads back as 0x100 + i, so every painted pixel counts
    for (int i = 0; i < 256; ++i)
        hPalette2[i] = 0x100u + uint32_t(i);
}

void setUpDenseConifer()
{
    setUpConifer();
    CPP[2].ccv = 300;
    CPP[76].ccv = 8, CPP[82].ccv = 3;   // twigs
    CPP[121].ccv = 3;                   // single needles
    CPP[112].ccv = 1;                   // a needle every millimetre
    ScaleFactor = cScaleFactor = 12.0;
}

double peakMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

void paint(benchmark::State& state, void (*setUp)())
{
    setUp();
    for (auto _ : state) {
        paintTree1Cx();
        benchmark::DoNotOptimize(gSurface.pixels.data());
    }
    int64_t set = 0;
    for (uint32_t p : gSurface.pixels)
        set += p != 0;
    state.counters["pixels set"] = static_cast<double>(set);
    state.counters["peak MB"] = peakMB();
}

void BM_DefaultConiferRender(benchmark::State& state) { paint(state, setUpConifer); }
void BM_DenseNeedledConiferRender(benchmark::State& state) { paint(state, setUpDenseConifer); }

}  // namespace

BENCHMARK(BM_DefaultConiferRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseNeedledConiferRender)->Unit(benchmark::kMillisecond)->Iterations(1);
