// Placeholders for the palm walks of the texture modes: each walks nothing.
// The texture walks still end the trunk where the
// plain walk would, so the crownshaft and the fronds stand on its top.
#include "palm/PalmWalkPlaceholders.h"

#include "base/GeneralUtils.h"
#include "palm/PalmTrunk.h"
#include "palm/PalmValues.h"

namespace {

// The plain trunk walk over the whole trunk in the polygon modes.
void plainTrunk(point4 Ppr, point4* P, double* Ag2, double* AgP, double* Tg2, double* TgP, double* Hc,
                double HCut, int* isCut)
{
    int16_t Nc = firstTrunkRegion();
    for (int i = 1; i <= 5; ++i) {
        PTRwrc = int16_t(i);
        modelTRPSegment(Ppr, P, PTRwr[i] - PTRwr[i - 1], Ag2, AgP, PTRc, Tg2, TgP, PTRcr, Hc, &Nc, PTRwsg[i], HCut,
                        isCut);
    }
}

}  // namespace

void modelTRPTexture1(point4 Ppr, point4* P, double, double* Ag2, double* AgP, double* Tg2, double* TgP,
                      double* Hc, double HCut, int* isCut)
{
    plainTrunk(Ppr, P, Ag2, AgP, Tg2, TgP, Hc, HCut, isCut);
}

void modelTRPTexture2(point4 Ppr, point4* P, double, double* Ag2, double* AgP, double* Tg2, double* TgP,
                      double* Hc, double HCut, int* isCut)
{
    plainTrunk(Ppr, P, Ag2, AgP, Tg2, TgP, Hc, HCut, isCut);
}

