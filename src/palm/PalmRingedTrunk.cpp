// The ringed trunk walk and its screen, saw and DXF sinks.
#include "palm/PalmRingedTrunk.h"

#include <algorithm>
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "base/StopPoll.h"
#include "machinery/Orientation.h"
#include "machinery/Rendering.h"
#include "machinery/SawCuts.h"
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

double draw() { return RandomG() / 32768.0; }

// The tilts of the rims: a body draws its end tilt, a ring keeps it, the top
// ends flat.
struct RimTiltChain {
    double AxP = 0, AyP = 0, AxN = 0, AyN = 0;
    // Must run before the piece is built. A ring leaves AxN and AyN as its body set them, and
    // advance has already copied them to AxP and AyP, so both rims of a ring tilt alike.
    void take(RingPart part)
    {
        if (part == RingPart::Body) {
            AxN = draw() * PTRtx1rs;
            AyN = draw() * PTRtx1rs;
        } else if (part == RingPart::Top) {
            AxN = AyN = 0;
        }
    }
    void advance()
    {
        AxP = AxN;
        AyP = AyN;
    }
};

// The direction and rim plane at the end of a piece.
struct EndDirection {
    double Ag3, Tg3, Agw3, Tgw3, AgN, TgN, Alpha3, Alpha3w;
};

// run takes the end point from getN and the end direction from directionAt, then passes both to
// emit, which cuts the piece, hands it on and writes its end back through s_. The next piece reads
// its start from there, so this order must hold.
class RingedWalk {
public:
    RingedWalk(const TextureTrunkState& s, double HCut, bool folded, RingedSink& sink)
        : s_(s), HCut_(HCut), folded_(folded), sink_(sink)
    {
    }

    void run(double Sp, bool poll)
    {
        // The negated test also returns on a NaN length. A trunk already cut keeps its *Hc and
        // uses up no random numbers.
        if (!(Sp > 0) || *s_.isCut != 0)
            return;
        PTRcrc = 1;
        PTRwrc = 1;
        // The walk resumes at the height where an earlier call left *Hc, which grows by the full
        // Sp at the end of run even if the trunk was cut on the way.
        Ls_ = *s_.Hc;
        Ws_ = getTRwTX(Ls_) * std::cos((*s_.AgP - *s_.Agw2) * euler);
        Cs_ = roundT16(Ls_ * PTRlcn.a + PTRlcn.b);
        Pprj_ = project(*s_.P);
        const double lo = PTRtx1lo;
        // PTRtx1wo goes to the body's end rim when PTRtx1i is 0, else to the ring's; the other
        // offset is 0. A piece starts with the radius the one before ended with, so the offset
        // shapes the following piece too.
        const double wo1 = PTRtx1i == 0 ? PTRtx1wo : 0.0;
        const double wo2 = PTRtx1i == 0 ? 0.0 : PTRtx1wo;
        double sg = getTX1sg(Ls_);
        double body = bodyLength(sg);
        // Periods run while two of them still fit, and the rest becomes the top piece. With Sp 1.0
        // and a steady sg of 0.3, periods start with 1.0 and 0.7 left, and the remaining 0.4 is
        // the top.
        const double E = Sp + *s_.Hc;
        // A period that would not advance the laws ends the periods.
        while (sg > 0 && E - Ls_ >= 2 * sg && *s_.isCut == 0 && JumpToEventLoop == 0) {
            point4 N = getN(s_.P, body, *s_.Agw2, *s_.Tgw2);
            double ITLs = Ls_;
            // Heights and laws advance by the plain period, the points by body plus ring. With sg
            // 0.10, jitter 0.01 and a ring of 0.03 the body is 0.08, so the pieces span 0.11 while
            // Ls_ gains 0.10.
            Ls_ += sg;
            const EndDirection d = directionAt(Ls_);
            double We = (getTRwTX(Ls_) + wo1) * std::cos((d.AgN - d.Agw3) * euler);
            emit(RingPart::Body, ITLs, body, N, d, We, int16_t((Ls_ - lo) * PTRlcn.a + PTRlcn.b));
            ITLs += body;
            if (*s_.isCut == 0) {
                // emit has moved *P and the direction to the body's end, so getN now starts there.
                // Reusing d gives the ring the same rim plane at both ends.
                N = getN(s_.P, lo, *s_.Agw2, *s_.Tgw2);
                We = (getTRwTX(Ls_) + wo2) * std::cos((d.AgN - d.Agw3) * euler);
                emit(RingPart::Ring, ITLs, lo, N, d, We, int16_t(Ls_ * PTRlcn.a + PTRlcn.b));
                sg = getTX1sg(Ls_);
                body = bodyLength(sg);
            }
            if (poll)
                StopDrawing();
        }
        const double S2 = E - Ls_;
        if (S2 > 0 && *s_.isCut == 0 && JumpToEventLoop == 0) {
            const point4 N = getN(s_.P, S2, *s_.Agw2, *s_.Tgw2);
            const EndDirection d = directionAt(Ls_ + S2);
            const double We = getTRwTX(Ls_ + S2) * std::cos((d.AgN - d.Agw3) * euler);
            emit(RingPart::Top, Ls_, S2, N, d, We, int16_t((Ls_ + S2) * PTRlcn.a + PTRlcn.b));
            Ls_ += S2;
        }
        *s_.Hc += Sp;
    }

private:
    const TextureTrunkState& s_;
    double HCut_;
    bool folded_;
    RingedSink& sink_;
    RimTiltChain tilt_;
    double Ls_ = 0, Ws_ = 0;
    int16_t Cs_ = 0;
    point4 Pprj_{};

    // The jittered period less the ring, never below the shortest body.
    static double bodyLength(double sg)
    {
        // With sg 0.05, a draw of 0.5, PTRtx1rl 0.02 and a ring of 0.03, the period is 0.06 and
        // the body 0.03. With sg 0.02 and no jitter the body would be -0.01 and is raised to
        // 0.001.
        const double rsg = sg + draw() * PTRtx1rl;
        const double body = rsg - PTRtx1lo;
        return body < kMinRingedBody ? kMinRingedBody : body;
    }

    // Takes the direction still held in the state as that of the piece's start, so it must be
    // called before emit overwrites it.
    EndDirection directionAt(double h) const
    {
        // The zeros matter on the screen branch, which sets neither Alpha3 nor Alpha3w although
        // emit copies both to the state.
        EndDirection d{};
        if (folded_) {
            // Ag3, Tg3 keep the laws' direction; the steps take it folded.
            d.Tg3 = PTRtwc.a * h + PTRtwc.b;
            d.Tgw3 = d.Tg3;
            d.Agw3 = getAsPTRtx2(h, &d.Alpha3, &d.Tgw3);
            d.Ag3 = getAsPTRtx(h);
            d.Alpha3w = d.Alpha3;
            getAgPTgP(*s_.Agw2, *s_.Tgw2, d.Agw3, d.Tgw3, &d.AgN, &d.TgN, &d.Alpha3w, *s_.Alpha2w);
        } else {
            d.Ag3 = getAsPTRtx(h);
            d.AgN = (d.Ag3 + *s_.Ag2) / 2;
            d.Tg3 = yVal(&PTRtwc, h);
            d.TgN = (d.Tg3 + *s_.Tg2) / 2;
            d.Agw3 = d.Ag3;
            d.Tgw3 = d.Tg3;
        }
        return d;
    }

    // The cut test, the sink, then the state moves to the piece's end.
    void emit(RingPart part, double H, double L, point4 N, const EndDirection& d, double We, int16_t Ce)
    {
        // Comes before the cut test, so a body that starts above the cut uses up its two draws as
        // well; it skips the sink, but the state still moves to its end.
        tilt_.take(part);
        point4 Nprj = project(N);
        if (H < HCut_) {
            RingedPiece p{};
            p.part = part;
            p.P = *s_.P;
            p.IT = N;
            p.sgCut = L;
            if (HCut_ <= H + L) {
                // A piece from 2.0 of length 0.3 with the cut at 2.1 keeps 0.1. N takes the cut
                // point too, so that *P stops there.
                p.sgCut = HCut_ - H;
                p.IT = getN(s_.P, p.sgCut, *s_.Agw2, *s_.Tgw2);
                N = p.IT;
                Nprj = project(N);
                *s_.isCut = 1;
                p.cut = true;
            }
            p.Pprj = Pprj_;
            p.Nprj = Nprj;
            p.AgP = *s_.AgP;
            p.TgP = *s_.TgP;
            p.AgN = d.AgN;
            p.TgN = d.TgN;
            p.Ag3 = d.Ag3;
            p.Tg3 = d.Tg3;
            p.Alpha2w = *s_.Alpha2w;
            p.Alpha3w = d.Alpha3w;
            p.AxP = tilt_.AxP;
            p.AyP = tilt_.AyP;
            p.AxN = tilt_.AxN;
            p.AyN = tilt_.AyN;
            p.Ws = Ws_;
            p.We = We;
            p.Cs = Cs_;
            p.Ce = Ce;
            p.H = H;
            sink_.piece(p, s_.isCut);
        }
        *s_.P = N;
        // Keeping the projected end saves projecting the same point again as the next piece's
        // start.
        Pprj_ = Nprj;
        *s_.Ag2 = d.Ag3;
        *s_.Agw2 = d.Agw3;
        *s_.AgP = d.AgN;
        *s_.Tg2 = d.Tg3;
        *s_.Tgw2 = d.Tgw3;
        *s_.TgP = d.TgN;
        *s_.Alpha2 = d.Alpha3;
        *s_.Alpha2w = d.Alpha3w;
        Ws_ = We;
        Cs_ = Ce;
        tilt_.advance();
    }
};

int16_t startColour(const RingedPiece& p) { return p.part == RingPart::Ring ? int16_t(94) : p.Cs; }
int16_t endColour(const RingedPiece& p) { return p.part == RingPart::Ring ? int16_t(94) : p.Ce; }

// Saw search and screen.
struct ScreenRingSink final : RingedSink {
    point4 Ppr;
    explicit ScreenRingSink(point4 ppr) : Ppr(ppr) {}
    void piece(const RingedPiece& p, int* isCut) override
    {
        if (CalculateSAW == 1) {
            if (PTRm > 0) {
                *isCut = 0;
                // emit may have set *isCut for HCut; it is cleared first so that HCut does not
                // decide the saw search.
                doCalculateSawP(1, 0, 0, 0, p.Pprj, p.Nprj, isCut, p.sgCut, p.H);
            }
        } else if (PTRm > 0) {
            processSegment22tx1(PTRtr, Ppr, p.P, p.IT, p.AxP, p.AyP, p.AxN, p.AyN, p.AgP, p.AgN, p.TgP, p.TgN, 0, 0,
                                p.Ws, p.We, startColour(p), endColour(p), 0);
            if (p.cut)
                processCap2gTRP(PTRtr, Ppr, p.IT, p.IT, p.AgN, p.TgN, 0, p.We, 94, 94, 15, 94, ActiveLevel3, 0);
        }
        DoMaxMinCoordinates2(p.Nprj);
    }
};

// Both DXF passes.
struct FileRingSink final : RingedSink {
    point4 Ppr;
    explicit FileRingSink(point4 ppr) : Ppr(ppr) {}
    void piece(const RingedPiece& p, int*) override
    {
        // With SaveModelPart 1 the projected start point decides for the whole piece. Counting and
        // writing use the same test, so both passes pick the same pieces.
        OnCanvas = SaveModelPart == 1 ? OnCanvas1(&p.Pprj) : 1;
        if (OnCanvas != 1)
            return;
        if (CountSegments == 1) {
            widenModelBox(p.P, p.IT, std::max(p.Ws, p.We));
            if (p.part == RingPart::Ring)
                ++PTR2sgC;
            else
                ++PTR1sgC;
            if (p.cut)
                ++PTR1cC;
            // With DXFCountWrites set, the counting pass carries on into the drawing calls.
            if (!DXFCountWrites)
                return;
        }
        if (PTRm != 3)
            return;
        processSegment22tx1(PTRtr, Ppr, p.P, p.IT, p.AxP, p.AyP, p.AxN, p.AyN, p.AgP, p.AgN, p.TgP, p.TgN, p.Alpha2w,
                            p.Alpha3w, p.Ws, p.We, startColour(p), endColour(p), p.part == RingPart::Ring ? 17 : 15);
        if (p.cut)
            processCap2gTRP(PTRtr, Ppr, p.IT, p.IT, p.AgN, p.TgN, p.Alpha3w, p.We, 94, 94, 15, 94, ActiveLevel3, 16);
    }
};

// Only where the trunk ends.
struct NoRingSink final : RingedSink {
    // emit still applies HCut before calling this, so *isCut and the end point are set although
    // nothing is drawn.
    void piece(const RingedPiece&, int*) override {}
};

}  // namespace

void walkRingedTrunk(const TextureTrunkState& s, double Sp, double HCut, bool folded, bool poll, RingedSink& sink)
{
    RingedWalk w(s, HCut, folded, sink);
    w.run(Sp, poll);
}

void modelTRPTexture1(point4 Ppr, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2, double* TgP,
                      double* Hc, double HCut, int* isCut)
{
    // The signature lacks Agw2, Tgw2, Alpha2 and Alpha2w, which the walk reads or writes through
    // pointers; screen.s supplies the full set.
    ScreenTrunkState screen(P, Ag2, AgP, Tg2, TgP, Hc, isCut);
    ScreenRingSink sink(Ppr);
    walkRingedTrunk(screen.s, Sp, HCut, false, true, sink);
}

void modelTRPTexture1DXF(point4 Ppr, point4* P, double Sp, double* Ag2, double* Agw2, double* AgP, double* Tg2,
                         double* Tgw2, double* TgP, double* Alpha2, double* Alpha2w, double* Hc, double HCut,
                         int* isCut)
{
    const TextureTrunkState s{P, Ag2, Agw2, AgP, Tg2, Tgw2, TgP, Alpha2, Alpha2w, Hc, isCut};
    FileRingSink sink(Ppr);
    walkRingedTrunk(s, Sp, HCut, true, false, sink);
}

void advanceTRPTexture1(const TextureTrunkState& s, double Sp, double HCut, bool folded)
{
    NoRingSink sink;
    walkRingedTrunk(s, Sp, HCut, folded, false, sink);
}
