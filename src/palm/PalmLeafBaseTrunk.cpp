// The leaf-base trunk walk and its screen, saw and DXF sinks.
#include "palm/PalmLeafBaseTrunk.h"

#include <algorithm>
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/StopPoll.h"
#include "machinery/Orientation.h"
#include "machinery/Rendering.h"
#include "machinery/SawCuts.h"
#include "palm/PalmLeafBaseStubs.h"
#include "palm/PalmRings.h"
#include "palm/PalmTrunk.h"
#include "palm/PalmTextureLaws.h"
#include "palm/PalmValues.h"

namespace {

point4 project(const point4& P)
{
    point4 r;
    Pproduct(P, &r, TM);
    return r;
}

struct StepEnd {
    // What a step hands to the next: the laws' direction (Ag3, Tg3), the direction the next step
    // runs in (Agw3, Tgw3), the ring's direction at the joint (AgN, TgN), the ring start angles
    // and the radius.
    double Ag3, Tg3, Agw3, Tgw3, AgN, TgN, Alpha3, Alpha3w, We;
};

// Cuts a trunk piece into steps, works out each step's end and hands the step to the sink. The
// running state lives in the caller's variables behind s_, so a later piece can continue from
// them.
class LeafBaseWalk {
public:
    // s and sink are held by reference and must outlive the walk.
    LeafBaseWalk(const TextureTrunkState& s, double HCut, bool folded, BaseSink& sink)
        : s_(s), HCut_(HCut), folded_(folded), sink_(sink)
    {
    }

    void run(double Sp, bool poll)
    {
        // Written as a negation so that a length that is not a number is refused too. Such a call,
        // or one on a trunk already cut, leaves the height unchanged.
        if (!(Sp > 0) || *s_.isCut != 0)
            return;
        // The laws move these counters upward only, so each walk has to start again from the first
        // section.
        PTRcrc = 1;
        PTRwrc = 1;
        S2_ = *s_.Hc;
        // The same formula as in endAt, with the incoming ring direction, so this piece starts at
        // the radius its predecessor ended with. A radius of 10 and a difference of 20 degrees
        // give about 9.4.
        Ws_ = getTRwTX(*s_.Hc) * std::cos((*s_.AgP - *s_.Agw2) * euler);
        const double sg = PTRtx2sg;
        STEMn_ = 0;
        Pprj_ = project(*s_.P);
        const double E = Sp + *s_.Hc;
        // A step length that would not advance the walk leaves one step.
        while (sg > 0 && E - S2_ >= 2 * sg && *s_.isCut == 0 && JumpToEventLoop == 0) {
            step(sg, false);
            if (poll)
                StopDrawing();
        }
        // The remainder, at least sg and less than two of them when full steps ran, is the last
        // step.
        if (E - S2_ > 0 && *s_.isCut == 0 && JumpToEventLoop == 0)
            step(E - S2_, true);
        *s_.Hc += Sp;
    }

private:
    const TextureTrunkState& s_;
    double HCut_;
    bool folded_;
    BaseSink& sink_;
    // S2_ is the height reached and Ws_ the radius there. The sink advances S2_, while step sets
    // Ws_.
    double S2_ = 0, Ws_ = 0;
    int32_t STEMn_ = 0;
    // The projected start point, kept so that each joint is projected only once.
    point4 Pprj_{};

    // Although const, it can move the shared section counters PTRcrc and PTRwrc through the laws
    // it calls, which is why step saves them.
    StepEnd endAt(double h) const
    {
        StepEnd d{};
        if (folded_) {
            // Ag3, Tg3 keep the laws' direction; the steps take it folded.
            d.Tg3 = yVal(&PTRtwc, h);
            // Tgw3 must hold the twist before the next call, which receives its address to turn it
            // when the lean folds.
            d.Tgw3 = d.Tg3;
            d.Agw3 = getAsPTRtx2(h, &d.Alpha3, &d.Tgw3);
            d.Ag3 = getAsPTRtx(h);
            // The folded start angle is the starting value; getAgPTgP gets its address together
            // with the previous ring's angle.
            d.Alpha3w = d.Alpha3;
            getAgPTgP(*s_.Agw2, *s_.Tgw2, d.Agw3, d.Tgw3, &d.AgN, &d.TgN, &d.Alpha3w, *s_.Alpha2w);
        } else {
            d.Ag3 = getAsPTRtx(h);
            // Unfolded, the ring at the joint halves the bend: leans of 10 and 20 give a ring at
            // 15.
            d.AgN = (d.Ag3 + *s_.Ag2) / 2;
            d.Tg3 = yVal(&PTRtwc, h);
            d.TgN = (d.Tg3 + *s_.Tg2) / 2;
            d.Agw3 = d.Ag3;
            d.Tgw3 = d.Tg3;
        }
        d.We = getTRwTX(h) * std::cos((d.AgN - d.Agw3) * euler);
        return d;
    }

    void step(double sg, bool last)
    {
        // The step runs along the direction found at its start; the one found at its end takes
        // effect in the next step.
        point4 N = getN(s_.P, sg, *s_.Agw2, *s_.Tgw2);
        // The laws only step up: a cut inside the step is evaluated from the
        // sections the step started in.
        const int16_t crc = PTRcrc, wrc = PTRwrc;
        const StepEnd d = endAt(S2_ + sg);
        point4 Nprj = project(N);
        if (S2_ < HCut_) {
            BaseStep b{};
            b.P = *s_.P;
            b.IT = N;
            b.Ls = sg;
            StepEnd e = d;
            // The cut falls inside this step: from 90 with sg = 20 and HCut = 100, Ls is 10 and
            // the end moves back to the cut height.
            if (HCut_ <= S2_ + sg) {
                b.Ls = HCut_ - S2_;
                b.IT = getN(s_.P, b.Ls, *s_.Agw2, *s_.Tgw2);
                const int16_t crcFull = PTRcrc, wrcFull = PTRwrc;
                PTRcrc = crc;
                PTRwrc = wrc;
                e = endAt(S2_ + b.Ls);
                // The larger counter of the two evaluations is kept, so going back to the cut
                // height does not set the laws back for later heights.
                PTRcrc = crcFull > PTRcrc ? crcFull : PTRcrc;
                PTRwrc = wrcFull > PTRwrc ? wrcFull : PTRwrc;
                N = b.IT;
                Nprj = project(N);
                *s_.isCut = 1;
                b.cut = true;
            }
            b.Pprj = Pprj_;
            b.Nprj = Nprj;
            b.Ag2 = *s_.Ag2;
            b.Agw2 = *s_.Agw2;
            b.Tg2 = *s_.Tg2;
            b.Tgw2 = *s_.Tgw2;
            b.AgP = *s_.AgP;
            b.TgP = *s_.TgP;
            b.AgN = e.AgN;
            b.TgN = e.TgN;
            b.Ag3 = e.Ag3;
            b.Alpha2w = *s_.Alpha2w;
            b.Alpha3w = e.Alpha3w;
            b.Ws = Ws_;
            b.We = e.We;
            b.S2 = S2_;
            b.sg = sg;
            b.last = last;
            // The sink must advance S2_, as the loop in run measures its progress by it.
            sink_.step(b, s_.isCut, &STEMn_, &S2_);
        } else {
            // A step starting at or above the cut reaches no sink, so the height is advanced here.
            S2_ += sg;
        }
        *s_.P = N;
        Pprj_ = Nprj;
        *s_.Ag2 = d.Ag3;
        *s_.Agw2 = d.Agw3;
        *s_.AgP = d.AgN;
        *s_.Tg2 = d.Tg3;
        *s_.Tgw2 = d.Tgw3;
        *s_.TgP = d.TgN;
        *s_.Alpha2 = d.Alpha3;
        *s_.Alpha2w = d.Alpha3w;
        // The carried values come from d, the full step's end, even when the sink was given the
        // shortened step.
        Ws_ = d.We;
    }
};

// Saw search and screen.
struct ScreenBaseSink final : BaseSink {
    point4 Ppr;
    explicit ScreenBaseSink(point4 ppr) : Ppr(ppr) {}
    void step(const BaseStep& b, int* isCut, int32_t* STEMn, double* S2) override
    {
        // A saw search draws neither trunk nor stubs. It only tests the step against the saw and
        // moves the height on by the full step.
        if (CalculateSAW == 1) {
            if (PTRm > 0) {
                *isCut = 0;
                doCalculateSawP(1, 0, 0, 0, b.Pprj, b.Nprj, isCut, b.Ls, b.S2);
            }
            *S2 += b.sg;
        } else {
            if (PTRm > 0) {
                processSegment22tx2(PTRtr, Ppr, b.P, b.IT, b.AgP, b.AgN, b.TgP, b.TgN, 0, 0, b.Ws, b.We, 15, 0);
                if (b.cut)
                    processCap2gTRP(PTRtr, Ppr, b.IT, b.IT, b.AgN, b.TgN, 0, b.We, 94, 94, 15, 94, ActiveLevel3, 0);
            }
            // Called for any PTRm, because this call also counts the stubs and advances S2.
            modelSTPbaseTX2(Ppr, b.Ag2, b.Tg2, b.We, STEMn, b.P, b.IT, b.Ls, S2);
        }
        DoMaxMinCoordinates2(b.Nprj);
    }
};

// Both DXF passes.
struct FileBaseSink final : BaseSink {
    point4 Ppr;
    explicit FileBaseSink(point4 ppr) : Ppr(ppr) {}
    void step(const BaseStep& b, int*, int32_t* STEMn, double* S2) override
    {
        // A partial save decides by the step's start point. A step outside it is neither counted
        // nor written as trunk.
        OnCanvas = SaveModelPart == 1 ? OnCanvas1(&b.Pprj) : 1;
        if (OnCanvas == 1) {
            if (CountSegments == 1) {
                // The box is widened by the larger radius, so it holds the step at both ends.
                widenModelBox(b.P, b.IT, std::max(b.Ws, b.We));
                ++PTR1sgC;
                if (b.cut)
                    ++PTR1cC;
            }
            // Trunk faces are written in the writing pass, or in a counting pass when
            // DXFCountWrites is set, and only with PTRm 3.
            if ((CountSegments != 1 || DXFCountWrites) && PTRm == 3) {
                processSegment22tx2(PTRtr, Ppr, b.P, b.IT, b.AgP, b.AgN, b.TgP, b.TgN, b.Alpha2w, b.Alpha3w, b.Ws,
                                    b.We, 15, 15);
                if (b.cut)
                    processCap2gTRP(PTRtr, Ppr, b.IT, b.IT, b.AgN, b.TgN, b.Alpha3w, b.We, 94, 94, 15, 94,
                                    ActiveLevel3, 16);
            }
        }
        // Runs outside the saved part too, since the spiral count, the random draws and S2 must go
        // on; each stub segment tests the canvas itself.
        modelSTPbaseTX2DXF(Ppr, b.Agw2, b.Tgw2, b.Alpha2w, b.We, STEMn, b.P, b.IT, b.Ls, S2);
    }
};

// Only where the trunk ends.
struct NoBaseSink final : BaseSink {
    // Without this advance the height would never grow and the walk's loop would not end.
    void step(const BaseStep& b, int*, int32_t*, double* S2) override { *S2 += b.sg; }
};

}  // namespace

void walkLeafBaseTrunk(const TextureTrunkState& s, double Sp, double HCut, bool folded, bool poll, BaseSink& sink)
{
    LeafBaseWalk w(s, HCut, folded, sink);
    w.run(Sp, poll);
}

void advanceTRPTexture2(const TextureTrunkState& s, double Sp, double HCut, bool folded)
{
    NoBaseSink sink;
    walkLeafBaseTrunk(s, Sp, HCut, folded, false, sink);
}

void modelTRPTexture2(point4 Ppr, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2, double* TgP,
                      double* Hc, double HCut, int* isCut)
{
    ScreenTrunkState screen(P, Ag2, AgP, Tg2, TgP, Hc, isCut);
    // The walk is unfolded and does not poll for itself, as the stub placement polls while it
    // draws.
    ScreenBaseSink sink(Ppr);
    walkLeafBaseTrunk(screen.s, Sp, HCut, false, false, sink);
}

void modelTRPTexture2DXF(point4 Ppr, point4* P, double Sp, double* Ag2, double* Agw2, double* AgP, double* Tg2,
                         double* Tgw2, double* TgP, double* Alpha2, double* Alpha2w, double* Hc, double HCut,
                         int* isCut)
{
    // The braces fill the members by position, so this order must match the structure's
    // declaration.
    const TextureTrunkState s{P, Ag2, Agw2, AgP, Tg2, Tgw2, TgP, Alpha2, Alpha2w, Hc, isCut};
    FileBaseSink sink(Ppr);
    // A long trunk at a fine stub spacing makes hundreds of thousands of
    // faces: the walk polls for a stop after every step.
    walkLeafBaseTrunk(s, Sp, HCut, true, true, sink);
}
