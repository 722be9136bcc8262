// The palm stem editors (the stems are the fronds: petiole and rachis):
// Random Seed, Stem Length, Stem Width, Stem Angle, Stem Twist, Stem Curving
// and Stem Density. They work on the palm table.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "dialogs/CurveSliders.h"
#include "dialogs/Steppers.h"
#include "editors/EditorDispatch.h"
#include "editors/PalmEditorControls.h"

// ---- control records (they keep their layout between openings)
inline CheckR PSTrlS{}, PSTraS{}, PSTrtwS{}, PSTrcfS{}, PSTrdS{}, PSTrs1S{};
inline rgns1R PSTlrS{}, PSTwrS{}, PSTarS{}, PSTtwrS{};
inline ORVA1Pcc1 PSTl0S{}, PSTl1S{}, PSTl2S{};
inline ORVA1Pcc1 PSTw0S{}, PSTw1S{};
inline ORVA1Pcc1 PSTa1S{}, PSTa2S{}, PSTdlS{};
inline ORVA1Pcc1 PSTtw1S{}, PSTtw2S{};
inline rgns2R PSTcfrS{};
inline ORVA1Pcc1 PSTcf0S{}, PSTcf1S{}, PSTcf2S{}, PSTwresS{}, PSTtrS{};
inline ORVA1Pcc2 PSTcfc0S{}, PSTcfc1S{}, PSTcfc2S{};
inline ORVA1Pcc1 PSTdS{}, PSTprS{}, PSTrprS{};
inline ORVA1Pcc2 PSTprlS{};

inline void resetPalmFrondEditors()
{
    PSTrlS = PSTraS = PSTrtwS = PSTrcfS = PSTrdS = PSTrs1S = CheckR{};
    PSTlrS = PSTwrS = PSTarS = PSTtwrS = rgns1R{};
    PSTl0S = PSTl1S = PSTl2S = PSTw0S = PSTw1S = PSTa1S = PSTa2S = PSTdlS = ORVA1Pcc1{};
    PSTtw1S = PSTtw2S = PSTcf0S = PSTcf1S = PSTcf2S = PSTwresS = PSTtrS = ORVA1Pcc1{};
    PSTcfrS = rgns2R{};
    PSTcfc0S = PSTcfc1S = PSTcfc2S = PSTprlS = ORVA1Pcc2{};
    PSTdS = PSTprS = PSTrprS = ORVA1Pcc1{};
}

// ---- the editors
void initPSTrsD();
void doPSTrsD(POINT pnt, int* pChanged);
void updatePSTrsP(int16_t isOK);
void initPSTlD();
void doPSTlD(POINT pnt, int* pChanged);
void updatePSTlP(int16_t isOK);
void initPSTwD();
void doPSTwD(POINT pnt, int* pChanged);
void updatePSTwP(int16_t isOK);
void initPSTaD();
void doPSTaD(POINT pnt, int* pChanged);
void updatePSTaP(int16_t isOK);
void initPSTtwD();
void doPSTtwD(POINT pnt, int* pChanged);
void updatePSTtwP(int16_t isOK);
void initPSTcfD();
void doPSTcfD(POINT pnt, int* pChanged);
void updatePSTcfP(int16_t isOK);
void initPSTdD();
void doPSTdD(POINT pnt, int* pChanged);
void updatePSTdP(int16_t isOK);

extern const EditorFns kPSTrsEditor, kPSTlEditor, kPSTwEditor, kPSTaEditor, kPSTtwEditor, kPSTcfEditor,
    kPSTdEditor;
