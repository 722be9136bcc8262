// The conifer's render-mode painters of one element from its nodes in
// BRANCH: wood pieces in the bark ramp, and pieces whose needles stand in
// their geometry (node AN 1) as needle-area bands or as the piece itself in
// the needle ramp. The trunk painter paints the trunk's needle lists around it.
#pragma once
#include <cstdint>
#include "base/Types.h"

struct NDlink;

// One bough, branch or twig from nodes 1..Pn: its first piece joined to the
// parent's surface (a plain piece when it continues its parent, tied), plain
// pieces, and a tip cone or a flat cut face (HCut < 100); thin elements
// (isLine 1) as pen lines, bands all the same. Tip first when isBackBG is 1.
// TR is the number of sides the element was walked with.
void renderBoughC(int tied, int isBackBG, int32_t Pn, int16_t TR, point4 Ppp, double Appg, double Tppg,
                  point4 Ppr1, double Tp, double Agx, double Tgx, double Roll, double HCut, int isLine);

// The trunk with its needles: the back list, the molded trunk (from the top
// when isBackTR is 1), the front list. The top cap is painted when the trunk
// is cut or its top bough is not tied to it, never on a needled top node.
void paintTrunkCR2(int16_t isBackTR, int32_t Pn, int16_t TR, point4 Ppr, double HCut, double Tg2,
                   const NDlink* firstNDb, const NDlink* lastNDb, const NDlink* firstNDf, const NDlink* lastNDf);
