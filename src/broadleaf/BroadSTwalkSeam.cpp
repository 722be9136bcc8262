// Seam for the stem walk: until the stem segment walker and the leaves exist,
// a stem does what the stem walk does before its first segment (reseed, poll,
// envelope and saw tests, colour and curving draws) and emits nothing. The
// stem walk's own module replaces this file.
#include "broadleaf/BroadSTutil2.h"

#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/RandomG.h"
#include "core/Redraw1.h"
#include "machinery/Saw1.h"

void modelStemx(int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, int16_t STn, int32_t rs,
                point4 Ppp, double Appg, double Tppg, int LastST, point4 Ppr, double Lp, double Ap, double Apg,
                double Tp, double Tpg, double FCn)
{
    randSeedG = rs;
    StopDrawing();
    if (JumpToEventLoop || ENVpass1 == 1)
        return;
    if (isCutOffST(BGn, BR1n, BR2n, BR3n, TWn, STn))
        return;
    for (int i = 0; i < 3; ++i)   // the colour choice's three draws
        RandomG();
    lCoef Apc;
    int16_t TR;
    StemParameters(Apg, Lp, &Apc, &TR);
}
