// The conifer working values: the default set, the trunk width profile and
// its draws, curving lines, needle values and the colour lines of the entry.
#include <cmath>

#include "conifer/ConiferValues.h"
#include "conifer_fixture.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"

namespace {

using ValuesTest = ConiferTest;

TEST_F(ValuesTest, DefaultSetGivesTheTableValues)
{
    TreeParametersC();
    EXPECT_EQ(BRS, 1);
    EXPECT_DOUBLE_EQ(BTRh, 2.2);
    EXPECT_DOUBLE_EQ(BBTh, 15 * 2.2 / 100);
    EXPECT_DOUBLE_EQ(BCrC, BBTh + (BTRh - BBTh) * 20 / 100);
    EXPECT_DOUBLE_EQ(BBGl, 1.0);
    EXPECT_DOUBLE_EQ(BBGd, 0.13);
    EXPECT_DOUBLE_EQ(CBGll, 2.5);
    EXPECT_EQ(CBGmxg, 3);
    EXPECT_EQ(CBGmng, 2);
    EXPECT_DOUBLE_EQ(CNDl, 0.04);
    EXPECT_DOUBLE_EQ(CNDd, 0.008);
    EXPECT_DOUBLE_EQ(CNDsbg, 0.75);
    EXPECT_DOUBLE_EQ(CNDanl, std::sin(40 * euler) * 0.04);
    EXPECT_EQ(CLFpc, 254);
    EXPECT_EQ(CLFcnA, 3);
    EXPECT_EQ(BTWw, BBRmnw);
}
}  // namespace
