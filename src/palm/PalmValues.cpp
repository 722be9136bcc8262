// The run values of a palm: seeds, random amplitudes, the randomised trunk
// height, angle and twist, crownshaft height and frond length, and the copied
// modes, switches and colours, drawn from PPP at the start of every run. The
// values that depend on the palm's shape are derived per trunk walk
// (PalmTrunkValues.cpp, PalmCrown.cpp).
#include "palm/PalmValues.h"
#include "palm/PalmRenderState.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/EnvelopeState.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "palm/PalmLaws.h"

namespace {

int16_t P(int n) { return PPP[n].ccv; }
// Only the value 1 counts as on; any other value reads as off.
bool on(int n) { return PPP[n].ccv == 1; }

// A randomised length parameter in tenths of a metre: one draw, clamped to
// the parameter's own range.
double drawLength(int n, double amplitude)
{
    double L = P(n) / 10.0;
    // The draw is made even at amplitude 0, so a switched-off parameter still uses its place in
    // the sequence. A value of 85 with a draw of 0.5 and amplitude 0.1 goes from 8.5 to 8.925 m.
    L += drawPalmR() * L * amplitude;
    return clampHiLo(L, PPP[n].cmn / 10.0, PPP[n].cmx / 10.0);
}

// A randomised angle parameter: one draw of whole degrees, clamped.
int16_t drawAngle(int n, int16_t amplitude)
{
    // The sum is held in 32 bits and clamped before it is narrowed, so the offset cannot wrap a
    // 16-bit angle. Amplitude 10 and a draw of 0.5 add 5 degrees.
    const int32_t A = P(n) + roundT16(drawPalmR() * amplitude);
    return int16_t(clampHiLo(A, PPP[n].cmn, PPP[n].cmx));
}

}  // namespace

// Turns the switches into amplitudes: 0.1 is a fraction of the length it is applied to, 10 is in
// degrees. Switch 6 governs both the curving region tops and the curving angles.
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
    // The raw parameter is kept beside the amplitude made from it, so a value other than 0 or 1
    // survives here although it gives amplitude 0.
    PSTrtwA = P(97);
    PSTrcfr = on(98) ? 0.1 : 0.0;
    PSTrcfc = on(98) ? 10 : 0;
    PSTrd = on(99) ? 0.1 : 0.0;
    PST1r = on(100) ? 0.1 : 0.0;
}

// Both leaflet amplitudes are fractions; no angle amplitude is set here.
void getLFRandomOffsets()
{
    PLFrd = on(181) ? 0.1 : 0.0;
    PLFrpl = on(182) ? 0.1 : 0.0;
}

// Amplitudes come first because the draws below use them. Trunk and crownshaft sizes then come
// from the trunk seed and the frond length from the stem seed; the rest is copied without a draw.
void PalmParameters()
{
    PTRrs = P(1);
    PSTrs = P(94);
    PLFrs = P(180);
    getTRRandomOffsets();
    getSTRandomOffsets();
    getLFRandomOffsets();

    // Height, inclination, azimuth and crownshaft height use the draws in this order. Swapping two
    // of them, or adding a draw between them, changes the palm a seed gives.
    seedPalm(PTRrs);
    PTRh = drawLength(10, PTRrh);
    PTRa = drawAngle(28, PTRra);
    PTRtw = drawAngle(29, PTRrtw);
    // Needs the drawn height and azimuth. An azimuth of 30 with parameter 237 at 90 runs from 30
    // at the base through 75 at half height to 120 at the top.
    PTRtwc = palmLine(0, PTRtw, PTRh, PTRtw + P(237));
    PCSh = drawLength(72, PCSrh);

    // Seeding again separates the frond length from the trunk draws, so a change in the trunk seed
    // leaves it as it was.
    seedPalm(PSTrs);
    PSTl = drawLength(104, PSTrl);

    // Unlike the frond length, the leaflet length is taken as set, with no draw and no clamp.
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
    // Slot 0 stays untouched: the curving regions are numbered from 1, and trunkCurving reads
    // PTRcD with the same index.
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

// Forwarding keeps the draws the same for both entries, so equal seeds and parameters give the
// same run values in the DXF output and on the display.
void PalmPDXFxxx() { PalmParameters(); }

// These values are globals that outlive a run, so what is not restored here carries over into the
// next one. The numbers repeat the initialisers in PalmValues.h; a changed start value has to be
// changed in both places.
void resetPalmValues()
{
    resetPalmRenderState();
    PTRm = 3;
    PCSm = 3;
    PSTm = 3;
    PLFm = 2;
    // 1 marks a part as walked, so after a reset no part is skipped.
    PTRmm = 1;
    PCSmm = 1;
    PSTmm = 1;
    PLFmm = 1;
    PTRrs = 1;
    PSTrs = 1;
    PLFrs = 1;
    // The continuation seeds restart at 1 because 0 is not a valid value for them.
    PTRcrs = 1;
    PSTcrs = 1;
    PLFcrs = 1;
    PTRrh = 0;
    PTRrw = 0;
    PTRrcfr = 0;
    PTRra = 0;
    PTRrtw = 0;
    PTRrcfc = 0;
    PCSrh = 0;
    PCSrw = 0;
    PSTrl = 0;
    PSTrcfr = 0;
    PSTrd = 0;
    PST1r = 0;
    PSTra = 0;
    PSTrtw = 0;
    PSTrcfc = 0;
    PSTrtwA = 0;
    PLFrd = 0;
    PLFrpl = 0;
    PTRh = 0;
    PTRa = 0;
    PTRtw = 0;
    PTRtwc = lCoef{};
    PCSh = 0;
    PSTl = 0;
    PLFl = 0;
    PSTa = 0;
    PTRtr = 8;
    PCStr = 8;
    PSTtr = 5;
    PTRwEqu = 1;
    // The array loops also clear slot 0, which the derivations mostly leave alone.
    for (auto& v : PTRcD)
        v = int16_t{};
    for (auto& v : PSTccD)
        v = int16_t{};
    for (auto& v : PLFccD)
        v = int16_t{};
    PTRtx1lcD = 1;
    PTRtx1i = 0;
    PSTprlcD = 1;
    PLFty = 0;
    PLFtty = 0;
    PTRpc = 94;
    PSTpc[0] = 254;
    PSTpc[1] = 174;
    // A step length is a multiple of this angle, so 0 would give steps of length 0. trunkWidths
    // replaces it with parameter 11.
    PTRsg = 5;
    for (auto& v : PTRwr)
        v = double{};
    for (auto& v : PTRw)
        v = double{};
    for (auto& v : PTRwtv)
        v = double{};
    for (auto& v : PTRwrn)
        v = lCoef{};
    PTRmxw = 0;
    PTRmnw = 0;
    PTRcmxw = 0;
    for (auto& v : PTRcr)
        v = double{};
    for (auto& v : PTRc)
        v = lCoef{};
    for (auto& v : PTRcsg)
        v = double{};
    for (auto& v : PTRwsg)
        v = double{};
    PTRlcnA = 0;
    PTRtcnA = 0;
    PTRtcn = 0;
    PTRtx = 0;
    PTRlcn = lCoef{};
    PTRtcns = lCoef{};
    PTRtcne = lCoef{};
    PTRtx1l = 0;
    PTRtx1rl = 0;
    PTRtx1wo = 0;
    PTRtx1lo = 0;
    PTRtx1lcs = 0;
    PTRtx1lc = lCoef{};
    PTRtx1rs = 0;
    PTRtx2w = 0;
    PTRtx2l = 0;
    PTRtx2lcs = 0;
    PTRtx2rl = 0;
    PTRtx2d = 0;
    PTRtx2sg = 0;
    PTRtx2lc = lCoef{};
    PTRtx2a = 0;
    // Width sections are numbered from 1; slot 0 of the section lines holds only a null line.
    PTRwrc = 1;
    for (auto& v : PCSwr)
        v = double{};
    for (auto& v : PCSw)
        v = double{};
    for (auto& v : PCSwtv)
        v = double{};
    for (auto& v : PCSwrn)
        v = lCoef{};
    for (auto& v : PCSwsg)
        v = double{};
    PCSmxw = 0;
    PCSmnw = 0;
    PCSlcnA = 0;
    PCStcnA = 0;
    PCStcn = 0;
    // An index near the middle of the 15..94 ramp, valid until crownshaftColour works out the real
    // one.
    PCSpc = 55;
    PCSlcn = lCoef{};
    PCStcns = lCoef{};
    PCStcne = lCoef{};
    PCSwrc = 1;
    PCSlargestW = 0;
    PSTst1 = 0;
    PSTdl = 0;
    PSTdlac = lCoef{};
    PLFdla = 30;
    PSTpr = 0;
    PSTrpr = 0;
    PSTprl = 0;
    PSTprlmn = 0;
    PSTprlc = lCoef{};
    PSTsg = 5;
    PSTw0mx = 0;
    PSTw0c = 0;
    for (auto& v : PSTlr)
        v = double{};
    for (auto& v : PSTlc)
        v = lCoef{};
    PSTle = 0;
    for (auto& v : PSTar)
        v = double{};
    for (auto& v : PSTac)
        v = lCoef{};
    PSTae = 0;
    PSTbac1 = lCoef{};
    PSTbac2 = lCoef{};
    PSTbach1 = 0;
    PSTbach2 = 0;
    PSTccs = 0;
    for (auto& v : PSTcc)
        v = lCoef{};
    PSTc180 = 0;
    PSTtw = 0;
    PSTtwc2 = 0;
    // A spacing along the crownshaft, so its start value is positive: at 0 the fronds would not
    // move up from one another.
    PSTd = 0.1;
    for (auto& v : PSTlcnA)
        v = int16_t{};
    PSTcs = 0;
    for (auto& v : PSTlcnc)
        v = lCoef{};
    PSTisdl = 0;
    PSTispr = 0;
    PLFmnl = 0;
    PLFrl = 0;
    PLFsg = 5;
    PLFres = 0.05;
    PLFtw = 90;
    PLFrtw = 0;
    PLFatwcop = 0;
    PLFrtwcop = 0;
    PLFdpa = 8;
    PLFdpi = 0.02;
    for (auto& v : PLFlrpa)
        v = int16_t{};
    for (auto& v : PLFlcpa)
        v = lCoef{};
    PLFlpae = 0;
    PLFtwcmr = lCoef{};
    PLFccs = 0;
    for (auto& v : PLFcc)
        v = lCoef{};
    PLFrcr = 0;
    PLFrc = 0;
    PLFrac = 0;
    PLFw1 = 0;
    PLFw0 = 0;
    PLFpf = 0;
    for (auto& v : PLFlcnA)
        v = int16_t{};
    PLFcs = 0;
    for (auto& v : PLFlcnc)
        v = lCoef{};
    // Step and length start equal, so the stem base is a single step until a frond sets its own
    // values.
    PSTbsg = 0.01;
    PSTbl = 0.01;
    PSTba = 0;
    PSTbac = lCoef{};
    PSTw0 = 0.02;
    PSTw1 = 0.005;
    PSTw1r = 0;
    PSTw2r = 0;
    for (auto& v : PSTcr)
        v = double{};
    for (auto& v : PSTc)
        v = lCoef{};
    for (auto& v : PSTcsg)
        v = double{};
    PSTdlc = lCoef{};
    for (auto& v : PSTtwr)
        v = double{};
    PSTcA = 0;
    // The two limits span the green colour set 175..254, and the colours below start at its upper
    // end.
    PSTc1mn = 175;
    PSTc2mx = 254;
    PSTc1 = 254;
    PSTc2 = 254;
    PSTbpc = 254;
    PSTlcn = lCoef{};
    PLFpl = 0;
    PLFa = 90;
    PLFra = 0;
    for (auto& v : PLFac)
        v = lCoef{};
    PLFa12 = 0;
    PLFtwcmr1 = lCoef{};
    PLFtwcmr2 = lCoef{};
    PLFtwcopv = 0;
    PLFtwcopvs = 0;
    PLFtwcops = 0;
    PLFtwcope = 0;
    PLFtwcop = lCoef{};
    for (auto& v : PLFlr)
        v = double{};
    for (auto& v : PLFlc)
        v = double{};
    for (auto& v : PLFlrn)
        v = lCoef{};
    for (auto& v : PLFar)
        v = double{};
    PLFae = 0;
    PLFcA = 0;
    // The leaflet colours start with the same limits and upper end as the stem colours above.
    PLFc1mn = 175;
    PLFc2mx = 254;
    PLFc1 = 254;
    PLFc2 = 254;
    PLFpxl = 0;
    for (auto& v : PLFcr)
        v = double{};
    for (auto& v : PLFc)
        v = lCoef{};
    for (auto& v : PLFcsg)
        v = double{};
    PLFw1r = 0;
    PLFw2r = 0;
    PLFdlac = lCoef{};
    PLFlcn = lCoef{};
    PLFtw2 = 0;
    PLFtw2c = lCoef{};
    PLFispr = 0;
    resetPStem();
}
