// The current user's desktop: registration of a document type (the desktop
// entry, the MIME package and the icons, with the user's MIME and desktop
// entry databases rebuilt from them), and the reading and writing of the
// user's own files under the XDG folders, which DialogFolder.cpp uses too.
// Every file is written whole through the platform's file writer (temporary
// name beside the target, then rename); nothing system-wide is touched.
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

}  // namespace

std::string homeDir()
{
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? home : std::string();
}

std::string xdgDir(const char* variable, const char* underHome)
{
    const char* xdg = std::getenv(variable);
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    const std::string home = homeDir();
    return home.empty() ? home : home + "/" + underHome;
}

bool writeWholeText(const std::string& path, const std::string& text)
{
    return writeWhole(path, text.data(), text.size());
}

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

namespace {

std::string userDataDir() { return xdgDir("XDG_DATA_HOME", ".local/share"); }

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
    return !*changed || writeWholeText(path, text);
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
