// Save Parameters and Load Parameters: the dialogs, the file transfer, and
// the answer to a failure (the saving-error prompt, or the reason a file was
// refused, in the same window). A load is all or nothing: the file is parsed
// and checked in full before anything changes.
#include "app/ParamFileCommands.h"
#include "app/PanelState.h"
#include "base/InterfaceState.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/ParamFileLoad.h"
#include "base/AppGlobals1.h"
#include "base/MainWindowState.h"
#include "files/FileDialogs.h"
#include "files/Files.h"
#include "files/ParamFileSave.h"
#include "files/SavingErrorPrompt.h"

namespace {

constexpr char kOrvFilter[] = "ORVA files (*.orv)\0*.orv\0\0";

void setDialogBuffer(const std::string& s)
{
    const size_t n = std::min(s.size(), sizeof ORVfileName - 1);
    std::memcpy(ORVfileName, s.data(), n);
    ORVfileName[n] = '\0';
}

// The dialog buffer as it was, to put back byte for byte.
struct KeptDialogBuffer {
    std::vector<char> bytes{ORVfileName, ORVfileName + sizeof ORVfileName};

    void restore() const { std::memcpy(ORVfileName, bytes.data(), sizeof ORVfileName); }
};

OPENFILENAME orvDialog(const char* title, DWORD flags)
{
    OPENFILENAME ofn;
    ofn.hwndOwner = ORVAwnd;
    ofn.lpstrFilter = kOrvFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = ORVfileName;
    ofn.nMaxFile = sizeof ORVfileName;
    ofn.lpstrTitle = title;
    ofn.Flags = flags;
    ofn.lpstrDefExt = "orv";
    return ofn;
}

} // namespace

void doSaveORVAparameters()
{
    LoadString(hhInstance, 745, ORVAtitle1S, int(sizeof ORVAtitle1S));
    const KeptDialogBuffer kept;
    setDialogBuffer(shownParamFileName());
    OPENFILENAME ofn = orvDialog(ORVAtitle1S, OFN_CREATEPROMPT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (!askSaveFileName(&ofn)) {
        kept.restore();
        return;
    }
    const std::string path = ORVfileName;
    const uint32_t err = saveParameterFile(path.c_str());
    if (err != 0) {
        kept.restore();
        getPrompt(200, 150, err);
        return;
    }
    // Only a complete file becomes the kind's file.
    updateFileNameD(path.c_str());
}

void doLoadORVAparameters()
{
    LoadString(hhInstance, 746, ORVAtitle2S, int(sizeof ORVAtitle2S));
    const KeptDialogBuffer kept;
    // Only existing files: the open dialog never offers to create one.
    OPENFILENAME ofn = orvDialog(ORVAtitle2S, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    if (!GetOpenFileName(&ofn)) {
        kept.restore();
        return;
    }
    doCursor();
    const std::string path = ORVfileName;
    std::string reason;
    if (!loadParameterFile(path.c_str(), &reason)) {
        kept.restore();
        showPromptLines(200, 150, loadingErrorLines(reason));
    }
}
