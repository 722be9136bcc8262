// Placeholder of the click the dialog routing hands to the DXF dialog until
// it is built: the dialog ignores it. The real definition replaces this file
// (defining it while it remains is a link error).
#include "files/Files.h"

void doDXFdialog(POINT) {}
