// Broadleaf default parameter set: every row of BPP with its start value and
// range, the committed copy BPPc, the start-up values set beside them and the
// Foliage Color editor's parameter bindings. The wind settings that follow at
// start-up belong to the wind model; the conifer set builds on these rows.
#include "app/DefaultSets.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/Wind.h"
#include "editors/EditorState.h"
#include <iterator>

namespace {

// Non-colour rows, grouped as the tree is: trunk, boughs, branches, twigs,
// leaves and stems, needles, trunk winding and mold, DXF switches.
constexpr ParamRow kBRows[] = {
    // trunk
    {1, 1, 1, 1000}, {2, 10, 1, 300}, {3, 25, 0, 100}, {4, 25, 0, 100},
    {5, 10, 0, 125}, {6, 50, 40, 500},
    {7, 20, 0, 100}, {8, 40, 0, 100}, {9, 60, 0, 100}, {10, 80, 0, 100},
    {11, 22, 1, 300}, {12, 22, 1, 300}, {13, 22, 1, 300}, {14, 22, 1, 300},
    {15, 22, 1, 300}, {16, 13, 1, 300},
    {17, 100, 1, 100}, {18, 0, 0, 100}, {19, 10, 1, 10}, {20, 8, 3, 32}, {21, 3, 0, 3},
    // boughs
    {22, 20, 1, 100}, {23, 10, 1, 50}, {24, 35, 0, 100}, {25, 20, 0, 50},
    {26, 35, 5, 175}, {27, 100, 0, 100}, {28, 50, 0, 100}, {29, 50, 0, 100},
    {30, 0, -400, 400}, {31, 50, 1, 400}, {32, 0, 0, 100}, {33, 0, 0, 360},
    {34, 10, 1, 10}, {35, 5, 3, 32}, {36, 3, 0, 3}, {37, 2, 0, 10}, {38, 0, 0, 1},
    {39, 15, 0, 100}, {40, 15, 0, 100}, {41, 0, 0, 40}, {42, 20, 0, 40},
    {43, 0, 0, 100}, {44, 1, 1, 8}, {45, 15, 0, 100}, {46, 3, 1, 5},
    {173, 0, 0, 8}, {175, 0, 0, 100}, {184, 0, 0, 1},
    {190, 100, 1, 100}, {191, 0, 0, 60}, {192, 0, 0, 180}, {193, 5, 1, 20}, {194, 1, 1, 1000},
    {232, 0, -1, 1}, {237, 0, 0, 1},
    // branches, levels 1..3
    {47, 100, 0, 100}, {48, 10, 1, 50}, {49, 100, 0, 100}, {50, 20, 0, 50},
    {51, 25, 5, 100}, {52, 2, 2, 10}, {53, 100, 1, 100}, {54, 100, 0, 100},
    {55, 0, -400, 400},
    {56, 50, 1, 100}, {57, 25, 1, 100}, {58, 20, 1, 100},
    {59, 50, 5, 100}, {60, 25, 5, 100}, {61, 10, 5, 100},
    {62, 0, 0, 100}, {63, 0, 0, 100}, {64, 0, 0, 100},
    {65, 85, 0, 360},
    {66, 120, 0, 0}, {67, 120, 0, 0}, {68, 120, 0, 0},
    {69, 10, 1, 10},
    {70, 3, 3, 32}, {71, 3, 3, 32}, {72, 3, 3, 32},
    {73, 3, 0, 3}, {74, 3, 0, 3}, {75, 3, 0, 3},
    {174, 0, 0, 1},
    {195, 100, 1, 100}, {200, 100, 1, 100}, {205, 100, 1, 100},
    {196, 0, 0, 60}, {201, 0, 0, 60}, {206, 0, 0, 60},
    {197, 0, 0, 180}, {202, 0, 0, 180}, {207, 0, 0, 180},
    {198, 5, 1, 20}, {203, 5, 1, 20}, {208, 5, 1, 20},
    {199, 1, 1, 1000}, {204, 1, 1, 1000}, {209, 1, 1, 1000},
    {221, 0, -400, 400}, {223, 0, -400, 400}, {225, 0, -400, 400},
    {222, 0, 0, 100}, {224, 0, 0, 100}, {226, 0, 0, 100},
    {227, 1, 0, 1},
    {233, 0, -1, 1}, {234, 0, -1, 1}, {235, 0, -1, 1},
    {238, 50, 0, 100}, {239, 50, 0, 100}, {240, 50, 0, 100},
    {241, 0, -100, 100}, {242, 0, -100, 100}, {243, 0, -100, 100},
    {244, 35, 5, 90}, {245, 35, 5, 90}, {246, 35, 5, 90},
    {247, 0, 0, 100}, {248, 0, 0, 100}, {249, 0, 0, 100},
    // twigs
    {76, 10, 0, 200}, {77, 0, 0, 100}, {78, 0, 0, 50}, {79, 45, 30, 90},
    {80, 0, 0, 10}, {81, 0, -400, 400}, {82, 20, 1, 100}, {83, 0, 0, 100},
    {84, 120, 0, 0}, {85, 10, 1, 10}, {86, 3, 3, 32}, {87, 0, 0, 3},
    {177, 0, 0, 100}, {181, 0, 0, 1}, {182, 2, 0, 10}, {183, 2, 0, 10},
    {210, 100, 1, 100}, {211, 0, 0, 60}, {212, 0, 0, 180}, {213, 5, 1, 20}, {214, 1, 1, 1000},
    {236, 0, -1, 1},
    // leaves and leaf stems
    {88, 0, 0, 8}, {89, 2, 0, 3}, {90, 0, 0, 1}, {91, 5, 1, 20}, {92, 0, 0, 100},
    {93, 120, 0, 0}, {94, 0, 0, 3}, {95, 50, 0, 300}, {96, 0, 0, 100}, {97, 1, 1, 5},
    {98, 5, 1, 20}, {99, 3, 3, 32}, {100, 0, 0, 3}, {101, 40, 10, 90}, {102, 0, 0, 10},
    {103, 0, -200, 200}, {178, 0, 0, 100}, {275, 0, 0, 1}, {278, 0, 0, 100},
    // needles (drawn by conifers only)
    {104, 100, 5, 300}, {105, 0, 0, 100}, {106, 1, 1, 10}, {107, 5, 1, 20},
    {108, 3, 3, 32}, {109, 40, 10, 90}, {110, 0, 0, 10}, {111, 0, -200, 200},
    {112, 40, 1, 50}, {113, 0, 0, 100}, {114, 0, 0, 100},
    {115, 0, 0, 100}, {116, 0, 0, 100}, {117, 100, 0, 100}, {118, 100, 0, 100},
    {119, 5, 0, 20}, {120, 0, 0, 1}, {121, 0, 0, 3}, {180, 0, 0, 100},
    // trunk winding and mold
    {185, 100, 1, 100}, {186, 0, 0, 60}, {187, 0, 0, 180}, {188, 5, 1, 20}, {189, 1, 1, 1000},
    {215, 90, 1, 100}, {216, 0, 0, 100}, {217, 25, 1, 100}, {218, 1, 1, 1000},
    {219, 5, 5, 10}, {220, 1, 1, 2}, {228, 5, 5, 100}, {229, 10, 5, 100},
    {230, 0, 0, 500}, {231, 0, -1, 1}, {250, 1, -1, 1},
    // DXF caps and envelope switches
    {276, 0, 0, 1}, {277, 0, 0, 1},
    // kept without a reader or a given default: value 0, range 0..0
    {176, 0, 0, 0}, {179, 0, 0, 0},
};

// Colour rows. Each ramp component is four parameters: value at the start,
// value at the end (percent), start index, end index (palette).
constexpr ParamRow kBColorRows[] = {
    // wood ramp 15..94: red, green, blue, black, white
    {122, 100, 0, 100}, {123, 100, 0, 100}, {124, 15, 15, 94}, {125, 94, 15, 94},
    {126, 95, 0, 100}, {127, 80, 0, 100}, {128, 15, 15, 94}, {129, 94, 15, 94},
    {251, 55, 0, 100}, {252, 65, 0, 100}, {253, 15, 15, 94}, {254, 94, 15, 94},
    {130, 80, 0, 100}, {131, 35, 0, 100}, {132, 15, 15, 94}, {133, 94, 15, 94},
    {255, 0, 0, 100}, {256, 0, 0, 100}, {257, 15, 15, 94}, {258, 94, 15, 94},
    // foliage set 1, 175..254
    {135, 0, 0, 100}, {136, 0, 0, 100}, {137, 175, 175, 254}, {138, 254, 175, 254},
    {139, 100, 0, 100}, {140, 100, 0, 100}, {141, 175, 175, 254}, {142, 254, 175, 254},
    {259, 0, 0, 100}, {260, 0, 0, 100}, {261, 175, 175, 254}, {262, 254, 175, 254},
    {143, 20, 0, 100}, {144, 40, 0, 100}, {145, 175, 175, 254}, {146, 254, 175, 254},
    {263, 0, 0, 100}, {264, 0, 0, 100}, {265, 175, 175, 254}, {266, 254, 175, 254},
    // foliage set 2, 95..174
    {148, 100, 0, 100}, {149, 100, 0, 100}, {150, 95, 95, 174}, {151, 174, 95, 174},
    {152, 0, 0, 100}, {153, 0, 0, 100}, {154, 95, 95, 174}, {155, 174, 95, 174},
    {267, 0, 0, 100}, {268, 0, 0, 100}, {269, 95, 95, 174}, {270, 174, 95, 174},
    {156, 25, 0, 100}, {157, 50, 0, 100}, {158, 95, 95, 174}, {159, 174, 95, 174},
    {271, 0, 0, 100}, {272, 0, 0, 100}, {273, 95, 95, 174}, {274, 174, 95, 174},
    // base colours, mix and contrasts
    {134, 94, 15, 94}, {147, 214, 175, 254}, {160, 134, 95, 174}, {161, 75, 0, 100},
    {165, 0, 0, 1}, {166, 1, 0, 1}, {167, 0, 0, 360}, {170, 0, 0, 2}, {171, 0, 0, 2},
    // needle colour rows as the conifer set uses them (no broadleaf reader)
    {162, 214, 175, 254}, {163, 0, 0, 100}, {172, 0, 0, 3},
    // kept without a reader or a given default: value 0, range 0..0
    {164, 0, 0, 0}, {168, 0, 0, 0}, {169, 0, 0, 0},
};

// Binds the five component boxes of one foliage set to their parameters.
void bindFoliageSet(int set, int16_t red, int16_t green, int16_t blue, int16_t black, int16_t white)
{
    ColorCR* boxes[5] = {&BLFcrS[set], &BLFcgS[set], &BLFcbS[set], &BLFckS[set], &BLFcwS[set]};
    const int16_t first[5] = {red, green, blue, black, white};
    for (int c = 0; c < 5; ++c) {
        boxes[c]->Pic1 = first[c];
        boxes[c]->Pic2 = static_cast<int16_t>(first[c] + 1);
        boxes[c]->Pics = static_cast<int16_t>(first[c] + 2);
        boxes[c]->Pice = static_cast<int16_t>(first[c] + 3);
    }
}

} // namespace

void initParameter2(IvalueA* theParameter, int16_t V, int16_t minV, int16_t maxV)
{
    theParameter->ccv = V;
    theParameter->cmn = minV;
    theParameter->cmx = maxV;
}

void applyParamRows(IvalueA* table, const ParamRow* rows, int count)
{
    for (int i = 0; i < count; ++i)
        initParameter2(&table[rows[i].n], rows[i].v, rows[i].mn, rows[i].mx);
}

void fillBParameters(IvalueA* table)
{
    initParameter2(&table[0], 0, 0, 0);
    for (int n = 279; n <= 300; ++n)
        initParameter2(&table[n], 0, 0, 0);
    applyParamRows(table, kBRows, static_cast<int>(std::size(kBRows)));
}

void fillBColors(IvalueA* table)
{
    applyParamRows(table, kBColorRows, static_cast<int>(std::size(kBColorRows)));
}

void initBParameters1()
{
    fillBParameters(BPP);
    TreeType = 1;
}

void initBParameters2()
{
    TreeH = 0.0;
    TreeS = 0.0;
    EnvelopeOK = 0;
    ENVpass1 = 0;
    ENVtr = 30;
    ENVlr = 10;
    TRtriangulate = 0;
}

void initBColors1()
{
    fillBColors(BPP);
    bindFoliageColorRecords();
}

void bindFoliageColorRecords()
{
    bindFoliageSet(0, 135, 139, 259, 143, 263);
    bindFoliageSet(1, 148, 152, 267, 156, 271);
    BLFccaS[0].Pi = 170;
    BLFccaS[1].Pi = 171;
    BLFpis[0] = 175;
    BLFpis[1] = 95;
    BLFpie[0] = 254;
    BLFpie[1] = 174;
}

void initBColors2()
{
    BLFcpttaS.a = 1;
    BLFcpttaS.na = 0;
}

void initBTree()
{
    initBParameters1();
    initBParameters2();
    initBColors1();
    initBColors2();
    for (int i = 0; i <= 300; ++i)
        BPPc[i] = BPP[i].ccv;
    initWindP();
}
