// Stand-ins for the ringed trunk and the trunk covered with leaf-base stubs
// in render mode until their own record and paint passes exist: both are
// recorded and painted as the plain trunk, and there are no stubs.
#include "palm/PalmRender.h"

#include "base/GeneralUtils.h"
#include "palm/PalmLaws.h"
#include "palm/PalmTrunk.h"
#include "palm/PalmValues.h"

namespace {

// The plain trunk's record pass after record 1, over the five width sections.
void recordPlainTrunk(int32_t* Pn, point4* P, double* Ag2, double* AgP, double* Tg2, double* TgP, double* Hc,
                      double HCut, int* isCut)
{
    int16_t Nc = firstTrunkRegion();
    for (int i = 1; i <= 5; ++i) {
        PTRwrc = int16_t(i);
        renderTRPSegmentD(Pn, P, PTRwr[i] - PTRwr[i - 1], Ag2, AgP, PTRc, Tg2, TgP, PTRcr, Hc, &Nc, PTRwsg[i], HCut,
                          isCut);
    }
}

}  // namespace

double getTRwTX(double Ls) { return getPTRw2(Ls); }

void renderTRPTexture1D(int32_t* Pn, point4* P, double, double* Ag2, double* AgP, double* Tg2, double* TgP,
                        double* Hc, double HCut, int* isCut)
{
    recordPlainTrunk(Pn, P, Ag2, AgP, Tg2, TgP, Hc, HCut, isCut);
}

void renderTRPTexture1(point4 Ppr, double HCut) { renderTRPSegment(Ppr, HCut); }

void renderTRPTexture2D(int32_t* Pn, point4, point4* P, double, double* Ag2, double* AgP, double* Tg2, double* TgP,
                        double* Hc, double HCut, PSTlink**, PSTlink**, PSTlink**, PSTlink**, int* isCut)
{
    PTRwrc = 1;
    PTrunkPR* r = PTrunk.at(1);
    if (r == nullptr)
        return;
    *r = PTrunkPR{};
    r->P = *P;
    r->Ag = *Ag2;
    r->Tg = *Tg2;
    r->W = getPTRw(0);
    r->C = PTRpc;   // a leaf-base trunk has no colour line: the trunk's colour
    *Pn = 1;
    recordPlainTrunk(Pn, P, Ag2, AgP, Tg2, TgP, Hc, HCut, isCut);
}

void renderTRPTexture2(point4 Ppr, double HCut) { renderTRPSegment(Ppr, HCut); }

void renderTRPTexture2ST(int isBackST, point4, PSTlink** firstSTb, PSTlink** lastSTb, PSTlink** firstSTf,
                         PSTlink** lastSTf)
{
    if (isBackST == 1)
        *firstSTb = *lastSTb = disposePSTList(*firstSTb);
    else
        *firstSTf = *lastSTf = disposePSTList(*firstSTf);
}
