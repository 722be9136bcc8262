/*
 * Steps the generator from state 1 and checks the global state after each call.
 */
#include <gtest/gtest.h>
#include "core/RandomG.h"

TEST(RandomG, FromStateOneFollowsTheMinimalStandardSequence)
{
    randSeedG = 1;
    EXPECT_EQ(RandomG(), 16807);
    EXPECT_EQ(randSeedG, 16807);
    RandomG();
    EXPECT_EQ(randSeedG, 282475249);
    RandomG();
    EXPECT_EQ(randSeedG, 1622650073);
}
