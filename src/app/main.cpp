// The program's entry: hands over to WinMain with this module and the normal
// show command. The command line is not read. A start that gave up waiting
// for the running program's answer ends with a status of its own.
#include "app/MainWindow.h"

int main()
{
    const int status = WinMain(GetModuleHandle(nullptr), nullptr, "", SW_SHOWNORMAL);
    return SingleInstanceGaveUp() ? kExitUnanswered : status;
}
