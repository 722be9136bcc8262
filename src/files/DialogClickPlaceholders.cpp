// Placeholders of the clicks the dialog routing hands to the files and
// export windows until they are built: the DXF dialog (with its
// sub-dialogs) and the saving-error prompt ignore them. The real definitions
// replace this file (defining them while it remains is a link error).
#include "files/Files.h"

void doDXFdialog(POINT) {}
void doPrompt(POINT) {}
