// Placeholder of the clicks the dialog routing hands to the DXF dialog (with
// its sub-dialogs) until it is built: they are ignored. The real definition
// replaces this file (defining it while it remains is a link error).
#include "files/Files.h"

void doDXFdialog(POINT) {}
