// Placeholders for the DXF walks of the ringed trunk and of the trunk covered
// with leaf bases: until they are built each walks the plain trunk, so the
// crownshaft and the fronds stand on its top.
#include "base/GeneralUtils.h"
#include "palm/PalmTrunk.h"
#include "palm/PalmValues.h"

namespace {

void plainTrunkDXF(point4 Ppr, point4* P, double* Ag2, double* Agw2, double* AgP, double* Tg2, double* Tgw2,
                   double* TgP, double* Alpha2, double* Alpha2w, double* Hc, double HCut, int* isCut)
{
    int16_t Nc = firstTrunkRegion();
    for (int i = 1; i <= 5; ++i) {
        PTRwrc = int16_t(i);
        modelTRPSegmentDXF(Ppr, P, PTRwr[i] - PTRwr[i - 1], Ag2, Agw2, AgP, PTRc, Tg2, Tgw2, TgP, Alpha2, Alpha2w,
                           PTRcr, Hc, &Nc, PTRwsg[i], HCut, isCut);
    }
}

}  // namespace

void modelTRPTexture1DXF(point4 Ppr, point4* P, double, double* Ag2, double* Agw2, double* AgP, double* Tg2,
                         double* Tgw2, double* TgP, double* Alpha2, double* Alpha2w, double* Hc, double HCut,
                         int* isCut)
{
    plainTrunkDXF(Ppr, P, Ag2, Agw2, AgP, Tg2, Tgw2, TgP, Alpha2, Alpha2w, Hc, HCut, isCut);
}

void modelTRPTexture2DXF(point4 Ppr, point4* P, double, double* Ag2, double* Agw2, double* AgP, double* Tg2,
                         double* Tgw2, double* TgP, double* Alpha2, double* Alpha2w, double* Hc, double HCut,
                         int* isCut)
{
    plainTrunkDXF(Ppr, P, Ag2, Agw2, AgP, Tg2, Tgw2, TgP, Alpha2, Alpha2w, Hc, HCut, isCut);
}
