// Saw cuts made on the real trees of each kind through the saw tool, saved
// and loaded back: every cut the saw stores is one its own file accepts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Panel.h"
#include "app/ParamFileLoad.h"
#include "app/Redraw.h"
#include "app/SawTool.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "files/ParamFileSave.h"
#include "machinery/SawState.h"
#include "support/ProgramWindow.h"
#include "support/TempFolder.h"

void getDialog(int16_t) {}

namespace {

LRESULT testWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

struct Stroke {
    int x1, y1, x2, y2;   // window pixels: press, release
};

struct SawnKind {
    const char* name;
    int16_t kind;
    std::vector<Stroke> strokes;
};

void PrintTo(const SawnKind& k, std::ostream* os) { *os << k.name; }

// A stored cut as the saw and the file keep it (Found aside).
struct Cut {
    int16_t TRn, BGn, BR1n, BR2n, BR3n, TWn, STn, CSn, LFn, wEL;
    double H;
    bool operator==(const Cut&) const = default;
};

std::vector<Cut> cutsOf(int16_t kind)
{
    std::vector<Cut> cuts;
    for (int i = 1; i <= SAWn; ++i) {
        if (kind == 3) {
            const SAWbrsRP& c = SAWbrsP[i];
            cuts.push_back(Cut{c.TRn, 0, 0, 0, 0, 0, c.STn, c.CSn, c.LFn, c.wEL, c.H});
        } else {
            const SAWbrsR& c = (kind == 1 ? SAWbrsB : SAWbrsC)[i];
            cuts.push_back(Cut{c.TRn, c.BGn, c.BR1n, c.BR2n, c.BR3n, c.TWn, c.STn, 0, 0, 0, c.H});
        }
    }
    return cuts;
}

class SawFiles : public ::testing::TestWithParam<SawnKind> {
protected:
    void SetUp() override
    {
        programwindow::openProgram("OrvaSawFilesTest", testWndProc);
        dir = testtmp::makeTempFolder("orva-sawfiles");
    }
    void TearDown() override
    {
        std::remove((dir + "/cuts.orv").c_str());
        std::remove(dir.c_str());
        programwindow::closeProgram();
    }

    std::string dir;
};

}  // namespace

// Strokes over the default tree of each kind (the broadleaf with its twigs
// shown), the first of each reaching the base of an element on a level-2
// branch, where the walk enters the element a little before its start.
TEST_P(SawFiles, EveryCutTheSawStoresReloads)
{
    const SawnKind& k = GetParam();
    if (k.kind == 2)
        doConifers();
    else if (k.kind == 3)
        doPalms();
    ASSERT_EQ(TreeType, k.kind);
    if (k.kind == 1) {
        BPP[87].ccv = 1;   // twigs as lines
        activateDrawing(1);
    }
    ActiveLevel4 = 2;
    UpdateSaw();
    for (const Stroke& s : k.strokes)
        programwindow::sawStroke(POINT{s.x1, s.y1}, POINT{s.x2, s.y2});
    ASSERT_EQ(SAWn, int16_t(k.strokes.size()));

    const std::vector<Cut> made = cutsOf(k.kind);
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_TRUE(made[i].H >= 0.0 && made[i].H <= 100.0) << "cut " << i + 1 << " at " << made[i].H;
    if (k.kind != 3) {
        EXPECT_NE(made[0].BR2n, 0);
        EXPECT_EQ(made[0].H, 0.0) << "the first stroke crosses the element at its base";
    }

    const std::string path = dir + "/cuts.orv";
    ASSERT_EQ(saveParameterFile(path.c_str()), 0u);
    initSaw();
    std::string reason;
    ASSERT_TRUE(loadParameterFile(path.c_str(), &reason)) << reason;
    EXPECT_EQ(TreeType, k.kind);
    EXPECT_EQ(SAWn, int16_t(k.strokes.size()));
    EXPECT_EQ(cutsOf(k.kind), made);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SawFiles,
    ::testing::Values(SawnKind{"broadleaf", 1, {{242, 80, 245, 104}, {199, 182, 147, 197}, {237, 102, 249, 52}}},
                      SawnKind{"conifer", 2, {{143, 234, 155, 252}, {213, 189, 190, 247}, {305, 152, 271, 204}}},
                      SawnKind{"palm", 3, {{169, 83, 124, 72}, {288, 104, 305, 44}, {164, 223, 217, 204}}}),
    [](const auto& info) { return std::string(info.param.name); });
