// On/off and one-of-several controls: check boxes bound to a parameter, free
// check boxes whose state the dialog keeps, the boxes of two- and
// three-option groups, pictures chosen by a red frame and two-picture
// toggles. All act at the press; the release is not tracked.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "platform/Platform.h"

// A two-option group (options in rectangles 1 and 2; entry 0 is not drawn).
struct Check2R {
    int16_t ccv;    // 0 none, 1 or 2 the chosen option
    CtlRect R[3];
    int16_t Pi;     // parameter number
};

// ---- parameter access (wP below 1: nothing read or written)
void getCvalues(int16_t wP, int16_t* cVccv, int16_t* cPi);
void updateCvalues(int16_t wP, int16_t cVccv);

// ---- check boxes
void initCheck(HDC hDC, const char* title, const CtlRect* chkR, int16_t wP, int16_t* cVccv, int16_t* cPi,
               int titleW);
void initCheck1(HDC hDC, CheckR* cP, int16_t wP);
void initCheck1a(HDC hDC, const CtlRect* cP, int active, const CtlRect* cPnR, const char* cPn, int hasName,
                 int grayed);
void handleCheck(HDC hDC, const CtlRect* chkR, int16_t* cVccv, int16_t wP, int* pChanged);
void handleCheck1a(HDC hDC, HDC hMemDC, const CtlRect* chkR, int active);
// The red dot (or its white erasure) of a box, pixel by pixel.
void drawCheckDot(HDC hDC, const CtlRect& box, bool on);

// ---- option groups
void initCheck2(HDC hDC, Check2R* cP, int16_t wP);
void initCheck3(HDC hDC, Check3R* cP, int16_t wP);
void handleCheck2(HDC hDC, const CtlRect* chkR, int check);

// ---- pictures
void initCheckP(HDC hDC, const char* title, int hasTitle, const CtlRect* chkR, int active, const char* BMname);
void handleCheckP(HDC hDC, const CtlRect* chkR, int16_t cVccv, int16_t V, int activate, int* pChanged);
void initCheckP2(HDC hDC, CheckR* cP, int16_t wP, int isIndexP, const char* BMnameP, const char* BMnameN);
void handleCheckP2(HDC hDC, HDC hMemDC, CheckR* cP, const char* BMnameP, const char* BMnameN, int16_t wP,
                   int* pChanged);
