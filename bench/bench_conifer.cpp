// The conifer entries: the default conifer in every mode of its model walk
// (lines, wire frame, envelope build, saw search, DXF counting and writing),
// and a dense conifer (30 m trunk, every branch level, twigs, needles every
// millimetre) in wire frame and both DXF passes. The writing passes report
// faces and lines per second, MB per second and the peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/DefaultSets.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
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
#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "broadleaf/BroadGlobals.h"
#include "conifer/Conifer.h"
#include "conifer/ConiferGlobals.h"
#include "machinery/DxfPasses.h"

// The redraw loop's poll and the shell's canvas window are not timed.
void StopDrawing() {}
void getCanvasW() {}

namespace {

void setUpConifer(int16_t mode)
{
    resetAppGlobals1();
    resetAppGlobals2();
    resetBroadGlobals();
    resetConiferGlobals();
    fillCParameters(CPP);
    fillCColors(CPP);
    TreeType = 2;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TM[r][c] = r == c ? 1.0 : 0.0;
    ScaleFactor = cScaleFactor = 100.0;
    AutoScale = 0;
    CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
    ActiveLevel3 = ModelMode = mode;
    initDXF();
    CPP[121].ccv = 1;   // needles, as lines in DXF
}

// 30 m trunk, every level walked (needles on), twigs, a needle every
// millimetre.
void setUpDenseConifer(int16_t mode)
{
    setUpConifer(mode);
    CPP[2].ccv = 300;
    CPP[76].ccv = 8, CPP[82].ccv = 3;   // twigs
    CPP[112].ccv = 1;               // a needle every millimetre
}

double peakMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

std::string target()
{
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/orva-bench-conifer.dxf";
}

void countingPass()
{
    resetDXFSegCounters();
    CountSegments = 1;
    modelTree1CDXFx();
}

void drawing(benchmark::State& state, void (*setUp)(int16_t), int16_t mode, int saw)
{
    setUp(mode);
    for (auto _ : state) {
        EnvelopeOK = 0;
        CalculateSAW = saw;
        if (saw) {
            SAWincl1 = SAWincl2 = Real2DRect{500, 501, 501, 500};
            SAWline = clVal(500, 500, 501, 501);
        }
        modelTree1Cx();
        benchmark::DoNotOptimize(maxXYZp);
    }
    state.counters["elements"] = static_cast<double>(ALL2Branches);
    state.counters["peak MB"] = peakMB();
}

void counting(benchmark::State& state, void (*setUp)(int16_t))
{
    setUp(2);
    for (auto _ : state) {
        countingPass();
        benchmark::DoNotOptimize(CNDsgC);
    }
    state.counters["needle pieces"] = static_cast<double>(CNDsgC);
    state.counters["peak MB"] = peakMB();
}

void writing(benchmark::State& state, void (*setUp)(int16_t))
{
    setUp(2);
    countingPass();
    const std::string path = target();
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    for (auto _ : state) {
        DXFError = 0;
        modelTree1CDXFx();
    }
    // the peak of the passes, before the file is read back here
    state.counters["peak MB"] = peakMB();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    int64_t entities = 0;
    for (const char* tag : {"\n3DFACE\r", "\nLINE\r"})
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
            ++entities;
    std::remove(path.c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["entities/s"] = benchmark::Counter(n * entities, benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(n * text.size() / 1048576.0, benchmark::Counter::kIsRate);
    state.counters["entities"] = static_cast<double>(entities);
    state.counters["MB"] = text.size() / 1048576.0;
    state.counters["error"] = static_cast<double>(DXFError);
}

void BM_DefaultConiferLines(benchmark::State& s) { drawing(s, setUpConifer, 1, 0); }
void BM_DefaultConiferWireFrame(benchmark::State& s) { drawing(s, setUpConifer, 2, 0); }
void BM_DefaultConiferEnvelopeBuild(benchmark::State& s) { drawing(s, setUpConifer, 4, 0); }
void BM_DefaultConiferSawSearch(benchmark::State& s) { drawing(s, setUpConifer, 2, 1); }
void BM_DefaultConiferCountingPass(benchmark::State& s) { counting(s, setUpConifer); }
void BM_DefaultConiferWritingPass(benchmark::State& s) { writing(s, setUpConifer); }
void BM_DenseConiferWireFrame(benchmark::State& s) { drawing(s, setUpDenseConifer, 2, 0); }
void BM_DenseConiferCountingPass(benchmark::State& s) { counting(s, setUpDenseConifer); }
void BM_DenseConiferWritingPass(benchmark::State& s) { writing(s, setUpDenseConifer); }

BENCHMARK(BM_DefaultConiferLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultConiferWireFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultConiferEnvelopeBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultConiferSawSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultConiferCountingPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultConiferWritingPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseConiferWireFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DenseConiferCountingPass)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DenseConiferWritingPass)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
