// Resources compiled into the program from resources/ (see platform.cmake
// for the file formats): the string table, menus, accelerator tables,
// bitmaps, cursors and icons, and their small text parsers. Images are
// decoded with Qt; everything handed out is a plain surface.
#include <QByteArray>
#include <QImage>

#include <cctype>
#include <cstring>
#include <sstream>

#include "platform/PlatformInternal.h"

// Finds resources by path in a table linked into the program and turns their bytes into strings,
// menus, accelerators, bitmaps, cursors and icons. Text is split into lines and tokens, then read
// by one parser per format; images go through a decoder into a surface. The loading functions at
// the end join lookup, parser and object. Raw bytes, the string table, hot spots, accelerator
// tables, cursors and icons are kept after their first load, while menus and bitmaps are built
// anew by each call.
struct OrvaResourceFile {
    const char* path;
    const unsigned char* data;
    unsigned long size;
};
extern const OrvaResourceFile kOrvaResources[];
extern const unsigned long kOrvaResourceCount;

namespace {

std::string resourceText(const std::string& path)
{
    // A missing resource reads as empty text, so the parsers see no lines and give an empty table
    // or, for a menu, nullptr.
    const std::vector<uint8_t>* b = resourceBytes(path);
    return b ? std::string(b->begin(), b->end()) : std::string();
}

// Splits a line into words and "quoted strings" (with \" \\ \n \t escapes);
// a quoted token keeps a leading '"' marker so it differs from a word.
std::vector<std::string> tokens(const std::string& line)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(uint8_t(c))) {
            i++;
        } else if (c == '#') {
            // A '#' starts a comment where a token would begin; inside quotes or within a word, as
            // in a#b, it is kept.
            break;
        } else if (c == '"') {
            std::string t = "\"";
            for (i++; i < line.size() && line[i] != '"'; i++) {
                // The escaped character is stepped over here, so \" does not end the string. An
                // unknown escape gives the character itself, and a backslash that ends the line
                // stays a backslash.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char e = line[++i];
                    t += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    t += line[i];
                }
            }
            // Steps over the closing quote. A string left open has run to the end of the line; its
            // token is still kept and the loop ends.
            i++;
            out.push_back(t);
        } else {
            size_t j = i;
            while (j < line.size() && !std::isspace(uint8_t(line[j])))
                j++;
            out.push_back(line.substr(i, j - i));
            i = j;
        }
    }
    return out;
}

bool isQuoted(const std::string& t) { return !t.empty() && t[0] == '"'; }

bool toNumber(const std::string& t, long* v)
{
    if (t.empty() || isQuoted(t))
        return false;
    // Base 0 takes the number's prefix into account: 10 is ten, 0x10 is sixteen, 010 is eight. The
    // whole token must be used up, so 12a is refused, though *v has been written by then.
    char* end = nullptr;
    *v = std::strtol(t.c_str(), &end, 0);
    return end && *end == '\0';
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        // Splitting at '\n' leaves the '\r' of a CRLF file, which would hide a closing quote from
        // the check in parseStringTable.
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        out.push_back(l);
    }
    return out;
}

// Combines the state words from index `from` on; words it does not know are passed over.
UINT itemFlags(const std::vector<std::string>& t, size_t from)
{
    UINT s = 0;
    for (size_t k = from; k < t.size(); k++) {
        if (t[k] == "GRAYED")
            s |= MF_GRAYED;
        else if (t[k] == "CHECKED")
            s |= MF_CHECKED;
        else if (t[k] == "DISABLED")
            s |= MF_DISABLED;
    }
    return s;
}

} // namespace

const std::vector<uint8_t>* resourceBytes(const std::string& path)
{
    // Map entries do not move when others are added, and none is removed, so the returned pointers
    // stay valid. A path that is not found is not remembered: the table is searched again next
    // time.
    static std::map<std::string, std::vector<uint8_t>> cache;
    auto it = cache.find(path);
    if (it != cache.end())
        return &it->second;
    for (unsigned long k = 0; k < kOrvaResourceCount; k++)
        if (path == kOrvaResources[k].path) {
            const auto* d = kOrvaResources[k].data;
            return &(cache[path] = std::vector<uint8_t>(d, d + kOrvaResources[k].size));
        }
    return nullptr;
}

bool decodeImage(const std::vector<uint8_t>& bytes, Surface* out)
{
    QImage img;
    if (!img.loadFromData(bytes.data(), int(bytes.size())))
        return false;
    // Brings every source format to 32 bits a pixel, so that the rows below can be read as
    // uint32_t.
    img = img.convertToFormat(QImage::Format_RGB32);
    out->width = img.width();
    out->height = img.height();
    out->pixels.resize(size_t(out->width) * size_t(out->height));
    for (int y = 0; y < out->height; y++) {
        const auto* src = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        // The top byte of this format carries no colour and is cleared: 0xFF102030 is stored as
        // 0x00102030.
        for (int x = 0; x < out->width; x++)
            out->row(y)[x] = src[x] & 0xFFFFFFu;
    }
    return true;
}

// ---- parsers --------------------------------------------------------------
std::map<UINT, std::string> parseStringTable(const std::string& text)
{
    std::map<UINT, std::string> out;
    for (const std::string& l : lines(text)) {
        size_t i = 0;
        while (i < l.size() && std::isspace(uint8_t(l[i])))
            i++;
        if (i == l.size() || l[i] == '#')
            continue;
        size_t j = i;
        while (j < l.size() && std::isdigit(uint8_t(l[j])))
            j++;
        if (j == i || (j < l.size() && !std::isspace(uint8_t(l[j]))))
            continue;   // not "number text"
        // Ids are decimal, without sign or prefix. A number with nothing after it gives an empty
        // string.
        const UINT id = UINT(std::strtoul(l.substr(i, j - i).c_str(), nullptr, 10));
        while (j < l.size() && std::isspace(uint8_t(l[j])))
            j++;
        std::string t = l.substr(j);
        // Escapes are resolved when quotes enclose the whole rest of the line; otherwise the text
        // is taken as written, trailing spaces included. The token's leading '"' marker is then
        // dropped.
        if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
            std::vector<std::string> tk = tokens(t);
            t = tk.empty() ? std::string() : tk[0].substr(1);
        }
        // A repeated id replaces the earlier text.
        out[id] = t;
    }
    return out;
}

HMENU parseMenuText(const std::string& text, const std::string& name)
{
    // The top of the stack is the menu being filled: POPUP pushes a submenu, END pops one, and the
    // END that empties the stack completes the menu. An empty stack means the wanted header has
    // not been met yet.
    std::vector<HMENU> stack;
    HMENU root = nullptr;
    bool inWanted = false;
    for (const std::string& l : lines(text)) {
        std::vector<std::string> t = tokens(l);
        if (t.empty())
            continue;
        if (stack.empty()) {
            // Any word after MENU may match, so one header can give several names to the same
            // menu.
            if (t[0] == "MENU" && std::find(t.begin() + 1, t.end(), name) != t.end()) {
                root = new MenuRec;
                stack.push_back(root);
                inWanted = true;
            } else if (t[0] == "MENU" || t[0] == "END") {
                inWanted = false;
            }
            continue;
        }
        if (!inWanted)
            continue;
        HMENU cur = stack.back();
        if (t[0] == "END") {
            stack.pop_back();
            if (stack.empty())
                return root;
        } else if (t[0] == "SEPARATOR") {
            MenuItem it;
            it.separator = true;
            cur->items.push_back(it);
        } else if (t[0] == "POPUP" && t.size() >= 2 && isQuoted(t[1])) {
            MenuItem it;
            it.text = t[1].substr(1);
            it.state = itemFlags(t, 2);
            it.popup = new MenuRec;
            cur->items.push_back(it);
            // The item stored in the parent holds the same pointer, so lines added through the
            // stack appear in the parent's submenu.
            stack.push_back(it.popup);
        } else if (t[0] == "ITEM" && t.size() >= 3 && isQuoted(t[1])) {
            // An id that is no number ends the parse and discards the whole menu, as an unknown
            // line does.
            long id = 0;
            if (!toNumber(t[2], &id))
                break;
            MenuItem it;
            it.text = t[1].substr(1);
            it.id = UINT(id);
            it.state = itemFlags(t, 3);
            cur->items.push_back(it);
        } else {
            break;   // syntax error
        }
    }
    // Reached when the name was not found, a line was malformed, or the text ended before the last
    // END; a half-built menu is destroyed, not returned.
    if (root)
        DestroyMenu(root);
    return nullptr;
}

// Unlike the menu parser, this one skips a malformed line and keeps the rest of the table.
std::vector<ACCEL> parseAcceleratorText(const std::string& text, const std::string& name)
{
    std::vector<ACCEL> out;
    bool in = false;
    for (const std::string& l : lines(text)) {
        std::vector<std::string> t = tokens(l);
        if (t.empty())
            continue;
        if (t[0] == "ACCELERATORS") {
            in = std::find(t.begin() + 1, t.end(), name) != t.end();
            continue;
        }
        if (t[0] == "END") {
            if (in)
                return out;
            continue;
        }
        if (!in || t.size() < 2)
            continue;
        ACCEL a;
        long v = 0;
        // Size 2 is the quote marker plus one character: "A" gives key 65, while "AB" fits neither
        // form and its line is skipped.
        if (isQuoted(t[0]) && t[0].size() == 2)
            a.key = WORD(uint8_t(t[0][1]));
        else if (toNumber(t[0], &v))
            a.key = WORD(v);
        else
            continue;
        if (!toNumber(t[1], &v))
            continue;
        a.cmd = WORD(v);
        for (size_t k = 2; k < t.size(); k++) {
            if (t[k] == "ALT")
                a.fVirt |= FALT;
            else if (t[k] == "CONTROL")
                a.fVirt |= FCONTROL;
            else if (t[k] == "SHIFT")
                a.fVirt |= FSHIFT;
            else if (t[k] == "VIRTKEY")
                a.fVirt |= FVIRTKEY;
        }
        out.push_back(a);
    }
    // A wanted table that runs to the end of the text without END still counts.
    return in ? out : std::vector<ACCEL>{};
}

// Lines that are not a name and two numbers are skipped; a repeated name takes the later point.
std::map<std::string, POINT> parseHotSpots(const std::string& text)
{
    std::map<std::string, POINT> out;
    for (const std::string& l : lines(text)) {
        std::vector<std::string> t = tokens(l);
        long x = 0, y = 0;
        if (t.size() >= 3 && !isQuoted(t[0]) && toNumber(t[1], &x) && toNumber(t[2], &y))
            out[t[0]] = POINT{LONG(x), LONG(y)};
    }
    return out;
}

// ---- loading --------------------------------------------------------------
int LoadString(HINSTANCE, UINT id, char* buf, int size)
{
    static const std::map<UINT, std::string> table = parseStringTable(resourceText("strings.txt"));
    if (!buf || size <= 0)
        return 0;
    // Set before the lookup, so that an unknown id leaves an empty string in the buffer.
    buf[0] = '\0';
    auto it = table.find(id);
    if (it == table.end())
        return 0;
    // Leaves room for the NUL: with size 4, "Hello" is cut to "Hel" and 3 is returned.
    const int n = std::min<int>(int(it->second.size()), size - 1);
    std::memcpy(buf, it->second.data(), size_t(n));
    buf[n] = '\0';
    return n;
}

HMENU LoadMenu(HINSTANCE, const char* name)
{
    return name ? parseMenuText(resourceText("menus.txt"), name) : nullptr;
}

HACCEL LoadAccelerators(HINSTANCE, const char* name)
{
    // Loaded tables are shared and live as long as the program.
    static auto& loaded = *new std::map<std::string, HACCEL>;
    if (!name)
        return nullptr;
    auto it = loaded.find(name);
    if (it != loaded.end())
        return it->second;
    std::vector<ACCEL> a = parseAcceleratorText(resourceText("accelerators.txt"), name);
    HACCEL t = CreateAcceleratorTable(a.data(), int(a.size()));
    // A failed creation is not stored, so a later call tries again.
    if (t != nullptr)
        loaded[name] = t;
    return t;
}

static bool loadImage(const std::string& dir, const std::string& name, Surface* out)
{
    // The .png is preferred. If it exists but cannot be decoded, the load fails without trying the
    // .bmp.
    for (const char* ext : {".png", ".bmp"})
        if (const std::vector<uint8_t>* b = resourceBytes(dir + "/" + name + ext))
            return decodeImage(*b, out);
    return false;
}

HBITMAP LoadBitmap(HINSTANCE, const char* name)
{
    Surface s;
    if (!name || !loadImage("bitmaps", name, &s) || s.width <= 0 || s.height <= 0)
        return nullptr;
    HBITMAP b = CreateBitmapSurface(s.width, s.height);
    // The decoded surface replaces the one the bitmap was created with; moving it avoids copying
    // the pixels.
    b->surface = std::move(s);
    return b;
}

HCURSOR LoadCursor(HINSTANCE h, const char* name)
{
    // Cursors are shared and live as long as the program (never destroyed, so
    // they stay reachable to the very end).
    static auto& loaded = *new std::map<std::string, CursorRec*>;
    if (!name)
        return nullptr;
    // The prefix keeps a program cursor and a system cursor of the same name apart in the one map.
    const std::string key = std::string(h ? "r:" : "s:") + name;
    auto it = loaded.find(key);
    if (it != loaded.end())
        return it->second;
    auto* c = new CursorRec;
    c->name = name;
    if (!h) {
        // System cursors carry a number instead of a loaded image: 2 for wait, 3 for cross, 1 for
        // any other name.
        c->system = name == std::string(IDC_WAIT) ? 2 : name == std::string(IDC_CROSS) ? 3 : 1;
    } else {
        static const std::map<std::string, POINT> hot = parseHotSpots(resourceText("cursors/hotspots.txt"));
        if (!loadImage("cursors", name, &c->image)) {
            delete c;
            return nullptr;
        }
        // A cursor without a hot spot line keeps the record's initial one.
        auto hp = hot.find(name);
        if (hp != hot.end())
            c->hot = hp->second;
    }
    return loaded[key] = c;
}

HICON LoadIcon(HINSTANCE h, const char* name)
{
    // Icons are shared and live as long as the program (never destroyed, so
    // they stay reachable to the very end).
    static auto& loaded = *new std::map<std::string, IconRec*>;
    if (!name)
        return nullptr;
    const std::string key = std::string(h ? "r:" : "s:") + name;
    auto it = loaded.find(key);
    if (it != loaded.end())
        return it->second;
    auto* i = new IconRec;
    i->name = name;
    // Without an instance handle no image is looked for, and the record carries just its name.
    if (h && !loadImage("icons", name, &i->image)) {
        delete i;
        return nullptr;
    }
    return loaded[key] = i;
}

BOOL GetResourceBytes(const char* path, std::vector<uint8_t>* out)
{
    const std::vector<uint8_t>* b = path ? resourceBytes(path) : nullptr;
    // On failure *out is left as it was; on success the caller gets its own copy, so changing it
    // does not touch the cache.
    if (!b || !out)
        return FALSE;
    *out = *b;
    return TRUE;
}
