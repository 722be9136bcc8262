// Placeholder of the editors' opening until they are built: the button stays
// selected and nothing opens. The real definition replaces this file
// (defining it while it remains is a link error).
#include "editors/Editors.h"

void getDialog(int16_t) {}
