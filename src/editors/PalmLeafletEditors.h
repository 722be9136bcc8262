// The palm leaflet editors: Random Seed, Leaf Type (palmate or pinnate
// fronds, the leaflet outline, width and resolution), Leaflet Length,
// Leaflet Angle, Leaflet Twist, Leaflet Curving and Leaflet Density. They
// work on the palm table. Committing the leaf type sets up the leaflet
// buttons 24, 27 and 28 of the panel.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "dialogs/CurveSliders.h"
#include "dialogs/Steppers.h"
#include "editors/EditorDispatch.h"
#include "editors/PalmEditorControls.h"

// A choice of up to four pictures: the chosen value and the pictures' rectangles.
struct LeafType2R {
    int16_t ccv;
    CtlRect tR[4];
    int16_t Pi;
};

// ---- control records (they keep their layout between openings)
inline CheckR PLFrdS{}, PLFrplS{};
inline LeafType2R PLFtyS{0, {}, 183}, PLFttyS{0, {}, 184};   // leaf type and leaflet outline
inline ORVA1Pcc1 PLFwS{}, PLFwresS{};   // PLFwresS: leaflet resolution (109) or curving resolution (195)
inline rgns1R PLFlrS{}, PLFarS{};
inline ORVA1Pcc1 PLFl0S{}, PLFl1S{}, PLFl2S{}, PLFpxlS{}, PLFrlS{};
inline ORVA1Pcc1 PLFa1S{}, PLFa2S{}, PLFraS{};
inline ORVA1Pcc1 PLFtwS{}, PLFrtwS{}, PLFtwcmrS{}, PLFatwcopS{}, PLFtwcopS{}, PLFrtwcopS{};
inline rgns2R PLFtwrS{}, PLFcfrS{};
inline ORVA1Pcc1 PLFcf0S{}, PLFcf1S{}, PLFcf2S{}, PLFrcfrS{}, PLFrcfS{}, PLFrer1S{};
inline ORVA1Pcc2 PLFcfc0S{}, PLFcfc1S{}, PLFcfc2S{};
inline ORVA1Pcc1 PLFprS{};

inline void resetPalmLeafletEditors()
{
    PLFrdS = PLFrplS = CheckR{};
    PLFtyS = LeafType2R{0, {}, 183};
    PLFttyS = LeafType2R{0, {}, 184};
    PLFwS = PLFwresS = ORVA1Pcc1{};
    PLFlrS = PLFarS = rgns1R{};
    PLFl0S = PLFl1S = PLFl2S = PLFpxlS = PLFrlS = PLFa1S = PLFa2S = PLFraS = ORVA1Pcc1{};
    PLFtwS = PLFrtwS = PLFtwcmrS = PLFatwcopS = PLFtwcopS = PLFrtwcopS = ORVA1Pcc1{};
    PLFtwrS = PLFcfrS = rgns2R{};
    PLFcf0S = PLFcf1S = PLFcf2S = PLFrcfrS = PLFrcfS = PLFrer1S = PLFprS = ORVA1Pcc1{};
    PLFcfc0S = PLFcfc1S = PLFcfc2S = ORVA1Pcc2{};
}

// ---- the editors
void initPLFrsD();
void doPLFrsD(POINT pnt, int* pChanged);
void updatePLFrsP(int16_t isOK);
void initPLFtyD();
void doPLFtyD(POINT pnt, int* pChanged);
void updatePLFtyP(int16_t isOK);
void initPLFlD();
void doPLFlD(POINT pnt, int* pChanged);
void updatePLFlP(int16_t isOK);
void initPLFaD();
void doPLFaD(POINT pnt, int* pChanged);
void updatePLFaP(int16_t isOK);
void initPLFtwD();
void doPLFtwD(POINT pnt, int* pChanged);
void updatePLFtwP(int16_t isOK);
void initPLFcfD();
void doPLFcfD(POINT pnt, int* pChanged);
void updatePLFcfP(int16_t isOK);
void initPLFdD();
void doPLFdD(POINT pnt, int* pChanged);
void updatePLFdP(int16_t isOK);

extern const EditorFns kPLFrsEditor, kPLFtyEditor, kPLFlEditor, kPLFaEditor, kPLFtwEditor, kPLFcfEditor,
    kPLFdEditor;
