// The broadleaf DXF entry on a dense leafy tree: the counting pass (counts and
// extents, nothing written) and the writing pass (faces of every level,
// stems as tubes with tips, leaves as faces) into a file in the temporary
// directory. Reports faces per second and MB per second of the writing pass.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadGlobals.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/StopPoll.h"
#include "app/DefaultSets.h"
#include "machinery/DxfPasses.h"

// The redraw loop's poll and the shell's canvas window are not timed.
void StopDrawing() {}
void getCanvasW() {}

namespace {

// The default tree with stems, leaves and caps shown and the leaves at their
// closest spacing.
void setUpLeafyTree()
{
    resetAppGlobals1();
    resetAppGlobals2();
    resetBroadGlobals();
    fillBParameters(BPP);
    fillBColors(BPP);
    TreeType = 1;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TM[r][c] = r == c ? 1.0 : 0.0;
    ScaleFactor = cScaleFactor = 100.0;
    CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
    ActiveLevel3 = ModelMode = 2;
    initDXF();
    BPP[94].ccv = 3;                 // leaves
    BPP[100].ccv = 3;                // stems as tubes
    BPP[276].ccv = 1;                // caps
    BPP[91].ccv = BPP[91].cmn;       // leaf spacing at its smallest
}

void countingPass()
{
    resetDXFSegCounters();
    CountSegments = 1;
    modelTree1DXFx();
}

std::string target()
{
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/orva-bench-broadleaf.dxf";
}

void BM_LeafyTreeCountingPass(benchmark::State& state)
{
    setUpLeafyTree();
    for (auto _ : state) {
        countingPass();
        benchmark::DoNotOptimize(BLFC[1]);
    }
    state.counters["leaves"] = static_cast<double>(BLFC[1] + BLFC[2]);
    state.counters["stem segments"] = static_cast<double>(BSTsgC[1] + BSTsgC[2]);
}
BENCHMARK(BM_LeafyTreeCountingPass)->Unit(benchmark::kMillisecond);

void BM_LeafyTreeWritingPass(benchmark::State& state)
{
    setUpLeafyTree();
    countingPass();
    const std::string path = target();
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    for (auto _ : state) {
        DXFError = 0;
        modelTree1DXFx();
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    int64_t faces = 0;
    for (size_t at = text.find("\n3DFACE\r"); at != std::string::npos; at = text.find("\n3DFACE\r", at + 1))
        ++faces;
    std::remove(path.c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["faces/s"] = benchmark::Counter(n * faces, benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(n * text.size() / 1048576.0, benchmark::Counter::kIsRate);
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["error"] = static_cast<double>(DXFError);
}
BENCHMARK(BM_LeafyTreeWritingPass)->Unit(benchmark::kMillisecond);

}  // namespace
