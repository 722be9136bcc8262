// The palm editors other than the colour editors, and the reset of their records.
#pragma once
#include "editors/PalmEditorControls.h"
#include "editors/PalmFrondEditors.h"
#include "editors/PalmLeafletEditors.h"
#include "editors/PalmTrunkEditors.h"

inline void resetPalmEditors()
{
    resetPalmSharedRecords();
    resetPalmTrunkEditors();
    resetPalmFrondEditors();
    resetPalmLeafletEditors();
}
