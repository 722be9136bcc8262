// The palm trunk covered with old leaf bases: a thin tube in the darkest wood
// colour walked in equal steps, the stubs of each step placed along it. One
// stepping walk hands each step to a sink: the saw test or the screen
// (modelTRPTexture2), the render records (renderTRPTexture2D) or the DXF
// passes (modelTRPTexture2DXF). Heights are metres along the trunk.
#pragma once
#include <cstdint>
#include "base/Types.h"
#include "palm/PalmTextureLaws.h"

// One step as the walk hands it on, below the saw cut.
struct BaseStep {
    point4 P, IT;               // start and end (the cut point when cut)
    point4 Pprj, Nprj;
    double Ag2, Agw2, Tg2, Tgw2;  // axis direction at the start
    double AgP, TgP;            // rim plane at the start
    double AgN, TgN, Ag3;       // rim plane and axis inclination at the end
    double Alpha2w, Alpha3w;    // rim start angles (file walk; 0 on the screen)
    double Ws, We;
    double S2, Ls, sg;          // start height, drawn and full length
    bool cut;
    bool last;                  // the shorter last step
};

struct BaseSink {
    virtual ~BaseSink() = default;
    // Handles the step and moves the height *S2 on past it; a saw test may
    // clear or set *isCut.
    virtual void step(const BaseStep& b, int* isCut, int32_t* STEMn, double* S2) = 0;
};

// The walk; folded: the file walk's laws (see PalmRingedTrunk.h). poll:
// StopDrawing after every step.
void walkLeafBaseTrunk(const TextureTrunkState& s, double Sp, double HCut, bool folded, bool poll, BaseSink& sink);

// Where the leaf-base trunk ends, with the screen's laws or (folded) the file
// walk's, placing no stubs: the crown of a trunk shown plain stands there.
void advanceTRPTexture2(const TextureTrunkState& s, double Sp, double HCut, bool folded);

void modelTRPTexture2(point4 Ppr, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2, double* TgP,
                      double* Hc, double HCut, int* isCut);
// Both DXF passes: trunk faces on layer 15 in colour 15, its cut cap on 16,
// stub sides on 17, stub caps on 18. Polls StopDrawing after every step.
// The DXF walk, modelTRPTexture2DXF, is declared with the other DXF walkers
// (PalmTrunk.h).
