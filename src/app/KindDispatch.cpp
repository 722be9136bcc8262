// The kind dispatch: one row of entries per kind, filled from the generators'
// own headers. RenderTree, the saw search and the DXF driver read it.
#include "app/KindDispatch.h"

#include "app/MainWindow.h"
#include "base/AppGlobals2.h"
#include "broadleaf/BroadEntries.h"
#include "broadleaf/BroadPaint.h"
#include "conifer/Conifer.h"
#include "files/DxfSaveDriver.h"
#include "files/Files.h"
#include "machinery/DxfPasses.h"
#include "palm/Palm.h"
#include "platform/Platform.h"
#include "machinery/DxfState.h"

namespace {

// Slot 0 stays null because display modes start at 1. In all three kinds the draw and saw rows
// differ only in slot 3: drawing runs the painting walk there, while the saw search runs the
// modelling walk.
constexpr KindEntries kBroadleaf = {
    {nullptr, modelTree1x, modelTree1x, paintTree1x, modelTree1x},
    {nullptr, modelTree1x, modelTree1x, modelTree1x, modelTree1x},
    modelTree1DXFx,
};

constexpr KindEntries kConifer = {
    {nullptr, modelTree1Cx, modelTree1Cx, paintTree1Cx, modelTree1Cx},
    {nullptr, modelTree1Cx, modelTree1Cx, modelTree1Cx, modelTree1Cx},
    modelTree1CDXFx,
};

constexpr KindEntries kPalm = {
    {nullptr, drawPalm, modelPalm, modelPalmR, modelPalm},
    {nullptr, drawPalm, modelPalm, modelPalm, modelPalm},
    modelPalmDXF,
};

// Any mode outside 1 to 4 yields null, so callers test the result before calling it. Taking the
// row by reference to five entries lets the compiler reject a row of another length.
KindEntry byMode(const KindEntry (&row)[5], int16_t mode)
{
    return mode >= 1 && mode <= 4 ? row[mode] : nullptr;
}

}  // namespace

KindEntries KindRows[4] = {{}, kBroadleaf, kConifer, kPalm};

void resetKindRows()
{
    KindRows[1] = kBroadleaf;
    KindRows[2] = kConifer;
    KindRows[3] = kPalm;
}

const KindEntries* kindEntries(int16_t treeType)
{
    return treeType >= 1 && treeType <= 3 ? &KindRows[treeType] : nullptr;
}

void drawKind(int16_t treeType, int16_t mode)
{
    if (const KindEntries* k = kindEntries(treeType))
        if (KindEntry entry = byMode(k->draw, mode))
            entry();
}

void sawSearchKind(int16_t treeType, int16_t mode)
{
    if (const KindEntries* k = kindEntries(treeType))
        if (KindEntry entry = byMode(k->sawSearch, mode))
            entry();
}

void runDXFPass(int16_t treeType)
{
    const KindEntries* k = kindEntries(treeType);
    if (k == nullptr || k->dxf == nullptr)
        return;
    // Sampled before the entry runs, so the outcome shown below follows the mode the pass began
    // in, even if CountSegments changes meanwhile.
    const bool counting = CountSegments == 1;
    // Cleared first, so a nonzero value afterwards comes from this pass. A pass that leaves it
    // zero shows no outcome at all.
    DXFPassClosed = 0;
    k->dxf();
    if (DXFPassClosed == 0)
        return;
    if (counting)
        doCursor();
    else
        showDXFWriteOutcome();
}

void showDXFWriteOutcome()
{
    // The stop is tested before the error, so a stopped pass reports the stop even when DXFError
    // is set too.
    if (DXFPassStopped != 0) {
        showExportStopped();
    } else if (DXFError == 0) {
        showStatusBar();
        Sleep(200);
    } else {
        getPrompt(200, 150, DXFError);
    }
}
