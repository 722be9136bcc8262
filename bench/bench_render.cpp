// Canvas fill rate (pixels per second through the triangle filler) and
// segments per second through the tube emitter at 8 and 32 sides, drawn
// filled on a canvas-sized surface.
#include <benchmark/benchmark.h>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/Emitters.h"
#include "machinery/Rendering.h"
#include "platform/Surface.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"

namespace {

Surface gCanvas;

void useCanvas()
{
    resetProgramState();
    gCanvas.width = 368;
    gCanvas.height = 347;
    gCanvas.pixels.assign(size_t(gCanvas.width) * gCanvas.height, 0u);
    CanvasSurface = &gCanvas;
    CanvasOrigin = {28, 28};
    CanvasClip = LRect32{28, 28, 396, 375};
    for (int i = 0; i < 256; ++i)
        hPalette2[i] = RGBpix(i, 255 - i, i / 2);
}

// A shaded triangle of 300 x 300 pixels: about 45 000 pixels per call.
void BM_TriangleFill(benchmark::State& state)
{
    useCanvas();
    int64_t pixels = 0;
    for (auto _ : state) {
        ColorPolygon3(40, 340, 60, 40, 60, 340, 15, 94, 50, 15, 94);
        pixels += 301 * 301 / 2;
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TriangleFill);

// A slanted segment of a bough filling a good part of the canvas, drawn
// filled (render mode) as the painters do.
void BM_TubeSegment(benchmark::State& state)
{
    useCanvas();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TM[r][c] = r == c ? 1.0 : 0.0;
    eyeP = {0.0, 0.0, 1.0, 1.0};
    ScaleFactor = 100.0;
    ActiveAnchorOffset = {185, 5};
    ModelMode = 3;
    ActiveLevel3 = 3;
    const int16_t TR = int16_t(state.range(0));
    const point4 P = {0.0, 0.5, 0.0, 1.0}, N = {0.4, 2.5, 0.3, 1.0};
    int64_t segments = 0;
    for (auto _ : state) {
        processSegment2g(TR, &P, &N, 80, 75, 70, 72, 0, 0, 0, 70, 72, 0.12, 0.12, 0.1, 0.1, 20, 80, 15, 94, 0);
        ++segments;
        benchmark::ClobberMemory();
    }
    state.counters["segments/s"] = benchmark::Counter(double(segments), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TubeSegment)->Arg(8)->Arg(32);

}  // namespace
