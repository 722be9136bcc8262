// The conifer's row of the kind dispatch: the redraw, the saw search and the
// DXF driver reach the conifer's own entries, and a redraw of the default
// conifer draws it.
#include <gtest/gtest.h>

#include "app/DefaultSets.h"
#include "app/KindDispatch.h"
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
#include "broadleaf/BroadGlobals.h"
#include "conifer/Conifer.h"
#include "conifer/ConiferGlobals.h"

namespace {

TEST(ConiferDispatch, RowNamesTheConiferEntries)
{
    resetKindRows();
    const KindEntries* row = kindEntries(2);
    ASSERT_NE(row, nullptr);
    // Function addresses are compared, so no tree is walked here. Mode 3 is left out of the loop
    // because its draw entry is a different function, checked on its own below.
    for (int mode : {1, 2, 4}) {
        EXPECT_EQ(row->draw[mode], &modelTree1Cx) << mode;
        EXPECT_EQ(row->sawSearch[mode], &modelTree1Cx) << mode;
    }
    EXPECT_EQ(row->draw[3], &paintTree1Cx);
    EXPECT_EQ(row->dxf, &modelTree1CDXFx);
}

TEST(ConiferDispatch, RedrawWalksTheDefaultConifer)
{
    // This test has no fixture, so it clears the globals itself before filling in parameters and
    // view; otherwise state from an earlier test could carry over.
    resetAppGlobals1();
    resetAppGlobals2();
    resetBroadGlobals();
    resetConiferGlobals();
    resetKindRows();
    fillCParameters(CPP);
    fillCColors(CPP);
    TreeType = 2;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TM[r][c] = r == c ? 1.0 : 0.0;
    ScaleFactor = cScaleFactor = 100.0;
    AutoScale = 0;
    CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
    // Both mode globals are set to 2 to agree with the mode passed to drawKind.
    ActiveLevel3 = ModelMode = 2;
    drawKind(2, 2);
    // The scripted abort poll raises this flag only when gStopAt is nonzero, so 0 means no poll
    // cut the walk short before the values below were taken.
    EXPECT_EQ(JumpToEventLoop, 0);
    EXPECT_GT(ALL2Branches, 20);
    EXPECT_GT(maxXYZ.z, 2.0);
}

}  // namespace
