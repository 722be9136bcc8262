// The broadleaf working values: TreeParametersB (and its DXF twin) turns BPP
// into the plain globals every broadleaf walker and law reads, in a fixed
// order whose only random draws are the trunk width profile's. Also the
// conifer's crown profile coefficients. The walks live in their own modules.
#include <cmath>

#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadGlobals.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/LeafLibrary.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/TrunkWalkState.h"

namespace {

// Turns the slots of BPP into globals: percentages become fractions, lengths are divided down, and
// widths become radii. The steps share those globals, so their order matters. Tree height and
// crown base must be set before the curving lines are built, winding before the trunk profile, and
// branch widths before the stems. The seed is set before the trunk profile, so that its draws
// repeat for the same tree. getHornParameters runs separately and reads the heights and bough
// length already derived.
double p(int n) { return BPP[n].ccv; }
int16_t ps(int n) { return BPP[n].ccv; }
double r32() { return RandomG() / 32768.0; }

// Curving line over the trunk height: from the smaller of cf and the changed
// curving at the crown base to the larger at the trunk top.
lCoef curvingLine(double cf, double cc)
{
    // With cf 50 and cc 20 the changed curving is 40, so the line rises from 40 at the crown base
    // to 50 at the top. With cf -50 it is -40, and the line runs from -50 to -40.
    double cfe = cf - cc * cf / 100.0;
    // A crown of almost no height has no usable slope, so the curving stays constant over a short
    // dummy interval.
    if (BTRh - BBTh < 0.01)
        return clVal(BTRh - 0.01, cf, BTRh, cf);
    if (cf >= 0)
        return clVal(BBTh, cfe, BTRh, cf);
    return clVal(BBTh, cf, BTRh, cfe);
}

void deriveWinding()
{
    // TRwres must be known before deriveTrunkProfile, which sizes the trunk's segments with it.
    TRwstep = p(185) / 100.0;
    TRwa = ps(186);
    TRwt = p(187);
    TRwres = ps(188);
    TRwrs = ps(189);
    TRws = ps(231);
    BGwstep = p(190) / 100.0;
    BGwa = ps(191), BGwt = ps(192), BGwres = ps(193), BGwrs = ps(194);
    for (int d = 1; d <= 3; ++d) {
        // Each branch level owns five consecutive slots: 195 to 199, 200 to 204 and 205 to 209.
        int b = 195 + 5 * (d - 1);
        BRwstep[d] = p(b) / 100.0;
        BRwa[d] = ps(b + 1), BRwt[d] = ps(b + 2), BRwres[d] = ps(b + 3), BRwrs[d] = ps(b + 4);
    }
    TWwstep = p(210) / 100.0;
    TWwa = ps(211), TWwt = ps(212), TWwres = ps(213), TWwrs = ps(214);
    TBGlock = ps(227);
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
    // A line through the origin over the trunk height, so BTRh must already be set. Its slope is
    // TRMoldSP times slot 250.
    TRMoldSPsc = clVal(0, 0, BTRh, TRMoldSP * p(250) * BTRh);
    // The mold counts as active only when both its width and its amount are nonzero.
    MoldActive = (TRMoldW != 0 && TRMoldA != 0) ? 1 : 0;
}

void deriveBoughs()
{
    BBGl = p(22) / 10.0;
    BBGmxl = BPP[22].cmx / 10.0;
    BBGmnl = p(23) / 100.0;
    // The minimum never exceeds the length itself: length 0.3 with minimum 0.5 gives minimum 0.3.
    if (BBGl < BBGmnl)
        BBGmnl = BBGl;
    BBGmnlA = 0.01;
    BBGa = ps(26);
    BBGmna = 30, BBGmxa = 150;
    BBGLa = p(27) / 100.0;
    BBGac = p(28);
    BBGacs = ps(29);
    BBGcf = p(30);
    BBGcfLL = ps(184);
    BBGcfc = curvingLine(BBGcf, p(175));
    // Reads BTRh and BBTh through curvingLine, so both heights must be derived first.
    BBGd = p(31) / 100.0;
    BBGpf = ps(32);
    BBGt = ps(33);
    BBGrtA = ps(237);
    BBGmxg = ps(44);
    // The lower bound is the upper one less a spread, stopped at zero: 5 with a spread of 8 gives
    // 0, not -3.
    BBGmng = ps(44) - ps(173);
    if (BBGmng < 0)
        BBGmng = 0;
    BBGtplc = p(39);
    BBGbtlc = p(40);
}

void deriveBranches()
{
    // Only level 1 multiplies two percentages: 60 and 50 give 0.6 * 0.5 = 0.3. Levels 2 and 3 take
    // their own slot alone.
    BBRl[1] = p(47) / 100.0 * p(238) / 100.0;
    BBRl[2] = p(239) / 100.0;
    BBRl[3] = p(240) / 100.0;
    BBRmnl = p(48) / 100.0;
    BBRmnlA = 0.01;
    BBRlc[1] = p(49) / 100.0 * p(241) / 100.0;
    BBRlc[2] = p(242) / 100.0;
    BBRlc[3] = p(243) / 100.0;
    // Unlike the lengths, all three levels scale the same base angle, slot 53, by their own
    // percentage.
    for (int d = 1; d <= 3; ++d)
        BBRa[d] = p(53) * p(243 + d) / 100.0;
    BBRmna = 20;
    BBRac[1] = p(54) / 100.0 * p(247) / 100.0;
    BBRac[2] = p(248) / 100.0;
    BBRac[3] = p(249) / 100.0;
    for (int d = 1; d <= 3; ++d) {
        // Curving and its change alternate in the slots: 221 and 222 for level 1, 223 and 224 for
        // level 2, 225 and 226 for level 3.
        BBRcf[d] = p(219 + 2 * d);
        BBRcfc[d] = curvingLine(BBRcf[d], p(220 + 2 * d));
    }
    for (int d = 1; d <= 3; ++d) {
        BBRd[d] = p(55 + d) / 100.0;
        BBRpf[d] = ps(61 + d);
        BBRs[d] = p(58 + d);
    }
    BBrT = ps(65);
    BBrT180 = 90;
    for (int d = 1; d <= 3; ++d)
        BBRph[d] = ps(65 + d);
    BBRmxn = 90;
}

void deriveTwigs()
{
    BTWl = p(76) / 100.0;
    // The minimum comes from the slot's lower limit, not from its current value.
    BTWmnl = BPP[76].cmn / 100.0;
    BTWrl = p(77) / 100.0;
    BTWsg1 = 0.01;
    BTWsg = p(85) / 100.0;
    BTWmnsg = 0.01;
    BTWa = ps(79);
    BTWra = ps(80);
    BTWcf = p(81);
    BTWcfc = curvingLine(BTWcf, p(177));
    BTWrt = 5;
    BTWd = p(82) / 100.0;
    BTWpf = ps(83);
    BTWph = ps(84);
    BTWmxn = 40;
}

void deriveBranchWidths()
{
    // Thousandths of a width become a radius: 20 gives 0.02 * 0.5 = 0.01.
    BBRwc = p(51) / 1000.0 * 0.5;
    BBRewc = ps(174);
    BBRmxwc = BPP[51].cmx / 1000.0 * 0.5;
    BBRmnw = p(52) / 1000.0 * 0.5;
    // Twigs are as thick as the thinnest branch; deriveLeavesAndStems later limits the stem radius
    // by this value.
    BTWw = BBRmnw;
}

// Six nodes from base to top with radii and heights, randomised by the share
// BTRrw; 6 to 10 draws (an inner node that merges draws no radius).
void deriveTrunkProfile(double BTRwsf, double BTRrw)
{
    const double BTRmnsg = 0.05;
    BTRwr[0] = 0;
    for (int k = 1; k <= 4; ++k)
        BTRwr[k] = p(6 + k) * BTRh / 100.0;
    BTRwr[5] = BTRh;
    for (int k = 1; k <= 4; ++k) {
        // The shift scales with the distance between the neighbours, the lower of which is already
        // randomised. Heights 2, 4, 8 with a draw of 0.5 and a share of 0.5 move the middle node
        // to 4 + 0.5 * 6 * 0.5 = 5.5. The limits below stop a node from passing a neighbour.
        BTRwr[k] = BTRwr[k] + r32() * (BTRwr[k + 1] - BTRwr[k - 1]) * BTRrw;
        if (BTRwr[k] > BTRwr[k + 1])
            BTRwr[k] = BTRwr[k + 1];
        else if (BTRwr[k] < BTRwr[k - 1])
            BTRwr[k] = BTRwr[k - 1];
    }
    double BTRmxw = BPP[11].cmx / 100.0 * 0.5;
    double BTRmnw = BPP[11].cmn / 100.0 * 0.5;
    if (BTRmxw < BTRmnw)
        BTRmnw = BTRmxw;
    // Takes one draw even when BTRrw is 0, so the share does not alter the random sequence. All
    // six nodes obey the limits of slot 11.
    auto drawRadius = [&](int k) {
        double w = p(11 + k) / 100.0 * 0.5 * BTRwsf;
        w = w + r32() * w * BTRrw;
        if (w > BTRmxw)
            w = BTRmxw;
        else if (w < BTRmnw)
            w = BTRmnw;
        return w;
    };
    BTRw[0] = drawRadius(0);
    BTRcmxw = BTRw[0];
    for (int k = 1; k <= 4; ++k) {
        // A node closer than 0.05 to the one below collapses onto it, radius included, and the
        // skipped draw shifts all later ones.
        if (BTRwr[k] - BTRwr[k - 1] < BTRmnsg) {
            BTRwr[k] = BTRwr[k - 1];
            BTRw[k] = BTRw[k - 1];
        } else {
            BTRw[k] = drawRadius(k);
            if (BTRw[k] > BTRcmxw)
                BTRcmxw = BTRw[k];
        }
    }
    BTRw[5] = drawRadius(5);
    if (BTRw[5] > BTRcmxw)
        BTRcmxw = BTRw[5];
    // Nodes too close to the top collapse upwards after all draws are done, so this pass leaves
    // the generator alone.
    for (int k = 4; k >= 1; --k)
        if (BTRwr[5] - BTRwr[k] < BTRmnsg) {
            BTRwr[k] = BTRwr[5];
            BTRw[k] = BTRw[5];
        }
    BTRwrn[0] = clValNull();
    for (int k = 1; k <= 5; ++k)
        BTRwrn[k] = clVal(BTRwr[k - 1], 0, BTRwr[k], 1);
    BTRwtv[0] = BTRwtv[5] = 0;
    // Inner nodes get half the radius difference of their neighbours, and both ends stay flat:
    // radii 0.5 below and 0.3 above give -0.1.
    for (int k = 1; k <= 4; ++k)
        BTRwtv[k] = (BTRw[k + 1] - BTRw[k - 1]) / 2.0;
    BTRwsg[0] = 0;
    for (int k = 1; k <= 5; ++k) {
        double d = BTRwr[k] - BTRwr[k - 1];
        // Equal radii would make the angle zero and the division below fail, so a straight
        // interval is one segment.
        if (BTRw[k] == BTRw[k - 1]) {
            BTRwsg[k] = d;
        } else {
            // atan2 gives 90 degrees for an interval of zero height.
            double a = std::atan2(std::fabs(BTRw[k] - BTRw[k - 1]), d) / euler;
            // One segment per TRwres degrees of slant: height 1 with radius change 0.1 slants
            // about 5.7 degrees, so a TRwres of 2 gives about 0.35.
            BTRwsg[k] = d * TRwres / a;
        }
    }
}

void deriveColoursAndModes()
{
    BTRpc = ps(134);
    BTRlcnA = ps(165);
    BTRtcnA = ps(166);
    BTRtcnv.x = std::cos(p(167) * euler);
    BTRtcnv.y = std::sin(p(167) * euler);
    BTRtcnv.z = 0;
    // Runs from 15 at 1 to BTRpc at -1, so BTRpc must be read first; with BTRpc 5 the value at 0
    // is 10.
    BTRtcnc = clVal(1, 15, -1, BTRpc);
    BTRtr = ps(20), BTRm = ps(21);
    BBGtr = ps(35), BBGm = ps(36);
    for (int d = 1; d <= 3; ++d) {
        BBRtr[d] = ps(69 + d);
        BBRm[d] = ps(72 + d);
    }
    BTWtr = ps(86), BTWm = ps(87);
}

void deriveLeavesAndStems()
{
    BLFty = ps(88);
    BLFsz = ps(89);
    BLFpos = ps(90);
    FSSkyAc = clVal(20, 90, 130, 130);
    BLFph = ps(93);
    BLFd = p(91) / 100.0;
    BLFpf = ps(92);
    BLFm = ps(94);
    BSTl = p(95) / 1000.0;
    BSTmnl = BPP[95].cmn / 1000.0;
    BSTrl = p(96) / 100.0;
    BSTw = p(97) / 1000.0 * 0.5;
    // A stem is at most three quarters of its twig's radius: 0.005 on a 0.004 twig becomes 0.003.
    if (BSTw > 0.75 * BTWw)
        BSTw = 0.75 * BTWw;
    BSTsg = p(98);
    BSTtr = ps(99);
    BSTm = ps(100);
    BSTa = ps(101);
    BSTra = ps(102);
    BSTcf = p(103);
    BSTcfc = p(178);
    BSTrt = 5;
}

void deriveFoliageColours()
{
    BLFpc[0] = ps(147);
    BLFpc[1] = ps(160);
    BLFcs = ps(161);
    BLFcnA[0] = ps(170);
    BLFcnA[1] = ps(171);
    BLFdcn[0] = clVal(0, 175, 100, BLFpc[0]);
    BLFdcn[1] = clVal(0, 95, 100, BLFpc[1]);
}

// The one derivation both entries run; the numbered steps are the order the
// random generator depends on.
void deriveBroadleaf()
{
    deriveWinding();                                   // 1
    BRS = ps(1);                                       // 2
    // Must precede deriveTrunkProfile, whose draws continue from this seed.
    randSeedG = BRS;
    BTRh = p(2) / 10.0;
    deriveMold();                                      // 3
    BBTh = p(3) * BTRh / 100.0;                        // 4
    BCrC = BBTh + (BTRh - BBTh) * p(4) / 100.0;
    deriveBoughs();                                    // 5
    deriveBranches();                                  // 6
    deriveTwigs();                                     // 7
    deriveBranchWidths();                              // 8
    double BTRwsf = p(17) / 100.0;                     // 9
    double BTRrw = p(18) / 100.0;
    deriveTrunkProfile(BTRwsf, BTRrw);                 // 10
    deriveColoursAndModes();                           // 11, 12
    deriveLeavesAndStems();                            // 13, 14
    updateFoliageLibrary2();                           // 15
    deriveFoliageColours();                            // 16
    minBrS = 0.01;                                     // 17
    OnCanvas = 1;
    BCmaxCurve = 50;
    CAPm = ps(276);
    ENVm = ps(277);
    // The slot is inverted: 30 gives a factor of 70.
    FRFactor = static_cast<int16_t>(100 - ps(278));
}

}  // namespace

void TreeParametersB() { deriveBroadleaf(); }

void TreePBDXFxxx() { deriveBroadleaf(); }

void getHornParameters()
{
    // The exponent line runs from 0.5 at 0 to 2.0 at 100, so a setting of 50 gives 1.25.
    HornAc = clVal(0, 0.5, 100, 2.0);
    // The upper part is worked out only when the crown centre lies below the top; otherwise its
    // height would be zero. The lower part is guarded likewise.
    if (BCrC < BTRh) {
        HornAt = yVal(&HornAc, BBGtplc);
        HornCt = (BTRh - BCrC) * (1 + CBGtplco);
        HornBt = HornCt / BBGl;
    }
    if (BBTh < BCrC) {
        HornAb = yVal(&HornAc, BBGbtlc);
        HornCb = (BCrC - BBTh) * (1 + CBGbtlco);
        HornBb = HornCb / BBGl;
    }
}
