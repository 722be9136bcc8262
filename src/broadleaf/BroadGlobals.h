// Global state of the broadleaf generator: the working values derived from
// BPP before every walk (those the shared laws read live in AppGlobals2.h),
// and the level-walk flags of the walk set-up. Every variable lives for the
// whole run.
//
// Layout: one group per topic, each under a "// ---- name" banner, each
// variable with a trailing comment (meaning, unit, who sets it). Each group
// has an inline reset function; resetBroadGlobals() at the bottom calls them.
// Per-level arrays are indexed by branch level 1..3, entry 0 unused. Lengths
// are metres, angles degrees.
#pragma once
#include <cstdint>
#include "base/Types.h"

// ---- boughs (set by TreeParametersB)
inline double BBGmxl = 0.0;                       // upper bound of a bough length (p22.max / 10)
inline int16_t BBGmna = 30, BBGmxa = 150;         // bough angles to the trunk that leave it directly
inline double BBGLa = 0.0;                        // top bough angle factor (p27 / 100)
inline double BBGcf = 0.0;                        // bough curving, percent, signed
inline int16_t BBGcfLL = 0;                       // 1 = curving reaches its end value at the bough's own length
inline lCoef BBGcfc = {};                         // bough curving over the trunk height, percent
inline double BBGd = 0.0;                         // nominal bough spacing along the trunk
inline int16_t BBGt = 0;                          // bough twist added to every roll
inline int16_t BBGrtA = 0;                        // 1 = the twist is one random offset fixed by BRS
inline int16_t BBGmxg = 1, BBGmng = 1;            // bounds of the number of extra boughs in a group
inline double BBGtplc = 0.0, BBGbtlc = 0.0;       // upper and lower crown convexity, percent
inline int16_t BBGtr = 5;                         // sides of a bough tube
inline int16_t BBGm = 3;                          // bough model: 0 none, 1 lines, 2 flat quads, 3 tubes
inline double BGwstep = 1.0;                      // bough winding step
inline int16_t BGwa = 0, BGwt = 0, BGwres = 5, BGwrs = 1;  // bough winding angle, twist, curving resolution, seed

inline void resetBroadBoughs()
{
    BBGmxl = 0.0;
    BBGmna = 30, BBGmxa = 150;
    BBGLa = BBGcf = 0.0;
    BBGcfLL = 0;
    BBGcfc = lCoef{};
    BBGd = 0.0;
    BBGt = BBGrtA = 0;
    BBGmxg = BBGmng = 1;
    BBGtplc = BBGbtlc = 0.0;
    BBGtr = 5;
    BBGm = 3;
    BGwstep = 1.0;
    BGwa = BGwt = 0, BGwres = 5, BGwrs = 1;
}

// ---- branch levels (set by TreeParametersB; BBRlwc by the trunk walk per bough)
inline double BBRcf[4] = {};                      // curving per level, percent, signed
inline lCoef BBRcfc[4] = {};                      // curving per level over the trunk height
inline int16_t BBRph[4] = {};                     // phyllotaxy of the level: 120 spiral, else two ranks
inline int16_t BBrT = 85;                         // start roll offset of spiral children
inline int16_t BBrT180 = 90;                      // start roll offset of two-ranked children
inline int16_t BBRmxn = 90;                       // most nominal child positions on one parent
inline int16_t BBRtr[4] = {};                     // tube sides per level
inline int16_t BBRm[4] = {};                      // model per level: 0 none, 1 lines, 2 flat quads, 3 tubes
inline double BRwstep[4] = {};                    // winding step per level
inline int16_t BRwa[4] = {}, BRwt[4] = {}, BRwres[4] = {}, BRwrs[4] = {};  // winding angle, twist, resolution, seed
inline double BBRwc = 0.0;                        // half-width per metre of carried length
inline double BBRmxwc = 0.0;                      // largest width coefficient (p51.max)
inline double BBRmnw = 0.0;                       // smallest branch half-width
inline int16_t BBRewc = 0;                        // 1 = a locked top bough keeps BBRwc
inline double BBRlwc = 0.0;                       // width coefficient of the current bough's tip children

inline void resetBroadBranches()
{
    for (int d = 0; d < 4; ++d) {
        BBRcf[d] = BRwstep[d] = 0.0;
        BBRcfc[d] = lCoef{};
        BBRph[d] = BBRtr[d] = BBRm[d] = BRwa[d] = BRwt[d] = BRwres[d] = BRwrs[d] = 0;
    }
    BBrT = 85, BBrT180 = 90, BBRmxn = 90;
    BBRwc = BBRmxwc = BBRmnw = BBRlwc = 0.0;
    BBRewc = 0;
}

// ---- twigs (set by TreeParametersB)
inline double BTWsg1 = 0.01;                      // joint segment of a side twig
inline double BTWsg = 0.1;                        // twig segment length (p85 / 100)
inline double BTWmnsg = 0.01;                     // shortest piece left before a twig's tip
inline int16_t BTWa = 0, BTWra = 0;               // twig angle and its random spread
inline double BTWcf = 0.0;                        // twig curving, percent
inline lCoef BTWcfc = {};                         // twig curving over the trunk height
inline int16_t BTWrt = 5;                         // random roll of a twig, +- degrees
inline double BTWd = 0.0;                         // twig spacing on a carrier
inline int16_t BTWph = 120;                       // twig phyllotaxy
inline int16_t BTWmxn = 40;                       // most twigs on one carrier
inline double BTWw = 0.0;                         // twig half-width (= BBRmnw)
inline int16_t BTWtr = 3;                         // sides of a twig tube
inline int16_t BTWm = 0;                          // twig model
inline double TWwstep = 1.0;                      // twig winding step
inline int16_t TWwa = 0, TWwt = 0, TWwres = 5, TWwrs = 1;  // twig winding angle, twist, resolution, seed

inline void resetBroadTwigs()
{
    BTWsg1 = 0.01, BTWsg = 0.1, BTWmnsg = 0.01;
    BTWa = BTWra = 0;
    BTWcf = 0.0;
    BTWcfc = lCoef{};
    BTWrt = 5;
    BTWd = 0.0;
    BTWph = 120, BTWmxn = 40;
    BTWw = 0.0;
    BTWtr = 3, BTWm = 0;
    TWwstep = 1.0;
    TWwa = TWwt = 0, TWwres = 5, TWwrs = 1;
}

// ---- leaf stems and leaves (set by TreeParametersB)
inline double BSTw = 0.0;                         // stem half-width, at most 0.75 BTWw
inline double BSTsg = 0.0;                        // stem curving resolution, degrees
inline int16_t BSTtr = 3;                         // sides of a stem tube
inline int16_t BSTm = 0;                          // stem model
inline int16_t BSTa = 0, BSTra = 0;               // stem angle and its random spread
inline double BSTcfc = 0.0;                       // random share of the stem curving, percent
inline int16_t BSTrt = 5;                         // random roll of a stem, +- degrees
inline int16_t BLFpos = 0;                        // 1 = sky-sensitive leaf inclination
inline lCoef FSSkyAc = {};                        // sky-sensitive inclination line
inline int16_t BLFph = 120;                       // leaf phyllotaxy
inline double BLFd = 0.0;                         // leaf (stem) spacing on a twig
inline int16_t BLFm = 0;                          // leaf model; below 1 = leaves off

inline void resetBroadFoliage()
{
    BSTw = BSTsg = BSTcfc = 0.0;
    BSTtr = 3, BSTm = 0, BSTa = BSTra = 0, BSTrt = 5;
    BLFpos = 0;
    FSSkyAc = lCoef{};
    BLFph = 120;
    BLFd = 0.0;
    BLFm = 0;
}

// ---- trunk profile, output switches, crown profile inputs
inline double BTRcmxw = 0.0;                      // largest trunk half-width of the profile
inline int16_t TRwrs = 1;                         // seed of the trunk winding sequence
inline int16_t FRFactor = 100;                    // share of foliage kept, percent (100 - p278)
inline lCoef HornAc = {};                         // convexity percent -> crown profile exponent (getHornParameters)
inline double CBGtplco = 0.0, CBGbtlco = 0.0;     // conifer crown profile offsets above / below the centre (set by the conifer derivation)
inline int16_t CNDm = 0;                          // conifer needle mode (set by the conifer derivation; read by adjustFlagsActive)

inline void resetBroadMisc()
{
    BTRcmxw = 0.0;
    TRwrs = 1;
    FRFactor = 100;
    HornAc = lCoef{};
    CBGtplco = CBGbtlco = 0.0;
    CNDm = 0;
}

// ---- level-walk flags (set by allFlagsActive / adjustFlagsActive before
//      every walk; a walker enters its level only while its flag is 1)
inline int32_t BTRmm = 1, BBGmm = 1, BTWmm = 1;   // trunk, boughs, twigs
inline int32_t BBRmm[4] = {0, 1, 1, 1};           // branch levels 1..3

// The flags a drawing walks with (adjustFlagsActive's), kept by getBmm also
// when the walk enters every level (envelope, DXF counting pass): an element
// the drawing does not walk leaves the generator as it found it.
inline int32_t BBGshown = 1, BTWshown = 1;
inline int32_t BBRshown[4] = {0, 1, 1, 1};
// How deep the walk is inside levels the drawing leaves out (0: within the
// drawing's own tree).
inline int32_t BHiddenDepth = 0;

inline void resetBroadWalkFlags()
{
    BHiddenDepth = 0;
    BTRmm = BBGmm = BTWmm = 1;
    BBRmm[0] = 0;
    BBRmm[1] = BBRmm[2] = BBRmm[3] = 1;
    BBGshown = BTWshown = 1;
    BBRshown[0] = 0;
    BBRshown[1] = BBRshown[2] = BBRshown[3] = 1;
}

// ---- reset of every group
inline void resetBroadGlobals()
{
    resetBroadBoughs();
    resetBroadBranches();
    resetBroadTwigs();
    resetBroadFoliage();
    resetBroadMisc();
    resetBroadWalkFlags();
}
