// Panel button records: filling one record and the slider-position rule every
// panel path shares (start-up, panel slider, editors, file load). Drawing the
// buttons and handling their clicks is the panel's own code.
#include "app/PanelButtons.h"

#include <cstring>
#include <iterator>

#include "base/AppGlobals1.h"
#include "base/GeneralUtils.h"
#include "app/PanelState.h"

namespace {

// Copies a text into a fixed field, cut to fit, always terminated.
template <size_t N>
void copyText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    if (text == nullptr)
        return;
    std::strncpy(field, text, N - 1);
}

} // namespace

int16_t getSliderPos(int16_t cmn, int16_t cmx, int16_t ccv)
{
    // An editor-only button, and a degenerate range that would divide by
    // zero, show an empty bar.
    double p = 1.0;
    if (cmx != -1 && cmx != cmn)
        p = (static_cast<double>(cmx) - ccv) / (static_cast<double>(cmx) - cmn);
    return static_cast<int16_t>(kSliderBoffTop + roundT16((kSliderBoffBottom - kSliderBoffTop) * p));
}

ORVA1Pc* getParsTable(int16_t wType)
{
    switch (wType) {
    case 1: return BPars;
    case 2: return CPars;
    case 3: return PPars;
    default: return nullptr;
    }
}

void initControlP1(int16_t wP, int16_t cmn, int16_t cmx, int16_t ccv, const char* unit,
                   int16_t RealNo, int16_t hasSD, const char* dlgTitle, const char* pName,
                   int16_t Pi, int16_t wType)
{
    ORVA1Pc* table = getParsTable(wType);
    if (table == nullptr || wP < 0 || wP >= 40)
        return;
    ORVA1Pc& b = table[wP];
    b.cmn = cmn;
    b.cmx = cmx;
    b.ccv = ccv;
    copyText(b.unit, unit);
    b.RealNo = RealNo;
    copyText(b.pName, pName);
    b.hasSD = hasSD;
    copyText(b.dlgTitle, dlgTitle);
    b.Pi = Pi;
    b.cVy = getSliderPos(cmn, cmx, ccv);
}

// Broadleaf control panel: the start-up button table (labels, units, ranges,
// start values, editor flags and titles, parameters). Pages: 0 Bough, 1 Branch,
// 2 Paint, 3 Leaf; button 1 is on every page. Drawing and clicks live apart.

namespace {

constexpr const char* kDeg = "\xC2\xB0";  // the degree sign (UTF-8)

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

const ButtonRow* broadleafButtonRows(int* count)
{
    *count = static_cast<int>(std::size(kBButtonRows));
    return kBButtonRows;
}

void applyButtonRows(const ButtonRow* rows, int count, int16_t wType)
{
    for (int i = 0; i < count; ++i) {
        const ButtonRow& r = rows[i];
        initControlP1(r.id, r.cmn, r.cmx, r.ccv, r.unit, r.RealNo, r.hasSD, r.dlgTitle, r.pName,
                      r.Pi, wType);
    }
}

void initBControlP()
{
    applyButtonRows(kBButtonRows, static_cast<int>(std::size(kBButtonRows)), 1);
}

// Conifer control panel: the start-up button table. Buttons 1..26 are the
// broadleaf ones with the conifer's start values; 27..31 are the needle page.
// Pages: 0 Bough, 1 Branch, 2 Paint, 3 Needle; button 1 is on every page.

namespace {


struct ConiferStart {
    int16_t id, ccv;
};

// Start values where a conifer button differs from the broadleaf one.
constexpr ConiferStart kCStarts[] = {
    {2, 22}, {3, 15}, {4, 20}, {5, 10}, {7, 79}, {10, 13}, {18, 0}, {21, 10}, {25, 30},
};

const ButtonRow kCNeedleRows[] = {
    {27, "Needle Length", "mm", 5, 300, 40, 0, 2, "Needle Length...", 104},
    {28, "Needle Angle", kDeg, 10, 90, 40, 0, 2, "Needle Angle...", 109},
    {29, "Needle Curving", "%", -200, 200, 0, 0, 2, "Needle Curving...", 111},
    {30, "Needle Density", "mm", 1, 50, 8, 0, 2, "Needle Density...", 112},
    {31, "Color", "", 0, -1, 0, 0, 1, "Needle Color...", -1},
};

} // namespace

void initCControlP()
{
    int count = 0;
    const ButtonRow* rows = broadleafButtonRows(&count);
    for (int i = 0; i < count && rows[i].id <= 26; ++i) {
        ButtonRow r = rows[i];
        for (const ConiferStart& s : kCStarts)
            if (s.id == r.id)
                r.ccv = s.ccv;
        applyButtonRows(&r, 1, 2);
    }
    applyButtonRows(kCNeedleRows, static_cast<int>(std::size(kCNeedleRows)), 2);
}

// Palm control panel: the start-up button table. Pages: 0 Trunk (1..11),
// 1 Stem (12..20), 2 Leaf (21..29); each page has its own seed button. Button
// 27 follows the leaf type (225 "ea" palmate, 226 "mm" pinnate) and button 24's
// editor flag follows it too; both start palmate.

namespace {


const ButtonRow kPButtonRows[] = {
    // page 0, Trunk
    {1, "Random Seed", "", 1, 1000, 1, 0, 2, "Random Seed...", 1},
    {2, "Trunk Height", "m", 0, 200, 10, 1, 0, "", 10},
    {3, "Trunk Width", "", 0, -1, 0, 0, 1, "Trunk Width...", -1},
    {4, "Trunk Angle", kDeg, 0, 90, 0, 0, 0, "", 28},
    {5, "Trunk Twist", kDeg, 0, 360, 0, 0, 2, "Trunk Twist...", 29},
    {6, "Trunk Curving", "", 0, -1, 0, 0, 1, "Trunk Curving...", -1},
    {7, "Trunk Color", "", 0, -1, 0, 0, 1, "Trunk Color...", -1},
    {8, "Texture", "", 0, -1, 0, 0, 1, "Trunk Texture...", -1},
    {9, "CShaft Height", "m", 1, 30, 5, 1, 0, "", 72},
    {10, "CShaft Width", "", 0, -1, 0, 0, 1, "CShaft Width...", -1},
    {11, "CShaft Color", "", 0, -1, 0, 0, 1, "CShaft Color...", -1},
    // page 1, Stem
    {12, "Random Seed", "", 1, 1000, 1, 0, 2, "Random Seed...", 94},
    {13, "Stem Length", "m", 1, 100, 10, 1, 2, "Stem Length...", 104},
    {14, "Stem Width", "%", 1, 100, 20, 0, 2, "Stem Width...", 115},
    {15, "Stem Angle", kDeg, 0, 135, 30, 0, 2, "Stem Angle...", 120},
    {16, "Stem Twist", kDeg, 0, 360, 0, 0, 2, "Stem Twist...", 124},
    {17, "Stem Curving", "", 0, -1, 0, 0, 1, "Stem Curving...", -1},
    {18, "Stem Density", "mm", 1, 100, 100, 0, 2, "Stem Density...", 140},
    {19, "First Stem", "%", 0, 100, 25, 0, 0, "", 145},
    {20, "Color", "", 0, -1, 0, 0, 1, "Stem Color...", -1},
    // page 2, Leaf
    {21, "Random Seed", "", 1, 1000, 1, 0, 2, "Random Seed...", 180},
    {22, "Leaf Type", "", 0, -1, 0, 0, 1, "Leaf Type...", -1},
    {23, "Leaft Length", "m", 1, 20, 5, 1, 2, "Leaflet Length...", 186},
    {24, "Leaft Angle", kDeg, 10, 170, 90, 0, 0, "Leaflet Angle...", 200},
    {25, "Leaft Twist", kDeg, 0, 170, 90, 0, 2, "Leaflet Twist...", 202},
    {26, "Leaft Curving", "", 0, -1, 0, 0, 1, "Lefalet Curving...", -1},
    {27, "Leaft Density", "ea", 8, 60, 8, 0, 2, "Leaflet Density...", 225},
    {28, "Petiole Length", "%", 0, 100, 100, 0, 0, "", 229},
    {29, "Color", "", 0, -1, 0, 0, 1, "Leaflet Color...", -1},
};

} // namespace

void initPControlP()
{
    applyButtonRows(kPButtonRows, static_cast<int>(std::size(kPButtonRows)), 3);
}
