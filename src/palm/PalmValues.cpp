// The run values of a palm: seeds, random amplitudes, the randomised trunk
// height, angle and twist, crownshaft height and frond length, and the copied
// modes, switches and colours, drawn from PPP at the start of every run. The
// values that depend on the palm's shape are derived per trunk walk
// (PalmTrunkValues.cpp, PalmCrown.cpp).
#include "palm/PalmValues.h"

#include "broadleaf/BroadGlobals.h"
#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/GeneralUtils.h"
#include "core/RandomG.h"
#include "palm/PalmLaws.h"

namespace {

int16_t P(int n) { return PPP[n].ccv; }
bool on(int n) { return PPP[n].ccv == 1; }

// A randomised length parameter in tenths of a metre: one draw, clamped to
// the parameter's own range.
double drawLength(int n, double amplitude)
{
    double L = P(n) / 10.0;
    L += drawPalmR() * L * amplitude;
    return clampHiLo(L, PPP[n].cmn / 10.0, PPP[n].cmx / 10.0);
}

// A randomised angle parameter: one draw of whole degrees, clamped.
int16_t drawAngle(int n, int16_t amplitude)
{
    const int32_t A = P(n) + roundT16(drawPalmR() * amplitude);
    return int16_t(clampHiLo(A, PPP[n].cmn, PPP[n].cmx));
}

}  // namespace

void getTRRandomOffsets()
{
    PTRrh = on(2) ? 0.1 : 0.0;
    PTRrw = on(3) ? 0.1 : 0.0;
    PTRra = on(4) ? 10 : 0;
    PTRrtw = on(5) ? 10 : 0;
    PTRrcfr = on(6) ? 0.1 : 0.0;
    PTRrcfc = on(6) ? 10 : 0;
    PCSrh = on(7) ? 0.1 : 0.0;
    PCSrw = on(8) ? 0.1 : 0.0;
}

void getSTRandomOffsets()
{
    PSTrl = on(95) ? 0.1 : 0.0;
    PSTra = on(96) ? 10 : 0;
    PSTrtw = on(97) ? 10 : 0;
    PSTrtwA = P(97);
    PSTrcfr = on(98) ? 0.1 : 0.0;
    PSTrcfc = on(98) ? 10 : 0;
    PSTrd = on(99) ? 0.1 : 0.0;
    PST1r = on(100) ? 0.1 : 0.0;
}

void getLFRandomOffsets()
{
    PLFrd = on(181) ? 0.1 : 0.0;
    PLFrpl = on(182) ? 0.1 : 0.0;
}

void PalmParameters()
{
    PTRrs = P(1);
    PSTrs = P(94);
    PLFrs = P(180);
    getTRRandomOffsets();
    getSTRandomOffsets();
    getLFRandomOffsets();

    seedPalm(PTRrs);
    PTRh = drawLength(10, PTRrh);
    PTRa = drawAngle(28, PTRra);
    PTRtw = drawAngle(29, PTRrtw);
    PTRtwc = palmLine(0, PTRtw, PTRh, PTRtw + P(237));
    PCSh = drawLength(72, PCSrh);

    seedPalm(PSTrs);
    PSTl = drawLength(104, PSTrl);

    PLFl = P(186) / 10.0;
    PSTa = P(120);
    PTRtr = P(13);
    PCStr = P(75);
    PSTtr = P(110);
    PTRm = P(14);
    PCSm = P(76);
    PSTm = P(111);
    PLFm = P(196);
    PTRwEqu = P(27);
    for (int k = 1; k <= 3; ++k) {
        PTRcD[k] = P(35 + k);
        PSTccD[k] = P(136 + k);
        PLFccD[k] = P(220 + k);
    }
    PTRtx1lcD = P(60);
    PTRtx1i = P(65);
    PSTprlcD = P(144);
    PLFty = P(183);
    PLFtty = P(184);
    PTRpc = P(40);
    PSTpc[0] = P(147);
    PSTpc[1] = P(163);
    PLFpc[0] = P(230);
    PLFpc[1] = P(233);
    OnCanvas = 1;
    ENVm = P(277);
}

void PalmPDXFxxx() { PalmParameters(); }

void resetPalmValues()
{
    PTRm = PCSm = PSTm = 3;
    PLFm = 2;
    PTRmm = PCSmm = PSTmm = PLFmm = 1;
    PTRrs = PSTrs = PLFrs = PTRcrs = PSTcrs = PLFcrs = 1;
    PTRrh = PTRrw = PTRrcfr = PCSrh = PCSrw = PSTrl = PSTrcfr = PSTrd = PST1r = PLFrd = PLFrpl = 0;
    PTRra = PTRrtw = PTRrcfc = PSTra = PSTrtw = PSTrcfc = PSTrtwA = 0;
    PTRh = PCSh = PSTl = PLFl = 0;
    PTRa = PTRtw = PSTa = 0;
    PTRtwc = lCoef{};
    PTRtr = PCStr = 8;
    PSTtr = 5;
    PTRwEqu = 1;
    for (int k = 0; k < 4; ++k)
        PTRcD[k] = PSTccD[k] = PLFccD[k] = 0;
    PTRtx1lcD = PSTprlcD = 1;
    PTRtx1i = PLFty = PLFtty = 0;
    PTRpc = 94;
    PSTpc[0] = 254;
    PSTpc[1] = 174;
    PTRwrc = PCSwrc = 1;
    PSTisdl = PSTispr = PLFispr = 0;
    PSTcrs = PLFcrs = 1;
    resetPStem();
}
