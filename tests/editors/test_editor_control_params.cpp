// Which parameter each control of an editor writes: a table over the
// controls of the needle editors and the palm trunk editors, each used
// once through real clicks (a slider dragged from its minimum to its right
// end, a sign or check box clicked), with exactly its own parameter changed
// in the kind's table; OK commits that value, Cancel puts the old one back.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../dialogs/dialog_fixture.h"
#include "app/DialogRouting.h"
#include "dialogs/ControlCore.h"
#include "dialogs/Steppers.h"
#include "editors/EditorDispatch.h"
#include "editors/Editors.h"
#include "editors/NeedleEditors.h"
#include "editors/PalmEditorControls.h"
#include "editors/PalmEditors.h"
#include "editors/PalmTrunkEditors.h"
#include "machinery/Palette.h"
#include "app/MainWindow.h"

namespace {

using dialogtest::DialogFixture;

enum Use { Drag, Click };

struct ControlCase {
    const char* name;
    int16_t type, button;
    CtlRect (*where)();   // the control's bar or box once the editor is open
    Use use;
    int16_t param;        // the one parameter it must write
    int16_t start = 0;    // a clicked parameter's value before, when not 0
};

const ControlCase kControls[] = {
    // conifer: Needle Length (27), Needle Angle (28), Needle Curving (29), Needle Density (30)
    {"NeedleLengthVariation", 2, 27, [] { return CNDrlS.Rs; }, Drag, 105},
    {"NeedleWidth", 2, 27, [] { return CNDwS.Rs; }, Drag, 106},
    {"NeedleAngleVariation", 2, 28, [] { return CNDraS.Rs; }, Drag, 110},
    {"NeedleCurvingChange", 2, 29, [] { return CNDcfcS.Rs; }, Drag, 180},
    {"NeedleCurvingResolution", 2, 29, [] { return CNDwresS.Rs; }, Drag, 107},
    {"NeedleSides", 2, 29, [] { return CNDtrS.Rs; }, Drag, 108},
    {"NeedleSpreadTrunk", 2, 30, [] { return CNDstrS.Rs; }, Drag, 113},
    {"NeedleSpreadBoughs", 2, 30, [] { return CNDsbgS.Rs; }, Drag, 114},
    {"NeedleSpreadBranch1", 2, 30, [] { return CNDsbr1S.Rs; }, Drag, 115},
    {"NeedleSpreadBranch2", 2, 30, [] { return CNDsbr2S.Rs; }, Drag, 116},
    {"NeedleSpreadBranch3", 2, 30, [] { return CNDsbr3S.Rs; }, Drag, 117},
    {"NeedleSpreadTwigs", 2, 30, [] { return CNDstwS.Rs; }, Drag, 118},
    {"NeedleTuft", 2, 30, [] { return CNDtgS.Rs; }, Drag, 119},
    {"NeedleAreas", 2, 30, [] { return CNDanS.R; }, Click, 120},
    // palm: Random Seed (1), Trunk Twist (5), Trunk Curving (6)
    {"RandomTrunkHeight", 3, 1, [] { return PTRrhS.R; }, Click, 2},
    {"RandomTrunkWidth", 3, 1, [] { return PTRrwS.R; }, Click, 3},
    {"RandomTrunkAngle", 3, 1, [] { return PTRraS.R; }, Click, 4},
    {"RandomTrunkTwist", 3, 1, [] { return PTRrtwS.R; }, Click, 5},
    {"RandomTrunkCurving", 3, 1, [] { return PTRrcfS.R; }, Click, 6},
    {"RandomCrownshaftHeight", 3, 1, [] { return PCSrhS.R; }, Click, 7},
    {"RandomCrownshaftWidth", 3, 1, [] { return PCSrwS.R; }, Click, 8},
    {"TrunkTwistChange", 3, 5, [] { return PTRtwcS.Rs; }, Drag, 237},
    {"TrunkTwistSign", 3, 5, [] { return PTRtwcS.Rpm; }, Click, 237, 12},   // the sign of a twist of 12
    {"TrunkCurvingLower", 3, 6, [] { return PTRc1S.Rs; }, Drag, 33},
    {"TrunkCurvingMiddle", 3, 6, [] { return PTRc2S.Rs; }, Drag, 34},
    {"TrunkCurvingUpper", 3, 6, [] { return PTRc3S.Rs; }, Drag, 35},
    {"TrunkCurvingLowerSign", 3, 6, [] { return PTRc1S.Rpm; }, Click, 36},
    {"TrunkCurvingMiddleSign", 3, 6, [] { return PTRc2S.Rpm; }, Click, 37},
    {"TrunkCurvingUpperSign", 3, 6, [] { return PTRc3S.Rpm; }, Click, 38},
    {"TrunkCurvingResolution", 3, 6, [] { return PTRwresS.Rs; }, Drag, 11},
    {"TrunkSides", 3, 6, [] { return PTRtrS.Rs; }, Drag, 13},
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class EditorControl : public DialogFixture, public ::testing::WithParamInterface<ControlCase> {
protected:
    void SetUp() override
    {
        startUp(DlgProc, DlgProc2);
        makeMainOffscreens();
        initIFGlobals();
        resetEditorDispatch();
        resetNeedleEditors();
        resetPalmEditors();
        AutoDraw = 0;   // no tree while editing
    }
    void TearDown() override
    {
        DialogFixture::TearDown();
        dialogtest::freeProgramObjects();
    }
    static IvalueA* table(int16_t type) { return type == 2 ? CPP : type == 3 ? PPP : BPP; }
    static int16_t* committed(int16_t type) { return type == 2 ? CPPc : type == 3 ? PPPc : BPPc; }
    static std::array<int16_t, 301> values(int16_t type)
    {
        std::array<int16_t, 301> v{};
        for (int i = 0; i < 301; ++i)
            v[size_t(i)] = table(type)[i].ccv;
        return v;
    }
    // Opens the editor with a slider's parameter at its low end (0 for a
    // signed one), uses the control once and answers what it changed.
    std::vector<int> useOnce(const ControlCase& c, std::array<int16_t, 301>* before)
    {
        TreeType = c.type;
        IvalueA& p = table(c.type)[c.param];
        if (c.use == Drag)
            p.ccv = p.cmn < 0 && p.cmx > 0 ? int16_t(0) : p.cmn;
        else if (c.start != 0)
            p.ccv = c.start;
        committed(c.type)[c.param] = p.ccv;
        *before = values(c.type);
        getDialog(c.button);
        EXPECT_EQ(DLGactive, 1);
        const CtlRect r = c.where();
        const int y = (r.top + r.bottom) / 2;
        if (c.use == Drag)
            click({r.left + 1, y}, {{r.right + 20, y}});
        else
            click({(r.left + r.right) / 2, y});
        std::vector<int> changed;
        const auto now = values(c.type);
        for (int i = 0; i < 301; ++i)
            if (now[size_t(i)] != (*before)[size_t(i)])
                changed.push_back(i);
        return changed;
    }
};

TEST_P(EditorControl, WritesItsOwnParameterOnly)
{
    std::array<int16_t, 301> before{};
    EXPECT_EQ(useOnce(GetParam(), &before), std::vector<int>{GetParam().param});
}

TEST_P(EditorControl, OkCommitsTheValueItWrote)
{
    const ControlCase& c = GetParam();
    std::array<int16_t, 301> before{};
    useOnce(c, &before);
    const int16_t written = table(c.type)[c.param].ccv;
    click({DLGok.left + 5, DLGok.top + 5});
    EXPECT_EQ(DLGactive, 0);
    EXPECT_EQ(table(c.type)[c.param].ccv, written);
    EXPECT_EQ(committed(c.type)[c.param], written);
}

TEST_P(EditorControl, CancelPutsTheOldValueBack)
{
    const ControlCase& c = GetParam();
    std::array<int16_t, 301> before{};
    useOnce(c, &before);
    click({DLGcancel.left + 5, DLGcancel.top + 5});
    EXPECT_EQ(DLGactive, 0);
    EXPECT_EQ(values(c.type), before);
    EXPECT_EQ(committed(c.type)[c.param], before[size_t(c.param)]);
}

INSTANTIATE_TEST_SUITE_P(Controls, EditorControl, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
