// The saw tool: a click and drag on the canvas draws the saw line, a search
// walk (the kind's line and wire-frame walk with CalculateSAW 1, through the
// generator entries) finds the front-most segment it crosses, and the hit
// becomes a cut of the current kind; Ctrl+click removes the last cut. The
// segment test and the walkers' look-ups live in machinery/SawCuts.cpp.
#include "app/SawTool.h"

#include <charconv>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "app/KindDispatch.h"
#include "app/ValueBoxes.h"
#include "base/WalkStart.h"
#include "app/WindowZones.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/Redraw.h"
#include "base/StopPoll.h"
#include "machinery/Palette.h"
#include "machinery/SawCuts.h"
#include "machinery/SawState.h"

namespace {

// Clamps in 32 bits before narrowing: 73 gives 50, -4 gives 0, and 65537 gives 50 rather than
// wrapping to 1. The result can therefore index the cut tables, whose last entry is 50.
int16_t boundedCount(int32_t n)
{
    return n < 0 ? int16_t(0) : n > kMaxSawCuts ? kMaxSawCuts : int16_t(n);
}

// An unused table entry: element numbers 0 and a height of 100.0, in the field order storeHit
// fills.
constexpr SAWbrsR kFreeCut = {0, 0, 0, 0, 0, 0, 0, 0, 100.0, 0};
constexpr SAWbrsRP kFreeCutP = {0, 0, 0, 0, 0, 100.0, 0};

// Every kind but 1 gets the conifer table, so callers must turn palms away to SAWbrsP first.
SAWbrsR* currentTable() { return TreeType == 1 ? SAWbrsB : SAWbrsC; }

// The rubber-band saw line: from the click to the pointer's last position
// on the canvas before the button is released. The line is drawn on a copy
// of the canvas, so the picture itself stays untouched.
POINT trackSawLine(POINT first)
{
    const RECT c = PaintZoneIn2;
    const int w = c.right - c.left, h = c.bottom - c.top;
    POINT end = first;
    MSG m;
    // Spins until the first mouse message arrives; m has no defined content before that, and the
    // loop below reads it at once.
    while (!PeekMessage(&m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    while (m.message != WM_LBUTTONUP) {
        const POINT p = {GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
        POINT next = end;
        if (PtInRect(&c, p)) {
            next = p;
        } else {
            // The right and bottom edges lie outside the rectangle, so the last usable pixel is
            // one less. An axis that is not beyond an edge keeps its previous value.
            if (p.x > c.right)
                next.x = c.right - 1;
            else if (p.x < c.left)
                next.x = c.left;
            if (p.y > c.bottom)
                next.y = c.bottom - 1;
            else if (p.y < c.top)
                next.y = c.top;
        }
        if (next.x != end.x || next.y != end.y) {
            end = next;
            // A fresh copy of the picture wipes the previous line; the window then gets picture
            // and new line in a single copy.
            BitBlt(hCANVASmemDC, 0, 0, w, h, hORVAmemDC, c.left, c.top, SRCCOPY);
            HGDIOBJ old = SelectObject(hCANVASmemDC, TBackground == 1 ? ORVApens[255] : ORVApens[0]);
            MoveToEx(hCANVASmemDC, first.x - c.left, first.y - c.top, nullptr);
            LineTo(hCANVASmemDC, end.x - c.left, end.y - c.top);
            SelectObject(hCANVASmemDC, old);
            BitBlt(hORVADC, c.left, c.top, w, h, hCANVASmemDC, 0, 0, SRCCOPY);
        }
        MSG next_m;
        // With no new message m stays as it was, and the next pass finds the same end point and
        // draws nothing. The release message ends the loop without its position being read.
        if (PeekMessage(&next_m, ORVAwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
            m = next_m;
    }
    return end;
}

void removeLastCut()
{
    const int16_t n = boundedCount(SAWn);
    if (n < 1) {
        MessageBeep(0);
        JumpToEventLoop = 0;
        return;
    }
    // Entry n is the last cut because cuts start at 1, so it is cleared before the count drops.
    if (TreeType == 3)
        SAWbrsP[n] = kFreeCutP;
    else
        currentTable()[n] = kFreeCut;
    SAWn = int16_t(n - 1);
    updateSawTextBox();
    CountOK = 0;
    EnvelopeOK = 0;
    activateDrawing(1);
}

// Stores the search's best hit as cut n of the current kind.
void storeHit(int16_t n, bool palm)
{
    if (palm) {
        const SAWbrRP& s = SAWbranchP;
        int16_t wEL = 1;
        // The deepest element reached decides: CSn 0 gives 1; CSn 5 alone gives 2; with STn 2 it
        // is 3; with LFn also set it is 4. LFn without STn still gives 2.
        if (s.CSn != 0)
            wEL = s.STn != 0 && s.LFn != 0 ? 4 : s.STn != 0 ? 3 : 2;
        SAWbrsP[n] = SAWbrsRP{s.TRn, s.CSn, s.STn, s.LFn, wEL, s.H, 0};
    } else {
        const SAWbrR& s = SAWbranch;
        // The casts to 16 bits lose nothing because sawAction has already passed the hit through
        // cutRecordHolds.
        currentTable()[n] = SAWbrsR{s.TRn,
                                    int16_t(s.BGn),
                                    int16_t(s.BR1n),
                                    int16_t(s.BR2n),
                                    int16_t(s.BR3n),
                                    int16_t(s.TWn),
                                    int16_t(s.STn),
                                    s.isStem,
                                    s.H,
                                    0};
    }
}

void sawAction(POINT thePoint, bool palm)
{
    SetBkColor(hORVAmemDC, PALETTEINDEX(255));
    SetTextColor(hORVAmemDC, PALETTEINDEX(13));
    if (!PtInRect(&PaintZoneIn2, thePoint))
        return;
    if ((uint16_t(GetKeyState(VK_CONTROL)) >> 8) != 0) {
        removeLastCut();
        return;
    }
    // Refusing a full table before the drag keeps the new index, count + 1, at 50 or below.
    if (boundedCount(SAWn) >= kMaxSawCuts) {
        MessageBeep(0);
        return;
    }
    const POINT last = trackSawLine(thePoint);

    CalculateSAW = 1;
    prepareSaw(int16_t(thePoint.x), int16_t(thePoint.y), int16_t(last.x), int16_t(last.y));
    // Clears the previous search's result, so a TRn still 0 after the walk means that nothing was
    // hit.
    SAWbranch = SAWbrR{0, 0, 0, 0, 0, 0, 0, 0, 100.0, 100.0};
    SAWbranchP = SAWbrRP{0, 0, 0, 0, 100.0, 100.0};
    if (palm)
        FindSAWPalm();
    else
        FindSAWTree();

    const int16_t hit = palm ? SAWbranchP.TRn : SAWbranch.TRn;
    if (hit == 1 && !palm && !cutRecordHolds(SAWbranch)) {
        // The element's number does not fit the cut record: no cut could
        // name it, so none is made (a stored one would name another element).
        MessageBeep(0);
    } else if (hit == 1) {
        const int16_t n = int16_t(boundedCount(SAWn) + 1);
        // The count must be set before the box is updated, since updateSawTextBox prints SAWn.
        SAWn = n;
        updateSawTextBox();
        storeHit(n, palm);
        CountOK = 0;
        EnvelopeOK = 0;
    }
    // The redraw runs after a miss as well, because the window may still show the rubber-band
    // line. CalculateSAW stays 2 during it and returns to 0 only afterwards.
    CalculateSAW = 2;
    activateDrawing(1);
    CalculateSAW = 0;
}

}  // namespace

void DoSaw(POINT thePoint)
{
    if (TreeType == 3)
        DoSawP(thePoint);
    else
        DoSawBC(thePoint);
}

void DoSawBC(POINT thePoint) { sawAction(thePoint, false); }

void DoSawP(POINT thePoint) { sawAction(thePoint, true); }

// Takes the largest of six parameter values in hundredths: if 45 is the largest, the margin is
// 0.45. Palms use half of one value in tenths: 12 gives 0.6. Another kind gets no margin.
double sawSearchMargin()
{
    if (TreeType == 1 || TreeType == 2) {
        const IvalueA* table = TreeType == 1 ? BPP : CPP;
        int16_t m = table[185].ccv;
        for (int n : {190, 195, 200, 205, 210})
            if (table[n].ccv > m)
                m = table[n].ccv;
        return m / 100.0;
    }
    if (TreeType == 3)
        return PPP[186].ccv / 10.0 * 0.5;
    return 0.0;
}

void prepareSaw(int16_t firstX, int16_t firstY, int16_t lastX, int16_t lastY)
{
    // Undoes the canvas offset, anchor and scale, and flips y because client y grows downward.
    // With anchor (185, 5) and scale 50, pixel (312, 270) becomes (2.0, 2.0).
    auto toPlane = [](int16_t X, int16_t Y) {
        return point4{(X - 27.0 - ActiveAnchorOffset.x) / ScaleFactor,
                      -(Y - 375.0 + ActiveAnchorOffset.y) / ScaleFactor, 0.0, 1.0};
    };
    SAWfirst = toPlane(firstX, firstY);
    SAWlast = toPlane(lastX, lastY);
    SAWincl1 = setReal2DRect(SAWfirst.x, SAWfirst.y, SAWlast.x, SAWlast.y);
    // Copied before the widening below, so SAWincl2 remains the tight box around the line.
    SAWincl2 = SAWincl1;
    SAWline = clVal(SAWfirst.x, SAWfirst.y, SAWlast.x, SAWlast.y);
    const double m = sawSearchMargin();
    SAWincl1.xL -= m;
    SAWincl1.yT += m;
    SAWincl1.xR += m;
    SAWincl1.yB -= m;
}

void FindSAWTree()
{
    CCurrent = getCCurrent();
    if (TreeType == 1 || TreeType == 2)
        sawSearchKind(TreeType, ActiveLevel3);
    doNotBlinkCalcSaw();
}

void FindSAWPalm()
{
    CCurrent = getCCurrent();
    sawSearchKind(TreeType, ActiveLevel3);
}

void updateSawTextBox()
{
    // to_chars writes no terminator; the zeroed buffer and the byte held back from it supply one.
    char text[10] = {};
    std::to_chars(text, text + sizeof text - 1, int(SAWn));
    showBoxText(hORVAmemDC, &SawV.tR, text, DT_CENTER, 255);
}

void initSaw()
{
    SawActive = 0;
    CalculateSAW = 0;
    SAWn = SAWnB = SAWnC = SAWnP = 0;
    // Runs through index 50 inclusive; entry 0 is reset too, although stored cuts start at 1.
    for (int i = 0; i <= kMaxSawCuts; ++i) {
        SAWbrsB[i] = SAWbrsC[i] = kFreeCut;
        SAWbrsP[i] = kFreeCutP;
    }
}

void UpdateSaw()
{
    if (ActiveLevel4 == 2) {
        SawActive = 1;
        ZoomActive = 0;
        TranslateActive = 0;
        return;
    }
    SawActive = 0;
    // Leaving the saw restores the earlier scaling mode only when no zoom is active or in effect.
    if (ZoomActive == 0 && ZoomFactor == 0)
        AutoScale = oldAutoScale;
}

namespace {

int16_t* kindCount(int16_t treeType)
{
    switch (treeType) {
    case 1: return &SAWnB;
    case 2: return &SAWnC;
    case 3: return &SAWnP;
    default: return nullptr;
    }
}

}  // namespace

// Returns the bounded count. For example, 80 for conifers while a broadleaf is current stores 50
// in SAWnC and leaves SAWn alone.
int16_t setSawCount(int16_t treeType, int32_t count)
{
    const int16_t n = boundedCount(count);
    if (int16_t* copy = kindCount(treeType))
        *copy = n;
    if (treeType == TreeType)
        SAWn = n;
    return n;
}
