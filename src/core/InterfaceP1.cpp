// Palm control panel: the start-up button table. Pages: 0 Trunk (1..11),
// 1 Stem (12..20), 2 Leaf (21..29); each page has its own seed button. Button
// 27 follows the leaf type (225 "ea" palmate, 226 "mm" pinnate) and button 24's
// editor flag follows it too; both start palmate.
#include "core/PanelButtonRows.h"
#include "core/PanelButtons.h"
#include <iterator>

namespace {

constexpr const char* kDeg = "\xC2\xB0";  // the degree sign (UTF-8)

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
