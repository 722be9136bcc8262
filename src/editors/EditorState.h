// The editors' control records bound to the parameters at start-up.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "base/Types.h"
#include "editors/PalmEditors.h"
#include "palm/PalmValues.h"   // the crownshaft ramp range the crownshaft pointer moves on

// ---- colour editor records bound at start-up (initBColors1/2, initCColors1,
// initPColors1/2 set the parameter numbers; the editors fill the rest when they open)
inline ColorCR BLFcrS[2] = {}, BLFcgS[2] = {}, BLFcbS[2] = {};  // foliage red, green, blue boxes; [0] set 1, [1] set 2
inline ColorCR BLFckS[2] = {}, BLFcwS[2] = {};                  // foliage black and white boxes
inline Check3R BLFccaS[2] = {};                   // foliage contrast mode choice per set (params 170, 171)
inline Check2Ra BLFcpttaS = {};                   // foliage set shown by the editor: a shown, na the other
inline int16_t BLFpis[2] = {};                    // first palette index of foliage set 1 and set 2 (175, 95)
inline int16_t BLFpie[2] = {};                    // last palette index of foliage set 1 and set 2 (254, 174)
inline ColorCR PTRcrS = {}, PTRcgS = {}, PTRcbS = {}, PTRckS = {}, PTRcwS = {};  // palm trunk colour boxes
inline ORVA1Pcc1 PTRcpS = {};                     // palm trunk colour pointer (param 40)
inline CheckR PTRclcaS = {}, PTRctcaS = {};       // palm trunk longitudinal / transversal contrast switches (53, 54)
inline ORVA1Pcc1 PTRctcS = {};                    // palm trunk transversal contrast direction (55)
inline ORVA1Pcc1 PCScpS[3] = {};                  // crownshaft pointers on 175..254, 95..174, 15..94 (all param 90)
inline CheckR PCSclcaS = {}, PCSctcaS = {};       // crownshaft contrast switches (91, 92)
inline ORVA1Pcc1 PCSctcS = {};                    // crownshaft transversal contrast direction (93)
inline ColorCR PSTcrS[2] = {}, PSTcgS[2] = {}, PSTcbS[2] = {};  // palm stem/leaflet colour boxes; [0] set 1, [1] set 2
inline ColorCR PSTckS[2] = {}, PSTcwS[2] = {};
inline ORVA1Pcc1 PSTcpS[2] = {};                  // stem colour pointers (147, 163)
inline CheckR PSTclcaS[2] = {};                   // stem longitudinal contrast switches (160, 176)
inline ORVA1Pcc1 PSTclcS[2] = {};                 // stem longitudinal contrast sliders (161, 177)
inline ORVA1Pcc12 PSTcsS = {};                    // stem mix of the two sets (178)
inline CheckR PSTsyncS = {};                      // keep stem and leaflet mixes in step (179)
inline Check2Ra PSTcpttaS = {};                   // palm colour set shown by the stem and leaflet editors
inline int16_t PSTpis[2] = {};                    // first palette index of palm set 1 and set 2 (175, 95)
inline int16_t PSTpie[2] = {};                    // last palette index of palm set 1 and set 2 (254, 174)
inline ORVA1Pcc1 PLFcpS[2] = {};                  // leaflet colour pointers (230, 233)
inline CheckR PLFclcaS[2] = {};                   // leaflet longitudinal contrast switches (231, 234)
inline ORVA1Pcc1 PLFclcS[2] = {};                 // leaflet longitudinal contrast sliders (232, 235)
inline ORVA1Pcc12 PLFcsS = {};                    // leaflet mix of the two sets (236)

inline void resetColorEditorRecords()
{
    for (int s = 0; s < 2; ++s) {
        BLFcrS[s] = BLFcgS[s] = BLFcbS[s] = BLFckS[s] = BLFcwS[s] = ColorCR{};
        PSTcrS[s] = PSTcgS[s] = PSTcbS[s] = PSTckS[s] = PSTcwS[s] = ColorCR{};
        BLFccaS[s] = Check3R{};
        PSTcpS[s] = PSTclcS[s] = PLFcpS[s] = PLFclcS[s] = ORVA1Pcc1{};
        PSTclcaS[s] = PLFclcaS[s] = CheckR{};
        BLFpis[s] = BLFpie[s] = PSTpis[s] = PSTpie[s] = 0;
    }
    BLFcpttaS = PSTcpttaS = Check2Ra{};
    PTRcrS = PTRcgS = PTRcbS = PTRckS = PTRcwS = ColorCR{};
    PTRcpS = PTRctcS = PCSctcS = ORVA1Pcc1{};
    PTRclcaS = PTRctcaS = PCSclcaS = PCSctcaS = PSTsyncS = CheckR{};
    for (ORVA1Pcc1& p : PCScpS)
        p = ORVA1Pcc1{};
    PCSpis = 15;
    PCSpie = 94;
    PSTcsS = PLFcsS = ORVA1Pcc12{};
}


// ---- reset of every group
inline void resetEditorState()
{
    resetColorEditorRecords();
    resetPalmEditors();
}
