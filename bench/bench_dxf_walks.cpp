// The whole DXF export of a save with stale counts (count, entities, sync and
// rename, as the save driver runs it) against the bare formatting-and-writing
// loop of the same entities (read back from the exported file once, then
// written through the same writer with the same file set-up, sync and
// rename), for a dense broadleaf (about 770 k faces), the needled conifer
// (needles as tubes, about 300 k) and the dense palm (the stress palm, about
// 780 k):
//
// - warm: in this process, after one untimed export;
// - cold: the first export of a fresh process (after the tree was drawn once,
//   untimed, as the program always draws it first). Each round runs this program
//   again as `--once KIND WHAT [ENTITIES]`, which sets the tree up, makes one
//   export (or one bare loop), and reports its wall time and the process's
//   peak resident memory; the round's time is the export's alone (the start
//   of the process and the set-up are not in it).
//
// Counters: faces and MB of the file; for the cold rounds the peak RSS of
// the process (MB, getrusage), the peak before the export began (the window
// and the drawing) and what the export added. The
// 5 M-face broadleaf runs cold only, for its peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../tests/app/files_fixture.h"
#include "PalmBenchSetUp.h"
#include "app/DxfCommands.h"
#include "app/Redraw.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "files/DxfEstimate.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "machinery/DxfWriter.h"
#include "platform/PlatformTest.h"

namespace {

enum Kind { DenseBroadleaf = 1, NeedledConifer = 2, DensePalm = 3, HugeBroadleaf = 4,
            DefaultBroadleaf = 11, DefaultConifer = 12, DefaultPalm = 13 };

std::string target()
{
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/orva-bench-walks-" + std::to_string(::getpid()) + ".dxf";
}

void setUpKind(int kind)
{
    setUpFileState();
    TestUseManualClock(true);   // the pause after a completed export is not timed
    initDXF();
    CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
    switch (kind) {
    case DenseBroadleaf:
    case HugeBroadleaf:
        TreeType = 1;
        BPP[94].ccv = 3;                // leaves
        BPP[100].ccv = 3;               // stems as tubes
        BPP[276].ccv = 3;               // caps
        BPP[87].ccv = 3;                // twigs
        BPP[91].ccv = BPP[91].cmn;      // leaves at their closest spacing
        BPP[82].ccv = kind == HugeBroadleaf ? 1 : 2;   // twig spacing
        if (kind == HugeBroadleaf)
            BPP[2].ccv = int16_t(std::min(BPP[2].ccv * 5, int(BPP[2].cmx)));   // a taller tree
        break;
    case NeedledConifer:
    case DefaultConifer:
        TreeType = 2;
        if (kind == NeedledConifer) {
            CPP[121].ccv = 3;                  // needles as tubes
            CPP[76].ccv = 8, CPP[82].ccv = 3;  // twigs
            CPP[112].ccv = 1;                  // a needle every millimetre
        }
        break;
    case DensePalm:
    case DefaultPalm:
        TreeType = 3;
        if (kind == DensePalm)
            stressPalmParameters();
        break;
    default:
        TreeType = 1;
        break;
    }
    ActiveLevel3 = ModelMode = 2;
    // The program draws a tree before it can be saved: the drawing gives the
    // height and spread that place the first save's entities. (The 5 M-face
    // tree is run for its memory alone, without a window.)
    if (kind == HugeBroadleaf)
        return;
    openDxfMainWindow("OrvaBenchWalks");
    activateDrawing(1);
}

// The save of stale counts: the count, then the file.
void wholeExport()
{
    CountOK = 0;
    writeDXFModel();
}

// ---- the bare loop: the file's entities written again through the writer

struct Entity {
    double p[12];
    int16_t C, layer;
    bool line;
};

// The entities of a written file; the colour numbers and layer names mapped
// back to a palette index and layer number with that text.
std::vector<Entity> readEntities(const std::string& path)
{
    std::map<std::string, int16_t> colour, layer;
    for (int i = 255; i >= 0; --i)
        colour[std::string(DXFColors[i].s, size_t(DXFColors[i].Ls > 2 ? DXFColors[i].Ls - 2 : 0))] = int16_t(i);
    for (int i = 29; i >= 1; --i)
        layer[std::string(DXFLayers[i].s, size_t(DXFLayers[i].Ls > 2 ? DXFLayers[i].Ls - 2 : 0))] = int16_t(i);
    std::ifstream in(path, std::ios::binary);
    std::vector<Entity> out;
    std::string code, value;
    auto next = [&] {
        if (!std::getline(in, code) || !std::getline(in, value))
            return false;
        if (!code.empty() && code.back() == '\r')
            code.pop_back();
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        return true;
    };
    bool more = next();
    while (more) {
        if (code != "0" || (value != "3DFACE" && value != "LINE")) {
            more = next();
            continue;
        }
        Entity e{};
        e.line = value == "LINE";
        while ((more = next()) && code != "0") {
            const int c = std::atoi(code.c_str());
            if (c == 8)
                e.layer = layer[value];
            else if (c == 62)
                e.C = colour[value];
            else if (c >= 10 && c <= 33)
                e.p[(c % 10) * 3 + (c / 10 - 1)] = std::strtod(value.c_str(), nullptr);
        }
        out.push_back(e);
    }
    return out;
}

point4 corner(const Entity& e, int k)
{
    return point4{e.p[3 * k], e.p[3 * k + 1], e.p[3 * k + 2], 1.0};
}

// The same file set-up, entities, end, sync and rename as an export, without
// a tree: header, layer table, the entities, the end.
void bareLoop(const std::vector<Entity>& entities)
{
    DXFError = 0;
    getDXFColors();
    OpenDXFFile(&DXFError);
    InitDXFLayerTable(15, &DXFError);
    for (int16_t l = 1; l <= 29; ++l)
        SetDXFLayer(l, 12, &DXFError);
    EndDXFLayer(&DXFError);
    StartDXFModel(&DXFError);
    for (const Entity& e : entities) {
        if (e.line)
            SaveDXFLine(corner(e, 0), corner(e, 1), e.C, e.layer, &DXFError);
        else
            SaveDXFPoly4(corner(e, 0), corner(e, 1), corner(e, 2), corner(e, 3), e.C, e.layer, &DXFError);
    }
    EndDXFModel(&DXFError);
    CloseDXFFile(&DXFError);
}

std::string entitiesFile(int kind)
{
    return target() + ".entities" + std::to_string(kind);
}

void saveEntities(const std::vector<Entity>& v, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size() * sizeof(Entity)));
}

std::vector<Entity> loadEntities(const std::string& path)
{
    std::vector<Entity> v(std::filesystem::file_size(path) / sizeof(Entity));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(v.data()), std::streamsize(v.size() * sizeof(Entity)));
    return v;
}

struct FileSize {
    double faces = 0, MB = 0;
    size_t entities = 0;
};

// Set-up, one export and the entities of its file (kept for the cold bare
// rounds), once per kind.
const FileSize& fileOf(int kind)
{
    static std::map<int, FileSize> sizes;
    auto it = sizes.find(kind);
    if (it != sizes.end())
        return it->second;
    setUpKind(kind);
    const std::string path = target();
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    wholeExport();
    FileSize s;
    const std::vector<Entity> e = readEntities(path);
    for (const Entity& x : e)
        s.faces += x.line ? 0 : 1;
    s.entities = e.size();
    s.MB = double(std::filesystem::file_size(path)) / 1048576.0;
    saveEntities(e, entitiesFile(kind));
    std::remove(path.c_str());
    return sizes[kind] = s;
}

void sizeCounters(benchmark::State& state, const FileSize& s)
{
    state.counters["faces"] = s.faces;
    state.counters["entities"] = double(s.entities);
    state.counters["MB"] = s.MB;
    state.counters["error"] = double(DXFError);
}

// ---- warm

void BM_Warm(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const bool whole = state.range(1) == 0;
    const FileSize s = fileOf(kind);
    setUpKind(kind);
    const std::string path = target();
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    const std::vector<Entity> entities = whole ? std::vector<Entity>{} : loadEntities(entitiesFile(kind));
    if (whole)
        wholeExport();   // the first export of the process is the cold one
    else
        bareLoop(entities);
    for (auto _ : state) {
        if (whole)
            wholeExport();
        else
            bareLoop(entities);
    }
    std::remove(path.c_str());
    sizeCounters(state, s);
}

// ---- cold: this program again, one export per process

std::string selfPath()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

void BM_Cold(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const bool whole = state.range(1) == 0;
    const FileSize s = kind == HugeBroadleaf ? FileSize{} : fileOf(kind);
    const std::string self = selfPath();
    double peak = 0, before = 0, MB = 0;
    long long entities = 0;
    for (auto _ : state) {
        const std::string cmd = "'" + self + "' --once " + std::to_string(kind) + (whole ? " whole" : " bare") +
                                (whole ? "" : " '" + entitiesFile(kind) + "'");
        FILE* p = ::popen(cmd.c_str(), "r");
        double seconds = 0, peakKB = 0, beforeKB = 0;
        if (p == nullptr || std::fscanf(p, "%lf %lf %lf %lf %lld", &seconds, &peakKB, &beforeKB, &MB, &entities) != 5) {
            state.SkipWithError("the --once run failed");
            if (p)
                ::pclose(p);
            break;
        }
        ::pclose(p);
        state.SetIterationTime(seconds);
        peak = std::max(peak, peakKB / 1024.0);
        before = std::max(before, beforeKB / 1024.0);
    }
    sizeCounters(state, s);
    state.counters["MB"] = MB;
    state.counters["entities"] = double(entities);   // the dialog's total for a whole export
    state.counters["peak RSS MB"] = peak;
    state.counters["RSS before MB"] = before;
    state.counters["export adds MB"] = peak - before;   // the window and drawing are in "before"
}

// One export (or bare loop) in this fresh process: its time in seconds, the
// peak RSS after it and before it (KiB).
int runOnce(int kind, const char* what, const char* entities)
{
    const bool whole = std::strcmp(what, "whole") == 0;
    setUpKind(kind);
    const std::string path = target();
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    std::vector<Entity> e;
    if (!whole)
        e = loadEntities(entities);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const long before = u.ru_maxrss;
    const auto t0 = std::chrono::steady_clock::now();
    if (whole)
        wholeExport();
    else
        bareLoop(e);
    const auto t1 = std::chrono::steady_clock::now();
    getrusage(RUSAGE_SELF, &u);
    const double MB = double(std::filesystem::file_size(path)) / 1048576.0;
    std::remove(path.c_str());
    std::printf("%.9f %ld %ld %.3f %lld\n", std::chrono::duration<double>(t1 - t0).count(), u.ru_maxrss, before, MB,
                static_cast<long long>(whole ? FilePN : int64_t(e.size())));
    return DXFError == 0 ? 0 : 1;
}

// Whole export (0) and bare loop (1) of each dense tree.
void denseTrees(benchmark::internal::Benchmark* b)
{
    for (int kind : {DenseBroadleaf, NeedledConifer, DensePalm})
        for (int what : {0, 1})
            b->Args({kind, what});
}

}  // namespace

BENCHMARK(BM_Warm)->Apply(denseTrees)->ArgNames({"kind", "bare"})->Unit(benchmark::kMillisecond)->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_Cold)->Apply(denseTrees)->ArgNames({"kind", "bare"})->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(5);
BENCHMARK(BM_Cold)->Args({HugeBroadleaf, 0})->ArgNames({"kind", "bare"})->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--once") == 0)
        return runOnce(std::atoi(argv[2]), argv[3], argc >= 5 ? argv[4] : "");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int kind : {DenseBroadleaf, NeedledConifer, DensePalm})
        std::remove(entitiesFile(kind).c_str());
    return 0;
}
