// The program's entry: hands over to WinMain with this module and the normal
// show command. The command line is not read.
#include "core/Orva.h"
#include "machinery/Envelope1.h"

int main()
{
    // The DXF export passes reach the crown envelope through the writer's
    // service record; the program fills it once before anything is written.
    initEnvelopeDXFServices();
    return WinMain(GetModuleHandle(nullptr), nullptr, "", SW_SHOWNORMAL);
}
