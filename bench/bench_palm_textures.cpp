// The textured palm trunks: wire frame, render and both DXF passes of a
// ringed palm and of the largest leaf-base palm (a 20 m trunk at 1 mm stub
// spacing, the longest stubs growing to twice their length, both contrasts
// on). Fronds and leaflets are hidden so the trunk dominates. Wire frame
// draws nowhere (no canvas surface); render fills a canvas, seen from 20
// degrees up; the DXF reports faces per second and the file's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DefaultSets.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "palm/PalmEntry.h"
#include "palm/PalmValues.h"
#include "PalmBenchSetUp.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "base/MainWindowState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"

// The shell's canvas window is not part of the timed walks, nor is the poll:
// it only notes the longest stretch of work between two polls (how long a
// click waits), which the render reports.
namespace {
std::chrono::steady_clock::time_point gLastPoll;
double gLongestPollGap = 0;

void notePoll()
{
    const auto now = std::chrono::steady_clock::now();
    gLongestPollGap = std::max(gLongestPollGap, std::chrono::duration<double>(now - gLastPoll).count());
    gLastPoll = now;
}
}  // namespace

void StopDrawing() { notePoll(); }
void getCanvasW() {}

namespace {

// kPlainLeafBases: the leaf-base palm with the texture contrast off, whose
// stubs are one segment each.
enum Texture { kRinged = 1, kLeafBases = 2, kPlainLeafBases = 3 };

void setUpPalm(int texture)
{
    const bool plain = texture == kPlainLeafBases;
    if (plain)
        texture = kLeafBases;
    setUpFrontPalm(2);
    ScaleFactor = cScaleFactor = 100.0;
    AutoScale = 0;
    initDXF();
    PPP[111].ccv = PPP[196].ccv = 0;
    PPP[56].ccv = int16_t(texture);
    PPP[10].ccv = PPP[10].cmx;   // the tallest trunk
    PPP[53].ccv = PPP[54].ccv = plain ? 0 : 1;
    if (texture == kRinged) {
        PPP[57].ccv = PPP[57].cmn;   // the shortest period
        PPP[61].ccv = PPP[61].cmx;
        PPP[62].ccv = PPP[62].cmx;
    } else {
        PPP[71].ccv = PPP[71].cmn;   // the densest stubs
        PPP[67].ccv = PPP[67].cmx;
        PPP[69].ccv = PPP[69].cmx;
    }
}

double countedFaces()
{
    return double(PTRtr * (PTR1sgC + PTR1cC) + PTRtr * (PTRtx == kRinged ? PTR2sgC : 0) +
                  (PTRtx == kLeafBases ? 3 * PTR2sgC + PTR3sgC : 0) + PCStr * (PCSsgC + PCScC));
}

void countPass()
{
    resetDXFSegCounters();
    CountSegments = 1;
    modelPalmDXF();
}

void BM_TexturedPalmWireFrame(benchmark::State& state)
{
    setUpPalm(int(state.range(0)));
    for (auto _ : state) {
        modelPalm();
        benchmark::DoNotOptimize(maxXYZ);
    }
}
BENCHMARK(BM_TexturedPalmWireFrame)->ArgName("texture")->Arg(kRinged)->Arg(kLeafBases)->Unit(benchmark::kMillisecond);

void BM_TexturedPalmRender(benchmark::State& state)
{
    setUpPalm(int(state.range(0)));
    static Surface canvas;
    canvas.width = 368;
    canvas.height = 347;
    canvas.pixels.assign(size_t(canvas.width) * canvas.height, 0u);
    CanvasSurface = &canvas;
    CanvasOrigin = {28, 28};
    CanvasClip = LRect32{28, 28, 396, 375};
    for (int i = 0; i < 256; ++i)
        hPalette2[i] = RGBpix(i, 255 - i, i / 2);
    if (ORVAheap == nullptr)
        ORVAheap = HeapCreate(0, 1024, 0);
    Azimuth = 0;
    Elevation = 20;
    getVPmatrix(0, 20);
    getEyeP();
    ScaleFactor = cScaleFactor = 15.0;   // the 20 m trunk on the canvas
    ActiveLevel3 = ModelMode = 3;
    gLongestPollGap = 0;
    for (auto _ : state) {
        gLastPoll = std::chrono::steady_clock::now();
        modelPalmR();
        notePoll();   // the walk's end answers a click as a poll does
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
    CanvasSurface = nullptr;
    state.counters["longest poll gap ms"] = gLongestPollGap * 1000.0;
}
BENCHMARK(BM_TexturedPalmRender)
    ->ArgName("texture")
    ->Arg(kRinged)
    ->Arg(kLeafBases)
    ->Arg(kPlainLeafBases)
    ->Unit(benchmark::kMillisecond);

void BM_TexturedPalmDXFCount(benchmark::State& state)
{
    setUpPalm(int(state.range(0)));
    for (auto _ : state)
        countPass();
    state.counters["faces/s"] =
        benchmark::Counter(double(state.iterations()) * countedFaces(), benchmark::Counter::kIsRate);
    state.counters["faces"] = countedFaces();
}
BENCHMARK(BM_TexturedPalmDXFCount)->ArgName("texture")->Arg(kRinged)->Arg(kLeafBases)->Unit(benchmark::kMillisecond);

void BM_TexturedPalmDXFWrite(benchmark::State& state)
{
    setUpPalm(int(state.range(0)));
    countPass();
    const double faces = countedFaces();
    const char* base = std::getenv("TMPDIR");
    const std::string path = std::string(base && *base ? base : "/tmp") + "/orva-bench-palm-texture.dxf";
    timePalmDXFWrites(state, path, faces);
}
BENCHMARK(BM_TexturedPalmDXFWrite)->ArgName("texture")->Arg(kRinged)->Arg(kLeafBases)->Unit(benchmark::kMillisecond);

}  // namespace
