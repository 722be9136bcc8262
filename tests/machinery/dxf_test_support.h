// Helpers of the DXF tests: a scratch directory, whole-file reads, the
// independent reader's view of a written file, and its entities one by one.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "machinery/DxfWriter.h"
#include "machinery/PaletteState.h"
#include "../support/TempFolder.h"

inline std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool fileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

inline int countEntriesIn(const std::string& dir)
{
    std::string cmd = "ls -A '" + dir + "' | wc -l";
    FILE* p = ::popen(cmd.c_str(), "r");
    int n = -1;
    if (p) {
        if (std::fscanf(p, "%d", &n) != 1)
            n = -1;
        ::pclose(p);
    }
    return n;
}

// A fresh folder under the temporary folder, removed at the end.
class ScratchDir : public testtmp::TempFolder {
public:
    ScratchDir() : TempFolder("orva-dxf") {}
    std::string file(const char* name) const { return path() + "/" + name; }
};

inline void setDXFTarget(const std::string& path)
{
    std::snprintf(DXFfileName, sizeof DXFfileName, "%s", path.c_str());
}

// An export of kind (1..3) to path through its DXF entry: the counting pass,
// asked to write the entities as it counts when oneWalk (as a save with stale
// counts asks), then the file put together around the body it left, or else
// written by the writing walk. Whether the count left a body; the file's
// text (the file removed) and the first file error in *text and *err.
inline bool exportThroughCount(const std::string& path, int16_t kind, void (*entry)(), bool oneWalk,
                               std::string* text, uint32_t* err)
{
    setDXFTarget(path);
    resetDXFSegCounters();
    DXFOneWalkAsked = oneWalk;
    CountSegments = 1;
    entry();
    DXFOneWalkAsked = false;
    const bool body = DXFBodyWaits();
    if (body) {
        writeDXFFileFromBody(kind);
    } else {
        DXFError = 0;
        entry();
    }
    *err = DXFError;
    *text = readWholeFile(path);
    std::remove(path.c_str());
    return body;
}

// What the independent reader sees: "<place> <layer> <type>" -> count, plus
// "HEADER" -> the extents line and "ERROR" when it could not read the file.
inline std::map<std::string, std::string> readBack(const std::string& path)
{
    const char* py = fileExists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::string cmd = std::string(py) + " '" + ORVA_DXF_READBACK + "' '" + path + "' 2>&1";
    std::map<std::string, std::string> out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        out["ERROR"] = "popen";
        return out;
    }
    char line[1024];
    while (std::fgets(line, sizeof line, p)) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        if (s.rfind("HEADER ", 0) == 0) {
            out["HEADER"] = s.substr(7);
            continue;
        }
        size_t sp = s.rfind(' ');
        if (s.rfind("ERROR", 0) == 0 || sp == std::string::npos)
            out["ERROR"] += s;
        else
            out[s.substr(0, sp)] = s.substr(sp + 1);
    }
    ::pclose(p);
    return out;
}

// The reader's counts as a map of ints, without HEADER.
inline std::map<std::string, int> readBackCounts(const std::string& path)
{
    std::map<std::string, int> counts;
    for (const auto& [k, v] : readBack(path))
        counts[k] = k == "HEADER" ? 0 : (k == "ERROR" ? -1 : std::atoi(v.c_str()));
    counts.erase("HEADER");
    return counts;
}

// A palette whose every index has a two-digit DXF colour number except where
// a test sets its own: index 10 dark green (94), 12 red (10), others grey 143 (253).
inline void setTestPalette()
{
    for (uint32_t& c : hPalette2)
        c = 0x8F8F8F;
    hPalette2[10] = 0x007800;
    hPalette2[12] = 0xFE0000;
    hPalette2[100] = 0x00E600;      // green, 90
    hPalette2[200] = 0xA50000;      // dark red, 12
}

// One entity of a written file's ENTITIES section as the file spells it: its
// type, layer (group 8) and colour number (group 62, -1 when absent).
struct DxfEntity {
    std::string type, layer;
    int colour = -1;
};

inline std::vector<DxfEntity> readEntities(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::vector<DxfEntity> out;
    std::string code, value;
    bool inEntities = false;
    auto trim = [](std::string& s) {
        while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' '))
            s.pop_back();
        while (!s.empty() && s.front() == ' ')
            s.erase(s.begin());
    };
    while (std::getline(f, code) && std::getline(f, value)) {
        trim(code);
        trim(value);
        const int c = std::atoi(code.c_str());
        if (c == 2 && value == "ENTITIES")
            inEntities = true;
        else if (c == 0 && value == "ENDSEC")
            inEntities = false;
        else if (inEntities && c == 0)
            out.push_back(DxfEntity{value, "", -1});
        else if (inEntities && !out.empty() && c == 8)
            out.back().layer = value;
        else if (inEntities && !out.empty() && c == 62)
            out.back().colour = std::atoi(value.c_str());
    }
    return out;
}
