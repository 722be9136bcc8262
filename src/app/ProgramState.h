// The whole program's state back to its start values, layer by layer: what a
// test fixture calls before anything else. Every state header keeps its own
// reset beside its variables; a new state header adds its reset here.
#pragma once
#include "app/Panel.h"
#include "app/PanelState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "broadleaf/BroadGlobals.h"
#include "conifer/ConiferGlobals.h"
#include "editors/BranchEditors.h"
#include "editors/ColourEditors.h"
#include "editors/ConiferEditors.h"
#include "editors/EditorState.h"
#include "editors/LeafStemEditors.h"
#include "editors/NeedleEditors.h"
#include "editors/PalmColourEditors.h"
#include "editors/TrunkBoughEditors.h"
#include "editors/TwigEditors.h"
#include "editors/WidthMoldEditors.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"
#include "machinery/EnvelopeState.h"
#include "machinery/LawsState.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/PaletteState.h"
#include "machinery/RenderingState.h"
#include "machinery/SawState.h"
#include "machinery/TrunkWalkState.h"
#include "machinery/WindState.h"

inline void resetProgramState()
{
    resetAppGlobals1();
    resetAppGlobals2();
    resetMainWindowState();
    resetInterfaceState();
    resetLawsState();
    resetDxfState();
    resetLeafLibraryState();
    resetPaletteState();
    resetRenderingState();
    resetSawState();
    resetTrunkWalkState();
    resetElementListsState();
    resetEnvelopeState();
    resetWindState();
    resetBroadGlobals();
    resetConiferGlobals();
    resetEditorState();
    resetBranchEditors();
    resetTwigEditors();
    resetConiferEditors();
    resetWidthMoldEditors();
    resetLeafStemEditors();
    resetNeedleEditors();
    resetTrunkBoughEditors();
    resetColourEditors();
    resetPalmColourEditors();
    resetPanelState();
    resetPanelLayout();
}
