// The folder the file dialogs open in, kept across runs in the program's
// state folder: the folder of the file last chosen, else the user's
// documents folder, else home. The dialogs themselves are FileDialog.cpp's.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/PlatformInternal.h"

std::string programStateDir()
{
    const std::string state = xdgDir("XDG_STATE_HOME", ".local/state");
    return state.empty() ? state : state + "/" + kProgramId;
}

namespace {

// An absolute path (no NUL inside, which the system calls would cut it at)
// that names an existing folder.
bool isFolder(const std::string& path)
{
    struct stat st {};
    return !path.empty() && path[0] == '/' && path.find('\0') == std::string::npos &&
           stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder the user can list and enter: one that is there but that the
// user has lost access to would open a dialog on an empty list where no
// file can be saved. Asked as the save's checks ask (accessAsCalled), so
// that a filter refusing the question passes over no folder.
bool isOpenFolder(const std::string& path)
{
    return isFolder(path) && accessAsCalled(path, R_OK | X_OK) == 0;
}

// The state file holds the folder's absolute path and a newline, nothing
// else; a path is at most PATH_MAX bytes with its end.
constexpr size_t kFolderFileLimit = 4096;
// user-dirs.dirs holds a dozen short lines.
constexpr size_t kUserDirsLimit = 64 * 1024;

std::string dialogFolderFile()
{
    const std::string state = programStateDir();
    return state.empty() ? state : state + "/dialog-folder";
}

// The remembered folder while it is a usable one; empty for a missing,
// unreadable or malformed state file, or a folder that is gone or that the
// user can no longer list and enter.
std::string rememberedFolder()
{
    const std::string file = dialogFolderFile();
    std::string text;
    if (file.empty() || !readSmallFile(file, kFolderFileLimit, &text) || text.empty() || text.back() != '\n')
        return {};
    text.pop_back();
    return isOpenFolder(text) ? text : std::string();
}

// The value user-dirs.dirs gives `name`: a line NAME="$HOME/path" or
// NAME="/path" in shell syntax (a backslash takes the next character as it
// is), the last such line counting as in the shell. Empty when none does,
// or when it starts from $HOME and `home` is empty.
std::string userDirsValue(const std::string& text, const std::string& name, const std::string& home)
{
    std::string value;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line.compare(i, name.size(), name) != 0)
            continue;
        i = line.find_first_not_of(" \t", i + name.size());
        if (i == std::string::npos || line[i] != '=' || line.compare(i + 1, 1, "\"") != 0)
            continue;
        i += 2;
        std::string path;
        if (line.compare(i, 5, "$HOME") == 0 && !home.empty()) {
            path = home;
            i += 5;
        }
        if (i >= line.size() || (line[i] != '/' && (path.empty() || line[i] != '"')))
            continue;   // neither $HOME, $HOME/... nor an absolute path
        bool closed = false;
        for (; i < line.size() && !closed; ++i) {
            if (line[i] == '\\' && i + 1 < line.size())
                path += line[++i];
            else if (line[i] == '"')
                closed = true;
            else
                path += line[i];
        }
        if (closed)
            value = path;
    }
    return value;
}

// XDG_DOCUMENTS_DIR from the environment when it is absolute, else from
// $XDG_CONFIG_HOME/user-dirs.dirs; empty when neither names one.
std::string documentsDir(const std::string& home)
{
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    if (documents != nullptr && documents[0] == '/')
        return documents;
    const std::string config = xdgDir("XDG_CONFIG_HOME", ".config");
    std::string text;
    if (config.empty() || !readSmallFile(config + "/user-dirs.dirs", kUserDirsLimit, &text))
        return {};
    return userDirsValue(text, "XDG_DOCUMENTS_DIR", home);
}

}  // namespace

std::string dialogStartFolder()
{
    std::string folder;
    withTestFileFaultsAside([&] {
        folder = rememberedFolder();
        if (!folder.empty())
            return;
        const std::string home = homeDir();
        const std::string documents = documentsDir(home);
        folder = isOpenFolder(documents) ? documents : home;
    });
    return folder;
}

void rememberDialogFolder(const std::string& folder)
{
    const std::string file = dialogFolderFile();
    if (file.empty() || !isFolder(folder))
        return;
    withTestFileFaultsAside([&] { (void)writeWholeText(file, folder + "\n"); });
}
