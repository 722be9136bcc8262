// The needle editors of conifers: Needle Length, Needle Angle, Needle
// Curving and Needle Density. They hold the secondary needle parameters;
// the main needle values (104, 109, 111, 112) belong to the panel sliders
// of the same buttons and are never touched here. They edit the conifer
// table only.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "dialogs/SharedControls.h"
#include "editors/EditorDispatch.h"

// ---- control records (laid out at every opening, values read from the table)
inline ORVA1Pcc1 CNDrlS{}, CNDwS{};                            // random length (105), needle width (106)
inline ORVA1Pcc1 CNDraS{};                                     // random angle (110)
inline ORVA1Pcc1 CNDcfcS{}, CNDwresS{}, CNDtrS{};              // curving change (180), resolutions (107, 108)
inline ORVA1Pcc1 CNDstrS{}, CNDsbgS{}, CNDsbr1S{}, CNDsbr2S{}, CNDsbr3S{}, CNDstwS{};  // needle spread 113..118
inline ORVA1Pcc1 CNDtgS{};                                     // tip tuft size (119)

inline void resetNeedleEditors()
{
    CNDrlS = CNDwS = CNDraS = CNDcfcS = CNDwresS = CNDtrS = ORVA1Pcc1{};
    CNDstrS = CNDsbgS = CNDsbr1S = CNDsbr2S = CNDsbr3S = CNDstwS = CNDtgS = ORVA1Pcc1{};
    resetSharedControls();
}

// ---- the editors
void initCNDlD();
void doCNDlD(POINT pnt, int* pChanged);
void updateCNDlP(int16_t isOK);
void initCNDaD();
void doCNDaD(POINT pnt, int* pChanged);
void updateCNDaP(int16_t isOK);
void initCNDcfD();
void doCNDcfD(POINT pnt, int* pChanged);
void updateCNDcfP(int16_t isOK);
void initCNDdD();
void doCNDdD(POINT pnt, int* pChanged);
void updateCNDdP(int16_t isOK);

extern const EditorFns kCNDlEditor, kCNDaEditor, kCNDcfEditor, kCNDdEditor;
