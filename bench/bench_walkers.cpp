// Worst-case trunk mold: anchors every degree, both tessellation ends at a
// hundredth of the anchor spacing, shaded corners, ridges turning in a spiral.
// Every vertex's width query redraws the anchor sequence up to that vertex.
#include <benchmark/benchmark.h>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "machinery/TrunkMold.h"
#include "machinery/TrunkWalk.h"
#include "platform/Surface.h"
#include "machinery/LawsState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/TrunkWalkState.h"

// The walkers' abort poll; nothing stops a benchmark.
void StopDrawing() {}

namespace {

Surface gCanvas;

// Each benchmark calls this before its timed loop, so none starts from state another left behind.
// The reset comes first because the assignments below overwrite what it sets.
void worstCaseMold()
{
    resetProgramState();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TM[r][c] = r == c ? 1.0 : 0.0;
    // Swapping rows 1 and 2 of the identity exchanges y and z: (1, 2, 3, 1) becomes (1, 3, 2, 1).
    TM[1][1] = TM[2][2] = 0.0;   // height up the canvas
    TM[1][2] = TM[2][1] = 1.0;
    ScaleFactor = 40.0;
    ActiveAnchorOffset = {150, -20};
    CanvasW = RRect{-10.0, -10.0, 10.0, 10.0};
    gCanvas.width = 368;
    gCanvas.height = 347;
    gCanvas.pixels.assign(size_t(368) * 347, 0u);
    CanvasSurface = &gCanvas;
    CanvasOrigin = {28, 28};
    // The clip must span the surface exactly: 396 - 28 = 368 wide and 375 - 28 = 347 high,
    // starting at CanvasOrigin.
    CanvasClip = LRect32{28, 28, 396, 375};
    // A grey ramp with the index repeated in three bytes: entry 94 becomes 0x5E5E5E.
    for (int i = 0; i < 256; ++i)
        hPalette2[i] = 0x010101u * uint32_t(i);
    ModelMode = ActiveLevel3 = 3;
    BTRpc = 94;
    BTRtcnA = 1;
    BTRtcnv = point4{1.0, 0.0, 0.0, 0.0};
    // Reads BTRpc, so that must be set first. The line runs from 15 at 1.0 to 94 at -1.0, giving
    // 54.5 at 0.
    BTRtcnc = clVal(1.0, 15.0, -1.0, BTRpc);
    BTRh = 10.0;
    MoldActive = 1;
    TRMoldA = 1;
    TRMoldW = 0.4;
    TRMoldH = 0.25;
    TRMoldC = 0.5;
    TRMoldRS = 5;
    TRMoldType = 1;
    TRMoldRAmn = TRMoldA / 100.0;
    TRMoldRAmx = TRMoldA / 100.0;
    TRMoldSP = 30.0;
    // Needs BTRh and TRMoldSP already set: the line climbs from 0 at the foot to 30 * 10 = 300 at
    // height 10.
    TRMoldSPsc = clVal(0.0, 0.0, BTRh, TRMoldSP * BTRh);
}

void BM_MoldedShadedTubeSegment(benchmark::State& state)
{
    worstCaseMold();
    const point4 Ppr{0, 0, 0, 1}, P{0, 0, 0.5, 1}, N{0, 0, 0.6, 1};
    for (auto _ : state)
        processSegment2TrTCM(16, Ppr, P, N, 0, 0, 0, 0, 0, 0, 0.3, 0.3, 0.5, 0.6, 60, 62, 15, 94);
}
BENCHMARK(BM_MoldedShadedTubeSegment)->Unit(benchmark::kMillisecond);

void BM_MoldWidthAtTheLastAnchor(benchmark::State& state)
{
    worstCaseMold();
    double A1 = 0.0;
    // 359.5 lies past the last whole-degree anchor, so nearly the full sequence is redrawn per
    // call. DoNotOptimize keeps the unused result from being dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(getWidthM(359.5, 0.3, 0.5, &A1, 0.0, 0.0));
}
BENCHMARK(BM_MoldWidthAtTheLastAnchor);

void BM_MoldedTrunkFoot(benchmark::State& state)
{
    worstCaseMold();
    TRwres = 5;
    for (int i = 0; i <= 5; ++i) {
        BTRwr[i] = 2.0 * i;
        BTRw[i] = 0.3;
    }
    // Each line maps one height interval to 0..1: for i = 2, height 3 between 2 and 4 gives 0.5.
    // It starts at 1 because it reads the node below.
    for (int i = 1; i <= 5; ++i)
        BTRwrn[i] = clVal(BTRwr[i - 1], 0.0, BTRwr[i], 1.0);
    for (auto _ : state) {
        // The call takes these by address, so they are rebuilt on each pass, as BTRwrc is, to give
        // every pass the same start.
        point4 Ppr{0, 0, 0, 1}, P = Ppr, Pprj = Ppr;
        lCoef Apc1{}, Apc3{}, Tpc3{}, windTc{}, LCpc{0.0, 60.0, 0.0, 0.0};
        double Ag2 = 0, Agw2 = 0, Agw22 = 0, AgP = 0, Tg2 = 0, Tgw2 = 0, Tgw22 = 0, TgP = 0, Alpha2 = 0,
               Alpha02 = 0, inMax = 0, Hc = 0, wstep = 1.0, Hwstep = 0, Ws = 0.3;
        int isCut = 0;
        int16_t Cs = 60;
        int32_t saveRw = 3, Pn = 0;
        BTRwrc = 1;
        modelTRSegment1(&Ppr, &P, &Pprj, 10.0, 0.2, 1.0, 0.0, &Apc1, &Apc3, &Ag2, &Agw2, &Agw22, &AgP, 0.0, &Tpc3,
                        &Alpha2, &Alpha02, &windTc, &inMax, 0.0, &Tg2, &Tgw2, &Tgw22, &TgP, &Hc, &wstep, &Hwstep,
                        100.0, &isCut, &Ws, &LCpc, &Cs, &saveRw, 0.0, 0.0, 1, 0, &Pn);
    }
}
// One fixed iteration, so the reported time is that of a single call, not an average.
BENCHMARK(BM_MoldedTrunkFoot)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
