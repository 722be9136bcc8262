// Parameter access of every control (the current kind's table, chosen by
// TreeType) and the horizontal value slider: a bar whose coloured part grows
// from the left to the pointer, a label above it, a value box and a units
// text to its right. The record fields travel as separate pointers so any
// record that begins like ORVA1Pcc1 uses the same functions.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "base/Types.h"
#include "platform/Platform.h"

// The current kind's parameter table and committed copy (palm for TreeType 3,
// conifer for 2, broadleaf otherwise).
IvalueA* kindTable();
int16_t* kindCommitted();

// ---- parameter access (wP below 1: bound to no parameter, nothing read or written)
void getPvalues(int16_t wP, int16_t* cVccv, int16_t* cVcmn, int16_t* cVcmx, int16_t* cPi, int16_t wSign);
void updatePvalues(int16_t wP, int16_t cVccv, int16_t cVpm);

// ---- mappings (l, r: the bar's left and right edge)
int16_t sliderPointer(const CtlRect& bar, int16_t ccv, int16_t cmn, int16_t cmx);
int16_t sliderValue(const CtlRect& bar, int16_t cVx, int16_t cmn, int16_t cmx);

// ---- layout and drawing
void initSlider2(HDC hDC, const char* STitle, const CtlRect* SBox, int16_t wP, int16_t* cVccv,
                 int16_t* cVcmn, int16_t* cVcmx, int16_t* cVx, int16_t* cPi, CtlRect* VBox, int Voff,
                 int Voff2, int RealNo, const char* units, int SColor, int TColor, int16_t wSign);
void initSlider2m(const CtlRect* SBox, int16_t wP, int16_t* cVccv, int16_t* cVcmn, int16_t* cVcmx,
                  int16_t* cVx, int16_t* cPi, CtlRect* VBox, int Voff, int Voff2, int16_t wSign);
// The label, units and value of a slider in text colour TColor (a slider
// that takes no input while another control is off shows them grey, 2).
void drawSlider2Texts(HDC hDC, const ORVA1Pcc1& s, const char* STitle, const char* units, int unitW, int RealNo,
                      int TColor);
void drawSlider2(HDC hDC, const char* STitle, const CtlRect* SBox, int16_t cVccv, int16_t cVx,
                 const CtlRect* VBox, int RealNo, const char* units, int SColor);
void updateSlider2(HDC hDC, const CtlRect* SBox, int16_t cVccv, int16_t cVx, const CtlRect* VBox, int RealNo,
                   int SColor);
void initSlider2d(HDC hDC, ORVA1Pcc1* cP, int16_t wP, const char* units, int unitW, int SColor, int16_t wSign);
void initSlider2dt(HDC hDC, ORVA1Pcc1* cP, int16_t wP, const char* units, int unitW, int SColor,
                   int16_t wSign, const char* STitle);

// ---- dragging: called for a click inside the bar; writes the table once, at
// the release, as value x cVpm; sets *pChanged when the pointer moved.
void handleSlider2(HWND hWnd, HDC hDC, HDC hMemDC, POINT pnt, const CtlRect* SBox, int16_t* cVccv,
                   int16_t cVcmn, int16_t cVcmx, int16_t* cVx, const CtlRect* VBox, int RealNo, int SColor,
                   int16_t wP, int16_t cVpm, int* pChanged);
// The same drag with a hook after every redraw of bar and value (the dry-leaf
// slider repaints its companion scale there).
void handleSlider2With(HWND hWnd, HDC hMemDC, POINT pnt, const CtlRect* SBox, int16_t* cVccv, int16_t cVcmn,
                       int16_t cVcmx, int16_t* cVx, const CtlRect* VBox, int RealNo, int SColor, int16_t wP,
                       int16_t cVpm, int* pChanged, void (*afterRedraw)(void* ctx, int16_t value), void* ctx);
