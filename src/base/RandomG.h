// The one pseudo-random generator of the system (minimal standard, 16807 mod 2^31-1).
#pragma once
#include <cstdint>

// randSeedG: the generator's whole state; its bits are read as unsigned, callers
// write it as a signed 32-bit value. 0 at start, set before every generation.
inline int32_t randSeedG = 0;

// Advances randSeedG one step and returns the low 16 bits of the new state,
// read as a signed number (-32768..32767).
int16_t RandomG();
