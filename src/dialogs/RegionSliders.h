// Sliders with several ordered pointers on one scale (the vertical
// four-pointer region slider and the horizontal two-pointer range slider)
// and the bracket lines that join related controls. Pointers never pass
// each other: a dragged pointer is clamped between its neighbours.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "base/ControlRecords.h"
#include "platform/Platform.h"

// Four pointers on a vertical scale; pointer 1 is the lowest on the screen.
// Invariant: B - 2 >= cVy1 >= cVy2 >= cVy3 >= cVy4 >= T + 2.
struct TRwrgnsR {
    int16_t ccv1, cmn1, cmx1, ccv2, cmn2, cmx2, ccv3, cmn3, cmx3, ccv4, cmn4, cmx4;
    int16_t cVy1, cVy2, cVy3, cVy4;        // window y of the pointers
    CtlRect Rs;                            // the scale
    CtlRect Rv0, Rv1, Rv2, Rv3, Rv4, Rv5;  // text boxes at 0, 20 .. 100 % of its height
    int16_t Pi1, Pi2, Pi3, Pi4;            // parameter numbers
};

// Two pointers on a horizontal bar. Invariant: L <= cVx1 <= cVx2 <= R.
struct ORVA1Pcc3 {
    int16_t ccv1, cmn1, cmx1, ccv2, cmn2, cmx2;
    int16_t cVx1, cVx2;                    // window x of the pointers
    CtlRect Rs;                            // the bar
    CtlRect Rv1, Rv2;                      // value boxes
    int16_t Pi1, Pi2;                      // parameter numbers, below 1 for none
};

// ---- four-pointer slider
void getP16values(TRwrgnsR* wr, int16_t w1P, int16_t w2P, int16_t w3P, int16_t w4P);
void updateP16values(const TRwrgnsR* wr);
void initSlider16(HDC hDC, const char* STitle, TRwrgnsR* wr, int16_t w1P, int16_t w2P, int16_t w3P,
                  int16_t w4P, int xL, int yT, int Wsld, int Hsld, int yTTL);
void handleSlider16(HWND hWnd, HDC hDC, POINT pnt, TRwrgnsR* wr, int* pChanged);

// ---- two-pointer slider
void getPX22values(ORVA1Pcc3* wr, int16_t w1P, int16_t w2P);
void updatePX22values(const ORVA1Pcc3* wr);
void initSliderX22(HDC hDC, const char* STitle, ORVA1Pcc3* wr, int16_t w1P, int16_t w2P, int Voff);
void initSliderX22a(HDC hDC, const char* STitle1, const char* STitle2, ORVA1Pcc3* wr, int Voff, int c1, int c2);
void handleSliderX22(HWND hWnd, HDC hDC, HDC hMemDC, POINT pnt, ORVA1Pcc3* wr, int c1, int c2, int* pChanged);

// ---- connector brackets: each control by the bottom and top y of its rectangle
struct BracketSpan {
    int bottom, top;
};
void drawPointers(HDC hDC, int xL, std::initializer_list<BracketSpan> spans);
void drawPointer2(HDC hDC, int xL, int P1bot, int P1top, int P2bot, int P2top);
void drawPointer3(HDC hDC, int xL, int P1bot, int P1top, int P2bot, int P2top, int P3bot, int P3top);
void drawPointer7(HDC hDC, int xL, const BracketSpan spans[7]);
void drawPointer8(HDC hDC, int xL, const BracketSpan spans[8]);
