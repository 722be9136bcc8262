// The labelled value boxes above and beside the canvas (azimuth, elevation,
// height, spread, zoom): their layout record and the one routine that writes
// a value into a box's text rectangle and shows it.
#pragma once
#include <cstdint>

#include "dialogs/DrawingServices.h"
#include "platform/Platform.h"

// A labelled value box: the whole box, its text part and its unit part.
struct ThreeRects {
    RECT pR, tR, uR;
};

// Lays out one free-standing box: tR = (left + 2, top + 3, left + split,
// bottom - 3), uR = (left + split, top + 3, right - 2, bottom - 3); with
// boxSplit -1 the text spans the whole box and uR is left alone.
void initBDisplayTB2(ThreeRects* box, int left, int top, int right, int bottom, int boxSplit);

// Fills tR of hMemDC with brush bgIndex, writes text in palette colour 13 on
// 255 (single line, vertically centred, aligned by format) and copies tR to
// the window's device context.
void showBoxText(HDC hMemDC, const RECT* tR, const char* text, UINT format, int bgIndex);

// ---- the boxes of the view code (laid out at start-up)
inline ThreeRects VPATextBox = {}, VPETextBox = {};   // azimuth and elevation values
inline RECT VPAButton = {}, VPEButton = {};           // their "A" and "E" tabs
inline ThreeRects HTextBox = {}, STextBox = {};       // tree height and spread values
inline RECT HButton = {}, SButton = {};               // their "H" and "S" tabs
inline ThreeRects ZoomV = {};                          // the zoom magnification box

// Text of the interface's boxes and labels (getText2) is one of the
// dialogs' drawing services (dialogs/DrawingServices.h).
