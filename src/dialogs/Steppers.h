// The stepper (minus and plus buttons that change an integer parameter by
// one, repeating while held) and the sign toggle beside a magnitude slider.
// Both read and write the current kind's table like the value slider.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "platform/Platform.h"

// A stepper.
struct PlsMnsR {
    int16_t ccv;    // the value
    int16_t cmn;    // its minimum
    int16_t cmx;    // its maximum
    CtlRect Rdec;   // the minus button
    CtlRect Rinc;   // the plus button
    CtlRect Rv;     // the value box
    int16_t Pi;     // parameter number
};

// A value slider with a sign toggle: the bar edits the magnitude.
struct ORVA1Pcc2 {
    int16_t ccv;    // the magnitude shown
    int16_t cmn;    // 0
    int16_t cmx;    // the parameter's maximum
    int16_t cVx;    // the pointer
    CtlRect Rs;     // the bar
    CtlRect Rv;     // the value box
    int16_t pm;     // the sign, +1 or -1
    CtlRect Rpm;    // the sign toggle
    int16_t Pi;     // parameter of the magnitude
    int16_t Pipm;   // parameter of the sign: Pi itself (magnitude x sign) or a +1/-1 parameter
};

// ---- stepper
void getPMbutton(HDC hDC, const CtlRect* BBox, int sign, int pressed);
void initPlusMinus(HDC hDC, const char* title, const CtlRect* decR, const CtlRect* incR, int16_t wP,
                   int16_t* cVccv, int16_t* cVcmn, int16_t* cVcmx, int16_t* cPi, CtlRect* VBox);
void initPlusMinusM(const CtlRect* incR, int16_t wP, int16_t* cVccv, int16_t* cVcmn, int16_t* cVcmx,
                    int16_t* cPi, CtlRect* VBox);
void drawPlusMinus(HDC hDC, const char* title, const CtlRect* decR, const CtlRect* incR, int16_t cVccv,
                   const CtlRect* VBox);
void updatePlusMinus(HDC hDC, int16_t cVccv, const CtlRect* VBox);
// Steps once at the press and once per repeat period while held inside the
// button; writes the table once at the release and always sets *pChanged.
void handlePlusMinus(HWND hWnd, HDC hDC, const CtlRect* SBox, int16_t* cVccv, int16_t cVcmn, int16_t cVcmx,
                     const CtlRect* VBox, int16_t sign, int16_t wP, int* pChanged);

// ---- sign toggle
void getPMsign(HDC hDC, const CtlRect* BBox, int16_t sign);
void getPMvalues(int16_t wP, int16_t* cVccv, int16_t* cPi);
void updatePMvalues(int16_t wP, int16_t cVccvPM, int16_t cVccv, int16_t sP);
void initPMsign(HDC hDC, const CtlRect* sldR, CtlRect* sgnR, int16_t wP, int16_t* cVccv, int16_t* cPi);
void initPMsignM(const CtlRect* sldR, CtlRect* sgnR, int16_t wP, int16_t* cVccv, int16_t* cPi);
void drawPMsign(HDC hDC, const CtlRect* sgnR, int16_t cVccv);
void updatePMsign(HDC hDC, const CtlRect* sgnR, int16_t cVccv);
// Flips at the press (no tracking) and writes at once; sets *pChanged.
void handlePMsign(HDC hDC, HDC hMemDC, const CtlRect* sgnR, int16_t* cVccvPM, int16_t cVccv, int16_t wP,
                  int16_t sP, int* pChanged);
