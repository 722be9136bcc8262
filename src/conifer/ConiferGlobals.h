// Global state of the conifer generator: the working values derived from CPP
// before every conifer walk that only the conifer reads (the values shared
// with the broadleaf generator live in AppGlobals2.h and BroadGlobals.h).
// Every variable lives for the whole run.
//
// Layout: one group per topic, each under a "// ---- name" banner, each
// variable with a trailing comment (meaning, unit, who sets it). Each group
// has an inline reset function; resetConiferGlobals() at the bottom calls
// them. Lengths are metres, angles degrees.
#pragma once
#include <cstdint>

// ---- bough groups and the top of the tree (set by TreeParametersC)
inline double CBGdc = 0.0;                        // smallest group spacing as a fraction of the first one
inline int16_t CBGmxg = 3, CBGmng = 2;            // largest and smallest bough group (whorl)
inline double CBGgs = 0.0;                        // group spread, percent of the spacing
inline int16_t CBGlg = 3;                         // size of the top group
inline int16_t CBGlmnle = 1;                      // 1 = the top bough's length sets the trunk's top width
inline int16_t CTWins = 0;                        // 1 = twigs are set into the gaps between branches
inline double CBRll = 1.0;                        // length factor of a branch's leader
inline double CTWll = 1.0;                        // length factor of a terminal branch's leader twig

inline void resetConiferGroups()
{
    CBGdc = 0.0;
    CBGmxg = 3, CBGmng = 2;
    CBGgs = 0.0;
    CBGlg = 3;
    CBGlmnle = 1;
    CTWins = 0;
    CBRll = CTWll = 1.0;
}

// ---- needles (set by TreeParametersC; CNDm itself lives with the walk
//      flags in BroadGlobals.h)
inline double CNDl = 0.04;                        // needle length
inline double CNDrl = 0.0;                        // random share of the needle length (fraction)
inline double CNDw = 0.0005;                      // needle half-width
inline double CNDsg = 5.0;                        // needle curving resolution, degrees
inline int16_t CNDtr = 3;                         // sides of a needle tube
inline int16_t CNDa = 40;                         // needle angle to the parent's axis
inline int16_t CNDmna = 10;                       // smallest needle angle
inline int16_t CNDra = 0;                         // random needle angle
inline int16_t CNDtg = 5;                         // needles in the tuft at a tip
inline double CNDcf = 0.0;                        // needle curving, percent (sign: up or down)
inline double CNDcfc = 0.0;                       // curving of the last tuft needle's random range
inline double CNDd = 0.008;                       // spacing of single needles along their parent
inline double CNDstr = 1.0;                       // bare base of the trunk, fraction of its height
inline double CNDsbg = 0.75;                      // bare base of a bough, fraction of its length
inline double CNDsbr[4] = {};                     // bare base of a branch of level 1..3
inline double CNDstw = 0.0;                       // bare base of a twig
inline int16_t CNDan = 0;                         // 1 = needle-area bands in place of single needles
inline int16_t CNDline = 0;                       // single needles: 0 none (too small), 1 lines, 2 tubes
inline double CNDanl = 0.0;                       // half-width of a needle-area band: a needle's reach
inline int16_t CLFpc = 254;                       // needle colour, upper end of the needle ramp 175..254
inline int16_t CLFcnA = 3;                        // needle contrast mode 0..3
inline double CLFcnc = 0.0;                       // needle contrast strength (fraction)

inline void resetConiferNeedles()
{
    CNDl = 0.04, CNDrl = 0.0, CNDw = 0.0005, CNDsg = 5.0;
    CNDtr = 3, CNDa = 40, CNDmna = 10, CNDra = 0, CNDtg = 5;
    CNDcf = CNDcfc = 0.0;
    CNDd = 0.008;
    CNDstr = 1.0, CNDsbg = 0.75, CNDstw = 0.0;
    for (double& s : CNDsbr)
        s = 0.0;
    CNDan = CNDline = 0;
    CNDanl = 0.0;
    CLFpc = 254, CLFcnA = 3;
    CLFcnc = 0.0;
}

// ---- reset of every group
inline void resetConiferGlobals()
{
    resetConiferGroups();
    resetConiferNeedles();
}
