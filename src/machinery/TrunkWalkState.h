// The trunk walk's settings and the trunk mold.
#pragma once
#include <cstdint>

#include "base/Types.h"

// ---- trunk walk settings (set by the broadleaf and conifer parameter
//      derivations before every walk; read by the trunk walkers)
inline int16_t TRwres = 5;                        // largest change of direction within one trunk segment, and the dome step, degrees
inline double TRwstep = 1.0;                      // trunk winding step (renewal spacing), metres
inline int16_t TRwa = 0;                          // trunk winding angle: random inclination range, degrees
inline double TRwt = 0.0;                         // trunk winding twist: azimuth range or spiral advance per renewal, degrees
inline int16_t TRws = 0;                          // winding sense: 0 random about the trunk azimuth, >0 / <0 spiral either way
inline double BTRwsg[6] = {};                     // width region lengths 1..5 (cap on the step length), metres; 0 = none
inline int16_t BTRtr = 8;                         // sides of the trunk tube (without the mold)
inline int16_t BTRm = 3;                          // trunk model: 0 none, 1 lines, 2 flat quads, 3 tubes
inline int PICTcalculate = 0;                     // image-computation flag; initSavePICT sets 0 and nothing sets 1

inline void resetTrunkWalk()
{
    TRwres = 5;
    TRwstep = 1.0;
    TRwa = 0;
    TRwt = 0.0;
    TRws = 0;
    for (double& w : BTRwsg)
        w = 0.0;
    BTRtr = 8;
    BTRm = 3;
    PICTcalculate = 0;
}

// ---- trunk mold (buttress ridges; set by the parameter derivations)
inline int MoldActive = 0;                        // 1 when TRMoldA and TRMoldW are both non-zero
inline int16_t TRMoldA = 90;                      // angular spacing of the ridge anchors, degrees
inline double TRMoldW = 0.0;                      // largest ridge height, metres
inline double TRMoldH = 0.25;                     // mold zone height, fraction of BTRh
inline double TRMoldC = 0.5;                      // profile exponent (convexity) 0.5..1
inline int16_t TRMoldRS = 1;                      // random seed of the ridge heights
inline int16_t TRMoldType = 1;                    // ridge form: 1 smooth, 2 sharp
inline double TRMoldRAmn = 18.0;                  // coarse angular tessellation step, degrees
inline double TRMoldRAmx = 9.0;                   // fine angular tessellation step, degrees
inline double TRMoldSP = 0.0;                     // ridge spiral, degrees per metre (0 none)
inline lCoef TRMoldSPsc = {0.0, 0.0, 0.0, 0.0};   // ridge turn in degrees as a line of the height

inline void resetTrunkMold()
{
    MoldActive = 0;
    TRMoldA = 90;
    TRMoldW = 0.0;
    TRMoldH = 0.25;
    TRMoldC = 0.5;
    TRMoldRS = 1;
    TRMoldType = 1;
    TRMoldRAmn = 18.0;
    TRMoldRAmx = 9.0;
    TRMoldSP = 0.0;
    TRMoldSPsc = lCoef{0.0, 0.0, 0.0, 0.0};
}


// ---- reset of every group
inline void resetTrunkWalkState()
{
    resetTrunkWalk();
    resetTrunkMold();
}
