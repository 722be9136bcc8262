// The interface state the files and dialogs read as well as the panels: the
// texts of the string table and the panel pages, level toggles and file
// names.
#pragma once
#include <cstdint>

#include "base/ControlRecords.h"
#include "base/Types.h"

// ---- interface texts (string table entries loaded by initGeneral; the
//      buffer sizes count the terminator; empty when an entry is missing)
inline char okS[10] = {};   // string 101
inline char cancelS[10] = {}; // string 102
inline char saveS[10] = {}; // string 103
inline char countS[10] = {}; // string 104
inline char unitsS[10] = {}; // string 105
inline char blocksS[10] = {}; // string 106
inline char stopS[10] = {}; // string 107
inline char RandomSeedS[15] = {}; // string 121
inline char TrunkHeightS[15] = {}; // string 122
inline char BottomHeightS[15] = {}; // string 123
inline char CrownCenterS[15] = {}; // string 124
inline char BoughLengthS[15] = {}; // string 125
inline char LengthChangeS[15] = {}; // string 126
inline char BoughAngleS[15] = {}; // string 127
inline char AngleChangeS[15] = {}; // string 128
inline char BoughCurvingS[15] = {}; // string 129
inline char BoughDensityS[15] = {}; // string 130
inline char BoughTwistS[15] = {}; // string 131
inline char BranchLengthS[15] = {}; // string 132
inline char BranchAngleS[15] = {}; // string 133
inline char BranchCurvingS[15] = {}; // string 134
inline char BranchDensityS[15] = {}; // string 135
inline char TwigLengthS[15] = {}; // string 136
inline char TwigAngleS[15] = {}; // string 137
inline char TwigCurvingS[15] = {}; // string 138
inline char TwigDensityS[15] = {}; // string 139
inline char PhyllotaxyS[15] = {}; // string 140
inline char TrunkWidthS[15] = {}; // string 141
inline char TrunkMoldS[15] = {}; // string 142
inline char BranchWidthS[15] = {}; // string 143
inline char ColorS[15] = {}; // string 144
inline char LeafTypeS[15] = {}; // string 145
inline char LeafDensityS[15] = {}; // string 146
inline char StemLengthS[15] = {}; // string 147
inline char StemAngleS[15] = {}; // string 148
inline char StemCurvingS[15] = {}; // string 149
inline char NeedleLengthS[15] = {}; // string 150
inline char NeedleAngleS[15] = {}; // string 151
inline char NeedleCurvingS[15] = {}; // string 152
inline char NeedleDensityS[15] = {}; // string 153
inline char TrunkAngleS[15] = {}; // string 154
inline char TrunkTwistS[15] = {}; // string 155
inline char TrunkCurvingS[15] = {}; // string 156
inline char TrunkColorS[15] = {}; // string 157
inline char TextureS[15] = {}; // string 158
inline char CShaftHeightS[15] = {}; // string 159
inline char CShaftWidthS[15] = {}; // string 160
inline char CShaftColorS[15] = {}; // string 161
inline char StemWidthS[15] = {}; // string 162
inline char StemTwistS[15] = {}; // string 163
inline char StemDensityS[15] = {}; // string 164
inline char FirstStemS[15] = {}; // string 165
inline char LeaftLengthS[15] = {}; // string 166
inline char LeaftAngleS[15] = {}; // string 167
inline char LeaftTwistS[15] = {}; // string 168
inline char LeaftCurvingS[15] = {}; // string 169
inline char LeaftDensityS[15] = {}; // string 170
inline char PetioleLengthS[15] = {}; // string 171
inline char TrS[3] = {};    // string 211
inline char CsS[3] = {};    // string 212
inline char BgS[3] = {};    // string 213
inline char B1S[3] = {};    // string 214
inline char B2S[3] = {};    // string 215
inline char B3S[3] = {};    // string 216
inline char TwS[3] = {};    // string 217
inline char StS[3] = {};    // string 218
inline char LfS[3] = {};    // string 219
inline char hS[3] = {};     // string 221
inline char sS[3] = {};     // string 222
inline char aS[3] = {};     // string 223
inline char eS[3] = {};     // string 224
inline char kmS[10] = {};   // string 231
inline char mS[10] = {};    // string 232
inline char cmS[10] = {};   // string 233
inline char mmS[10] = {};   // string 234
inline char inchS[10] = {}; // string 235
inline char feetS[10] = {}; // string 236
inline char yardS[10] = {}; // string 237
inline char mileS[10] = {}; // string 238
inline char prcS[10] = {};  // string 239
inline char sidesS[10] = {}; // string 241
inline char boughsS[10] = {}; // string 242
inline char needlesS[10] = {}; // string 243
inline char eaS[10] = {};   // string 244

// One row per buffer: string number, buffer, size. initGeneral walks it.
struct InterfaceTextR {
    int id;        // string table number
    char* buf;     // the buffer
    int size;      // its size, terminator included
};
inline const InterfaceTextR InterfaceTexts[] = {
    {101, okS, 10},
    {102, cancelS, 10},
    {103, saveS, 10},
    {104, countS, 10},
    {105, unitsS, 10},
    {106, blocksS, 10},
    {107, stopS, 10},
    {121, RandomSeedS, 15},
    {122, TrunkHeightS, 15},
    {123, BottomHeightS, 15},
    {124, CrownCenterS, 15},
    {125, BoughLengthS, 15},
    {126, LengthChangeS, 15},
    {127, BoughAngleS, 15},
    {128, AngleChangeS, 15},
    {129, BoughCurvingS, 15},
    {130, BoughDensityS, 15},
    {131, BoughTwistS, 15},
    {132, BranchLengthS, 15},
    {133, BranchAngleS, 15},
    {134, BranchCurvingS, 15},
    {135, BranchDensityS, 15},
    {136, TwigLengthS, 15},
    {137, TwigAngleS, 15},
    {138, TwigCurvingS, 15},
    {139, TwigDensityS, 15},
    {140, PhyllotaxyS, 15},
    {141, TrunkWidthS, 15},
    {142, TrunkMoldS, 15},
    {143, BranchWidthS, 15},
    {144, ColorS, 15},
    {145, LeafTypeS, 15},
    {146, LeafDensityS, 15},
    {147, StemLengthS, 15},
    {148, StemAngleS, 15},
    {149, StemCurvingS, 15},
    {150, NeedleLengthS, 15},
    {151, NeedleAngleS, 15},
    {152, NeedleCurvingS, 15},
    {153, NeedleDensityS, 15},
    {154, TrunkAngleS, 15},
    {155, TrunkTwistS, 15},
    {156, TrunkCurvingS, 15},
    {157, TrunkColorS, 15},
    {158, TextureS, 15},
    {159, CShaftHeightS, 15},
    {160, CShaftWidthS, 15},
    {161, CShaftColorS, 15},
    {162, StemWidthS, 15},
    {163, StemTwistS, 15},
    {164, StemDensityS, 15},
    {165, FirstStemS, 15},
    {166, LeaftLengthS, 15},
    {167, LeaftAngleS, 15},
    {168, LeaftTwistS, 15},
    {169, LeaftCurvingS, 15},
    {170, LeaftDensityS, 15},
    {171, PetioleLengthS, 15},
    {211, TrS, 3},
    {212, CsS, 3},
    {213, BgS, 3},
    {214, B1S, 3},
    {215, B2S, 3},
    {216, B3S, 3},
    {217, TwS, 3},
    {218, StS, 3},
    {219, LfS, 3},
    {221, hS, 3},
    {222, sS, 3},
    {223, aS, 3},
    {224, eS, 3},
    {231, kmS, 10},
    {232, mS, 10},
    {233, cmS, 10},
    {234, mmS, 10},
    {235, inchS, 10},
    {236, feetS, 10},
    {237, yardS, 10},
    {238, mileS, 10},
    {239, prcS, 10},
    {241, sidesS, 10},
    {242, boughsS, 10},
    {243, needlesS, 10},
    {244, eaS, 10},
};

inline void resetInterfaceTexts()
{
    for (const InterfaceTextR& t : InterfaceTexts)
        t.buf[0] = '\0';
}

// ---- panel pages, level toggles and file names (set by the panel's page
//      tabs and level toggles, the file commands and the kind switch)
inline int16_t ActiveLevel1B = 0;                 // current broadleaf page: 0 Bough, 1 Branch, 2 Paint, 3 Leaf
inline int16_t ActiveLevel1C = 0;                 // current conifer page: 0 Bough, 1 Branch, 2 Paint, 3 Needle
inline int16_t ActiveLevel1P = 0;                 // current palm page: 0 Trunk, 1 Stem, 2 Leaf
inline int16_t ActiveLevel2B[8] = {0, 1, 2, 3, 4, -1, -1, -1};  // entry i is i while level i is shown, -1 hidden
inline int16_t ActiveLevel2C[8] = {0, 1, 2, 3, 4, -1, -1, -1};  // conifer levels (6 unused)
inline int16_t ActiveLevel2P[4] = {0, 1, 2, 3};   // palm trunk, crownshaft, stems, leaflets
inline char ORVfileName[4096] = {};               // the file dialogs' path buffer (current kind's last file)
inline char ORVfileNameB[4096] = {};              // last parameter file of each kind, full path
inline char ORVfileNameC[4096] = {};
inline char ORVfileNameP[4096] = {};
inline char ORVfileNameBB[4096] = "Default";      // its name as the file-name box shows it
inline char ORVfileNameCC[4096] = "Default";
inline char ORVfileNamePP[4096] = "Default";

inline void resetPanelPages()
{
    ActiveLevel1B = ActiveLevel1C = ActiveLevel1P = 0;
    for (int i = 0; i < 8; ++i)
        ActiveLevel2B[i] = ActiveLevel2C[i] = int16_t(i < 5 ? i : -1);
    for (int i = 0; i < 4; ++i)
        ActiveLevel2P[i] = int16_t(i);
    ORVfileName[0] = ORVfileNameB[0] = ORVfileNameC[0] = ORVfileNameP[0] = '\0';
    char* shown[3] = {ORVfileNameBB, ORVfileNameCC, ORVfileNamePP};
    for (char* n : shown) {
        const char* d = "Default";
        int i = 0;
        for (; d[i]; ++i)
            n[i] = d[i];
        n[i] = '\0';
    }
}



// ---- reset of every group
inline void resetInterfaceState()
{
    resetInterfaceTexts();
    resetPanelPages();
}
