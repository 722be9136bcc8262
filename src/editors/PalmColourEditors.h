// The palm colour editors: Trunk Color (the wood ramp, as the broadleaf wood
// editor), Crownshaft Color (which ramp the crownshaft takes its colour from
// and where on it, as a percentage), and Stem Color and Leaflet Color (the
// green and the dry colour set shared by stems and leaflets, each editor with
// its own base colours, contrasts and mix, and a switch keeping both mixes in
// step). All work on the palm table.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "editors/EditorDispatch.h"

// ---- control records not bound at start-up
inline Check3R PCScpttaS{};          // crownshaft ramp choice: ccv 0 green 175..254, 1 dry 95..174, 2 wood 15..94
inline int16_t PCSprc[3] = {};       // each crownshaft pointer's percentage as last opened or written

inline void resetPalmColourEditors()
{
    PCScpttaS = Check3R{};
    PCSprc[0] = PCSprc[1] = PCSprc[2] = 0;
}

// ---- the editors
void initPTRcD();
void doPTRcD(POINT pnt, int* pChanged);
void updatePTRcP(int16_t isOK);
void initPCScD();
void doPCScD(POINT pnt, int* pChanged);
void updatePCScP(int16_t isOK);
void initPSTcD();
void doPSTcD(POINT pnt, int* pChanged);
void updatePSTcP(int16_t isOK);
void updatePSTcD();
void initPLFcD();
void doPLFcD(POINT pnt, int* pChanged);
void updatePLFcP(int16_t isOK);
void updatePLFcD();

extern const EditorFns kPTRcEditor, kPCScEditor, kPSTcEditor, kPLFcEditor;
