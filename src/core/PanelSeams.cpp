// Weak stand-ins for what the panel calls in parts built later: the editor
// opening (the editors' dispatch) and the saw's tool switch. The owners'
// strong definitions replace them at link time.
#include "core/AppGlobals1.h"
#include "core/Panel.h"

#define ORVA_STANDIN __attribute__((weak))

// No editor exists yet: the button stays selected and nothing opens.
ORVA_STANDIN void getDialog(int16_t) {}

ORVA_STANDIN void UpdateSaw()
{
    if (ActiveLevel4 == 2) {
        SawActive = 1;
        ZoomActive = 0;
        TranslateActive = 0;
        return;
    }
    SawActive = 0;
    if (ZoomActive == 0 && ZoomFactor == 0)
        AutoScale = oldAutoScale;
}
