// Trunk and crownshaft derivation at the start of every trunk walk: width
// stations and radii, curving regions and their lean lines, step lengths,
// colour lines and texture values, then the crownshaft's stations, radii and
// colour. The frond zone and leaflet values follow (PalmCrown.cpp).
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "palm/PalmValues.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "palm/PalmLaws.h"
#include "palm/PalmValues.h"

namespace {

int16_t P(int n) { return PPP[n].ccv; }

// Largest and smallest radius met so far while the stations are drawn.
struct RadiusRange {
    double largest, smallest;
    // The else is enough because both fields start at the first drawn radius, so a value above the
    // largest cannot also be below the smallest.
    void take(double w)
    {
        if (w > largest)
            largest = w;
        else if (w < smallest)
            smallest = w;
    }
};

// The step length of a width section: its height when the radius does not
// change, else the height over the taper angle times the curving resolution.
double sectionStep(const double* wr, const double* w, int i)
{
    const double dh = wr[i] - wr[i - 1];
    if (dh == 0.0)
        return 0.0;
    // Also keeps the taper angle below from being 0 and used as a divisor.
    if (w[i] == w[i - 1])
        return dh;
    // The angle is in degrees. A radius change of 0.2 over 2 m gives about 5.7 degrees, so at
    // PTRsg 5 the step is about 1.75 m. A gentler taper can give a step longer than the section.
    const double t = std::atan(std::fabs(w[i] - w[i - 1]) / dh) / euler;
    return dh / t * PTRsg;
}

// Lowers a step length m to a positive candidate; m 0 means "none yet", so a
// trunk of height 0 never makes every later step 0.
void lowerStep(double* m, double candidate)
{
    if (candidate > 0 && (*m <= 0 || candidate < *m))
        *m = candidate;
}

void sectionLines(const double* wr, const double* w, lCoef* wrn, double* wtv)
{
    wrn[0] = clValNull();
    for (int i = 1; i <= 5; ++i)
        wrn[i] = palmLine(wr[i - 1], 0, wr[i], 1);
    wtv[0] = 0;
    // Half the difference of the neighbouring radii: 0.2 below and 0.25 above give 0.025. The two
    // end stations keep 0.
    for (int i = 1; i <= 4; ++i)
        wtv[i] = (w[i + 1] - w[i - 1]) / 2;
    wtv[5] = 0;
}

void trunkWidths(RadiusRange* range)
{
    PTRsg = P(11);
    PTRwr[0] = 0;
    for (int i = 1; i <= 4; ++i)
        PTRwr[i] = P(15 + i) * PTRh / 100;
    PTRwr[5] = PTRh;
    for (int i = 1; i <= 4; ++i) {
        // Station i - 1 has already moved and i + 1 has not, so the loop order affects the result.
        // With neighbours at 0 and 4, a draw of 0.5 and PTRrw 0.1, a station at 2 moves to 2.2.
        PTRwr[i] += (PTRwr[i + 1] - PTRwr[i - 1]) * drawPalmR() * PTRrw;
        PTRwr[i] = clampHiLo(PTRwr[i], PTRwr[i - 1], PTRwr[i + 1]);
    }
    const bool straight = P(33) == 0 && P(34) == 0 && P(35) == 0;
    // A trunk without curving may have a radius of 0.75 of its height, a curved one only 0.1: for
    // 10 m that is 7.5 m against 1 m.
    PTRmxw = straight ? PTRh * 1.5 * 0.5 : PTRh * 0.2 * 0.5;
    PTRmnw = PPP[21].cmn / 100.0 * 0.5;
    // On a very short trunk the upper bound falls below the lower one; lowering the latter keeps
    // the clamp range valid.
    if (PTRmxw < PTRmnw)
        PTRmnw = PTRmxw;
    auto drawRadius = [](int n) {
        double w = P(n) / 100.0 * 0.5;
        // The draw is made even when PTRrw is 0, so switching the randomness off does not shift
        // the draws that follow.
        w += drawPalmR() * w * PTRrw;
        return clampHiLo(w, PTRmnw, PTRmxw);
    };
    PTRw[0] = drawRadius(21);
    *range = RadiusRange{PTRw[0], PTRw[0]};
    for (int i = 1; i <= 4; ++i) {
        // A section that is too short collapses onto the station below and takes its radius. No
        // radius is drawn for it, so the later draws move up by one.
        if (PTRwr[i] - PTRwr[i - 1] < PTRmnsg) {
            PTRwr[i] = PTRwr[i - 1];
            PTRw[i] = PTRw[i - 1];
            continue;
        }
        PTRw[i] = drawRadius(21 + i);
        range->take(PTRw[i]);
    }
    PTRw[5] = drawRadius(26);
    range->take(PTRw[5]);
    // The same collapse from the top down: stations too close to the top take its height and
    // radius.
    for (int i = 4; i >= 1; --i)
        if (PTRwr[5] - PTRwr[i] < PTRmnsg) {
            PTRwr[i] = PTRwr[5];
            PTRw[i] = PTRw[5];
        }
    PTRcmxw = range->largest;
    sectionLines(PTRwr, PTRw, PTRwrn, PTRwtv);
    for (int i = 1; i <= 5; ++i)
        PTRwsg[i] = sectionStep(PTRwr, PTRw, i);
}

void trunkCurving()
{
    PTRcr[0] = 0;
    PTRcr[1] = P(30) * PTRh / 100;
    PTRcr[2] = P(31) * PTRh / 100;
    PTRcr[3] = PTRh;
    // The first top moves before the second, whose shift is scaled by the span above the moved
    // first top. With tops 4 and 7 of 10 m, draws of 0.5 and PTRrcfr 0.1 they become 4.35 and
    // about 7.28.
    PTRcr[1] = clampHiLo(PTRcr[1] + drawPalmR() * PTRcr[2] * PTRrcfr, 0, PTRcr[2]);
    PTRcr[2] = clampHiLo(PTRcr[2] + (PTRcr[3] - PTRcr[1]) * drawPalmR() * PTRrcfr, PTRcr[1], PTRcr[3]);
    if (PTRcr[1] < 0.1)
        PTRcr[1] = 0;
    if (PTRcr[2] - PTRcr[1] < 0.1)
        PTRcr[2] = PTRcr[1];
    if (PTRcr[3] - PTRcr[2] < 0.1) {
        PTRcr[2] = PTRcr[3];
        // Raising the second top can leave a thin region below it. Tops at 9.92, 9.92 and 10 all
        // end at 10.
        if (PTRcr[2] - PTRcr[1] < 0.1)
            PTRcr[1] = PTRcr[2];
    }
    // Moves a region top onto a width station closer than PTRmnsg, so the two divisions do not
    // leave a sliver between them.
    auto snap = [](double* top) {
        for (int i = 4; i >= 1; --i)
            if (std::fabs(PTRwr[i] - *top) < PTRmnsg)
                *top = PTRwr[i];
    };
    if (PTRcr[2] < PTRcr[3]) {
        snap(&PTRcr[2]);
        if (PTRcr[1] < PTRcr[2])
            snap(&PTRcr[1]);
    }
    double A[4];
    A[0] = PTRa;
    for (int k = 1; k <= 3; ++k) {
        // An empty region keeps the angle below it and makes no draw. Otherwise the change adds to
        // the previous angle, random part included, so an offset low down carries on to the top.
        if (PTRcr[k] == PTRcr[k - 1])
            A[k] = A[k - 1];
        else
            A[k] = P(32 + k) * PTRcD[k] + A[k - 1] + drawPalmR() * PTRrcfc;
    }
    for (int k = 1; k <= 3; ++k) {
        const double L = PTRcr[k] - PTRcr[k - 1];
        double d = std::fabs(A[k] - A[k - 1]);
        if (PTRh > 0) {
            // The region's share of the azimuth change over the trunk. The larger of lean and
            // twist sets the step, so a trunk that only twists is still divided.
            const double twist = std::fabs(double(P(237))) * L / PTRh;
            if (d < twist)
                d = twist;
        }
        // A 4 m region turning 20 degrees at PTRsg 5 gets steps of 1 m. Without a turn the step is
        // the region's top height, which is no shorter than the region.
        PTRcsg[k] = d != 0 ? L / d * PTRsg : PTRcr[k];
        PTRc[k] = palmLine(PTRcr[k - 1], A[k - 1], PTRcr[k], A[k]);
    }
}

// The trunk's step length m: the shortest positive step of the width sections
// and of the curving regions each section meets.
double trunkStep()
{
    double m = PTRh > 0 ? PTRh : 0.0;
    int k = 1;
    for (int i = 1; i <= 5; ++i) {
        // Sections and regions are walked upward together. The region index stays put while its
        // region reaches over several sections, and stops at 3 to remain inside the array.
        while (PTRcr[k] < PTRwr[i] && k < 3) {
            if (PTRcsg[k] > 0 && PTRcsg[k] < PTRwsg[i])
                PTRwsg[i] = PTRcsg[k];
            ++k;
        }
        // An empty section has step 0, which no positive step can undercut, so it stays 0 until
        // trunkColourAndTexture fills it with m.
        if (PTRcsg[k] > 0 && PTRcsg[k] < PTRwsg[i])
            PTRwsg[i] = PTRcsg[k];
        lowerStep(&m, PTRwsg[i]);
    }
    return m;
}

void trunkColourAndTexture(double m, double smallest)
{
    PTRlcnA = P(53);
    PTRtcnA = P(54);
    PTRtcn = P(55);
    PTRtx = P(56);
    if (PTRtx == 1) {
        PTRtx1l = P(57) / 100.0;
        PTRtx1rl = P(61) * PTRtx1l / 100;
        // Leaves at least 0.02 of the ring length: 90 percent of a 0.10 ring is cut back from 0.09
        // to 0.08.
        if (PTRtx1rl > 0 && PTRtx1l - PTRtx1rl < 0.02)
            PTRtx1rl = PTRtx1l - 0.02;
        PTRtx1wo = P(63) / 1000.0;
        PTRtx1lo = P(64) / 1000.0;
        PTRtx1lcs = P(58) * PTRh / 100;
        double lmin = PTRtx1l;
        if (P(59) != 0) {
            lmin = (PPP[59].cmx - P(59)) * PTRtx1l / 100;
            if (lmin < 0.02)
                lmin = 0.02;
            // With a positive direction the rings shorten from the base up to PTRtx1lcs; otherwise
            // they grow from the shortest length there to full length at the top.
            PTRtx1lc = PTRtx1lcD > 0 ? palmLine(0, PTRtx1l, PTRtx1lcs, lmin)
                                     : palmLine(PTRtx1lcs, lmin, PTRh, PTRtx1l);
        }
        // Must follow the two lines above, which need the full length; from here on PTRtx1l is the
        // shortest ring.
        PTRtx1l = lmin;
        PTRtx1rs = P(62);
        // Limits the rise of a sloped ring at the widest radius to half the shortest ring: radius
        // 0.2 and length 0.1 give 14 degrees. A zero radius fails the test, so it never divides.
        if (PTRtx1rs > 0 && PTRcmxw * std::tan(PTRtx1rs * euler) > lmin / 2)
            PTRtx1rs = roundT16(std::atan(lmin / 2 / PTRcmxw) / euler);
    }
    if (PTRtx == 0 || PTRtx == 1) {
        if (PTRlcnA == 1) {
            PTRlcn = palmLine(0, PTRpc, PTRh, 15);
        } else {
            PTRlcn = palmLine(0, PTRpc, PTRh, PTRpc);
            PTRtcns = PTRtcne = clVal(0, PTRpc - 15, 180, 0);
        }
    }
    if (PTRtx == 2) {
        PTRtx2w = P(66) / 100.0;
        if (smallest < PTRtx2w)
            PTRtx2w = smallest;
        PTRtx2l = P(67) / 100.0;
        PTRtx2lcs = P(68) * PTRh / 100;
        if (P(69) > 0)
            PTRtx2lc = palmLine(PTRtx2lcs, PTRtx2l, PTRh, PTRtx2l + P(69) * PTRtx2l / 100);
        PTRtx2rl = 1.0 / 15;
        PTRtx2a = P(70);
        PTRtx2d = P(71) / 1000.0;
        // Taken before the crownshaft lowers the step, so it is the trunk's own.
        PTRtx2sg = m;
    }
    // Longer steps and empty sections both take m, which leaves one common step for the trunk.
    if (m > 0)
        for (int i = 1; i <= 5; ++i)
            if (PTRwsg[i] > m || PTRwsg[i] == 0)
                PTRwsg[i] = m;
}

void crownshaftWidths(double* m, double* largest)
{
    PCSwr[0] = PTRh;
    for (int i = 1; i <= 4; ++i)
        PCSwr[i] = P(77 + i) * PCSh / 100 + PTRh;
    PCSwr[5] = PTRh + PCSh;
    for (int i = 1; i <= 4; ++i) {
        PCSwr[i] += (PCSwr[i + 1] - PCSwr[i - 1]) * drawPalmR() * PCSrw;
        PCSwr[i] = clampHiLo(PCSwr[i], PCSwr[i - 1], PCSwr[i + 1]);
    }
    PCSmxw = PPP[83].cmx / 100.0 * 0.5;
    PCSmnw = PPP[83].cmn / 100.0 * 0.5;
    auto drawRadius = [](int n, double lo) {
        double w = P(n) / 100.0 * 0.5;
        w += drawPalmR() * w * PCSrw;
        return clampHiLo(w, lo, PCSmxw);
    };
    PCSw[0] = P(83) / 100.0 * 0.5;
    // With PTRwEqu 1 and a trunk present the base makes no random draw, so the radii above it use
    // draws one place earlier.
    if (PTRwEqu == 1 && PTRh > 0) {
        if (PCSw[0] > PTRmxw)
            PCSw[0] = PTRmxw;
    } else {
        PCSw[0] = drawRadius(83, PCSmnw);
    }
    *largest = PCSw[0];
    for (int i = 1; i <= 4; ++i) {
        if (PCSwr[i] - PCSwr[i - 1] < PTRmnsg) {
            PCSwr[i] = PCSwr[i - 1];
            PCSw[i] = PCSw[i - 1];
            continue;
        }
        PCSw[i] = drawRadius(83 + i, PCSmnw);
        if (PCSw[i] > *largest)
            *largest = PCSw[i];
    }
    // The top has its own lower bound of 0.005, so the crownshaft may taper below PCSmnw.
    PCSw[5] = drawRadius(88, 0.005);
    if (PCSw[5] > *largest)
        *largest = PCSw[5];
    for (int i = 4; i >= 1; --i)
        if (PCSwr[5] - PCSwr[i] < PTRmnsg) {
            PCSwr[i] = PCSwr[5];
            PCSw[i] = PCSw[5];
        }
    sectionLines(PCSwr, PCSw, PCSwrn, PCSwtv);
    for (int i = 1; i <= 5; ++i) {
        PCSwsg[i] = sectionStep(PCSwr, PCSw, i);
        lowerStep(m, PCSwsg[i]);
    }
}

void crownshaftColour()
{
    PCSlcnA = P(91);
    PCStcnA = P(92);
    PCStcn = P(93);
    // Maps a percentage onto the ramp: 20 percent of 15..94 is 15.8, rounded to 16, giving index
    // 31.
    PCSpc = int16_t(roundT16((PCSpie - PCSpis) * P(90) / 100.0) + PCSpis);
    if (PCSlcnA == 1) {
        PCSlcn = palmLine(PTRh, PCSpc, PTRh + PCSh, PCSpis);
    } else {
        PCSlcn = palmLine(PTRh, PCSpc, PTRh + PCSh, PCSpc);
        PCStcns = PCStcne = clVal(0, PCSpc - PCSpis, 180, 0);
    }
}

}  // namespace

// The order fixes which random draw each value gets, so moving a call changes the palm grown from
// a given seed. The crownshaft also needs PTRmxw and PTRmnsg checks to follow the trunk's widths.
void getParameters1TR()
{
    RadiusRange trunk{};
    trunkWidths(&trunk);
    trunkCurving();
    double m = trunkStep();
    trunkColourAndTexture(m, trunk.smallest);
    crownshaftWidths(&m, &PCSlargestW);
    crownshaftColour();
    PTRcrs = drawPalmSeed();
    // By now m is the shortest step of trunk and crownshaft together, so the crownshaft never
    // steps more coarsely than the trunk.
    if (m > 0)
        for (int i = 1; i <= 5; ++i)
            if (PCSwsg[i] > m || PCSwsg[i] == 0)
                PCSwsg[i] = m;
    getCrownValues();
}
