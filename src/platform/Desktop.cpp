// Desktop registration of a document type for the current user: the desktop
// entry, the MIME package and the icons, each written whole through the
// platform's file writer (temporary name beside the target, then rename).
// Nothing system-wide is touched.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/Platform.h"

namespace {

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute (the XDG
// rule); empty when neither can be found.
std::string userDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/')
        return {};
    return std::string(home) + "/.local/share";
}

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

}  // namespace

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
        "MimeType=" + t.mimeType + ";\n";
    if (!writeText(data + "/applications/" + t.id + ".desktop", entry))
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
    return writeText(data + "/mime/packages/" + t.id + ".xml", mime) ? TRUE : FALSE;
}

BOOL InstallDesktopIcon(const char* context, const char* name, int size, const void* png, size_t n)
{
    std::string data = userDataDir();
    if (data.empty())
        return FALSE;
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    return writeWhole(data + "/icons/hicolor/" + dim + "/" + context + "/" + name + ".png", png, n) ? TRUE : FALSE;
}
