// The program's entry: hands over to WinMain with this module and the normal
// show command. The command line is not read.
#include "app/MainWindow.h"

int main()
{
    return WinMain(GetModuleHandle(nullptr), nullptr, "", SW_SHOWNORMAL);
}
