// The foliage editors of broadleaf trees: Leaf Type (nine leaf shapes, four
// size classes, flat leaves), Leaf Density, Stem Length, Stem Angle, Stem
// Curving and the leaf Phyllotaxy. Conifers open the needle editors from
// these buttons instead, so these only ever edit the broadleaf table.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "editors/EditorDispatch.h"
#include "editors/PhyllotaxyRecord.h"

// The leaf type choice: nine pictures, four size boxes and the flat box.
struct LeafTypeR {
    int16_t Tccv;       // leaf type 0..8 (parameter 88)
    int16_t Sccv;       // size class 0..3 (parameter 89)
    int16_t FLccv;      // flat leaves 0 or 1 (parameter 275)
    CtlRect tR[9];      // the pictures, by leaf type
    CtlRect sR[4];      // the size boxes, by size class
    CtlRect flR;        // the flat-leaves box
    int16_t PiT, PiS, PiFL;
};

// ---- control records (kept between openings; values re-read at each opening)
inline LeafTypeR BLFtyS{};
inline PhytxyR BLFphS{};                                       // leaf arrangement 120 or 180 (parameter 93)
inline CheckR BLFskysS{};                                      // "sky sensitive" (90)
inline ORVA1Pcc1 BLFpfS{};                                     // leaf pruning (92)
inline ORVA1Pcc1 BSTrlS{}, BSTwS{}, BSTraS{};                  // stem random length, width, random angle
inline ORVA1Pcc1 BSTcfcS{}, BSTwresS{}, BSTtrS{};              // stem random curving, resolutions

inline void resetLeafStemEditors()
{
    BLFtyS = LeafTypeR{};
    BLFphS = PhytxyR{};
    BLFskysS = CheckR{};
    BLFpfS = BSTrlS = BSTwS = BSTraS = BSTcfcS = BSTwresS = BSTtrS = ORVA1Pcc1{};
}

// ---- the editors
void initBLFtyD();
void doBLFtyD(POINT pnt, int* pChanged);
void updateBLFtyP(int16_t isOK);
void initBLFdD();
void doBLFdD(POINT pnt, int* pChanged);
void updateBLFdP(int16_t isOK);
void initBSTlD();
void doBSTlD(POINT pnt, int* pChanged);
void updateBSTlP(int16_t isOK);
void initBSTaD();
void doBSTaD(POINT pnt, int* pChanged);
void updateBSTaP(int16_t isOK);
void initBSTcfD();
void doBSTcfD(POINT pnt, int* pChanged);
void updateBSTcfP(int16_t isOK);
void initBLFphD();
void doBLFphD(POINT pnt, int* pChanged);
void updateBLFphP(int16_t isOK);

extern const EditorFns kBLFtyEditor, kBLFdEditor, kBSTlEditor, kBSTaEditor, kBSTcfEditor, kBLFphEditor;
