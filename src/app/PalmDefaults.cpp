// Palm default parameter set: every row of PPP with its start value and range,
// the committed copy PPPc, the palm limits set at start-up and the palm colour
// editors' parameter bindings. The numbering is the palm's own.
#include "app/DefaultSets.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "editors/EditorState.h"
#include <iterator>

namespace {

// Non-colour rows. "Fixed ends" are region stations nothing reads.
constexpr ParamRow kPRows[] = {
    // trunk page: seeds and trunk
    {1, 1, 1, 1000},
    {2, 0, 0, 1}, {3, 0, 0, 1}, {4, 0, 0, 1}, {5, 0, 0, 1}, {6, 0, 0, 1}, {7, 0, 0, 1}, {8, 0, 0, 1},
    {9, 0, 0, 1}, {10, 10, 0, 200}, {11, 5, 1, 20}, {12, 0, 0, 1}, {13, 8, 3, 32}, {14, 3, 0, 3},
    {15, 0, 0, 100}, {20, 100, 0, 100},
    {16, 20, 0, 100}, {17, 40, 0, 100}, {18, 60, 0, 100}, {19, 80, 0, 100},
    {21, 20, 5, 100}, {22, 20, 5, 100}, {23, 20, 5, 100}, {24, 20, 5, 100}, {25, 20, 5, 100}, {26, 20, 5, 100},
    {27, 1, 0, 1}, {28, 0, 0, 90}, {29, 0, 0, 360}, {237, 0, -100, 100},
    {30, 20, 0, 100}, {31, 40, 0, 100}, {32, 100, 0, 100},
    {33, 0, 0, 180}, {34, 0, 0, 180}, {35, 0, 0, 180},
    {36, 1, 0, 1}, {37, 1, 0, 1}, {38, 1, 0, 1},
    // trunk texture
    {56, 0, 0, 2}, {57, 10, 2, 30}, {58, 0, 0, 100}, {59, 0, 0, 100}, {60, 1, 0, 1},
    {61, 0, 0, 20}, {62, 0, 0, 5}, {63, 10, 1, 10}, {64, 10, 1, 10}, {65, 0, 0, 1},
    {66, 6, 1, 20}, {67, 15, 1, 30}, {68, 0, 0, 100}, {69, 0, 0, 100}, {70, 40, 10, 90}, {71, 5, 1, 10},
    // crownshaft
    {72, 5, 1, 30}, {73, 5, 1, 20}, {74, 0, 0, 1}, {75, 8, 3, 32}, {76, 3, 0, 3},
    {77, 0, 0, 100}, {82, 100, 0, 100},
    {78, 20, 0, 100}, {79, 40, 0, 100}, {80, 60, 0, 100}, {81, 80, 0, 100},
    {83, 20, 5, 100}, {84, 20, 5, 100}, {85, 20, 5, 100}, {86, 15, 5, 100}, {87, 10, 5, 100}, {88, 5, 1, 100},
    // stem page
    {94, 1, 1, 1000},
    {95, 0, 0, 1}, {96, 0, 0, 1}, {97, 0, 0, 1}, {98, 0, 0, 1}, {99, 0, 0, 1}, {100, 0, 0, 1},
    {101, 0, 0, 100}, {103, 100, 0, 100}, {102, 50, 0, 100},
    {104, 10, 1, 100}, {105, 0, 0, 100}, {107, 0, 0, 100}, {106, 0, 0, 100},
    {108, 5, 1, 20}, {109, 50, 1, 200}, {110, 5, 3, 32}, {111, 3, 0, 3},
    {112, 0, 0, 100}, {114, 100, 0, 100}, {113, 50, 0, 100},
    {115, 20, 1, 100}, {116, 10, 1, 100}, {117, 2, 1, 100},
    {118, 0, 0, 100}, {119, 100, 0, 100}, {121, 0, 0, 100},
    {120, 30, 0, 135}, {122, 0, 0, 100}, {123, 0, 0, 100},
    {124, 0, 0, 360}, {125, 0, 0, 100}, {126, 100, 0, 100}, {130, 100, 0, 100}, {127, 0, 0, 100},
    {128, 100, 0, 100}, {129, 100, 0, 100},
    {131, 0, 0, 180}, {132, 0, 0, 180}, {133, 0, 0, 180},
    {134, 0, 0, 100}, {135, 0, 0, 100}, {136, 0, 0, 100},
    {137, 1, 0, 1}, {138, 1, 0, 1}, {139, 1, 0, 1},
    {140, 100, 1, 100}, {141, 0, 0, 100}, {142, 0, 0, 100}, {143, 20, 0, 100}, {144, 1, 0, 1},
    {145, 25, 0, 100},
    // leaf page
    {180, 1, 1, 1000}, {181, 0, 0, 1}, {182, 0, 0, 1}, {183, 0, 0, 1}, {184, 0, 0, 3},
    {185, 2, 1, 10}, {186, 5, 1, 20},
    {187, 100, 0, 100}, {189, 100, 0, 100}, {191, 0, 0, 100}, {188, 50, 0, 100},
    {190, 0, 0, 100}, {192, 0, 0, 100}, {193, 50, 0, 100}, {194, 0, 0, 100},
    {195, 5, 1, 20}, {196, 2, 0, 2},
    {197, 0, 0, 100}, {198, 100, 0, 100}, {199, 75, 0, 100}, {200, 90, 10, 170}, {201, 0, 0, 10},
    {202, 90, 0, 170}, {203, 0, 0, 100}, {204, 0, 0, 100}, {205, 0, 0, 100}, {206, 0, 0, 100},
    {207, 0, 0, 100}, {208, 0, 0, 100}, {209, 0, 0, 100},
    {210, 100, 0, 100}, {211, 100, 0, 100}, {212, 100, 0, 100}, {213, 0, 0, 100}, {217, 0, 0, 100},
    {214, 0, 0, 180}, {215, 0, 0, 180}, {216, 0, 0, 180},
    {218, 0, 0, 100}, {219, 0, 0, 100}, {220, 0, 0, 100},
    {221, 1, 0, 1}, {222, 1, 0, 1}, {223, 1, 0, 1},
    {224, 0, 0, 100}, {225, 8, 8, 60}, {226, 20, 1, 100}, {227, 0, 0, 100}, {228, 20, 0, 100},
    {229, 100, 0, 100},
};

// Colour rows: trunk ramp 15..94, colour set 1 175..254, colour set 2 95..174
// (value at start, value at end, start index, end index per component), then
// the pointers, contrasts and mixes.
constexpr ParamRow kPColorRows[] = {
    // trunk: red, green, blue, black, white
    {41, 100, 0, 100}, {42, 100, 0, 100}, {43, 15, 15, 94}, {44, 94, 15, 94},
    {45, 100, 0, 100}, {46, 100, 0, 100}, {47, 15, 15, 94}, {48, 94, 15, 94},
    {238, 100, 0, 100}, {239, 100, 0, 100}, {240, 15, 15, 94}, {241, 94, 15, 94},
    {49, 50, 0, 100}, {50, 50, 0, 100}, {51, 15, 15, 94}, {52, 94, 15, 94},
    {242, 0, 0, 100}, {243, 0, 0, 100}, {244, 15, 15, 94}, {245, 94, 15, 94},
    // colour set 1
    {148, 0, 0, 100}, {149, 0, 0, 100}, {150, 175, 175, 254}, {151, 254, 175, 254},
    {152, 100, 0, 100}, {153, 100, 0, 100}, {154, 175, 175, 254}, {155, 254, 175, 254},
    {246, 0, 0, 100}, {247, 0, 0, 100}, {248, 175, 175, 254}, {249, 254, 175, 254},
    {156, 50, 0, 100}, {157, 50, 0, 100}, {158, 175, 175, 254}, {159, 254, 175, 254},
    {250, 0, 0, 100}, {251, 0, 0, 100}, {252, 175, 175, 254}, {253, 254, 175, 254},
    // colour set 2
    {164, 100, 0, 100}, {165, 100, 0, 100}, {166, 95, 95, 174}, {167, 174, 95, 174},
    {168, 0, 0, 100}, {169, 0, 0, 100}, {170, 95, 95, 174}, {171, 174, 95, 174},
    {254, 0, 0, 100}, {255, 0, 0, 100}, {256, 95, 95, 174}, {257, 174, 95, 174},
    {172, 50, 0, 100}, {173, 50, 0, 100}, {174, 95, 95, 174}, {175, 174, 95, 174},
    {258, 0, 0, 100}, {259, 0, 0, 100}, {260, 95, 95, 174}, {261, 174, 95, 174},
    // trunk colour and contrasts
    {40, 94, 15, 94}, {53, 0, 0, 1}, {54, 0, 0, 1}, {55, 0, 0, 360},
    // crownshaft colour: ramp choice, pointer (percent of the ramp), contrasts
    {89, 2, 0, 2}, {90, 50, 0, 100}, {91, 0, 0, 1}, {92, 0, 0, 1}, {93, 0, 0, 360},
    // stem colours
    {147, 254, 175, 254}, {163, 174, 95, 174}, {160, 0, 0, 1}, {176, 0, 0, 1},
    {161, 0, 0, 100}, {177, 0, 0, 100}, {178, 100, 0, 100}, {179, 1, 0, 1},
    // leaflet colours
    {230, 254, 175, 254}, {233, 174, 95, 174}, {231, 0, 0, 1}, {234, 0, 0, 1},
    {232, 0, 0, 100}, {235, 0, 0, 100}, {236, 100, 0, 100},
};

// Ties a colour box to four consecutive parameters: value at start, value at end, start index and
// end index. With first = 41 the box gets 41, 42, 43 and 44, matching the first trunk colour row.
// The rows of a component must therefore stay contiguous and in this order.
void bindBox(ColorCR& box, int16_t first)
{
    box.Pic1 = first;
    box.Pic2 = static_cast<int16_t>(first + 1);
    box.Pics = static_cast<int16_t>(first + 2);
    box.Pice = static_cast<int16_t>(first + 3);
}

} // namespace

void fillPParameters(IvalueA* table)
{
    // Clears entries 0 to 300, so the table must hold at least 301, and a number without a row
    // stays at zero. Because this also wipes the colour entries, fillPColors has to run after this
    // function, not before it.
    for (int n = 0; n <= 300; ++n)
        initParameter2(&table[n], 0, 0, 0);
    // A row gives number, start value and the ends of the range: {10, 10, 0, 200} starts parameter
    // 10 at 10 within 0 to 200. The order of the rows does not matter, as each one names its own
    // entry.
    applyParamRows(table, kPRows, static_cast<int>(std::size(kPRows)));
}

void fillPColors(IvalueA* table)
{
    // Adds to the table without clearing it. The colour rows use numbers that the other table
    // leaves free, so neither overwrites the other; a new row must keep to that.
    applyParamRows(table, kPColorRows, static_cast<int>(std::size(kPColorRows)));
}

void initPParameters1()
{
    fillPParameters(PPP);
    PPPLFpl = 15;
}

// The leaf type editor's two picture choices take their parameter numbers
// (183, 184) with that editor's own records.
void initPParameters2()
{
    // These are plain variables rather than rows of PPP, so they have no range of their own and
    // the copy into PPPc does not include them.
    savePalm = 0;
    MaxStemN = 400;
    MaxLeafN = 800;
    PTRmnsg = 0.05;
    PSTmnbsg = 0.01;
    SPECWwP[0] = 0;
    SPECWwP[1] = 530;
    SPECWwP[2] = 400;
    SPECWwP[3] = 300;
}

void initPColors1()
{
    fillPColors(PPP);

    // The first numbers are not evenly spaced: red, green and black start at 41, 45 and 49, but
    // blue and white at 238 and 242. They must be given one by one, since stepping by four from 41
    // would bind blue to the black rows.
    bindBox(PTRcrS, 41);
    bindBox(PTRcgS, 45);
    bindBox(PTRcbS, 238);
    bindBox(PTRckS, 49);
    bindBox(PTRcwS, 242);
    PTRcpS.Pi = 40;
    PTRclcaS.Pi = 53;
    PTRctcaS.Pi = 54;
    PTRctcS.Pi = 55;

    // The same ends as the limits of the trunk ramp rows, such as 43 and 44. The crownshaft
    // pointer, parameter 90, is a percentage and not a colour index, so the ramp's ends have to be
    // held separately here.
    PCSpis = 15;
    PCSpie = 94;
    // All the elements share parameter 90, so they refer to one value and cannot be set apart from
    // each other.
    for (ORVA1Pcc1& p : PCScpS)
        p.Pi = 90;
    PCSclcaS.Pi = 91;
    PCSctcaS.Pi = 92;
    PCSctcS.Pi = 93;

    // Each list runs red, green, blue, black, white, and the loop below relies on that order. For
    // s = 1 the blue box takes sets[1][2] = 254 and so parameters 254 to 257. Swapping two entries
    // would bind a box to another component's rows.
    const int16_t set1[5] = {148, 152, 246, 156, 250};
    const int16_t set2[5] = {164, 168, 254, 172, 258};
    const int16_t* sets[2] = {set1, set2};
    for (int s = 0; s < 2; ++s) {
        bindBox(PSTcrS[s], sets[s][0]);
        bindBox(PSTcgS[s], sets[s][1]);
        bindBox(PSTcbS[s], sets[s][2]);
        bindBox(PSTckS[s], sets[s][3]);
        bindBox(PSTcwS[s], sets[s][4]);
    }
    // From here index 0 belongs to colour set 1 and index 1 to colour set 2, as in the loop above.
    // The pointers 147 and 163 start at 254 and 174, the upper ends of their ramps.
    PSTcpS[0].Pi = 147;
    PSTcpS[1].Pi = 163;
    PSTclcaS[0].Pi = 160;
    PSTclcaS[1].Pi = 176;
    PSTclcS[0].Pi = 161;
    PSTclcS[1].Pi = 177;
    PSTcsS.Pi = 178;
    PSTsyncS.Pi = 179;
    // These repeat the ranges written in the colour rows, 175 to 254 for set 1 and 95 to 174 for
    // set 2. If a ramp moves, the rows and these four values have to change together.
    PSTpis[0] = 175;
    PSTpis[1] = 95;
    PSTpie[0] = 254;
    PSTpie[1] = 174;

    // The leaflets get pointers and contrasts but no colour boxes. The rows of 230 and 233 range
    // over the same indices as the two stem sets, so a change to a stem ramp's range concerns
    // these rows too.
    PLFcpS[0].Pi = 230;
    PLFcpS[1].Pi = 233;
    PLFclcaS[0].Pi = 231;
    PLFclcaS[1].Pi = 234;
    PLFclcS[0].Pi = 232;
    PLFclcS[1].Pi = 235;
    PLFcsS.Pi = 236;
}

void initPColors2()
{
    PSTcpttaS.a = 0;
    PSTcpttaS.na = 1;
}

void initPTree()
{
    // This call clears the whole table, so it must come before initPColors1, whose rows would
    // otherwise be lost.
    initPParameters1();
    initPParameters2();
    initPColors1();
    initPColors2();
    // The committed copy comes last, when both groups of rows are in place; taken before the
    // colours were filled, it would hold zeros for them. Only the ccv value of each entry is
    // copied, over the same 0 to 300 that fillPParameters clears.
    for (int i = 0; i <= 300; ++i)
        PPPc[i] = PPP[i].ccv;
}
