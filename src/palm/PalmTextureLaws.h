// Laws of the textured palm trunks, evaluated at a height along the trunk
// (metres from its base): the trunk radius, the ring period of the ringed
// trunk, the trunk's inclination (signed, or folded into 0..180 for the file
// walks), the length of a leaf-base stub and the whole-turn reduction of a
// stub's angle line. The radius and inclination laws move the section cursors
// PTRwrc and PTRcrc up only; a walk sets both to 1 before its first height.
#pragma once
#include "base/Types.h"

// The state a textured trunk walk (ringed or leaf-base) is handed in and
// hands back by pointer.
struct TextureTrunkState {
    point4* P;
    double *Ag2, *Agw2, *AgP, *Tg2, *Tgw2, *TgP, *Alpha2, *Alpha2w;
    double* Hc;
    int* isCut;
};

// The state of a screen walk: it has no separate bent direction or start
// angle, so those are its own copies, starting at the trunk's direction and 0.
struct ScreenTrunkState {
    double Agw2, Tgw2, Alpha2 = 0, Alpha2w = 0;
    TextureTrunkState s;
    ScreenTrunkState(point4* P, double* Ag2, double* AgP, double* Tg2, double* TgP, double* Hc, int* isCut)
        : Agw2(*Ag2), Tgw2(*Tg2), s{P, Ag2, &Agw2, AgP, Tg2, &Tgw2, TgP, &Alpha2, &Alpha2w, Hc, isCut}
    {
    }
    ScreenTrunkState(const ScreenTrunkState&) = delete;
    ScreenTrunkState& operator=(const ScreenTrunkState&) = delete;
};

double getTRwTX(double Ls);     // trunk radius
double getTX1sg(double Ls);     // ring period
double getAsPTRtx(double Ls);   // inclination, degrees, signed
// The same folded into 0..180: *Alpha 0, or 180 with *Tg turned by 180 when
// the fold reverses the azimuth.
double getAsPTRtx2(double Ls, double* Alpha, double* Tg);
double getTX2l(double H);       // stub length
// The line c at x less whole turns, keeping the sign.
double getAsPSTtx2(const lCoef& c, double x);
