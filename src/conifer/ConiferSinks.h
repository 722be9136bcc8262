// The conifer's segment sinks: what becomes of one piece (or end cap) of a
// bough, branch or twig, and of one trunk segment, on the screen, in the
// crown envelope and in the DXF passes. Besides the bark, each sink decides
// whether the piece bears needles and draws, counts or writes them as single
// needles, a tuft, a needle-area band, or as the piece itself in needle
// colours. The shared segment walkers reach these sinks through their output
// hooks (ElementOut, TrunkOut) while a conifer element is walked.
#pragma once
#include <cstdint>
#include "conifer/ConiferNeedles.h"
#include "base/Types.h"
#include "machinery/SegmentWalk.h"
#include "machinery/TrunkWalk.h"

// The needle inputs of one element for its sinks.
struct ElementNeedles {
    point4 Ppr{};              // the element's start point (reference of its needles)
    NeedleState* nd = nullptr; // phase, counter, next position
    lCoef FCpc{};              // needle colour line
    double FCpk = 0;           // needle contrast rate
    int16_t FCpc1 = 175;       // needle colour at the element's base
    int64_t* NDsgCount = nullptr;  // the level's needle-bearing segment counter
    int NDlg = 0;              // 1: the next cap carries the tip tuft
};

// 1 when the piece from Ls over sg bears needles (the next needle falls in it).
inline bool bearsNeedles(double Ls, double sg, double NDhc) { return Ls < NDhc && NDhc <= Ls + sg; }

// ---- element sinks
void doRenderC(const ElementPiece& p, ElementNeedles& e);
void doRenderCapC(const ElementPiece& p, ElementNeedles& e);
void getEnvelopeC2(const ElementPiece& p, ElementNeedles& e);
void doDXFFileC(const ElementPiece& p, ElementNeedles& e);
void doDXFFileCapC(const ElementPiece& p, ElementNeedles& e);

// The sinks of one element's pieces and caps, chosen by the mode; an element
// walk points ElementOut at it around each stretch and cap.
struct ConiferElementOut : ElementOutput {
    ElementNeedles needles;
    void piece(const ElementPiece& p) override;
    void cap(const ElementPiece& p) override;
};

// ---- trunk sinks
struct TrunkNeedles {
    NeedleState* nd = nullptr;
    lCoef FCpc{};
};
void doRenderTRC(const TrunkPiece& p, TrunkNeedles& t);
void doDXFFileTRC(const TrunkPiece& p, TrunkNeedles& t);

// The mark AN of a stored node: how the piece that ends at it is painted.
constexpr int kPlainNode = 0;    // wood, in the level's model
constexpr int kNeedleNode = 1;   // its needles stand in its geometry: a band, or the piece in needle colours
constexpr int kHiddenNode = -1;  // not at all: its level's model hides it (a node kept for the next piece)

// Render mode's node pass: the end node of a piece (and, when its needles
// stand in its geometry, their colours and the needle-area mark AN), its
// single needles or tip tuft into the element's needle lists (NDcollect).
// Here each needle's roll is reduced by the start ring roll of its piece
// (Alpha2), where the other modes reduce it by the wind roll Alpha02 only.
void savePointC22(const ElementPiece& p, ElementNeedles& e);
void savePointCapC22(const ElementPiece& p, ElementNeedles& e);
void savePointTRC(const TrunkPiece& p, TrunkNeedles& t);

struct ConiferTrunkOut : TrunkOutput {
    TrunkNeedles needles;
    void segment(const TrunkPiece& p) override;
};
