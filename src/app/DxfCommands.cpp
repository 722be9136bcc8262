// The DXF export's counting pass and save driver around the kind's DXF
// entry, and the follow-up of the DXF dialog's Count, Save and Cancel.
#include "app/DxfCommands.h"

#include "app/KindDispatch.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/ParamFileLoad.h"
#include "app/Redraw.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "machinery/DxfState.h"
#include "machinery/LeafLibraryState.h"
#include "base/MainWindowState.h"
#include "base/WalkStart.h"
#include "files/DxfCounting.h"
#include "files/DxfEstimate.h"
#include "files/DxfExportDialog.h"
#include "files/FileDialogs.h"
#include "files/DxfSaveDriver.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfWriter.h"
#include "files/Files.h"

namespace {

struct CommitList {
    const int16_t* params;
    int n;
};

CommitList dialogParams(int16_t kind)
{
    static const int16_t kB[] = {21, 36, 73, 74, 75, 87, 276, 100, 94, 277, 20, 188, 35,
                                 193, 70, 198, 71, 203, 72, 208, 86, 213, 99, 98, 278};
    static const int16_t kC[] = {21, 36, 73, 74, 75, 87, 276, 121, 277, 20, 188, 35,
                                 193, 70, 198, 71, 203, 72, 208, 86, 213, 108, 107, 120};
    static const int16_t kP[] = {14, 76, 111, 196, 277, 13, 11, 75, 110, 108, 195};
    switch (kind) {
    case 2: return {kC, int(sizeof kC / sizeof kC[0])};
    case 3: return {kP, int(sizeof kP / sizeof kP[0])};
    default: return {kB, int(sizeof kB / sizeof kB[0])};
    }
}

IvalueA* tableOf(int16_t kind) { return kind == 2 ? CPP : kind == 3 ? PPP : BPP; }
int16_t* committedOf(int16_t kind) { return kind == 2 ? CPPc : kind == 3 ? PPPc : BPPc; }

void copyToWindow(const RECT& r)
{
    if (hORVAmemDC != nullptr && hORVADC != nullptr)
        BitBlt(hORVADC, r.left, r.top, r.right - r.left, r.bottom - r.top, hORVAmemDC, r.left, r.top, SRCCOPY);
}

}  // namespace

bool Diagnostics1()
{
    beginCountingPass();
    runDXFPass(TreeType);
    return endCountingPass();
}

bool writeDXFModel()
{
    if (CountOK == 0) {
        // The count runs just before the write: it writes the entities as it
        // walks (the count's own rules decide where it cannot).
        DXFOneWalkAsked = true;
        const bool complete = Diagnostics1();
        DXFOneWalkAsked = false;
        Diagnostics2();
        if (!complete) {
            // A file error of the entities the count wrote ends the save as
            // one of the writing pass does (the count clears DXFError first).
            DiscardDXFBody();
            if (DXFError != 0)
                getPrompt(200, 150, DXFError);
            return false;
        }
        if (DXFBodyWaits()) {
            if (CClockS != nullptr)
                SetCursor(CClockS);
            writeDXFFileFromBody(TreeType);
            showDXFWriteOutcome();
            return DXFPassClosed != 0 && DXFPassStopped == 0 && DXFError == 0;
        }
    }
    if (CClockS != nullptr)
        SetCursor(CClockS);
    CountSegments = 0;
    runDXFPass(TreeType);
    return DXFPassClosed != 0 && DXFPassStopped == 0 && DXFError == 0;
}

bool doSaveModel()
{
    proposeDXFFileName();
    const bool confirmed = askSaveFileName(&DXFfiles);
    // The file dialog and the DXF dialog have gone.
    copyToWindow(ScreenZone);
    bool written = false;
    if (confirmed)
        written = writeDXFModel();
    if (SaveModelPart == 1)
        getCanvasW();
    doCursor();
    return written;
}

void updateDXFpars()
{
    getActiveLevels2();
    const int16_t kind = TreeType;
    IvalueA* PP = tableOf(kind);
    int16_t* PPc = committedOf(kind);
    const CommitList list = dialogParams(kind);
    for (int i = 0; i < list.n; ++i)
        PPc[list.params[i]] = PP[list.params[i]].ccv;
    // The envelope export is one setting for all kinds.
    const int16_t env = PP[277].ccv;
    for (int16_t k = 1; k <= 3; ++k) {
        tableOf(k)[277].ccv = env;
        committedOf(k)[277] = env;
    }
    if (hORVAmemDC != nullptr) {
        switch (kind) {
        case 2: ShowCLevelGroup2(hORVAmemDC); break;
        case 3: ShowPLevelGroup2(hORVAmemDC); break;
        default: ShowBLevelGroup2(hORVAmemDC); break;
        }
    }
    copyToWindow(ScreenZone);
    const int16_t mode = ActiveLevel3;
    if (env >= 1 && ActiveLevel3 != 4)
        ActiveLevel3 = 4;
    else if (env == 0 && ActiveLevel3 == 4)
        ActiveLevel3 = 2;
    if (ActiveLevel3 != mode) {
        ModelMode = ActiveLevel3;
        if (hORVAmemDC != nullptr)
            ShowLevelGroup3(hORVAmemDC);
        for (int i = 1; i <= 4; ++i)
            copyToWindow(LevelG3[i].cR);
        // The canvas shows the tree in the mode now chosen. The drawing
        // sets the model window to the whole canvas; a model part keeps its
        // band for the save that follows.
        const RRect part = CanvasW;
        activateDrawing(1);
        if (SaveModelPart == 1)
            CanvasW = part;
    }
}

void runDXFDialogFollowUp()
{
    const DxfDialogFollowUp f = DXFDialogFollowUp;
    DXFDialogFollowUp = DxfDialogFollowUp{};
    if (f.count) {
        Diagnostics1();
        finishCount();
    }
    if (f.closed) {
        updateDXFpars();
        if (f.save)
            doSaveModel();
        else if (SaveModelPart == 1)
            getCanvasW();
    }
}
