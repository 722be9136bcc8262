// Render mode of the broadleaf generator: the default tree and a dense leafy
// tree painted in painter's order onto a window-sized surface, seen from
// azimuth 30 and elevation 10. Times the list and node passes, the element
// painters and the pixel fill together.
#include <benchmark/benchmark.h>

#include "app/ProgramState.h"
#include "broadleaf/BroadPaint.h"
#include "broadleaf/BroadGlobals.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/MainWindow.h"
#include "base/StopPoll.h"
#include "app/DefaultSets.h"
#include "app/ViewPoint.h"
#include "machinery/Palette.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "machinery/RenderingState.h"

// The redraw loop's poll and the shell's canvas window are not part of the
// timed render.
void StopDrawing() {}
void getCanvasW() {}

namespace {

Surface gSurface;

void setUpTree()
{
    resetProgramState();
    fillBParameters(BPP);
    fillBColors(BPP);
    TreeType = 1;
    Azimuth = 30, Elevation = 10;
    getVPmatrix(Azimuth, Elevation);
    getEyeP();
    ScaleFactor = cScaleFactor = 70.0;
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
}

void paint(benchmark::State& state)
{
    int64_t set = 0;
    for (auto _ : state) {
        paintTree1x();
        benchmark::DoNotOptimize(gSurface.pixels.data());
    }
    for (uint32_t p : gSurface.pixels)
        set += p != 0;
    state.counters["pixels"] = static_cast<double>(set);
}

void BM_RenderDefaultTree(benchmark::State& state)
{
    setUpTree();
    paint(state);
}
BENCHMARK(BM_RenderDefaultTree)->Unit(benchmark::kMillisecond);

// Twigs, leaf stems and leaves shown, twigs and leaves at their densest.
void BM_RenderDenseLeafyTree(benchmark::State& state)
{
    setUpTree();
    BPP[87].ccv = 3;    // twigs shown
    BPP[94].ccv = 3;    // leaves
    BPP[100].ccv = 3;   // stems as tubes
    for (int n : {82, 91})
        BPP[n].ccv = BPP[n].cmn;
    paint(state);
}
BENCHMARK(BM_RenderDenseLeafyTree)->Unit(benchmark::kMillisecond);

}  // namespace
