// Zoom and translate tools, the Auto Scale choice they suspend, the height
// and spread boxes' layout and the canvas clip region.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

// ---- start-up
void initZoom();
void initTranslate();
void initHeightSpread();
void initDrawClipRegion();

// ---- tool choice (after the tool buttons changed ActiveLevel4)
void UpdateZoom();
void UpdateTranslate();
// Menu Auto Scale: flips the user's choice and its check mark; the effective
// AutoScale follows only while zoom is not suspending it.
void doAutoScale();

// ---- canvas tools
void DoZoom(POINT pnt);
void DoTranslate(POINT pnt);
void getZoomTrail(POINT pnt);        // the clicked point, in the model, for the new step
void updateZoomTextBox();
void UpdateViewT(POINT P1, int16_t newX, int16_t newY);
