// Canvas rendering primitives: canvas tests, normals, colour lines and filled
// triangles set pixel by pixel in palette colours, the polygon renderers with
// back-face culling or outlines, visibility tests and the leaf colour choice.
#pragma once
#include <cstdint>
#include "base/Types.h"

// ---- canvas tests (projected model points against CanvasW)
int RPtInRect(const point4* P, const RRect* R);
int OnCanvas1(const point4* P1);
int OnCanvas2(const point4* P1, const point4* P2);
int OnCanvas3(const point4* P1, const point4* P2, const point4* P3);
int OnCanvas4(const point4* P1, const point4* P2, const point4* P3, const point4* P4);

// (P2 - P1) x (P3 - P1), not normalised; h = 1.
point4 getNormal(const point4* P1, const point4* P2, const point4* P3);

// ---- pixel primitives (window pixels, palette indices; drawn into the canvas target)
void ColorLine2(int x1, int y1, int x2, int y2, int16_t c1, int16_t c2, int16_t Cs, int16_t Ce);
void ColorLine(int x1, int x2, int x3, int y1, int y2, int y3, int16_t c1, int16_t c2, int16_t c3,
               int16_t Cs, int16_t Ce);
void ColorPolygon3(int x1, int x2, int x3, int y1, int y2, int y3, int16_t c1, int16_t c2, int16_t c3,
                   int16_t Cs, int16_t Ce);
// A solid one-pixel line in the RGB colour of palette index c, the end pixel
// not set: the outline and thin-element pen of the model.
void PenLine(int x1, int y1, int x2, int y2, int16_t c);
// PenLine between two projected model points (after TM). Window pixels are
// computed without 16-bit wrap and the line is clipped to the guard box first,
// so a far-off segment at high zoom never lands on the canvas nor walks
// millions of pixels.
void PenLinePrj(const point4* Aprj, const point4* Bprj, int16_t c);
// Window column and row of a projected model point, rounded as the screen
// transform rounds but in 32 bits, held within +-2^28 so later arithmetic on
// them cannot overflow.
int winX32(double x);
int winY32(double y);

// ---- polygon renderers (model points; filled in render mode, else outlined)
void RenderPolygon3(const point4* P1, const point4* P2, const point4* N, int16_t Cs, int16_t Ce,
                    int16_t minC, int16_t maxC, int16_t wActiveLevel);
void RenderPolygon3TC(const point4* P1, const point4* P2, const point4* N, int16_t P1c, int16_t P2c,
                      int16_t Nc, int16_t minC, int16_t maxC, int16_t wActiveLevel);
void RenderPolygon4(const point4* P1, const point4* P2, const point4* N2, const point4* N1, int16_t Cs,
                    int16_t Ce, int16_t minC, int16_t maxC, int16_t wActiveLevel);
void RenderPolygon4TC(const point4* P1, const point4* P2, const point4* N2, const point4* N1, int16_t P1c,
                      int16_t P2c, int16_t N2c, int16_t N1c, int16_t minC, int16_t maxC, int16_t wActiveLevel);
void RenderPolygon4AN(const point4* P1, const point4* P2, const point4* N2, const point4* N1, int16_t Cs,
                      int16_t Ce, int16_t minC, int16_t maxC);

// ---- directions and visibility
point4 getBranchUV(double A, double T);
int16_t isBack(double A, double T);
int isTRVisible(const point4* P1, const point4* P2, const point4* N2);
int isTRBehindBoughs(int16_t TR, const point4* Ppr, const point4* P, const point4* N, double AgP, double TgP,
                     double Ws);

// ---- leaf colour: colour range and clamp range of one broadleaf leaf (three RandomG draws)
void getLFColor(int16_t* Cmin, int16_t* Cmax, int16_t* CPmin, int16_t* CPmax, double FCn);
