// Conifer control panel: the start-up button table. Buttons 1..26 are the
// broadleaf ones with the conifer's start values; 27..31 are the needle page.
// Pages: 0 Bough, 1 Branch, 2 Paint, 3 Needle; button 1 is on every page.
#include "core/PanelButtonRows.h"
#include "core/PanelButtons.h"
#include "core/AppGlobals1.h"
#include <iterator>

namespace {

constexpr const char* kDeg = "\xC2\xB0";  // the degree sign (UTF-8)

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
