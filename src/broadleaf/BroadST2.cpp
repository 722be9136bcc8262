// The stem walk: one leaf stem from its seed through the stem segment walker
// into the sink of the mode (saw search, envelope, DXF passes, canvas), then
// the leaf at its end. The render mode's painter's-order twin reuses
// startStem and the segment walker with its own node pass.
#include "broadleaf/BroadSTutil2.h"

#include "broadleaf/BroadGlobals.h"
#include "broadleaf/BroadLF2.h"
#include "core/AppGlobals1.h"
#include "core/AppGlobals2.h"
#include "core/RandomG.h"
#include "core/Redraw1.h"
#include "machinery/Saw1.h"
#include "machinery/SegmentRing.h"

void startStem(point4 Ppp, double Appg, double Tppg, int LastST, point4 Ppr, double Lp, double Ap, double Apg,
               double Tp, double Tpg, double FCn, StemStart* s)
{
    getLFColorDXF(&s->Cmin, &s->Cmax, &s->CPmin, &s->CPmax, FCn, &s->DXFLFID, &s->DXFSTID, &s->LFc, &s->STc);
    StemParameters(Apg, Lp, &s->Apc, &s->TR);
    // A stem that continues its parent's axis takes the parent's frame.
    if (LastST == 1)
        getAlphaRollBB(&Ppp, Appg, Tppg, &Ppr, 0, Appg, 0, Tppg, &s->Agx, &s->Tgx, &s->Roll, BSTw);
    else
        getAlphaRollBB(&Ppp, Appg, Tppg, &Ppr, Ap, Apg, Tp, Tpg, &s->Agx, &s->Tgx, &s->Roll, BSTw);
    s->P = Ppr;
    s->Ag2 = Apg;
    s->Tg2 = Tpg;
    s->Alpha2 = 0;
    s->Pn = 0;
    s->isCut = 0;
    s->Line = 0;
}

void modelStemx(int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, int16_t STn, int32_t rs,
                point4 Ppp, double Appg, double Tppg, int LastST, point4 Ppr, double Lp, double Ap, double Apg,
                double Tp, double Tpg, double FCn)
{
    randSeedG = rs;
    StopDrawing();
    if (JumpToEventLoop)
        return;
    if (ENVpass1 == 1) {
        // Nothing of a stem is sampled, but its leaf's draw is taken as in
        // every other walk, so the leader placed after it does not move.
        if (!isCutOffST(BGn, BR1n, BR2n, BR3n, TWn, STn))
            RandomG();
        return;
    }
    if (isCutOffST(BGn, BR1n, BR2n, BR3n, TWn, STn))
        return;   // a sawn stem goes whole, with its leaf
    StemStart s;
    startStem(Ppp, Appg, Tppg, LastST, Ppr, Lp, Ap, Apg, Tp, Tpg, FCn, &s);
    modelSTSegment1(&BSTsgC[s.STc], &BSTsgcC[s.STc], s.TR, Ppr, &s.P, Lp, Apg, s.Apc, &s.Ag2, Tpg, &s.Tg2, &s.Agx,
                    &s.Tgx, &s.Roll, &s.Alpha2, &s.isCut, s.Cmin, 1, 0, &s.Pn, &s.Line, BGn, BR1n, BR2n, BR3n, TWn,
                    STn, s.DXFSTID);
    if (ModelMode == 5) {
        modelLeafDXF(rs, &s.P, Appg, Tppg, Apg, Tpg, s.Ag2, s.Tg2, s.Alpha2, s.Cmin, s.Cmax, s.LFc, s.DXFLFID);
    } else if (CalculateSAW == 1) {
        // The saw search looks at stems only; the leaf's draw is still taken.
        randSeedG = rs;
        RandomG();
    } else if (BLFm < 1) {
        randSeedG = rs;
        RandomG();
    } else if (BLFph == 120) {
        drawLeaf120(rs, s.Ag2, s.Tg2, s.Alpha2, s.P, s.CPmin, s.CPmax, s.Cmin, s.Cmax);
    } else {
        drawLeaf180(rs, Appg, Tppg, Apg, s.Ag2, Tpg, s.Alpha2, s.P, s.CPmin, s.CPmax, s.Cmin, s.Cmax);
    }
}
