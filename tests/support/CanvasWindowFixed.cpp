// The model window as the tests set it: getCanvasW leaves CanvasW alone, so a
// walk sees exactly the window a test chose.
#include "base/WalkStart.h"

void getCanvasW() {}
