// Laws of the ringed and leaf-base trunks.
#include "palm/PalmTextureLaws.h"

#include <cstdint>

#include "base/AppGlobals1.h"
#include "base/GeneralUtils.h"
#include "palm/PalmLaws.h"
#include "palm/PalmValues.h"

double getTRwTX(double Ls) { return getPTRw2(Ls); }

double getTX1sg(double Ls)
{
    if (PPP[59].ccv > 0) {
        // The period follows its line on one side of PTRtx1lcs, that height included, and is the
        // constant PTRtx1l on the other.
        const bool below = PTRtx1lcD >= 1 && PTRtx1lcs > 0 && Ls <= PTRtx1lcs;
        const bool above = PTRtx1lcD <= 0 && PTRtx1lcs < PTRh && Ls >= PTRtx1lcs;
        if (below || above)
            return yVal(&PTRtx1lc, Ls);
    }
    return PTRtx1l;
}

double getAsPTRtx(double Ls)
{
    if (PTRcrc < 1 || PTRcrc > 3)
        PTRcrc = 1;
    // A height equal to a section's end still uses that section; heights past the third extend its
    // line.
    while (Ls > PTRcr[PTRcrc] && PTRcrc < 3)
        ++PTRcrc;
    return PTRc[PTRcrc].a * Ls + PTRc[PTRcrc].b;
}

double getAsPTRtx2(double Ls, double* Alpha, double* Tg)
{
    const double a = getAsPTRtx(Ls);
    *Alpha = 0;
    if (a < 0) {
        // -200 is the same direction as 160, so the azimuth stays; -30 becomes 30 with the azimuth
        // turned.
        if (-a > 180)
            return 360 + a;
        *Tg += 180;
        *Alpha = 180;
        return -a;
    }
    // 200 becomes 160 on the opposite azimuth.
    if (a > 180) {
        *Tg += 180;
        *Alpha = 180;
        return 360 - a;
    }
    return a;
}

double getTX2l(double H)
{
    if (PPP[69].ccv < 1 || PTRtx2lcs == PTRh || H < PTRtx2lcs)
        return PTRtx2l;
    return yVal(&PTRtx2lc, H);
}

double getAsPSTtx2(const lCoef& c, double x)
{
    const double v = c.a * x + c.b;
    // The cast truncates toward zero, so 750 gives 30 and -400 gives -40.
    const int16_t q = int16_t(v / 360);
    return v - q * 360.0;
}
