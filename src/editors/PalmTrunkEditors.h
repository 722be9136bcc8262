// The palm trunk and crownshaft editors: Random Seed, Trunk Width, Trunk
// Twist, Trunk Curving, the three Trunk Texture variants (plain, ringed,
// covered with old leaf bases; choosing another texture replaces the window
// by that variant) and Crownshaft Width. They work on the palm table.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "dialogs/CurveSliders.h"
#include "dialogs/RegionSliders.h"
#include "dialogs/Steppers.h"
#include "editors/EditorDispatch.h"
#include "editors/PalmEditorControls.h"

// The trunk texture choice: three pictures, the chosen texture 0..2.
struct TXtypeR {
    int16_t ccv;
    CtlRect tR[3];
    int16_t Pi;
};

// ---- control records (they keep their layout between openings)
inline CheckR PTRrhS{}, PTRrwS{}, PTRraS{}, PTRrtwS{}, PTRrcfS{}, PCSrhS{}, PCSrwS{};
inline TRwrgnsR PTRwrS{}, PCSwrS{};
inline ORVA1Pcc1 PTRw0S{}, PTRw1S{}, PTRw2S{}, PTRw3S{}, PTRw4S{}, PTRw5S{};
inline ORVA1Pcc2 PTRtwcS{};
inline rgns2R PTRcfrS{};
inline ORVA1Pcc2 PTRc1S{}, PTRc2S{}, PTRc3S{};
inline ORVA1Pcc1 PTRwresS{}, PTRtrS{};
inline TXtypeR PTRtxtyS{};
inline ORVA1Pcc1 PTRtx1lS{}, PTRtx1lcsS{}, PTRtx1rlS{}, PTRtx1rsS{}, PTRtx1woS{}, PTRtx1loS{};
inline ORVA1Pcc2 PTRtx1lcS{};
inline CheckR PTRtx1iS{};
inline ORVA1Pcc1 PTRtx2wS{}, PTRtx2lS{}, PTRtx2lcsS{}, PTRtx2lcS{}, PTRtx2aS{}, PTRtx2dS{};
inline ORVA1Pcc1 PCSw0S{}, PCSw1S{}, PCSw2S{}, PCSw3S{}, PCSw4S{}, PCSw5S{}, PCStrS{};

inline void resetPalmTrunkEditors()
{
    PTRrhS = PTRrwS = PTRraS = PTRrtwS = PTRrcfS = PCSrhS = PCSrwS = PTRtx1iS = CheckR{};
    PTRwrS = PCSwrS = TRwrgnsR{};
    PTRw0S = PTRw1S = PTRw2S = PTRw3S = PTRw4S = PTRw5S = ORVA1Pcc1{};
    PTRtwcS = PTRc1S = PTRc2S = PTRc3S = PTRtx1lcS = ORVA1Pcc2{};
    PTRcfrS = rgns2R{};
    PTRwresS = PTRtrS = ORVA1Pcc1{};
    PTRtxtyS = TXtypeR{};
    PTRtx1lS = PTRtx1lcsS = PTRtx1rlS = PTRtx1rsS = PTRtx1woS = PTRtx1loS = ORVA1Pcc1{};
    PTRtx2wS = PTRtx2lS = PTRtx2lcsS = PTRtx2lcS = PTRtx2aS = PTRtx2dS = ORVA1Pcc1{};
    PCSw0S = PCSw1S = PCSw2S = PCSw3S = PCSw4S = PCSw5S = PCStrS = ORVA1Pcc1{};
}

// ---- the editors
void initPTRrsD();
void doPTRrsD(POINT pnt, int* pChanged);
void updatePTRrsP(int16_t isOK);
void initPTRwD();
void doPTRwD(POINT pnt, int* pChanged);
void updatePTRwP(int16_t isOK);
void initPTRtwD();
void doPTRtwD(POINT pnt, int* pChanged);
void updatePTRtwP(int16_t isOK);
void initPTRcfD();
void doPTRcfD(POINT pnt, int* pChanged);
void updatePTRcfP(int16_t isOK);
void initPTRtx1D();
void doPTRtx1D(POINT pnt, int* pChanged);
void updatePTRtx1P(int16_t isOK);
void initPTRtx2D();
void doPTRtx2D(POINT pnt, int* pChanged);
void updatePTRtx2P(int16_t isOK);
void initPTRtx3D();
void doPTRtx3D(POINT pnt, int* pChanged);
void updatePTRtx3P(int16_t isOK);
void initPCSwD();
void doPCSwD(POINT pnt, int* pChanged);
void updatePCSwP(int16_t isOK);

extern const EditorFns kPTRrsEditor, kPTRwEditor, kPTRtwEditor, kPTRcfEditor, kPTRtx1Editor, kPTRtx2Editor,
    kPTRtx3Editor, kPCSwEditor;
