// The one pseudo-random generator of the system (minimal standard, 16807 mod 2^31-1).
#pragma once
#include <cstdint>

// randSeedG: the generator's whole state; its bits are read as unsigned, callers
// write it as a signed 32-bit value. 0 at start, set before every generation.
inline int32_t randSeedG = 0;

// Advances randSeedG one step and returns the low 16 bits of the new state,
// read as a signed number (-32768..32767): a bit-exact minimal-standard step
// (Schrage-free 32-bit split, every intermediate kept within 32 unsigned bits).
inline int16_t RandomG()
{
    const uint32_t s = static_cast<uint32_t>(randSeedG);
    const uint32_t lo = (s & 65535u) * 16807u;
    const uint32_t hi = (s >> 16) * 16807u + (lo >> 16);
    uint32_t x = (hi >> 15) + ((hi & 32767u) << 16) + (lo & 65535u);
    if (x >= 2147483647u)
        x -= 2147483647u;
    randSeedG = static_cast<int32_t>(x);
    return static_cast<int16_t>(x & 65535u);
}
