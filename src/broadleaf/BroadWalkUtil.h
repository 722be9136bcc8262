// Small helpers shared by the broadleaf walkers: the seed chains and the wood
// colour clamp. A chain holds the last draw made on it (sign-extended).
#pragma once
#include <cstdint>
#include "base/AppGlobals2.h"
#include "base/RandomG.h"

// Whether the walk keeps its elements' facing (isBack, whether an element
// points away from the viewer): only the render mode's painter's order reads
// it, every other walk leaves it 0 and saves its rotations.
inline bool facingRead()
{
    return ModelMode == 3;
}

// Whether the walk keeps whether a child lies behind its parent: the
// painter's lists of the screen modes read it, the DXF passes never do and
// leave it 0.
inline bool behindRead()
{
    return ModelMode != 5;
}

// Reseed from a chain, using 1 for a chain that holds 0 (RandomG started
// from 0 returns 0 for ever).
inline void reseedNZ(int32_t chain)
{
    randSeedG = chain != 0 ? chain : 1;
}

// One draw on a chain: reseed from it, draw, keep the draw in it.
inline int16_t drawFrom(int32_t* chain)
{
    randSeedG = *chain;
    int16_t r = RandomG();
    *chain = r;
    return r;
}

// One draw continuing the generator's state, kept in the chain.
inline int16_t drawKeep(int32_t* chain)
{
    int16_t r = RandomG();
    *chain = r;
    return r;
}

// A colour law's value truncated toward zero and clamped to 15..BTRpc.
inline int16_t clampWood(double v)
{
    int16_t c = static_cast<int16_t>(v);
    if (c < 15)
        return 15;
    if (c > BTRpc)
        return BTRpc;
    return c;
}
