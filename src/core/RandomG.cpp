// RandomG: bit-exact minimal-standard step on randSeedG (Schrage-free 32-bit
// split, every intermediate kept within 32 unsigned bits).
#include "core/RandomG.h"

int16_t RandomG()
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
