// Crown envelope sampling into a slice table (ENV on screen, ENVdxf for DXF).
// Only the sampling lives here so far: resetting between passes, projecting,
// drawing and writing the envelope's faces belong to the envelope module's own
// issue, which completes this file.
#include "machinery/Envelope1.h"

#include <cmath>

#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/GeneralUtils.h"
#include "machinery/Orientation.h"

int16_t getTg(point4 P1)
{
    double t;
    getTgw1(&P1, &t);
    return roundT16(t);
}

void sampleEnvelopePass1(EnvelopeR* E, point4 S)
{
    if (S.z > E[9].P.z)
        E[9].P = S;
    if (S.z < E[0].P.z)
        E[0].P = S;
}

// Sector capped at 11 (an azimuth rounded up to 360) and slice at 9 (the
// highest sample gives 10). A slice height of 0 (all samples at one height)
// or a sample below the lowest puts the sample into slice 0 rather than
// converting an undefined quotient.
void sampleEnvelopePass2(EnvelopeR* E, point4 S)
{
    int j = ENVtr > 0 ? getTg(S) / ENVtr : 0;
    if (j > 11)
        j = 11;
    const double q = (S.z - E[0].P.z) / ENVsl;
    int i;
    if (!(q >= 0.0))
        i = 0;
    else if (q >= 9.0)
        i = 9;
    else
        i = int(q);
    const double r2 = S.x * S.x + S.y * S.y;
    if (r2 > E[i].rmax[j]) {
        E[i].rmax[j] = r2;
        E[i].Pmax[j] = S;
    }
}

void getEnvelope1DXF(point4 N) { sampleEnvelopePass1(ENVdxf, N); }

void getEnvelope2DXF(point4 N) { sampleEnvelopePass2(ENVdxf, N); }
