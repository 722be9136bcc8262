// The broadleaf DXF entry on a dense leafy tree: the counting pass (counts and
// extents, nothing written) and the writing pass (faces of every level,
// stems as tubes with tips, leaves as faces) into a file in the temporary
// directory. Reports faces per second and MB per second of the writing pass
// in wall-clock time (the file is synced before it replaces the target).
// A whole export of a tree of about 550 000 faces is timed beside a bare loop
// that writes as many faces of plain integers to the same disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/ProgramState.h"
#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadGlobals.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/StopPoll.h"
#include "app/DefaultSets.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"

// The redraw loop's poll and the shell's canvas window are not timed.
void StopDrawing() {}
void getCanvasW() {}

namespace {

// The default tree with stems, leaves and caps shown and the leaves at their
// closest spacing.
void setUpLeafyTree()
{
    resetProgramState();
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
BENCHMARK(BM_LeafyTreeWritingPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// Faces and bytes of a written file, read through a small buffer (the
// pattern can straddle two reads: the last bytes of one are kept for the next).
int64_t countFaces(const std::string& path, int64_t* bytes)
{
    static const std::string pattern = "\n3DFACE\r";
    std::ifstream in(path, std::ios::binary);
    std::string chunk;
    std::vector<char> buf(size_t(1) << 20);
    int64_t faces = 0;
    *bytes = 0;
    while (in.read(buf.data(), std::streamsize(buf.size())) || in.gcount() > 0) {
        const size_t n = size_t(in.gcount());
        *bytes += int64_t(n);
        const size_t kept = chunk.size();
        chunk.append(buf.data(), n);
        for (size_t at = chunk.find(pattern); at != std::string::npos; at = chunk.find(pattern, at + 1))
            if (at + pattern.size() > kept)   // not already counted in the kept tail
                ++faces;
        chunk.erase(0, chunk.size() - std::min(chunk.size(), pattern.size() - 1));
    }
    return faces;
}

// The leafy tree with its twigs shown 3 cm apart: about 550 000 faces.
void setUpExportTree()
{
    setUpLeafyTree();
    BPP[87].ccv = 3;    // twigs shown
    BPP[82].ccv = 3;    // twig spacing
}

// One whole export as the user starts it: the parameters derived, the
// counting pass, the writing pass and the file synced to the disk and renamed
// over the target.
void wholeExport()
{
    countingPass();
    DXFError = 0;
    modelTree1DXFx();
}

struct ExportSize {
    int64_t faces = 0, bytes = 0;
};

const ExportSize& exportSize()
{
    static const ExportSize size = [] {
        setUpExportTree();
        const std::string path = target();
        std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
        wholeExport();
        ExportSize s;
        s.faces = countFaces(path, &s.bytes);
        std::remove(path.c_str());
        return s;
    }();
    return size;
}

void BM_WholeExport(benchmark::State& state)
{
    const ExportSize size = exportSize();
    setUpExportTree();
    const std::string path = target();
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    for (auto _ : state)
        wholeExport();
    std::remove(path.c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["faces/s"] = benchmark::Counter(n * size.faces, benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(n * size.bytes / 1048576.0, benchmark::Counter::kIsRate);
    state.counters["faces"] = static_cast<double>(size.faces);
    state.counters["error"] = static_cast<double>(DXFError);
}
BENCHMARK(BM_WholeExport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two halves of the whole export: its counting pass alone, and its
// writing pass after one count (each writing pass is preceded by an untimed
// count, as in the export).
void BM_ExportCountingPass(benchmark::State& state)
{
    setUpExportTree();
    for (auto _ : state) {
        countingPass();
        benchmark::DoNotOptimize(BLFC[1]);
    }
}
BENCHMARK(BM_ExportCountingPass)->Unit(benchmark::kMillisecond);

void BM_ExportWritingPass(benchmark::State& state)
{
    const ExportSize size = exportSize();
    setUpExportTree();
    const std::string path = target();
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
    for (auto _ : state) {
        state.PauseTiming();
        countingPass();
        state.ResumeTiming();
        DXFError = 0;
        modelTree1DXFx();
    }
    std::remove(path.c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["faces/s"] = benchmark::Counter(n * size.faces, benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(n * size.bytes / 1048576.0, benchmark::Counter::kIsRate);
    state.counters["error"] = static_cast<double>(DXFError);
}
BENCHMARK(BM_ExportWritingPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor the export is measured against: as many faces as the export
// writes, each with the same group codes and twelve plain integers of seven
// digits, formatted by std::to_chars into a 1 MiB buffer, written to a file
// in the same folder and synced. No tree, no counting, no number text rules.
void BM_BareFacesReference(benchmark::State& state)
{
    const ExportSize size = exportSize();
    const std::string path = target() + ".bare";
    static char buf[size_t(1) << 20];
    static const char* const codes[12] = {"10\r\n", "20\r\n", "30\r\n", "11\r\n", "21\r\n", "31\r\n",
                                          "12\r\n", "22\r\n", "32\r\n", "13\r\n", "23\r\n", "33\r\n"};
    constexpr char head[] = "0\r\n3DFACE\r\n8\r\nB_LF1\r\n62\r\n3\r\n";
    int64_t bytes = 0;
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            state.SkipWithError("cannot create the file");
            break;
        }
        size_t used = 0;
        bytes = 0;
        auto flush = [&] {
            for (size_t done = 0; done < used;) {
                const ssize_t w = ::write(fd, buf + done, used - done);
                if (w <= 0)
                    return false;
                done += size_t(w);
            }
            bytes += int64_t(used);
            used = 0;
            return true;
        };
        bool ok = true;
        for (int64_t f = 0; f < size.faces && ok; ++f) {
            if (used + 512 > sizeof buf)
                ok = flush();
            std::memcpy(buf + used, head, sizeof head - 1);
            used += sizeof head - 1;
            for (int k = 0; k < 12; ++k) {
                std::memcpy(buf + used, codes[k], 4);
                used += 4;
                const int64_t v = 1000000 + (f * 12 + k) % 8999999;
                used = size_t(std::to_chars(buf + used, buf + sizeof buf, v).ptr - buf);
                buf[used++] = '\r';
                buf[used++] = '\n';
            }
        }
        ok = ok && flush() && ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) {
            state.SkipWithError("write failed");
            break;
        }
    }
    ::unlink(path.c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["faces/s"] = benchmark::Counter(n * size.faces, benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(n * bytes / 1048576.0, benchmark::Counter::kIsRate);
    state.counters["faces"] = static_cast<double>(size.faces);
}
BENCHMARK(BM_BareFacesReference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
