// The render mode's element painters: the trunk, every other wooden element
// (and leaf stem) as a tube, and thin elements as pen lines, each painted from
// the axis nodes its walk left in BRANCH (nodes 1..Pn; node 0 holds the
// colour range). The conifer generator paints with them too.
#pragma once
#include <cstdint>
#include "base/Types.h"

// The trunk as a molded tube, from the top down when isBackTR is 1, else from
// the base up; a flat top cap when it is cut (HCut < 100) or its top bough is
// not tied to it.
void paintTrunkR2(int16_t isBackTR, int32_t Pn, int16_t TR, point4 Ppr, double HCut);

// One bough, branch, terminal branch, twig or stem: its first segment joined
// to the parent's surface (a plain tube when LastBG is 1), plain segments, and
// a tip cone, or a flat cut face when it is cut (HCut < 100). From the tip
// down when isBackBG is 1, else from the base up. A tied top bough (isBough
// and LastBG 1) takes the trunk's number of sides.
void renderBough(int isBough, int LastBG, int isBackBG, int32_t Pn, int16_t TR, point4 Ppp, double Appg,
                 double Tppg, point4 Ppr, point4 Ppr1, double Tp, double Agx, double Tgx, double Roll, double HCut);

// A thin element: one pen line per segment, in its start node's colour.
void renderBoughL(int32_t Pn);
