// The ringed palm trunk: a chain of ring periods, each a body piece followed
// by a short ring whose radius steps against the body's, with a random jitter
// of the period and a random tilt of the ring planes. One walk makes the
// pieces and hands each to a sink: the saw test or the screen
// (modelTRPTexture1), the render records, or the DXF passes
// (modelTRPTexture1DXF). Heights are metres along the trunk from its base.
#pragma once
#include <cstdint>
#include "base/Types.h"
#include "palm/PalmTextureLaws.h"

enum class RingPart { Body, Ring, Top };

// One piece as the walk hands it on, below the saw cut.
struct RingedPiece {
    RingPart part;
    point4 P, IT;               // start and end (the cut point when cut)
    point4 Pprj, Nprj;          // the same projected with TM
    double AgP, TgP, AgN, TgN;  // rim planes at the start and the end
    double Ag3, Tg3;            // axis direction at the end
    double Alpha2w, Alpha3w;    // rim start angles (file walk; 0 on the screen)
    double AxP, AyP, AxN, AyN;  // rim tilts at the start and the end
    double Ws, We;              // radii
    int16_t Cs, Ce;             // palette indices along the trunk
    double H, sgCut;            // start position and drawn length
    bool cut;                   // the piece ends at the saw cut
};

struct RingedSink {
    virtual ~RingedSink() = default;
    // A saw test may clear or set *isCut.
    virtual void piece(const RingedPiece& p, int* isCut) = 0;
};

// The shortest body a period draws: a jittered or shortened period never
// makes a body of length zero or less.
inline constexpr double kMinRingedBody = 0.001;

// The walk itself. folded: the file walk's laws (the steps take the
// inclination folded into 0..180 in *Agw2, *Tgw2 with its ring start in
// *Alpha2, the rim plane and start angle come from getAgPTgP; *Ag2, *Tg2 keep
// the laws' signed direction for what stands on the trunk); else the screen's
// (signed inclination, rim plane halfway). poll: StopDrawing after each period.
// Every body draws its two rim tilts, whatever the sink does with them, so the
// jittered periods that follow are the same in every walk.
void walkRingedTrunk(const TextureTrunkState& s, double Sp, double HCut, bool folded, bool poll, RingedSink& sink);

// The trunk walk of wire frame, envelope and the saw search.
void modelTRPTexture1(point4 Ppr, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2, double* TgP,
                      double* Hc, double HCut, int* isCut);
// Where the ringed trunk ends, with the screen's laws or (folded) the file
// walk's, drawing nothing: the crown of a trunk shown plain stands there.
void advanceTRPTexture1(const TextureTrunkState& s, double Sp, double HCut, bool folded);

// Both DXF passes (counting with CountSegments 1, else writing while
// savePalm is 1): bodies and the top on layer 15, rings on 17, the cut cap
// on 16. The wind arguments are carried for the wind model, which is off.
// The DXF walk, modelTRPTexture1DXF, is declared with the other DXF walkers
// (PalmTrunk.h).
