// Vertical sliders of the palm editors that divide a stem, leaflet or trunk
// into regions along its length (base at the bottom, tip at the top): one
// two-pointer variant and five one-pointer variants that differ in mapping
// and painting, plus the horizontal dry-leaf slider that repaints the angles
// scale while it is dragged. They always use the palm table PPP.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "platform/Platform.h"

// One pointer.
struct rgns1R {
    int16_t ccv1, cmn1, cmx1;   // value and range
    int16_t cVy1;               // window y of the pointer
    CtlRect Rs;                 // the scale
    CtlRect Rv0, Rv1, Rv2;      // text boxes at 0, 50 and 100 % of its height
    int16_t Pi1;                // parameter number
};

// Two pointers; pointer 1 is the lower one: B >= cVy1 >= cVy2 >= T.
struct rgns2R {
    int16_t ccv1, cmn1, cmx1, ccv2, cmn2, cmx2;
    int16_t cVy1, cVy2;
    CtlRect Rs;
    CtlRect Rv1, Rv2;           // text boxes at 30 and 70 % of the height
    int16_t Pi1, Pi2;
};

// The five one-pointer variants.
enum class CurveVariant { Lengths, Widths, Angles, LeafletAngles, Twist };

// ---- palm parameter access
void getP1values(rgns1R* wr, int16_t w1P);
void updateP1values(const rgns1R* wr);
void getP22values(rgns2R* wr, int16_t w1P, int16_t w2P);
void updateP22values(const rgns2R* wr);

// ---- mappings: inset (lengths: minimum at B - 2, maximum at T + 2) or full
int16_t curvePos(const CtlRect& s, bool inset, int16_t v, int16_t cmn, int16_t cmx);
int16_t curveValue(const CtlRect& s, bool inset, int y, int16_t cmn, int16_t cmx);

// ---- layout and drawing
void initSlider12(HDC hDC, const char* STitle, rgns1R* wr, int16_t w1P, int xL, int yT, int Wsld, int Hsld, int yTTL);
void initSlider13(HDC hDC, const char* STitle, rgns1R* wr, int16_t w1P, int xL, int yT, int Wsld, int Hsld, int yTTL);
void initSlider14(HDC hDC, const char* STitle, rgns1R* wr, int16_t w1P, int16_t w2P, int xL, int yT, int Wsld,
                  int Hsld, int yTTL);
void initSlider14LF(HDC hDC, const char* STitle, rgns1R* wr, int16_t w1P, int xL, int yT, int Wsld, int Hsld,
                    int yTTL);
void initSlider21(HDC hDC, const char* STitle, rgns1R* wr, int16_t w1P, int xL, int yT, int Wsld, int Hsld, int yTTL);
void initSlider22(HDC hDC, const char* STitle, rgns2R* wr, int16_t w1P, int16_t w2P, int xL, int yT, int Wsld,
                  int Hsld, int yTTL);
void updateSlider14(HDC hDC, const rgns1R* wr, int16_t dryLFccv, int16_t dryLFcmn, int16_t dryLFcmx);

// ---- dragging (hDC: the editor's offscreen)
void handleSlider12(HWND hWnd, HDC hDC, POINT pnt, rgns1R* wr, int* pChanged);
void handleSlider13(HWND hWnd, HDC hDC, POINT pnt, rgns1R* wr, int* pChanged);
void handleSlider14(HWND hWnd, HDC hDC, POINT pnt, rgns1R* wr, const ORVA1Pcc1* dl, int* pChanged);
void handleSlider14LF(HWND hWnd, HDC hDC, POINT pnt, rgns1R* wr, int* pChanged);
void handleSlider21(HWND hWnd, HDC hDC, POINT pnt, rgns1R* wr, int* pChanged);
void handleSlider22(HWND hWnd, HDC hDC, POINT pnt, rgns2R* wr, int* pChanged);
void handleSlider2LFdl(HWND hWnd, HDC hDC, POINT pnt, const CtlRect* SBox, int16_t* cVccv, int16_t cVcmn,
                       int16_t cVcmx, int16_t* cVx, const CtlRect* VBox, int RealNo, int SColor, rgns1R* wr,
                       int16_t wP, int* pChanged);
