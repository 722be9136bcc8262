// The current user's desktop: registration of a document type (the desktop
// entry, the MIME package and the icons, with the user's MIME and desktop
// entry databases rebuilt from them) and the folder the file dialogs open
// in, kept across runs. Every file is written whole through the platform's
// file writer (temporary name beside the target, then rename); nothing
// system-wide is touched. The dialogs themselves are FileDialog.cpp's.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "platform/Platform.h"
#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"

namespace {

// $HOME when it is an absolute path, else empty.
std::string homeDir()
{
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? home : std::string();
}

// $<variable>, or HOME/<underHome> when it is unset or not absolute (the XDG
// rule); empty when neither can be found.
std::string xdgDir(const char* variable, const char* underHome)
{
    const char* xdg = std::getenv(variable);
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    const std::string home = homeDir();
    return home.empty() ? home : home + "/" + underHome;
}

std::string userDataDir() { return xdgDir("XDG_DATA_HOME", ".local/share"); }

bool makeDirs(const std::string& path)
{
    std::string part;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        part = path.substr(0, pos);
        if (part.empty())
            continue;
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The whole file, its folders made first; the target changes only when every
// byte was written.
bool writeWhole(const std::string& path, const void* data, size_t n)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || !makeDirs(path.substr(0, slash)))
        return false;
    HANDLE f = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = n == 0 || (WriteFile(f, data, DWORD(n), &written, nullptr) && written == n);
    // After a failed write the close removes the temporary file and leaves
    // the target as it was.
    return CloseHandle(f) && ok;
}

bool writeText(const std::string& path, const std::string& text)
{
    return writeWhole(path, text.data(), text.size());
}

// The whole of a regular file of at most `limit` bytes. False for anything
// else: missing, unreadable, longer, or not a regular file (which
// CreateFile refuses to open).
bool readSmallFile(const std::string& path, size_t limit, std::string* text)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || size_t(st.st_size) > limit)
        return false;
    HANDLE f = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    std::string bytes(limit + 1, '\0');   // one more: a file grown since the stat is refused too
    DWORD got = 0;
    const bool ok = ReadFile(f, bytes.data(), DWORD(bytes.size()), &got, nullptr) && got <= limit;
    CloseHandle(f);
    if (!ok)
        return false;
    bytes.resize(got);
    *text = std::move(bytes);
    return true;
}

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

// ---- the desktop's databases ------------------------------------------------
// The desktop does not read a MIME package or a desktop entry itself: it
// reads the databases that shared-mime-info's update-mime-database builds
// from the packages (mime.cache, globs2, ... in the mime folder) and
// desktop-file-utils' update-desktop-database from the entries
// (applications/mimeinfo.cache, which maps a type to the programs that open
// it). The programs are Debian's, found at their fixed paths and never
// through PATH; a test puts others in their place (TestSetDesktopDatabaseTools).
constexpr char kMimeDatabaseTool[] = "/usr/bin/update-mime-database";
constexpr char kDesktopDatabaseTool[] = "/usr/bin/update-desktop-database";
std::string gMimeDatabaseTool = kMimeDatabaseTool;
std::string gDesktopDatabaseTool = kDesktopDatabaseTool;
std::atomic<int> gDatabaseRunsStarted{0};
std::atomic<int> gDatabaseRunsEnded{0};

// Writes the file only where it does not hold `text` already, so that its
// time tells when it last changed; *changed says whether it was written.
// False where it cannot be written.
bool writeTextIfChanged(const std::string& path, const std::string& text, bool* changed)
{
    std::string old;
    *changed = !readSmallFile(path, text.size(), &old) || old != text;
    return !*changed || writeText(path, text);
}

// Whether the database file `cache` was built since `source` was last
// written: it is there and no older than it. So a database that was never
// built from the file (the tool was installed after the file was written, or
// a run was cut short) is built at the next start, though the file did not
// change.
bool builtSince(const std::string& cache, const std::string& source)
{
    struct stat c {}, s {};
    if (stat(cache.c_str(), &c) != 0 || stat(source.c_str(), &s) != 0)
        return false;
    return c.st_mtim.tv_sec > s.st_mtim.tv_sec ||
           (c.st_mtim.tv_sec == s.st_mtim.tv_sec && c.st_mtim.tv_nsec >= s.st_mtim.tv_nsec);
}

// Starts `tool folder` (no shell: the folder is one argument as it is) and
// returns at once: the window never waits on it. It reads nothing, its output
// is dropped and it inherits none of the program's files; a thread of its own
// waits for its end, so that it is never left a zombie. Nothing where the tool
// is not installed: the registration is a convenience.
void startDatabaseRebuild(const std::string& tool, const std::string& folder)
{
    if (tool.empty() || access(tool.c_str(), X_OK) != 0)
        return;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return;
    pid_t pid = 0;
    int failed = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    failed = failed ? failed : posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    failed = failed ? failed : posix_spawn_file_actions_adddup2(&actions, 1, 2);
    failed = failed ? failed : posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!failed) {
        std::string toolArg = tool, folderArg = folder;
        char* argv[] = {toolArg.data(), folderArg.data(), nullptr};
        failed = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return;
    ++gDatabaseRunsStarted;
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            ++gDatabaseRunsEnded;
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the tool is left to be reaped by the system
        // once the program ends, rather than the window waiting for it.
    }
}

}  // namespace

void TestSetDesktopDatabaseTools(const char* mime, const char* desktop)
{
    gMimeDatabaseTool = mime != nullptr ? mime : kMimeDatabaseTool;
    gDesktopDatabaseTool = desktop != nullptr ? desktop : kDesktopDatabaseTool;
}

int TestDesktopDatabaseRuns() { return gDatabaseRunsStarted; }

bool TestDesktopDatabaseRunsEnded() { return gDatabaseRunsEnded == gDatabaseRunsStarted; }

// Inside the quotes ", `, $ and \ take a backslash, "%" is doubled as a field
// code would otherwise start, then every backslash gets the string escape.
std::string desktopExecQuote(const std::string& path)
{
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += '\\';
        value += c;
    }
    return value;
}

BOOL RegisterDesktopDocumentType(const DesktopDocumentType& t, const char* programPath)
{
    std::string data = userDataDir();
    if (data.empty() || programPath == nullptr || programPath[0] == '\0')
        return FALSE;
    std::string entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=" + std::string(t.appName) + "\n"
        "Comment=" + t.appComment + "\n"
        "Exec=" + desktopExecQuote(programPath) + "\n"
        "Icon=" + t.appIcon + "\n"
        "Terminal=false\n"
        "Categories=" + t.categories + "\n"
        "MimeType=" + t.mimeType + ";\n"
        "StartupWMClass=" + kProgramId + "\n";
    const std::string applications = data + "/applications";
    const std::string entryFile = applications + "/" + kProgramId + ".desktop";
    bool entryChanged = false;
    if (!writeTextIfChanged(entryFile, entry, &entryChanged))
        return FALSE;
    std::string mime =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" + std::string(t.mimeType) + "\">\n"
        "    <comment>" + t.typeComment + "</comment>\n"
        "    <icon name=\"" + t.mimeIcon + "\"/>\n"
        "    <glob pattern=\"" + t.pattern + "\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    const std::string mimeFolder = data + "/mime";
    const std::string package = mimeFolder + "/packages/" + kProgramId + ".xml";
    bool packageChanged = false;
    if (!writeTextIfChanged(package, mime, &packageChanged))
        return FALSE;
    // Each database is rebuilt where its file is new or changed, or was not
    // built from since (which file times alone could not tell apart from a
    // change within the same tick of a coarse clock).
    if (packageChanged || !builtSince(mimeFolder + "/mime.cache", package))
        startDatabaseRebuild(gMimeDatabaseTool, mimeFolder);
    if (entryChanged || !builtSince(applications + "/mimeinfo.cache", entryFile))
        startDatabaseRebuild(gDesktopDatabaseTool, applications);
    return TRUE;
}

BOOL InstallDesktopIcon(const char* context, const char* name, int size, const void* png, size_t n)
{
    std::string data = userDataDir();
    if (data.empty())
        return FALSE;
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    return writeWhole(data + "/icons/hicolor/" + dim + "/" + context + "/" + name + ".png", png, n) ? TRUE : FALSE;
}

// ---- the folder file dialogs open in --------------------------------------
std::string programStateDir()
{
    const std::string state = xdgDir("XDG_STATE_HOME", ".local/state");
    return state.empty() ? state : state + "/" + kProgramId;
}

namespace {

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
    withTestFileFaultsAside([&] { (void)writeText(file, folder + "\n"); });
}
