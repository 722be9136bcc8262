// Panel button records: filling one record and the slider-position rule every
// panel path shares (start-up, panel slider, editors, file load). Drawing the
// buttons and handling their clicks is the panel's own code.
#include "core/PanelButtons.h"
#include "core/AppGlobals1.h"
#include "core/GeneralUtils.h"
#include <cstring>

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
