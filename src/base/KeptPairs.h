// Results of pure direction functions of four angles, kept for the argument
// sets met last. A walk asks again and again for the same pair of directions
// (every segment of a straight element, every ring of a segment); the value
// is computed once by the same function and then reused. A slot holds the
// four arguments' exact bits and the two results; it is only ever replaced,
// so a hit gives bit for bit what the computation gives.
#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

struct KeptPair {
    uint64_t key[4];
    double r0, r1;
    bool full;
};

template <int Bits>
class KeptPairs {
public:
    // The slot for (a, b, c, d); *hit tells whether it holds their results.
    KeptPair& find(double a, double b, double c, double d, bool* hit)
    {
        const uint64_t k[4] = {std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b),
                               std::bit_cast<uint64_t>(c), std::bit_cast<uint64_t>(d)};
        // The four keys are folded side by side (no chain of products): the
        // slot is chosen by one product whose top bits depend on every bit.
        const uint64_t h = k[0] ^ std::rotl(k[1], 16) ^ std::rotl(k[2], 32) ^ std::rotl(k[3], 48);
        KeptPair& s = slots_[(h * 0x9E3779B97F4A7C15ull) >> (64 - Bits)];
        *hit = s.full && s.key[0] == k[0] && s.key[1] == k[1] && s.key[2] == k[2] && s.key[3] == k[3];
        if (!*hit) {
            for (int i = 0; i < 4; ++i)
                s.key[i] = k[i];
            s.full = false;
        }
        return s;
    }

private:
    std::array<KeptPair, size_t(1) << Bits> slots_{};
};
