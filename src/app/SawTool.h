// The saw tool on the canvas: the saw line, the search walk for the
// front-most element the line crosses, storing and removing cuts, the
// calculating sign on the Draw button, the saw-count box, the tool switch and
// the per-kind cut counts. The cut tables are in machinery/SawState.h, the
// look-ups the walkers make in machinery/SawCuts.h.
#pragma once
#include <cstdint>

#include "platform/Platform.h"

inline constexpr int16_t kMaxSawCuts = 50;   // cuts per kind; tables hold entries 1..50

// ---- canvas clicks
void DoSaw(POINT thePoint);       // palms to DoSawP, other kinds to DoSawBC
void DoSawBC(POINT thePoint);
void DoSawP(POINT thePoint);

// ---- search
// Saw line ends in client pixels to the picture plane: SAWfirst, SAWlast,
// the line SAWline and its boxes SAWincl1 (widened by the search margin) and SAWincl2.
void prepareSaw(int16_t firstX, int16_t firstY, int16_t lastX, int16_t lastY);
double sawSearchMargin();         // metres, by TreeType
void FindSAWTree();               // broadleaf and conifer search walk
void FindSAWPalm();               // palm search walk

// ---- the count box (SawV, laid out with the panel), the calculating sign,
//      the tool and start-up
void updateSawTextBox();
void initSaw();
void UpdateSaw();

// ---- counts from outside
// A cut count from outside (a parameter file) for kind treeType: bounded to
// 0..50, stored in that kind's copy and, for the current kind, in SAWn.
int16_t setSawCount(int16_t treeType, int32_t count);
