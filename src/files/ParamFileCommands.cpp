// Save Parameters and Load Parameters: the dialogs, the file transfer, and
// the answer to a failure (the saving-error prompt, or the reason a file was
// refused). A load is all or nothing: the file is parsed and checked in full
// before anything changes.
#include "files/ParamFileCommands.h"

#include <cstring>
#include <vector>

#include "core/AppGlobals1.h"
#include "core/Orva.h"
#include "core/Panel.h"
#include "files/FileBytes.h"
#include "files/ParamFile.h"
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

// The current kind's display name, proposed by every save dialog.
const char* shownFileName()
{
    return TreeType == 2 ? ORVfileNameCC : TreeType == 3 ? ORVfileNamePP : ORVfileNameBB;
}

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

void initFiles()
{
    initBMPfiles();
    initORVfiles();
}

void initORVfiles()
{
    LoadString(hhInstance, 745, ORVAtitle1S, int(sizeof ORVAtitle1S));
    ORVfileName[0] = ORVfileNameB[0] = ORVfileNameC[0] = ORVfileNameP[0] = '\0';
}

uint32_t saveParameterFile(const char* path)
{
    const auto bytes = writeParamFile(captureParamFile());
    const DWORD err = saveFileBytes(path, bytes.data(), bytes.size());
    if (err != ERROR_SUCCESS)
        return err;
    // Only a complete file becomes the kind's file and its committed state.
    commitCurrentValues(TreeType);
    updateFileNameD(path);
    return 0;
}

void doSaveORVAparameters()
{
    LoadString(hhInstance, 745, ORVAtitle1S, int(sizeof ORVAtitle1S));
    const KeptDialogBuffer kept;
    setDialogBuffer(shownFileName());
    OPENFILENAME ofn = orvDialog(ORVAtitle1S, OFN_CREATEPROMPT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (!GetSaveFileName(&ofn)) {
        kept.restore();
        return;
    }
    const std::string path = ORVfileName;
    const uint32_t err = saveParameterFile(path.c_str());
    if (err != 0) {
        kept.restore();
        getPrompt(200, 150, err);
    }
}

bool loadParameterBytes(const uint8_t* bytes, size_t size, const char* path, std::string* reason)
{
    ParamFileRecord r;
    const ParamFileCheck c = readParamFile(bytes, size, &r);
    if (!c.ok()) {
        if (reason != nullptr)
            *reason = describeParamFileProblem(c);
        return false;
    }
    applyParamFile(r, path);
    return true;
}

bool loadParameterFile(const char* path, std::string* reason)
{
    std::vector<uint8_t> bytes;
    const DWORD err = readFileBytes(path, kParamFileSize, &bytes);
    if (err != ERROR_SUCCESS) {
        if (reason != nullptr)
            *reason = "Error " + std::to_string(err) + " reading the file.";
        return false;
    }
    return loadParameterBytes(bytes.data(), bytes.size(), path, reason);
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
