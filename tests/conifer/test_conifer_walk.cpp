// The conifer element walk.
#include "conifer_fixture.h"

namespace {
using WalkTest = ConiferTest;

TEST_F(WalkTest, DefaultConiferHasBoughs)
{
    RecordingSink s = walk();
    EXPECT_GT(s.count('G'), 3);
}
}  // namespace
