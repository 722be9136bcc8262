// Leaf-base stubs: lists, placement along a trunk step, one stub, one stub
// segment.
#include "palm/PalmLeafBaseStubs.h"

#include <algorithm>
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/Extents.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "base/RandomG.h"
#include "base/StopPoll.h"
#include "machinery/DxfWriter.h"
#include "machinery/ElementListsState.h"
#include "machinery/Laws.h"
#include "machinery/Rendering.h"
#include "palm/PalmTextureLaws.h"
#include "palm/PalmValues.h"
#include "platform/Platform.h"

namespace {

// One draw in [-1, 1) from the shared random stream. The number and order of these calls decide
// the look of the stubs that follow, so adding or moving one changes them.
double draw() { return RandomG() / 32768.0; }

point4 project(const point4& P)
{
    point4 r;
    Pproduct(P, &r, TM);
    return r;
}

// Both flags are needed: the building and placement loops end on JumpToEventLoop, while
// WalkAllocFailed records that memory was the reason.
void stopOutOfMemory()
{
    WalkAllocFailed = 1;
    JumpToEventLoop = 1;
}

// An angle less whole turns toward zero, the remainder keeping its sign.
// The turns are counted in 32 bits: a long trunk's spiral passes 32767 turns.
double lessTurns(double v)
{
    // The cast truncates toward zero: -725 counts -2 turns and leaves -5.
    const int32_t q = int32_t(v / 360);
    return v - q * 360.0;
}

// ---- one stub segment

// Section point at angle -90, 0 or +90 (index 0, 1, 2) of a half-elliptic
// section of half-width W around C: (cos a W/2, sin a W, z) in the stub's
// local frame at C, turned by Rz(-Tppg) Ry(-Appg) Rz(-T1) Ry(-A1).
point4 sectionPoint(const point4& C, int k, double W, bool slanted, double AxN, double AyN, double T1, double A1,
                    double Appg, double Tppg)
{
    // Cosines and sines of the three angles, so the section is drawn as a triangle. For W = 2 its
    // corners are (0, -2), (1, 0) and (0, 2).
    static const double kCos[3] = {0.0, 1.0, 0.0}, kSin[3] = {-1.0, 0.0, 1.0};
    const double x = kCos[k] * W / 2, y = kSin[k] * W;
    // The slant shifts each corner along the stub's axis by its own x and y. With AxN = 5, AyN = 0
    // and W = 1 the two outer corners move about 0.087 in opposite directions and the middle one
    // stays.
    const double z = slanted ? std::sin(AyN * euler) * x - std::cos(AyN * euler) * std::sin(AxN * euler) * y : 0.0;
    point4 v = {x, y, z, 1.0};
    // The rotations do not commute. The stub's own angles come first and the parent's direction
    // second; only then is the corner moved to C.
    rotY(v, &v, -A1);
    rotZ(v, &v, -T1);
    rotY(v, &v, -Appg);
    rotZ(v, &v, -Tppg);
    return point4{C.x + v.x, C.y + v.y, C.z + v.z, 1.0};
}

void stubQuad(const point4& q1, const point4& q2, const point4& q3, const point4& q4, int16_t Cs, int16_t Ce,
              int16_t Cmin, int16_t Cmax, int16_t layer)
{
    // The file takes the start colour alone and a layer; Ce and the colour limits serve only the
    // painted quad, which shades from Cs to Ce.
    if (savePalm == 1) {
        SaveDXFPoly4(transP(&q1), transP(&q2), transP(&q3), transP(&q4), Cs, layer, &DXFError);
        return;
    }
    RenderPolygon4(&q1, &q2, &q3, &q4, Cs, Ce, Cmin, Cmax, ActiveLevel3);
}

// ---- stub building, one loop for every sink

// What becomes of the segments of one stub.
struct StubOut {
    bool file;   // DXF passes (else the screen or the render painting)
    point4 Ppr;
    double Apg, Tpg, A, Tg;
    // The stub's starting point. buildStub fills it after construction and before the first
    // segment, since every segment measures its section angles from it.
    point4 base;

    // Returns false when the segment is neither counted nor written.
    bool inPart(const point4& Pc) const
    {
        // Only a DXF pass that saves part of the model tests the canvas, and it tests the
        // segment's start point alone.
        if (!file || SaveModelPart == 0)
            return true;
        const point4 prj = project(Pc);
        return OnCanvas1(&prj) == 1;
    }

    // A DXF segment is first tested against the saved part, then counted, then written if this
    // pass writes. A screen segment goes straight to the painting.
    void segment(int last, const point4& Pc, const point4& Nc, double Ag, double Ws, double We, int16_t Cs,
                 int16_t Ce)
    {
        double AxN = 0, AyN = 0;
        if (file) {
            if (!inPart(Pc))
                return;
            if (CountSegments == 1) {
                widenModelBox(Pc, Nc, 2.0 * std::max(Ws, We));   // the slanted end reaches past W
                // PTR2sgC counts stub segments and PTR3sgC end caps, one for each last segment.
                ++PTR2sgC;
                if (last == 1)
                    ++PTR3sgC;
                if (!DXFCountWrites) {
                    if (last == 1) {
                        // The writing pass's end-cap tilts.
                        RandomG();
                        // The two values are thrown away. They keep the random stream in step with
                        // a writing pass that draws both tilts, so the next stub gets the same
                        // length and angles in both passes.
                        RandomG();
                    }
                    return;
                }
            }
            // Stub faces reach the file only when PTRm is 3; the counts above do not depend on it.
            if (PTRm != 3)
                return;
        }
        // Only the last segment draws a slant, up to 5 degrees either way. The others keep 0, so
        // their end section stays flat.
        if (last == 1) {
            AxN = draw() * 5;
            AyN = draw() * 5;
        }
        // The one inclination Ag serves both ends of the segment. In a file the sides go to layer
        // 17 and the cap to layer 18.
        processSTPsg22TX2(last, Ppr, Apg, Tpg, base, Tg, Pc, Nc, AxN, AyN, A, Ag, Ag, Ws, We, Cs, Ce, 94, 15, 94,
                          file ? 17 : 0, file ? 18 : 0);
    }
};

void buildStub(bool file, point4 Ppr, double Apg, double Tpg, double Wtr, point4 P, double A, double Ag, double T,
               double Tg, double Hc)
{
    const double w0 = PTRtx2w, w1 = 0.4 * PTRtx2w;
    const double l = getTX2l(Hc);
    // The length varies by the fraction PTRtx2rl either way: l = 10, a fraction of 0.2 and a draw
    // of -0.5 give 9.
    const double L = l + draw() * l * PTRtx2rl;
    int16_t Cs = 0;
    if (PTRtcnA == 1) {
        const double tT = PTRtcn + T;
        // Whole turns are taken off first, so 450 is treated as 90.
        const double d = std::fabs(tT - int16_t(tT / 360) * 360.0);
        // The absolute value mirrors the colour line around the trunk. With PTRpc = 75 the line
        // falls from 60 at angle 0 to 0 at 180, so 90 and 270 both give 45 and 180 gives 15.
        // PTRtcns must already be set, as StubPlacement::run does.
        Cs = int16_t(roundT16(std::fabs(d * PTRtcns.a + PTRtcns.b)) + 15);
    }
    lCoef colour;
    double sg;
    // With PTRlcnA the colour runs along the stub from Cs to PTRpc, which needs several segments;
    // without it the colour is constant and one segment is enough.
    if (PTRlcnA == 1) {
        if (PTRtcnA != 1)
            Cs = 15;
        colour = clVal(0, Cs, L, PTRpc);
        // A fifth of the length, but not below 0.01, so a very short stub gets fewer than five
        // segments.
        sg = L / 5 > 0.01 ? L / 5 : 0.01;
    } else {
        if (PTRtcnA != 1)
            Cs = PTRpc;
        colour = lCoef{0.0, double(Cs), 0.0, 0.0};
        // With sg equal to L the loop below does not run, and the whole stub becomes the last
        // segment.
        sg = L;
    }
    const lCoef width = clVal(0, w0, L, w1);
    const lCoef angle = lCoef{0.0, Ag, 0.0, 0.0};
    StubOut out{file, Ppr, Apg, Tpg, A, Tg, {}};
    getP1(P, &out.base, Apg, Tpg, T, Wtr, 0.6 * PTRtx2w * std::cos(A * euler));
    point4 Pc = out.base;
    double s = 0;
    // A segment length that would not advance the stub ends the full segments.
    while (sg > 0 && 2 * sg <= L - s && JumpToEventLoop == 0) {
        const double Agr = getAsPSTtx2(angle, s + sg);
        const point4 Nc = getN(&Pc, sg, Agr, Tg);
        const int16_t Ce = int16_t(yVal(&colour, s + sg));
        out.segment(0, Pc, Nc, Agr, yVal(&width, s), yVal(&width, s + sg), Cs, Ce);
        Pc = Nc;
        s += sg;
        // The end colour starts the next segment, so the shading runs on without a step.
        Cs = Ce;
        // File building does not poll here; the DXF trunk walk polls after each of its own steps.
        if (!file)
            StopDrawing();
    }
    // The remainder ends exactly at L and is passed as last, which gives it the slanted cap.
    if (L - s > 0 && JumpToEventLoop == 0) {
        const double r = L - s;
        const double Agr = getAsPSTtx2(angle, s + r);
        const point4 Nc = getN(&Pc, r, Agr, Tg);
        const int16_t Ce = int16_t(yVal(&colour, s + r));
        out.segment(1, Pc, Nc, Agr, yVal(&width, s), yVal(&width, s + r), Cs, Ce);
        // a stub of one segment polls here: the lists' painting has no poll of its own
        if (!file)
            StopDrawing();
    }
}

// ---- placement along one trunk step, one loop for every walk

enum class StubWalk { Screen, Record, File };

// Works on one trunk step: run picks the heights and placeAt turns each into a stub. The walk kind
// decides whether it is drawn, listed or sent to the file. The two list pointers are used by
// Record alone and stay null otherwise.
struct StubPlacement {
    StubWalk walk;
    point4 Ppr;
    double Apg2, Tpg2, Alpha2, We;
    int32_t* STEMn;
    point4 P, N;
    double PNsg, Hc;
    PSTlink** lastSTb = nullptr;
    PSTlink** lastSTf = nullptr;

    void placeAt(double S2)
    {
        // Hc stays at the start of the step while run works, so f is the share of the step: Hc =
        // 10, PNsg = 4 and S2 = 11 give 0.25.
        const double f = (S2 - Hc) / PNsg;
        const point4 anchor = {P.x + (N.x - P.x) * f, P.y + (N.y - P.y) * f, P.z + (N.z - P.z) * f, 1.0};
        ++*STEMn;
        // The product is taken in 64 bits because a count above about 15.6 million would overflow
        // 32. With PSTtw 0 the third stub lies at 411, reduced to 51.
        double spiral = double(int64_t(*STEMn) * 137 + PSTtw);
        if (walk == StubWalk::File)
            spiral -= Alpha2;
        // Turns are removed before the jitter of up to 6 degrees is added and again after it, as
        // the sum can pass 360.
        const double T = lessTurns(lessTurns(spiral) + draw() * 6);
        // By now the stub is counted and one random value used, so the spiral goes on even where
        // nothing is drawn.
        if (walk == StubWalk::Screen && PTRm <= 0)
            return;
        const double A = PTRtx2a + draw() * 5;
        double Ag, Tg;
        // Turns the stub's angles relative to the trunk, A and T, into its direction in space, Ag
        // and Tg.
        getAgTg(Ppr, anchor, Apg2, Tpg2, A, T, &Ag, &Tg);
        switch (walk) {
        case StubWalk::Screen:
            buildStub(false, Ppr, Apg2, Tpg2, We, anchor, A, Ag, T, Tg, S2);
            break;
        case StubWalk::File:
            buildStub(true, Ppr, Apg2, Tpg2, We, anchor, A, Ag, T, Tg, S2);
            break;
        case StubWalk::Record: {
            // Both directions are turned by the view's Azimuth before the comparison, since back
            // and front depend on where the trunk is seen from.
            int behind = 0;
            whichBranchP(&behind, Apg2, A0360R(Azimuth + Tpg2), Ag, A0360R(Azimuth + Tg));
            PSTlink** last = behind == 1 ? lastSTb : lastSTf;
            // The caller's pointer moves to the new record, so each list keeps the placing order.
            if (last != nullptr && *last != nullptr)
                *last = addPSTElement(Apg2, Tpg2, We, anchor, A, Ag, T, Tg, S2, *last);
            break;
        }
        }
    }

    void run(double* pHc)
    {
        // Sets the line buildStub reads for the colour around the trunk, so it has to come before
        // the first placeAt.
        if (PTRtcnA == 1)
            PTRtcns = clVal(0, PTRpc - 15, 180, 0);
        const double d = PTRtx2d;
        // No stub is set at the step's start: on a continuing trunk the step before has put one
        // there.
        double S2 = Hc;
        // A spacing that would not advance the placement ends the spaced stubs.
        while (d > 0 && PNsg + Hc - S2 >= 2 * d && JumpToEventLoop == 0) {
            // For a step of 10 with d = 3 stubs come at 3 and 6; the 4 left is less than two
            // spacings, so the last stands at 10.
            S2 += d;
            placeAt(S2);
            if (walk != StubWalk::File)
                StopDrawing();
        }
        if (PNsg + Hc - S2 > 0 && JumpToEventLoop == 0)
            placeAt(Hc + PNsg);
        *pHc = Hc + PNsg;
    }
};

}  // namespace

// ---- lists

PSTlink* initPSTList()
{
    // Zeroed memory leaves both links null, so a new head is an empty list. Only the point's h
    // must be set afterwards.
    auto* R = static_cast<PSTlink*>(HeapAlloc(ORVAheap, HEAP_ZERO_MEMORY, sizeof(PSTlink)));
    if (R == nullptr) {
        stopOutOfMemory();
        return nullptr;
    }
    R->P1.h = 1.0;
    return R;
}

PSTlink* addPSTElement(double Apg, double Tpg, double Wtr, point4 P, double A, double Ag, double T, double Tg,
                       double Hc, PSTlink* E)
{
    if (E == nullptr)
        return nullptr;
    auto* R = static_cast<PSTlink*>(HeapAlloc(ORVAheap, HEAP_ZERO_MEMORY, sizeof(PSTlink)));
    if (R == nullptr) {
        stopOutOfMemory();
        // Returning E keeps the caller's last-record pointer valid, so the list built so far can
        // still be walked and freed.
        return E;
    }
    R->P1 = P;
    R->Apg = Apg;
    R->Tpg = Tpg;
    R->A = A;
    R->Ag = Ag;
    R->T = T;
    R->Tg = Tg;
    R->We = Wtr;
    R->Hcc = Hc;
    R->next = nullptr;
    R->prev = E;
    // E must be the list's last record: a record already linked after it would be lost here.
    E->next = R;
    return R;
}

// ---- placement

void modelSTPbaseTX2(point4 Ppr, double Apg2, double Tpg2, double We, int32_t* STEMn, point4 P, point4 N,
                     double PNsg, double* Hc)
{
    // The height is copied in, and run writes the advanced one back through the pointer. Alpha2 is
    // 0, as only the file walk subtracts it.
    StubPlacement p{StubWalk::Screen, Ppr, Apg2, Tpg2, 0.0, We, STEMn, P, N, PNsg, *Hc};
    p.run(Hc);
}

void renderSTPbaseTX2D(point4 Ppr, double Apg2, double Tpg2, double We, int32_t* STEMn, point4 P, point4 N,
                       double PNsg, double* Hc, PSTlink** lastSTb, PSTlink** lastSTf)
{
    StubPlacement p{StubWalk::Record, Ppr, Apg2, Tpg2, 0.0, We, STEMn, P, N, PNsg, *Hc, lastSTb, lastSTf};
    p.run(Hc);
}

void modelSTPbaseTX2DXF(point4 Ppr, double Apg2, double Tpg2, double Alpha2, double We, int32_t* STEMn, point4 P,
                        point4 N, double PNsg, double* Hc)
{
    StubPlacement p{StubWalk::File, Ppr, Apg2, Tpg2, Alpha2, We, STEMn, P, N, PNsg, *Hc};
    p.run(Hc);
}

// ---- one stub

void modelSTPbaseTX22(point4 Ppr, double Apg, double Tpg, double Wtr, point4 P, double A, double Ag, double T,
                      double Tg, double Hc)
{
    buildStub(false, Ppr, Apg, Tpg, Wtr, P, A, Ag, T, Tg, Hc);
}

void modelSTPbaseTX22DXF(point4 Ppr, double Apg, double Tpg, double Wtr, point4 P, double A, double Ag, double T,
                         double Tg, double Hc)
{
    buildStub(true, Ppr, Apg, Tpg, Wtr, P, A, Ag, T, Tg, Hc);
}

void processSTPsg22TX2(int last, point4 Ppp, double Appg, double Tppg, point4 Ppr, double Tpg, point4 P, point4 N,
                       double AxN, double AyN, double A, double AgP, double AgN, double Ws, double We, int16_t Cs,
                       int16_t Ce, int16_t Cs2, int16_t Cmin, int16_t Cmax, int16_t DXFLayer1ID,
                       int16_t DXFLayer2ID)
{
    double T1P, A1P, T1N, A1N;
    // Each end gets its own pair of section angles, because the angles depend on the point as well
    // as on the direction.
    getAPTP(Ppp, Appg, Tppg, Ppr, Tpg, &T1P, P, A, AgP, &A1P);
    getAPTP(Ppp, Appg, Tppg, Ppr, Tpg, &T1N, N, A, AgN, &A1N);
    point4 Pk[3], Nk[3];
    for (int k = 0; k < 3; ++k) {
        Pk[k] = sectionPoint(P, k, Ws, false, 0, 0, T1P, A1P, Appg, Tppg);
        // With both tilts 0 the slanted formula gives z = 0, so an inner segment's end lies flat
        // like the start of the next one.
        Nk[k] = sectionPoint(N, k, We, true, AxN, AyN, T1N, A1N, Appg, Tppg);
    }
    stubQuad(Pk[0], Pk[1], Nk[1], Nk[0], Cs, Ce, Cmin, Cmax, DXFLayer1ID);
    stubQuad(Pk[1], Pk[2], Nk[2], Nk[1], Cs, Ce, Cmin, Cmax, DXFLayer1ID);
    // Closes the section from the last corner back to the first, the flat side toward the trunk.
    stubQuad(Pk[2], Pk[0], Nk[0], Nk[2], Cs, Ce, Cmin, Cmax, DXFLayer1ID);
    // The drawing's extents take the segment's end only; a DXF pass widens its model box in
    // StubOut::segment instead.
    if (savePalm != 1)
        DoMaxMinCoordinates2(project(N));
    if (last != 1)
        return;
    if (savePalm == 1)
        SaveDXFPoly3(transP(&Nk[0]), transP(&Nk[1]), transP(&Nk[2]), Cs2, DXFLayer2ID, &DXFError);
    else
        RenderPolygon3(&Nk[0], &Nk[1], &Nk[2], Cs2, Cs2, Cmin, Cmax, ActiveLevel3);
}
