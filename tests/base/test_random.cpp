// The generator must be bit-exact: trees are rebuilt from saved states in
// every display mode and in the DXF export.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "base/RandomG.h"

namespace {

// One step of the generator: the state before it, the state after it, and the value drawn.
struct SeedCase {
    int32_t seed;
    int32_t nextState;
    int16_t draw;
};

}  // namespace

TEST(RandomG, FromStateOneFollowsTheMinimalStandardSequence)
{
    // Each state is the one before times 16807, modulo 2^31 - 1. The draw is the new state's low
    // 16 bits read as signed: 1622650073 leaves 44249, and 44249 - 65536 = -21287.
    const int32_t states[] = {16807,     282475249, 1622650073, 984943658,  1144108930,
                              470211272, 101027544, 1457850878, 1458777923, 2007237709};
    const int16_t draws[] = {16807, 15089, -21287, 3114, -18558, -9528, -28968, 2558, 12099, 1101};
    // The state is a global that every draw advances, so each test sets it before drawing.
    randSeedG = 1;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RandomG(), draws[i]);
        EXPECT_EQ(randSeedG, states[i]);
    }
}

TEST(RandomG, TenThousandthStateFromOneIsThePublishedCheckValue)
{
    randSeedG = 1;
    for (int i = 0; i < 10000; ++i)
        RandomG();
    // Each state is built from the last, so this one value checks the whole chain of steps.
    EXPECT_EQ(randSeedG, 1043618065);
}

TEST(RandomG, SingleStepsFromEdgeStates)
{
    const SeedCase cases[] = {
        {0, 0, 0},                                   // zero stays zero for ever
        {2147483646, 2147483647 - 16807, -16808},    // modulus minus 1
        {-1, 16807, 16807},                          // the pattern 4294967295
        {-2147483647 - 1, 16807, 16807},              // 2^31 is 1 modulo 2^31-1
        {2147483647, 0, 0},                          // the modulus itself is 0
    };
    for (const SeedCase& c : cases) {
        SCOPED_TRACE(c.seed);
        randSeedG = c.seed;
        const int16_t draw = RandomG();
        EXPECT_EQ(randSeedG, c.nextState);
        EXPECT_EQ(draw, c.draw);
    }
}

TEST(RandomG, ZeroStateDrawsZeroForever)
{
    randSeedG = 0;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RandomG(), 0);
    EXPECT_EQ(randSeedG, 0);
}

TEST(RandomG, MatchesTheModularProductForEveryKindOfState)
{
    // Schrage-free 32-bit split against a 64-bit reference, across the range
    // including negative (unsigned above 2^31) patterns.
    const uint32_t samples[] = {1u,          2u,          65535u,      65536u,     123456789u,
                                2147483646u, 2147483647u, 2147483648u, 3000000000u, 4294967295u,
                                4294901760u, 305419896u, 4294967294u};
    for (uint32_t s : samples) {
        SCOPED_TRACE(s);
        randSeedG = static_cast<int32_t>(s);
        RandomG();
        // The largest product stays below 2^47, so the 64-bit reference cannot overflow.
        const uint64_t expect = (static_cast<uint64_t>(s) * 16807u) % 2147483647u;
        EXPECT_EQ(static_cast<uint32_t>(randSeedG), static_cast<uint32_t>(expect));
    }
}

TEST(RandomG, DrawOfMinus32768HasMagnitude32768In32Bits)
{
    randSeedG = 201098413;
    const int16_t draw = RandomG();
    EXPECT_EQ(randSeedG, 1869250560);
    ASSERT_EQ(draw, -32768);
    // Widened first, because 16 signed bits hold -32768 but not 32768. Divided by 32768, draws
    // therefore reach -1 but never 1.
    EXPECT_EQ(std::abs(static_cast<int32_t>(draw)), 32768);
    EXPECT_EQ(draw / 32768.0, -1.0);
}
