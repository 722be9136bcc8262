// The DXF number text written the slow, plain way, one digit at a time: the
// reference the writer's formatter is checked against (tests) and timed
// against (benchmarks). [-]integer.ffffff CR LF, both parts truncated; -1 for
// a value that has no number text.
#pragma once
#include <cmath>
#include <cstdint>

inline int referenceReal6(double n, char* s)
{
    const double a = std::fabs(n);
    if (!std::isfinite(n) || !(a < 9223372036854775808.0))
        return -1;
    uint64_t I = static_cast<uint64_t>(a);
    uint64_t F = static_cast<uint64_t>((a - static_cast<double>(I)) * 1000000.0);
    if (F > 999999)
        F = 999999;
    char* p = s;
    if (n < 0)
        *p++ = '-';
    char digits[20];
    int nd = 0;
    do {
        digits[nd++] = static_cast<char>('0' + I % 10);
        I /= 10;
    } while (I != 0);
    while (nd > 0)
        *p++ = digits[--nd];
    *p++ = '.';
    for (int i = 5; i >= 0; --i) {
        p[i] = static_cast<char>('0' + F % 10);
        F /= 10;
    }
    p += 6;
    *p++ = '\r';
    *p++ = '\n';
    return static_cast<int>(p - s);
}
