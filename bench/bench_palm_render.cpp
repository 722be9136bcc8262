// The palm in render mode: the default palm and the stress palm of
// bench_palm painted in painter's order on a canvas-sized surface (record
// pass, frond re-walks, leaflet lists, filled faces), and the fill rate of a
// frond's D-section face and of a leaflet strip through the polygon fill.
#include <benchmark/benchmark.h>

#include "app/DefaultSets.h"
#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "base/StopPoll.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "palm/PalmEntry.h"
#include "palm/PalmFrondFaces.h"
#include "palm/PalmLeafletStrips.h"
#include "palm/PalmValues.h"
#include "PalmBenchSetUp.h"
#include "platform/Platform.h"
#include "platform/Surface.h"

// The redraw loop's poll and the shell's canvas window are not part of the
// timed drawing.
void StopDrawing() {}
void getCanvasW() {}

namespace {

Surface gCanvas;

void useCanvas()
{
    resetProgramState();
    resetPalmValues();
    gCanvas.width = 368;
    gCanvas.height = 347;
    gCanvas.pixels.assign(size_t(gCanvas.width) * gCanvas.height, 0u);
    CanvasSurface = &gCanvas;
    CanvasOrigin = {28, 28};
    CanvasClip = LRect32{28, 28, 396, 375};
    for (int i = 0; i < 256; ++i)
        hPalette2[i] = RGBpix(i, 255 - i, i / 2);
    if (ORVAheap == nullptr)
        ORVAheap = HeapCreate(0, 1024, 0);
}

void setUpPalm(double scale)
{
    useCanvas();
    fillPParameters(PPP);
    fillPColors(PPP);
    TreeType = 3;
    getVPmatrix(0, 20);
    getEyeP();
    ScaleFactor = cScaleFactor = scale;
    AutoScale = 0;
    CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
    ActiveLevel3 = ModelMode = 3;
}

void render(benchmark::State& state)
{
    for (auto _ : state) {
        modelPalmR();
        benchmark::ClobberMemory();
    }
}

void BM_DefaultPalmRender(benchmark::State& state)
{
    setUpPalm(80.0);
    PPP[183].ccv = int16_t(state.range(0));
    render(state);
}
BENCHMARK(BM_DefaultPalmRender)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StressPalmRender(benchmark::State& state)
{
    setUpPalm(20.0);
    stressPalmParameters();
    render(state);
}
BENCHMARK(BM_StressPalmRender)->Unit(benchmark::kMillisecond);

// A frond face and a leaflet strip filling a good part of the canvas, in
// render mode, square to the eye (the frond face handed over from the tip,
// so its outward side faces the eye): two filled triangles each.
void setUpFaces()
{
    useCanvas();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TM[r][c] = 0.0;
    TM[0][0] = TM[1][2] = TM[2][1] = TM[3][3] = 1.0;   // x right, z up, y depth
    eyeP = {0.0, 1.0, 0.0, 1.0};
    ScaleFactor = 100.0;
    ActiveAnchorOffset = {185, 5};
    CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
    ActiveLevel3 = ModelMode = 3;
}

// Pixels one call sets on a cleared canvas (the rate counts what is filled).
template <class Paint>
int64_t pixelsOf(Paint paint)
{
    gCanvas.pixels.assign(gCanvas.pixels.size(), 0u);
    paint();
    int64_t n = 0;
    for (uint32_t v : gCanvas.pixels)
        n += v != 0;
    return n;
}

void BM_FrondFaceFill(benchmark::State& state)
{
    setUpFaces();
    const point4 P1 = {-1.5, 0, 0.2, 1}, P2 = {1.5, 0, 0.2, 1}, N2 = {1.5, 0, 3.2, 1}, N1 = {-1.5, 0, 3.2, 1};
    auto paint = [&] { RenderPolygon4PST(1, P1, P2, N2, N1, 240, 250, 175, 254, 2, 2); };
    const int64_t each = pixelsOf(paint);
    int64_t pixels = 0;
    for (auto _ : state) {
        paint();
        pixels += each;
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
    state.counters["pixels"] = double(each);
}
BENCHMARK(BM_FrondFaceFill);

void BM_LeafletStripFill(benchmark::State& state)
{
    setUpFaces();
    const point4 P1 = {-1.5, 0, 0.2, 1}, P2 = {1.5, 0, 0.2, 1}, N2 = {1.5, 0, 3.2, 1}, N1 = {-1.5, 0, 3.2, 1};
    auto paint = [&] { RenderPolygon4PLF(P1, P2, N2, N1, 200, 230, 175, 254, 175); };
    const int64_t each = pixelsOf(paint);
    int64_t pixels = 0;
    for (auto _ : state) {
        paint();
        pixels += each;
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
    state.counters["pixels"] = double(each);
}
BENCHMARK(BM_LeafletStripFill);

}  // namespace
