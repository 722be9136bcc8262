// Broadleaf control panel: the start-up button table (labels, units, ranges,
// start values, editor flags and titles, parameters). Pages: 0 Bough, 1 Branch,
// 2 Paint, 3 Leaf; button 1 is on every page. Drawing and clicks live apart.
#include "core/PanelButtonRows.h"
#include "core/PanelButtons.h"
#include <iterator>

namespace {

// The sign takes two bytes in UTF-8, so it uses two places of the unit field when copyText cuts a
// text to fit.
constexpr const char* kDeg = "\xC2\xB0";  // the degree sign (UTF-8)

// Rows must stay in ascending id order, because initCControlP walks this table and stops at the
// first id above 26. An edit to rows 1 to 26 also reaches the conifer panel, except for start
// values replaced there: Trunk Height starts at 10 here and at 22 for conifers. Editor-only rows
// carry the range 0, -1; the -1 makes getSliderPos skip its division and show an empty bar.
const ButtonRow kBButtonRows[] = {
    {1, "Random Seed", "", 1, 1000, 1, 0, 0, "", 1},
    // page 0, Bough
    {2, "Trunk Height", "m", 1, 300, 10, 1, 2, "Trunk Height...", 2},
    {3, "Bottom Height", "%", 0, 100, 25, 0, 0, "", 3},
    {4, "Crown Center", "%", 0, 100, 25, 0, 0, "", 4},
    {5, "Bough Length", "m", 1, 100, 20, 1, 2, "Bough Length...", 22},
    {6, "Length Change", "", 0, -1, 0, 0, 1, "Length Change...", -1},
    {7, "Bough Angle", kDeg, 5, 175, 35, 0, 2, "Bough Angle...", 26},
    {8, "Angle Change", "%", 0, 100, 50, 0, 2, "Angle Change...", 28},
    {9, "Bough Curving", "%", -400, 400, 0, 0, 2, "Bough Curving...", 30},
    {10, "Bough Density", "cm", 1, 400, 50, 0, 2, "Bough Density...", 31},
    {11, "Bough Twist", kDeg, 0, 360, 0, 0, 2, "Bough Twist...", 33},
    // page 1, Branch
    {12, "Branch Length", "%", 0, 100, 100, 0, 2, "Branch Length...", 47},
    {13, "Length Change", "%", 0, 100, 100, 0, 2, "Length Change...", 49},
    {14, "Branch Angle", "%", 1, 100, 100, 0, 2, "Branch Angle...", 53},
    {15, "Angle Change", "%", 0, 100, 100, 0, 2, "Angle Change...", 54},
    {16, "Branch Curving", "", 0, -1, 0, 0, 1, "Branch Curving...", -1},
    {17, "Branch Density", "", 0, -1, 0, 0, 1, "Branch Density...", -1},
    {18, "Twig Length", "cm", 0, 200, 10, 0, 2, "Twig Length...", 76},
    {19, "Twig Angle", kDeg, 30, 90, 45, 0, 2, "Twig Angle...", 79},
    {20, "Twig Curving", "%", -400, 400, 0, 0, 2, "Twig Curving...", 81},
    {21, "Twig Density", "cm", 1, 100, 20, 0, 2, "Twig Density...", 82},
    {22, "Phyllotaxy", "", 0, -1, 0, 0, 1, "Phyllotaxy...", -1},
    // page 2, Paint
    {23, "Trunk Width", "%", 1, 100, 100, 0, 2, "Trunk Width...", 17},
    {24, "Trunk Mold", "cm", 0, 100, 0, 0, 2, "Trunk Mold...", 216},
    {25, "Branch Width", "mm", 5, 100, 25, 0, 2, "Branch Width...", 51},
    {26, "Color", "", 0, -1, 0, 0, 1, "Trunk, Bough, and Branch Color...", -1},
    // page 3, Leaf
    {27, "Leaf Type", "", 0, -1, 0, 0, 1, "Leaf Type...", -1},
    {28, "Leaf Density", "cm", 1, 20, 5, 0, 2, "Leaf Density...", 91},
    {29, "Stem Length", "mm", 0, 300, 50, 0, 2, "Stem Length...", 95},
    {30, "Stem Angle", kDeg, 10, 90, 40, 0, 2, "Stem Angle...", 101},
    {31, "Stem Curving", "%", -200, 200, 0, 0, 2, "Stem Curving...", 103},
    {32, "Phyllotaxy", "", 0, -1, 0, 0, 1, "Phyllotaxy...", -1},
    {33, "Color", "", 0, -1, 0, 0, 1, "Foliage Color...", -1},
};

} // namespace

// Hands out the table itself, not a copy, so a caller that needs other values copies the row
// first, as initCControlP does. The count is written unconditionally, so the pointer must be
// valid.
const ButtonRow* broadleafButtonRows(int* count)
{
    *count = static_cast<int>(std::size(kBButtonRows));
    return kBButtonRows;
}

// Each row lands in the record numbered by its id, whatever its place in the array, and records
// without a row are left untouched. An unknown wType or an id outside 0 to 39 is dropped silently
// by initControlP1.
void applyButtonRows(const ButtonRow* rows, int count, int16_t wType)
{
    for (int i = 0; i < count; ++i) {
        const ButtonRow& r = rows[i];
        // The argument order differs from the field order of ButtonRow, and several neighbours
        // share the type int16_t, so a swapped pair would still compile.
        initControlP1(r.id, r.cmn, r.cmx, r.ccv, r.unit, r.RealNo, r.hasSD, r.dlgTitle, r.pName,
                      r.Pi, wType);
    }
}

// Has to run before initBDisplayTB, which reads hasSD from these records to decide which buttons
// get a value box.
void initBControlP()
{
    applyButtonRows(kBButtonRows, static_cast<int>(std::size(kBButtonRows)), 1);
}
