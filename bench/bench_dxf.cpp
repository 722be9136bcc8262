// DXF writer speed: formatted output in bytes per second and 3DFACEs per
// second to a real file (open, faces, close, sync and rename included, rates
// in wall-clock time), and the number formatter beside the plain one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/DxfWriter.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "machinery/PaletteState.h"
#include "../tests/machinery/real6_reference.h"

namespace {

std::string benchTarget()
{
    return "/tmp/orva-bench-dxf-" + std::to_string(::getpid()) + ".dxf";
}

void BM_real6TOstring(benchmark::State& state)
{
    char s[DXFnumberMax];
    int16_t Ls = 0;
    double v = -1234.567891;
    int64_t bytes = 0;
    for (auto _ : state) {
        real6TOstring(v, s, &Ls);
        benchmark::DoNotOptimize(s);
        bytes += Ls;
        v += 0.001953125;
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_real6TOstring);

// The same values through the plain digit-at-a-time formatter the writer's
// text is checked against, called like the writer's (not inlined): the ratio
// of the two is the formatter's speed-up.
[[gnu::noinline]] int reference(double v, char* s)
{
    return referenceReal6(v, s);
}

void BM_real6Reference(benchmark::State& state)
{
    char s[DXFnumberMax];
    double v = -1234.567891;
    int64_t bytes = 0;
    for (auto _ : state) {
        bytes += reference(v, s);
        benchmark::DoNotOptimize(s);
        v += 0.001953125;
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_real6Reference);

void BM_facesToFile(benchmark::State& state)
{
    resetProgramState();
    initDXF();
    for (uint32_t& c : hPalette2)
        c = 0x007800;
    getDXFColors();
    const std::string target = benchTarget();
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", target.c_str());
    const int64_t faces = state.range(0);
    int64_t bytes = 0;
    for (auto _ : state) {
        uint32_t err = 0;
        OpenDXFFile(&err);
        InitDXFLayerTable(1, &err);
        SetDXFLayer(1, 10, &err);
        EndDXFLayer(&err);
        StartDXFModel(&err);
        for (int64_t i = 0; i < faces; ++i) {
            double t = double(i) * 0.0001;
            SaveDXFPoly4({t, 1.25 + t, 12.5, 1}, {-t, 2.5, 13.75 - t, 1}, {3.125, t, -14.0, 1},
                         {t * 2, -t, 15.5, 1}, 10, 1, &err);
        }
        EndDXFModel(&err);
        CloseDXFFile(&err);
        if (err != 0) {
            state.SkipWithError("write failed");
            break;
        }
        FILE* f = std::fopen(target.c_str(), "rb");
        if (f) {
            std::fseek(f, 0, SEEK_END);
            bytes += std::ftell(f);
            std::fclose(f);
        }
    }
    ::unlink(target.c_str());
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * faces);
    state.counters["faces/s"] = benchmark::Counter(double(state.iterations() * faces), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_facesToFile)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
