// The conifer working values: TreeParametersC (and its DXF twin) turns CPP
// into the plain globals every conifer walker and law reads, in a fixed order
// whose only random draws are the trunk width profile's.
#include "conifer/ConiferValues.h"

#include <cmath>

#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadGlobals.h"
#include "conifer/ConiferGlobals.h"
#include "base/AppGlobals1.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/WindState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/TrunkWalkState.h"
#include "base/AppGlobals2.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/WindState.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/Laws.h"

namespace {

// Turns the settings table CPP into the global values that the conifer walks read. deriveConifer
// runs its steps in a fixed order because later ones use earlier results: the trunk and crown
// heights precede the lines laid over them, the branch widths precede the twigs and the trunk top,
// and the winding resolution precedes the trunk segments. The generator is seeded again just
// before the trunk profile, so its draws start from the tree's seed. Both public entries run this
// one path and overwrite the previous tree's values.
double p(int n) { return CPP[n].ccv; }
// Narrows the setting to 16 bits, so a fraction would be lost; settings that need one go through
// p.
int16_t ps(int n) { return CPP[n].ccv; }
// Each call moves the shared generator on, so adding or dropping one changes the draws after it. A
// draw of 16384 gives 0.5.
double r32() { return RandomG() / 32768.0; }

void deriveWinding()
{
    TRwstep = p(185) / 100.0;
    TRwa = ps(186);
    TRwt = p(187);
    TRwres = ps(188);
    TRwrs = ps(189);
    TRws = ps(231);
    BGwstep = p(190) / 100.0;
    BGwa = ps(191), BGwt = ps(192), BGwres = ps(193), BGwrs = ps(194);
    for (int d = 1; d <= 3; ++d) {
        // The settings lie in blocks of five per level: d 1 starts at 195, d 2 at 200, d 3 at 205,
        // and the twigs follow at 210.
        int b = 195 + 5 * (d - 1);
        BRwstep[d] = p(b) / 100.0;
        BRwa[d] = ps(b + 1), BRwt[d] = ps(b + 2), BRwres[d] = ps(b + 3), BRwrs[d] = ps(b + 4);
    }
    TWwstep = p(210) / 100.0;
    TWwa = ps(211), TWwt = ps(212), TWwres = ps(213), TWwrs = ps(214);
}

void deriveMold()
{
    TRMoldA = ps(215);
    TRMoldW = p(216) / 100.0;
    TRMoldH = p(217) / 100.0;
    TRMoldRS = ps(218);
    TRMoldC = p(219) / 10.0;
    TRMoldRAmn = p(215) / p(228);
    TRMoldRAmx = p(215) / p(229);
    TRMoldType = ps(220);
    TRMoldSP = p(230);
    // Needs BTRh already set: the line rises from 0 at the trunk's foot to its full value at the
    // top.
    TRMoldSPsc = clVal(0, 0, BTRh, TRMoldSP * p(250) * BTRh);
    MoldActive = (TRMoldW != 0 && TRMoldA != 0) ? 1 : 0;
}

void deriveTrunkOutput()
{
    BTRtr = ps(20);
    BTRm = ps(21);
    TBGlock = ps(227);
    CAPm = ps(276);
    BTRpc = ps(134);
    BTRlcnA = ps(165);
    BTRtcnA = ps(166);
    BTRtcn = ps(167);
    // Unit vector in the horizontal plane from an angle in degrees: 90 gives (0, 1, 0).
    BTRtcnv.x = std::cos(p(167) * euler);
    BTRtcnv.y = std::sin(p(167) * euler);
    BTRtcnv.z = 0;
    // The line gives 15 at +1 and BTRpc at -1, so a BTRpc of 5 gives 10 at 0.
    BTRtcnc = clVal(1, 15, -1, BTRpc);
}

void deriveBoughs()
{
    BBGl = p(22) / 10.0;
    BBGmxl = CPP[22].cmx / 10.0;
    BBGmnl = p(23) / 100.0;
    if (BBGmnl > BBGl)
        BBGmnl = BBGl;
    // Has to be set before the first coniferCurvingLine call below, which measures the crown's
    // height against it.
    BBGmnlA = 0.01;
    BBGa = ps(26);
    BBGmna = 30, BBGmxa = 150;
    BBGLa = p(27) / 100.0;
    BBGac = p(28);
    BBGacs = ps(29);
    BBGcf = p(30);
    BBGcfLL = ps(184);
    BBGcfc = coniferCurvingLine(BBGcf, p(175));
    BBGd = p(31) / 100.0;
    BBGpf = ps(32);
    BBGt = ps(33);
    BBGrtA = ps(237);
    BBGtr = ps(35);
    BBGm = ps(36);
    BBGtplc = p(39);
    BBGbtlc = p(40);
    CBGtplco = p(41) / 10.0;
    CBGbtlco = p(42) / 10.0;
    CBGll = p(37) / 2.0;
    CBGlmnle = ps(38);
    // The setting counts down from its maximum: a maximum of 100 and a value of 70 give 0.3, and
    // the maximum itself gives 0.
    CBGdc = (CPP[43].cmx - p(43)) / 100.0;
    CBGmxg = ps(44);
    // Setting 173 is taken off the value of CBGmxg and the result is held at 0: 5 less 2 gives 3,
    // 5 less 7 gives 0.
    CBGmng = static_cast<int16_t>(ps(44) - ps(173));
    if (CBGmng < 0)
        CBGmng = 0;
    CBGgs = p(45);
    CBGlg = ps(46);
    CTWins = ps(181);
    // Both sides of the crown profile start defined: a side that the profile
    // does not reach (a crown centre at the crown bottom or at the top) keeps
    // zeros, never the coefficients of an earlier tree.
    HornAt = HornBt = HornCt = HornAb = HornBb = HornCb = 0.0;
    getHornParameters();
}

void deriveBranches()
{
    // Level 1 multiplies two percentages, so 80 and 50 give 0.4; levels 2 and 3 have one
    // percentage each.
    BBRl[1] = p(47) / 100.0 * p(238) / 100.0;
    BBRl[2] = p(239) / 100.0;
    BBRl[3] = p(240) / 100.0;
    BBRmnl = p(48) / 100.0;
    BBRmnlA = 0.01;
    BBRlc[1] = p(49) / 100.0 * p(241) / 100.0;
    BBRlc[2] = p(242) / 100.0;
    BBRlc[3] = p(243) / 100.0;
    for (int d = 1; d <= 3; ++d)
        BBRa[d] = p(53) * p(243 + d) / 100.0;
    BBRmna = 20;
    BBRac[1] = p(54) / 100.0 * p(247) / 100.0;
    BBRac[2] = p(248) / 100.0;
    BBRac[3] = p(249) / 100.0;
    for (int d = 1; d <= 3; ++d) {
        BBRcf[d] = p(219 + 2 * d);
        // The curving and its change alternate in the table: 221 and 222 for level 1, 223 and 224
        // for level 2, 225 and 226 for level 3.
        BBRcfc[d] = coniferCurvingLine(BBRcf[d], p(220 + 2 * d));
        BBRd[d] = p(55 + d) / 100.0;
        BBRpf[d] = ps(61 + d);
        BBRs[d] = p(58 + d);
        BBRph[d] = ps(65 + d);
        BBRtr[d] = ps(69 + d);
        BBRm[d] = ps(72 + d);
    }
    BBrT = ps(65);
    BBrT180 = 90;
    BBRmxn = 90;
    CBRll = p(182) / 2.0;
    // Half-width per unit of length, from a full width in thousandths: 20 gives 0.01. The trunk
    // top multiplies it by the top bough's length.
    BBRwc = p(51) / 1000.0 * 0.5;
    BBRewc = ps(174);
    BBRmxwc = CPP[51].cmx / 1000.0 * 0.5;
    BBRmnw = p(52) / 1000.0 * 0.5;
    minBrS = 0.01;
}

void deriveTwigs()
{
    BTWl = p(76) / 100.0;
    BTWmnl = CPP[76].cmn / 100.0;
    BTWrl = p(77) / 100.0;
    BTWsg1 = 0.01;
    BTWa = ps(79);
    BTWra = ps(80);
    BTWrt = 5;
    BTWcf = p(81);
    BTWcfc = coniferCurvingLine(BTWcf, p(177));
    BTWd = p(82) / 100.0;
    BTWpf = ps(83);
    BTWph = ps(84);
    BTWmxn = 40;
    CTWll = p(183) / 2.0;
    // Copies the branches' least half-width, so deriveBranches must run first or the twigs get the
    // previous tree's value.
    BTWw = BBRmnw;
    BTWtr = ps(86);
    BTWm = ps(87);
}

// Six control heights from base to top with their half-widths, randomised by
// the share BTRrw; 6 to 10 draws (a region that collapses draws no width).
void deriveTrunkProfile()
{
    const double BTRmnsg = 0.05;
    const double BTRwsf = p(17) / 100.0;
    const double BTRrw = p(18) / 100.0;
    BTRwr[0] = 0;
    for (int k = 1; k <= 4; ++k)
        BTRwr[k] = p(6 + k) * BTRh / 100.0;
    BTRwr[5] = BTRh;
    // Each height moves by a share of the gap between its neighbours, then is held between them,
    // so ascending settings stay ascending. With neighbours at 0 and 5, height 2, draw 0.5 and
    // share 0.2 the result is 2 + 0.5 * 5 * 0.2 = 2.5.
    for (int k = 1; k <= 4; ++k) {
        BTRwr[k] = BTRwr[k] + r32() * (BTRwr[k + 1] - BTRwr[k - 1]) * BTRrw;
        if (BTRwr[k] > BTRwr[k + 1])
            BTRwr[k] = BTRwr[k + 1];
        else if (BTRwr[k] < BTRwr[k - 1])
            BTRwr[k] = BTRwr[k - 1];
    }
    const double BTRmxw = CPP[11].cmx / 100.0 * 0.5;
    double BTRmnw = CPP[11].cmn / 100.0 * 0.5;
    if (BTRmnw > BTRmxw)
        BTRmnw = BTRmxw;
    auto clampWidth = [&](double w) {
        if (w > BTRmxw)
            return BTRmxw;
        if (w < BTRmnw)
            return BTRmnw;
        return w;
    };
    // Takes one draw per call, made before the clamp: a setting of 40 with scale 1, draw 0.5 and
    // share 0.1 gives 0.2 + 0.5 * 0.2 * 0.1 = 0.21.
    auto drawWidth = [&](int n) {
        double w = p(n) / 100.0 * 0.5 * BTRwsf;
        w = w + r32() * w * BTRrw;
        return clampWidth(w);
    };
    BTRw[0] = drawWidth(11);
    BTRcmxw = BTRw[0];
    for (int k = 1; k <= 4; ++k) {
        // A region lower than 0.05 is folded onto the knot below, height and width alike. The next
        // region is then measured from that lowered height.
        if (BTRwr[k] - BTRwr[k - 1] < BTRmnsg) {
            BTRwr[k] = BTRwr[k - 1];
            BTRw[k] = BTRw[k - 1];
        } else {
            BTRw[k] = drawWidth(11 + k);
            if (BTRw[k] > BTRcmxw)
                BTRcmxw = BTRw[k];
        }
    }
    double top = p(16) / 100.0 * 0.5 * BTRwsf;
    // Drawn before the choice below, so this draw takes place whichever way the top width is set.
    top = top + r32() * top * BTRrw;
    if (CBGlmnle == 1) {
        // The half-width that carries the top bough; neither clamped nor the
        // largest width.
        BTRw[5] = getBGlengthC2(BTRh) * BBRwc + BBRmnw;
    } else {
        BTRw[5] = clampWidth(top);
        if (BTRw[5] > BTRcmxw)
            BTRcmxw = BTRw[5];
    }
    // The last region is treated from above, once the top width is final: knots within 0.05 of the
    // top take its height and width.
    for (int i = 4; i >= 1; --i)
        if (BTRwr[5] - BTRwr[i] < BTRmnsg) {
            BTRwr[i] = BTRwr[5];
            BTRw[i] = BTRw[5];
        }
    BTRwrn[0] = clValNull();
    // Maps each region's heights to 0..1: between 2 and 6 a height of 3 gives 0.25.
    for (int k = 1; k <= 5; ++k)
        BTRwrn[k] = clVal(BTRwr[k - 1], 0, BTRwr[k], 1);
    BTRwtv[0] = BTRwtv[5] = 0;
    // The slope at an inner knot is half the width difference of its two neighbours: 0.20 above
    // and 0.30 below give -0.05. Both ends stay flat.
    for (int k = 1; k <= 4; ++k)
        BTRwtv[k] = (BTRw[k + 1] - BTRw[k - 1]) / 2.0;
    BTRwsg[0] = 0;
    for (int k = 1; k <= 5; ++k) {
        const double s = BTRwr[k] - BTRwr[k - 1];
        // Equal widths need a single segment over the whole region. This also catches folded
        // regions, which get length 0.
        if (BTRw[k] == BTRw[k - 1]) {
            BTRwsg[k] = s;
        } else {
            // atan2 gives 90 degrees for a region of no height.
            const double Ae = std::atan2(std::fabs(BTRw[k] - BTRw[k - 1]), s) / euler;
            // Steeper regions get shorter segments: height 1 and a width change of 1 make 45
            // degrees, so a TRwres of 9 gives 1 / 45 * 9 = 0.2.
            BTRwsg[k] = s / Ae * TRwres;
        }
    }
}

void deriveNeedles()
{
    CNDl = p(104) / 1000.0;
    CNDrl = p(105) / 100.0;
    CNDw = p(106) / 1000.0 * 0.5;
    CNDsg = p(107);
    CNDtr = ps(108);
    CNDa = ps(109);
    CNDmna = CPP[109].cmn;
    CNDra = ps(110);
    CNDtg = ps(119);
    CNDcf = p(111);
    CNDcfc = (CPP[180].cmx - p(180)) * CNDcf / 100.0;
    CNDd = p(112) / 1000.0;
    // The percentage is turned round, so 30 becomes 0.7; the element walks pass the twig and level
    // 3 values of this kind to startNeedles.
    CNDstr = (100 - p(113)) / 100.0;
    CNDsbg = (100 - p(114)) / 100.0;
    CNDsbr[0] = 0;
    for (int d = 1; d <= 3; ++d)
        CNDsbr[d] = (100 - p(114 + d)) / 100.0;
    CNDstw = (100 - p(118)) / 100.0;
    CNDan = ps(120);
    CNDm = ps(121);
    // Reads CNDl, CNDw and the present ScaleFactor, so it must follow the first two, and a change
    // of scale needs a new derivation.
    CNDline = needleLineStyle();
    // Sideways reach of a needle: 30 degrees and a length of 0.02 give 0.01.
    CNDanl = std::sin(CNDa * euler) * CNDl;
    CLFpc = ps(162);
    CLFcnA = ps(172);
    CLFcnc = p(163) / 100.0;
}

// The one derivation both entries run; the numbered steps are the order the
// random generator depends on.
void deriveConifer()
{
    deriveWinding();                                   // 1
    BRS = ps(1);                                       // 2
    randSeedG = BRS;
    BTRh = p(2) / 10.0;
    BBTh = p(3) * BTRh / 100.0;
    // A crown centre of 100 % is the trunk top itself: the sum below can land
    // an ulp under it, which would leave an upper crown of no height.
    BCrC = p(4) >= 100 ? BTRh : BBTh + (BTRh - BBTh) * p(4) / 100.0;
    deriveMold();                                      // 3
    deriveTrunkOutput();                               // 4
    deriveBoughs();                                    // 5 (with the crown profile)
    deriveBranches();                                  // 6
    deriveTwigs();                                     // 7
    // Seeding again keeps the trunk profile independent of any draw made in the steps before it.
    randSeedG = BRS;                                   // 8: the profile's draws
    deriveTrunkProfile();
    deriveNeedles();                                   // 9
    BLFpc[0] = ps(147);                                // 10
    ENVm = ps(277);
    BCmaxCurve = 50;
    OnCanvas = 1;
}

}  // namespace

lCoef coniferCurvingLine(double cf, double change)
{
    const double cfe = cf - change * cf / 100.0;
    // A crown this low would put both ends of the line at nearly the same height, so a level line
    // over the top 0.01 is returned instead.
    if (BTRh - BBTh < BBGmnlA)
        return clVal(BTRh - 0.01, cf, BTRh, cf);
    // The reduced value goes to the top for negative curving and to the crown bottom otherwise.
    // With a change of 25, 40 runs from 30 up to 40, and -40 runs from -40 to -30.
    if (cf < 0)
        return clVal(BBTh, cf, BTRh, cfe);
    return clVal(BBTh, cfe, BTRh, cf);
}

int16_t needleLineStyle()
{
    // The length test comes first, so it holds in every mode: at scale 100 a needle of 0.015
    // measures 1.5 and is left out.
    if (ScaleFactor * CNDl < 2)
        return 0;
    if (ModelMode == 1)
        return 1;
    if (ScaleFactor * CNDw < 1)
        return 1;
    return 2;
}

void TreeParametersC() { deriveConifer(); }

void TreePCDXFxxx() { deriveConifer(); }
