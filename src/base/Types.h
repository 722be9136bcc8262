// Shared plain records of every subsystem: parameters, points, straight-line
// laws and model rectangles. No behaviour lives here.
#pragma once
#include <cstdint>

// One integer parameter of a kind's parameter table.
struct IvalueA {
    int16_t ccv;  // current value
    int16_t cmn;  // minimum
    int16_t cmx;  // maximum
};

// A homogeneous point or direction in model metres; h = 1 for points.
struct point4 {
    double x, y, z, h;
};

// A straight line y = a * x + b used by every linear parameter law;
// dx and dy keep the extent of the two points it was built from.
struct lCoef {
    double a, b, dx, dy;
};

// A rectangle in model units (the part of the model the canvas shows).
struct RRect {
    double left, top, right, bottom;
};

// A pair of 32-bit signed integers (window offsets).
struct LPoint32 {
    int32_t x, y;
};

// A rectangle of window pixels (left, top inclusive; right, bottom exclusive).
struct LRect32 {
    int32_t left, top, right, bottom;
};

// DXF texts stored with their line terminator: s holds Ls bytes (name or
// number, then CR LF) and is not NUL-terminated past them.
struct DXFLayersR {
    char s[8];   // layer name + terminator
    int16_t Ls;  // bytes of s with the terminator
};

struct DXFColorsR {
    char s[8];   // colour number in decimal + terminator
    int16_t Ls;  // bytes of s with the terminator
};

// A leaf block: its name and how often the walk references it.
struct DXFBlockInfoR {
    char s[12];      // block name + terminator ("Lf07es\r\n")
    int16_t Ls;      // bytes of s with the terminator
    int64_t numRef;  // INSERTs of this block counted in the counting pass
    int16_t index;   // reset with numRef
};

// One vertex of a leaf shape, in the leaf frame (stalk at the origin, axis +z).
struct vertexR2 {
    point4 P;  // metres, h = 1
    double C;  // colour position along the leaf, 0 stalk .. 1 tip
};

// Vertex list of one leaf variant; entries 1..Np used, entry 0 never.
struct vertexA2 {
    int16_t Np;
    vertexR2 pts[21];
};

// Polygon list of one leaf variant; rows 1..Np used. A row is the vertex
// count (3 or 4) then that many one-based vertex numbers.
struct polygon42A {
    int16_t Np;
    int16_t polys[21][5];
};

// One leaf shape variant of the leaf library.
struct FGroupR2 {
    vertexA2 LFv;
    polygon42A LFp;
};

// One horizontal slice of the crown envelope.
struct EnvelopeR {
    point4 P;         // slice 0: lowest sample, slice 9: highest (the apex); unused in 1..8
    point4 Pmax[12];  // per 30-degree sector: the sample farthest from the axis (axis point while none)
    double rmax[12];  // squared horizontal distance of Pmax from the axis; 0 while no sample
};

// One saw cut of a broadleaf tree or conifer: the cut element's address in
// the tree and the cut position along it.
struct SAWbrsR {
    int16_t TRn;                      // 1 in a stored cut, 0 in a free record
    int16_t BGn, BR1n, BR2n, BR3n;    // bough, branch levels 1..3 on the path (0 = not passed)
    int16_t TWn, STn;                 // twig and leaf stem (0 = none)
    int32_t isStem;                   // 1 when STn is not 0
    double H;                         // metres along the element from its start; 100 = no cut
    int32_t Found;                    // 1 once applied in the current walk
};

// One saw cut of a palm.
struct SAWbrsRP {
    int16_t TRn;                      // 1 in a stored cut, 0 in a free record
    int16_t CSn;                      // 0 trunk, 1 crownshaft and above
    int16_t STn, LFn;                 // stem (frond) and leaflet (0 = none)
    int16_t wEL;                      // 1 trunk, 2 crownshaft, 3 stem, 4 leaflet
    double H;                         // metres along the element; 100 = no cut
    int32_t Found;                    // 1 once applied in the current walk
};

// The best hit of a saw search (broadleaf or conifer).
struct SAWbrR {
    int16_t TRn;
    int32_t BGn, BR1n, BR2n, BR3n, TWn, STn;   // as the walk numbers them (a cut record holds 16 bits)
    int32_t isStem;
    double H;                         // crossing's distance along the element, metres
    double z;                         // depth of the hit after TM; smaller is nearer
};

// The best hit of a palm saw search.
struct SAWbrRP {
    int16_t TRn, CSn, STn, LFn;
    double z;
    double H;
};

// A rectangle of the picture plane (projected model metres).
struct Real2DRect {
    double xL, yT, xR, yB;            // smallest x, largest y, largest x, smallest y
};

// One axis node of the render mode's node store BRANCH.
struct BRnode {
    point4 P;                         // axis point, model metres
    double AgP, TgP;                  // axis direction at the node, degrees
    double Tg2;                       // 0 when stored by savePoint
    double Alpha;                     // ring roll, degrees
    double W1, W2;                    // half-widths, metres
    double Hs;                        // position along the element, metres
    int16_t C1, C2;                   // node 0: colour range; others: C2 the node's colour
    int32_t AN;                       // the conifer's needle-area flag; 0 from savePoint
};
