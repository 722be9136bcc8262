// The conifer's own editors where its panel buttons differ from the
// broadleaf ones: Bough Length, Length Change and Bough Density (the
// broadleaf bough editors with conifer controls added), Branch Length and
// Twig Length (likewise), and Phyllotaxy with four arrangements per level.
// They share the broadleaf records where the parameter is the same and write
// the conifer table and its committed copy only.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "editors/EditorDispatch.h"

// ---- control records of the conifer's own controls
inline ORVA1Pcc1 CBGllS{};                         // top bough length factor (37)
inline CheckR CBGlleS{};                           // enforce top bough length (38)
inline ORVA1Pcc1 CBGtplcoS{}, CBGbtlcoS{};         // upper, lower convexity offset (41, 42)
inline ORVA1Pcc1 CBGdcS{}, CBGlgS{}, CBGgsS{};     // density change (43), top group (46), group spread (45)
inline ORVA1Pcc1 CBRllS{};                         // top branch length (182)
inline ORVA1Pcc1 CTWllS{};                         // top twig length (183)

inline void resetConiferEditors()
{
    CBGllS = CBGtplcoS = CBGbtlcoS = CBGdcS = CBGlgS = CBGgsS = CBRllS = CTWllS = ORVA1Pcc1{};
    CBGlleS = CheckR{};
}

// ---- the editors
void initCBGlD();
void doCBGlD(POINT pnt, int* pChanged);
void updateCBGlP(int16_t isOK);
void initCBGlcD();
void doCBGlcD(POINT pnt, int* pChanged);
void updateCBGlcP(int16_t isOK);
void initCBGdD();
void doCBGdD(POINT pnt, int* pChanged);
void updateCBGdP(int16_t isOK);
void initCBRlD();
void doCBRlD(POINT pnt, int* pChanged);
void updateCBRlP(int16_t isOK);
void initCTWlD();
void doCTWlD(POINT pnt, int* pChanged);
void updateCTWlP(int16_t isOK);
void initCBRphD();
void doCBRphD(POINT pnt, int* pChanged);
void updateCBRphP(int16_t isOK);

extern const EditorFns kCBGlEditor, kCBGlcEditor, kCBGdEditor, kCBRlEditor, kCTWlEditor, kCBRphEditor;
