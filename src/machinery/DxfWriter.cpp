// The ASCII DXF writer: number texts, the fixed pieces of the file in file
// order, the entities, and the size estimate of a file before it is written.
// Output goes through one 1 MiB buffer, so the cost is number formatting, not
// system calls. The tables it formats (layer names, colour numbers, relaxed
// extents) are built in DxfPasses.cpp; what is written when is the passes'
// choice.
#include "machinery/DxfWriter.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/StopPoll.h"
#include "machinery/DxfPasses.h"
#include "platform/Platform.h"
#include "machinery/DxfState.h"

namespace {

constexpr size_t kBufSize = size_t(1) << 20;

struct DXFOut {
    HANDLE file = nullptr;   // the platform file (temporary beside the target until closed), none when null
    size_t used = 0;         // bytes waiting in buf
    int64_t written = 0;     // bytes the file took before those in buf
    bool measuring = false;  // the bytes are counted, not written (no file)
    int64_t measured = 0;    // bytes counted before those in buf
    bool heading = false;    // the header, tables and blocks of a waiting body: kept in gHead (no file)
};

DXFOut gOut;
char gBuf[kBufSize];
std::string gHead;

HANDLE gBody = nullptr;    // the file holding the entities a counting pass wrote, waiting for their file
int64_t gBodyAt = 0;       // where they start in it
int64_t gBodyLength = 0;   // how many bytes they take (none for an empty model)
int64_t gBodyDrawnAt = 0;  // where the drawn tree's header would have ended (0: no drawing)

// Writes the whole buffer; a failed write is the file's first error.
bool flushOut(uint32_t* err)
{
    if (gOut.measuring || gOut.heading) {
        gOut.measured += int64_t(gOut.used);
        if (gOut.heading)
            gHead.append(gBuf, gOut.used);
        gOut.used = 0;
        return true;
    }
    DWORD written = 0;
    const bool ok = gOut.used == 0 || (WriteFile(gOut.file, gBuf, DWORD(gOut.used), &written, nullptr) &&
                                       written == gOut.used);
    gOut.used = 0;
    if (!ok)
        *err = DXFErrorFromSystem(GetLastError());
    else
        gOut.written += written;
    return ok;
}

// "00" to "99", two characters per value.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[size_t(2 * i)] = char('0' + i / 10);
        t[size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return t;
}();

// "0000" to "9999", four characters per value.
constexpr std::array<char, 40000> kDigitQuads = [] {
    std::array<char, 40000> t{};
    for (int i = 0; i < 10000; ++i) {
        t[size_t(4 * i)] = char('0' + i / 1000);
        t[size_t(4 * i + 1)] = char('0' + i / 100 % 10);
        t[size_t(4 * i + 2)] = char('0' + i / 10 % 10);
        t[size_t(4 * i + 3)] = char('0' + i % 10);
    }
    return t;
}();

inline char* pairAt(char* p, uint32_t v)
{
    std::memcpy(p, &kDigitPairs[size_t(2 * v)], 2);
    return p + 2;
}

inline char* quadAt(char* p, uint32_t v)
{
    std::memcpy(p, &kDigitQuads[size_t(4 * v)], 4);
    return p + 4;
}

// One or two digits of v < 100, without a leading zero.
inline char* shortAt(char* p, uint32_t v)
{
    if (v < 10) {
        *p = char('0' + v);
        return p + 1;
    }
    return pairAt(p, v);
}

// One to four digits of v < 10^4, without leading zeros.
inline char* upToFourAt(char* p, uint32_t v)
{
    if (v < 100)
        return shortAt(p, v);
    const uint32_t h = (v * 5243) >> 19;   // v / 100, exact below 43699
    return pairAt(shortAt(p, h), v - h * 100);
}

static_assert(DXFltermLen == 2 && DXFlterm[0] == '\r' && DXFlterm[1] == '\n');

// The point, the six fraction digits F < 10^6 and the terminator.
inline char* fractionAt(char* p, uint32_t F)
{
    const uint32_t h = uint32_t((uint64_t(F) * 429497u) >> 32);   // F / 10^4, exact below 10^6
    *p = '.';
    pairAt(p + 1, h);
    quadAt(p + 3, F - h * 10000);
    std::memcpy(p + 7, DXFlterm, DXFltermLen);
    return p + 7 + DXFltermLen;
}

// The integer part I and fraction digits F of a value of magnitude a, below
// 2^63. Both parts are truncated; a fraction a hair below 1 can round up to
// a million in the product and is held at 999999.
struct Parts {
    int64_t I;
    uint32_t F;
};

inline Parts partsOf(double a)
{
    const int64_t I = static_cast<int64_t>(a);
    uint32_t F = static_cast<uint32_t>(static_cast<int64_t>((a - static_cast<double>(I)) * 1000000.0));
    if (F > 999999)
        F = 999999;
    return Parts{I, F};
}

// The number text of n, of magnitude a below 10^8, at p; its end.
[[gnu::always_inline]] inline char* shortTextAt(double n, double a, char* p)
{
    const Parts v = partsOf(a);
    *p = '-';
    p += n < 0;
    if (v.I < 10000)
        return fractionAt(upToFourAt(p, uint32_t(v.I)), v.F);
    const uint32_t h = uint32_t((uint64_t(v.I) * 109951163u) >> 40);   // I / 10^4, exact below 10^8
    return fractionAt(quadAt(upToFourAt(p, h), uint32_t(v.I) - h * 10000), v.F);
}

// The number text of n, of magnitude 10^8 or more (or NaN), at p; its end, or
// nullptr (nothing written) when n has no number text: not finite, or an
// integer part that does not fit 64 bits (those up to 2^63 - 1 are exact as
// doubles below 2^63). Rare in a model, kept out of the way.
[[gnu::noinline]] char* longTextAt(double n, char* p)
{
    const double a = std::fabs(n);
    if (!(a < 9223372036854775808.0))
        return nullptr;
    const Parts v = partsOf(a);
    if (n < 0)
        *p++ = '-';
    uint64_t u = uint64_t(v.I);
    int digits = 9;
    for (uint64_t t = u / 1000000000; t != 0; t /= 10)
        ++digits;
    char* const end = p + digits;
    char* q = end;
    while (u >= 10) {
        q -= 2;
        pairAt(q, uint32_t(u % 100));
        u /= 100;
    }
    if (u != 0)
        q[-1] = char('0' + u);
    return fractionAt(end, v.F);
}

// The number text of n with its terminator at p (DXFnumberMax bytes of room);
// its end, or nullptr (nothing written) when n has no number text. The
// integer part and the six fraction digits are both truncated.
[[gnu::always_inline]] inline char* formatReal6(double n, char* p)
{
    const double a = std::fabs(n);
    if (!(a < 100000000.0))   // also NaN
        return longTextAt(n, p);
    return shortTextAt(n, a, p);
}

// Makes room for n bytes and gives where they go; nullptr once an error is
// pending. What is written there counts once done() is told where it ended.
inline char* room(size_t n, uint32_t* err)
{
    if (*err != 0)
        return nullptr;
    if (gOut.used + n > kBufSize && !flushOut(err))
        return nullptr;
    return gBuf + gOut.used;
}

inline void done(char* end)
{
    gOut.used = static_cast<size_t>(end - gBuf);
}

inline bool put(const char* s, size_t n, uint32_t* err)
{
    char* p = room(n, err);
    if (p == nullptr)
        return false;
    std::memcpy(p, s, n);
    done(p + n);
    return true;
}

// A literal holding whole lines, terminators included.
template <size_t N>
inline bool lit(const char (&s)[N], uint32_t* err)
{
    return put(s, N - 1, err);
}

// Copies a literal at p (room already made) and returns its end.
template <size_t N>
inline char* litAt(char* p, const char (&s)[N])
{
    std::memcpy(p, s, N - 1);
    return p + (N - 1);
}

// Layer names and colour numbers: 8-byte texts copied whole, Ls of them kept.
constexpr size_t kTableText = 8;
static_assert(sizeof(DXFLayersR::s) == kTableText && sizeof(DXFColorsR::s) == kTableText);

inline bool layerOK(int16_t layer, uint32_t* err)
{
    if (layer < 1 || layer > 29 || DXFLayers[layer].Ls < 0 || DXFLayers[layer].Ls > int16_t(kTableText)) {
        assert(!"DXF layer number out of range");
        *err = DXFerrInvalidData;
        return false;
    }
    return true;
}

inline bool colorOK(int16_t C, uint32_t* err)
{
    if (C < 0 || C > 255 || DXFColors[C].Ls < 0 || DXFColors[C].Ls > int16_t(kTableText)) {
        assert(!"palette index out of range");
        *err = DXFerrInvalidData;
        return false;
    }
    return true;
}

inline char* tableTextAt(char* p, const char* s, int16_t Ls)
{
    std::memcpy(p, s, kTableText);
    return p + Ls;
}

inline bool putLayer(int16_t layer, uint32_t* err)
{
    return layerOK(layer, err) && put(DXFLayers[layer].s, static_cast<size_t>(DXFLayers[layer].Ls), err);
}

inline bool putColor(int16_t C, uint32_t* err)
{
    return colorOK(C, err) && put(DXFColors[C].s, static_cast<size_t>(DXFColors[C].Ls), err);
}

// The most one point takes: three group codes of up to 5 bytes and their numbers.
constexpr size_t kPointMax = 3 * (5 + DXFnumberMax);

// Writes group code and number text of x, y and z at p (room made); nullptr
// when a value has no number text.
inline char* pointAt(char* p, double x, double y, double z, const char* xi, const char* yi, const char* zi,
                     size_t Li)
{
    std::memcpy(p, xi, Li);
    if ((p = formatReal6(x, p + Li)) == nullptr)
        return nullptr;
    std::memcpy(p, yi, Li);
    if ((p = formatReal6(y, p + Li)) == nullptr)
        return nullptr;
    std::memcpy(p, zi, Li);
    return formatReal6(z, p + Li);
}

// The same with group codes known when compiled: each is copied as one word.
template <size_t N>
[[gnu::always_inline]] inline char* pointAt(char* p, point4 v, const char (&xi)[N], const char (&yi)[N],
                                            const char (&zi)[N])
{
    std::memcpy(p, xi, N - 1);
    if ((p = formatReal6(v.x, p + (N - 1))) == nullptr)
        return nullptr;
    std::memcpy(p, yi, N - 1);
    if ((p = formatReal6(v.y, p + (N - 1))) == nullptr)
        return nullptr;
    std::memcpy(p, zi, N - 1);
    return formatReal6(v.z, p + (N - 1));
}

inline bool putNumber(double v, uint32_t* err)
{
    char* p = room(DXFnumberMax, err);
    if (p == nullptr)
        return false;
    if ((p = formatReal6(v, p)) == nullptr) {
        *err = DXFerrInvalidData;
        return false;
    }
    done(p);
    return true;
}

bool seekTo(HANDLE f, int64_t at, DWORD from)
{
    LONG high = LONG(at >> 32);
    const DWORD low = SetFilePointer(f, LONG(uint32_t(at)), &high, from);
    return low != INVALID_SET_FILE_POINTER || GetLastError() == ERROR_SUCCESS;
}

// The length of f, or -1.
int64_t lengthOf(HANDLE f)
{
    DWORD high = 0;
    const DWORD low = GetFileSize(f, &high);
    if (low == 0xFFFFFFFFu && GetLastError() != ERROR_SUCCESS)
        return -1;
    return int64_t((uint64_t(high) << 32) | low);
}

// A long file is moved or cut in stretches with the save's poll between
// them, so that a click is answered while it happens. What is moved is
// kept by the disk every few stretches: moving runs faster than the disk
// keeps, and the closing sync, which cannot be stopped, would wait for all
// of it.
constexpr int64_t kMoveStretch = int64_t(4) << 20;
constexpr int64_t kMoveKept = int64_t(16) << 20;
constexpr int64_t kCutStretch = int64_t(256) << 20;

// Drops a file that will not replace its target (the target stays as it
// was). A long one is cut down from its end first, so that giving its
// blocks back never holds the program for long at once.
void dropFile(HANDLE f)
{
    SetLastError(ERROR_SUCCESS);
    for (int64_t at = lengthOf(f) - kCutStretch; at > 0; at -= kCutStretch) {
        if (!seekTo(f, at, FILE_BEGIN) || !SetEndOfFile(f))
            break;
        StopDrawing();
    }
    AbandonFile(f);
}

// Closes an open file without committing it: the target stays as it was.
void discardOpenFile()
{
    if (gOut.file != nullptr)
        dropFile(gOut.file);
    gOut = DXFOut{};
    gHead = std::string();
}

// Characters of a number text without its terminator (0 for a value that has none).
int numberChars(double v)
{
    char s[DXFnumberMax];
    const char* end = formatReal6(v, s);
    return end == nullptr ? 0 : int(end - s) - DXFltermLen;
}

int decimalDigits(int64_t n)
{
    int d = 1;
    for (uint64_t u = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n); u >= 10; u /= 10)
        ++d;
    return d;
}

}  // namespace

uint32_t DXFErrorFromSystem(DWORD e)
{
    // The platform's number as every other file shows it; a failure that
    // left no number still stops the writing.
    return e != ERROR_SUCCESS ? e : DXFerrGeneral;
}

namespace {

[[gnu::noinline]] bool longReal6TOstring(double n, char* s, int16_t* Ls)
{
    const char* end = longTextAt(n, s);
    if (end == nullptr)
        return false;
    *Ls = static_cast<int16_t>(end - s);
    return true;
}

}  // namespace

bool real6TOstring(double n, char* s, int16_t* Ls)
{
    // The common magnitudes without a call, so without saved registers.
    const double a = std::fabs(n);
    if (!(a < 100000000.0))   // also NaN
        return longReal6TOstring(n, s, Ls);
    *Ls = static_cast<int16_t>(shortTextAt(n, a, s) - s);
    return true;
}

int WritePoint(double x, double y, double z, const char* xi, const char* yi, const char* zi,
               int Li, uint32_t* err)
{
    if (*err != 0)
        return 1;
    if (Li < 0 || Li > 5) {
        assert(!"group code longer than five bytes");
        *err = DXFerrInvalidData;
        return 0;
    }
    char* p = room(kPointMax, err);
    if (p == nullptr)
        return 0;
    if ((p = pointAt(p, x, y, z, xi, yi, zi, size_t(Li))) == nullptr) {
        *err = DXFerrInvalidData;
        return 0;
    }
    done(p);
    return 1;
}

bool DXFFileIsOpen()
{
    return gOut.file != nullptr || gOut.heading;
}

// ---- file life cycle

int OpenDXFFile(uint32_t* err)
{
    // The first writer of a file: an error of an earlier file does not stop it.
    *err = 0;
    if (!gOut.measuring && gBody != nullptr) {
        // The file of a waiting body: what comes before the entities is
        // kept until AppendDXFBody puts it in front of them.
        discardOpenFile();
        gOut.heading = true;
    } else if (!gOut.measuring) {
        discardOpenFile();
        // The platform writes beside the target and renames over it only
        // when the file closes complete.
        HANDLE f = CreateFile(DXFfileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) {
            *err = DXFErrorFromSystem(GetLastError());
            return 0;
        }
        gOut.file = f;
        gOut.used = 0;
    }

    double x1, y1, z1, x2, y2, z2;
    RelaxMinMaxValues(minXYZ.x, minXYZ.y, minXYZ.z, maxXYZ.x, maxXYZ.y, maxXYZ.z, &x1, &y1, &z1, &x2,
                      &y2, &z2);
    lit("0\r\nSECTION\r\n2\r\nHEADER\r\n999\r\nORVA MODEL FROM ORVA PRO BY VANTREL DESIGN\r\n"
        "9\r\n$EXTMIN\r\n", err);
    WritePoint(x1, y1, z1, "10\r\n", "20\r\n", "30\r\n", 4, err);
    lit("9\r\n$EXTMAX\r\n", err);
    WritePoint(x2, y2, z2, "10\r\n", "20\r\n", "30\r\n", 4, err);
    lit("0\r\nENDSEC\r\n", err);
    return *err == 0;
}

void CloseDXFFile(uint32_t* err)
{
    if (gOut.file == nullptr) {
        discardOpenFile();
        return;
    }
    if (*err == 0) {
        lit("0\r\nEOF\r\n", err);
        if (*err == 0)
            flushOut(err);
    }
    if (*err != 0) {
        // Only a complete file replaces the target; a failed one leaves it as it was.
        discardOpenFile();
        return;
    }
    if (!CloseHandle(gOut.file))
        *err = DXFErrorFromSystem(GetLastError());
    gOut = DXFOut{};
}

void AbandonDXFFile()
{
    discardOpenFile();
}

void BeginDXFMeasure()
{
    discardOpenFile();
    gOut = DXFOut{};
    gOut.measuring = true;
}

int64_t EndDXFMeasure()
{
    const int64_t n = gOut.measured + int64_t(gOut.used);
    gOut = DXFOut{};
    return n;
}

namespace {

// Moves the n bytes at `from` in f to `to`, in stretches with the save's poll
// between them: from their end when they move on, from their start when they
// move back, so that no stretch overwrites bytes still to be moved. A read
// that comes up short fails it. False with the platform's error set; a click
// stops it (JumpToEventLoop) with true.
bool moveWithin(HANDLE f, int64_t from, int64_t n, int64_t to)
{
    if (from == to || n == 0)
        return true;
    static std::vector<char> buf(static_cast<size_t>(kMoveStretch));
    const bool on = to > from;
    for (int64_t done = 0; done < n;) {
        StopDrawing();
        if (JumpToEventLoop == 1)
            return true;
        const int64_t k = std::min(kMoveStretch, n - done);
        const int64_t at = on ? n - done - k : done;   // where the stretch stands among the n
        DWORD got = 0, put = 0;
        if (!seekTo(f, from + at, FILE_BEGIN) || !ReadFile(f, buf.data(), DWORD(k), &got, nullptr))
            return false;
        if (got != DWORD(k)) {
            SetLastError(ERROR_HANDLE_EOF);
            return false;
        }
        if (!seekTo(f, to + at, FILE_BEGIN) || !WriteFile(f, buf.data(), DWORD(k), &put, nullptr))
            return false;
        done += k;
        if (done % kMoveKept == 0 && !FlushFileBuffers(f))
            return false;
    }
    return true;
}

}  // namespace

int OpenDXFBody(int64_t at, int64_t drawnAt, uint32_t* err)
{
    discardOpenFile();
    DiscardDXFBody();
    *err = 0;
    // The entities go where the header, tables and blocks are expected to
    // end, in the file that will replace the target, so that when they do
    // end there nothing has to be moved.
    gBodyAt = at > 0 ? at : 0;
    gBodyDrawnAt = drawnAt;
    HANDLE f = CreateFile(DXFfileName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f != INVALID_HANDLE_VALUE && !seekTo(f, gBodyAt, FILE_BEGIN)) {
        const DWORD e = GetLastError();
        AbandonFile(f);
        SetLastError(e);
        f = INVALID_HANDLE_VALUE;
    }
    if (f == INVALID_HANDLE_VALUE) {
        *err = DXFErrorFromSystem(GetLastError());
        return 0;
    }
    gOut.file = f;
    gOut.used = 0;
    return 1;
}

void SetDXFBodyAside(uint32_t* err)
{
    if (gOut.file == nullptr)
        return;
    if (*err == 0)
        flushOut(err);
    if (*err != 0) {
        discardOpenFile();
        return;
    }
    gBody = gOut.file;
    gBodyLength = gOut.written;
    gOut = DXFOut{};
}

bool DXFBodyWaits()
{
    return gBody != nullptr;
}

int AppendDXFBody(uint32_t* err)
{
    if (*err == 0 && gBody != nullptr && gOut.heading && flushOut(err)) {
        // The entities move to where the header, tables and blocks end (a
        // wrong guess), the file is cut after them when they moved back, and
        // those go in front of them. The entities are the bytes written
        // from gBodyAt on: the file's length does not tell, as a body with
        // none (an empty model) leaves the file empty, whatever its guess.
        const int64_t at = int64_t(gHead.size());
        const int64_t n = gBodyLength;
        DWORD put = 0;
        bool ok = moveWithin(gBody, gBodyAt, n, at);
        if (ok && JumpToEventLoop != 1) {
            ok = (at >= gBodyAt || (seekTo(gBody, at + n, FILE_BEGIN) && SetEndOfFile(gBody))) &&
                 seekTo(gBody, 0, FILE_BEGIN) &&
                 WriteFile(gBody, gHead.data(), DWORD(gHead.size()), &put, nullptr) &&
                 seekTo(gBody, 0, FILE_END);
            if (ok) {
                gOut = DXFOut{};
                gHead = std::string();
                gOut.file = gBody;
                gBody = nullptr;
                DXFEntitiesAt = at;
                DXFEntitiesDrawnAt = gBodyDrawnAt;
            }
        }
        if (!ok)
            *err = DXFErrorFromSystem(GetLastError());
    }
    // A body not joined (a click, an error) goes with its file.
    DiscardDXFBody();
    return *err == 0;
}

void DiscardDXFBody()
{
    if (gBody == nullptr)
        return;
    dropFile(gBody);
    gBody = nullptr;
}

// ---- sections and tables

int InitDXFLayerTable(int16_t numLayers, uint32_t* err)
{
    if (*err != 0)
        return 0;
    lit("0\r\nSECTION\r\n2\r\nTABLES\r\n"
        "0\r\nTABLE\r\n2\r\nLTYPE\r\n70\r\n1\r\n"
        "0\r\nLTYPE\r\n2\r\nCONTINUOUS\r\n70\r\n64\r\n"
        "3\r\nSolid line\r\n72\r\n65\r\n73\r\n0\r\n40\r\n0.0\r\n"
        "0\r\nENDTAB\r\n"
        "0\r\nTABLE\r\n2\r\nLAYER\r\n70\r\n", err);
    std::string count = std::to_string(numLayers) + DXFlterm;
    put(count.data(), count.size(), err);
    return *err == 0;
}

int SetDXFLayer(int16_t layer, int16_t color, uint32_t* err)
{
    if (*err != 0)
        return 0;
    lit("0\r\nLAYER\r\n2\r\n", err);
    putLayer(layer, err);
    lit("70\r\n64\r\n62\r\n", err);
    putColor(color, err);
    lit("6\r\nCONTINUOUS\r\n", err);
    return *err == 0;
}

int EndDXFLayer(uint32_t* err)
{
    if (*err != 0)
        return 0;
    return lit("0\r\nENDTAB\r\n0\r\nENDSEC\r\n", err);
}

int StartDXFBlocks(uint32_t* err)
{
    if (*err != 0)
        return 0;
    return lit("0\r\nSECTION\r\n2\r\nBLOCKS\r\n", err);
}

int StartDXFBlock(const DXFLayersR* layer, const DXFBlockInfoR* block, uint32_t* err)
{
    if (*err != 0)
        return 0;
    lit("0\r\nBLOCK\r\n8\r\n", err);
    put(layer->s, static_cast<size_t>(layer->Ls), err);
    lit("2\r\n", err);
    put(block->s, static_cast<size_t>(block->Ls), err);
    lit("70\r\n0\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n0.0\r\n", err);
    return *err == 0;
}

int EndDXFBlock(const DXFLayersR* layer, uint32_t* err)
{
    if (*err != 0)
        return 0;
    lit("0\r\nENDBLK\r\n8\r\n", err);
    put(layer->s, static_cast<size_t>(layer->Ls), err);
    return *err == 0;
}

int EndDXFBlocks(uint32_t* err)
{
    if (*err != 0)
        return 0;
    return lit("0\r\nENDSEC\r\n", err);
}

int StartDXFModel(uint32_t* err)
{
    if (*err != 0)
        return 0;
    return lit("0\r\nSECTION\r\n2\r\nENTITIES\r\n", err);
}

int EndDXFModel(uint32_t* err)
{
    if (*err != 0)
        return 0;
    return lit("0\r\nENDSEC\r\n", err);
}

// ---- entities

namespace {

// Room for an entity of `corners` points and its head: the entity name, its
// layer and its colour. Null (with *err set) when the layer or colour is not
// in the tables or the buffer cannot take it.
template <size_t N>
[[gnu::always_inline]] inline char* entityHead(const char (&head)[N], int corners, int16_t C, int16_t layer,
                                               uint32_t* err)
{
    if (*err != 0 || !layerOK(layer, err) || !colorOK(C, err))
        return nullptr;
    char* p = room(32 + 2 * kTableText + size_t(corners) * kPointMax, err);
    if (p == nullptr)
        return nullptr;
    p = litAt(p, head);
    p = tableTextAt(p, DXFLayers[layer].s, DXFLayers[layer].Ls);
    p = litAt(p, "62\r\n");
    return tableTextAt(p, DXFColors[C].s, DXFColors[C].Ls);
}

}  // namespace

int SaveDXFLine(point4 p1, point4 p2, int16_t C, int16_t layer, uint32_t* err)
{
    char* p = entityHead("0\r\nLINE\r\n8\r\n", 2, C, layer, err);
    if (p == nullptr)
        return 0;
    if ((p = pointAt(p, p1, "10\r\n", "20\r\n", "30\r\n")) == nullptr ||
        (p = pointAt(p, p2, "11\r\n", "21\r\n", "31\r\n")) == nullptr) {
        *err = DXFerrInvalidData;
        return 0;
    }
    done(p);
    return 1;
}

namespace {

[[gnu::always_inline]] inline int poly4(point4 p1, point4 p2, point4 p3, point4 p4, int16_t C, int16_t layer,
                                        uint32_t* err)
{
    char* p = entityHead("0\r\n3DFACE\r\n8\r\n", 4, C, layer, err);
    if (p == nullptr)
        return 0;
    if ((p = pointAt(p, p1, "10\r\n", "20\r\n", "30\r\n")) == nullptr ||
        (p = pointAt(p, p2, "11\r\n", "21\r\n", "31\r\n")) == nullptr ||
        (p = pointAt(p, p3, "12\r\n", "22\r\n", "32\r\n")) == nullptr ||
        (p = pointAt(p, p4, "13\r\n", "23\r\n", "33\r\n")) == nullptr) {
        *err = DXFerrInvalidData;
        return 0;
    }
    done(p);
    return 1;
}

// The point K * q, as transP makes it.
inline point4 scaled(const point4* q, double K)
{
    return point4{K * q->x, K * q->y, K * q->z, 1.0};
}

}  // namespace

int SaveDXFPoly4(point4 p1, point4 p2, point4 p3, point4 p4, int16_t C, int16_t layer, uint32_t* err)
{
    return poly4(p1, p2, p3, p4, C, layer, err);
}

int SaveDXFPoly4Scaled(const point4* p1, const point4* p2, const point4* p3, const point4* p4, double K, int16_t C,
                       int16_t layer, uint32_t* err)
{
    return poly4(scaled(p1, K), scaled(p2, K), scaled(p3, K), scaled(p4, K), C, layer, err);
}

int SaveDXFPoly3(point4 p1, point4 p2, point4 p3, int16_t C, int16_t layer, uint32_t* err)
{
    // A triangle is a face whose fourth corner repeats the third: the third
    // corner's text is written once and copied, its group codes 12, 22, 32
    // made 13, 23, 33.
    char* p = entityHead("0\r\n3DFACE\r\n8\r\n", 4, C, layer, err);
    if (p == nullptr)
        return 0;
    char *third = nullptr, *y = nullptr, *z = nullptr;
    if ((p = pointAt(p, p1, "10\r\n", "20\r\n", "30\r\n")) == nullptr ||
        (p = pointAt(p, p2, "11\r\n", "21\r\n", "31\r\n")) == nullptr ||
        (p = formatReal6(p3.x, litAt(third = p, "12\r\n"))) == nullptr ||
        (p = formatReal6(p3.y, litAt(y = p, "22\r\n"))) == nullptr ||
        (p = formatReal6(p3.z, litAt(z = p, "32\r\n"))) == nullptr) {
        *err = DXFerrInvalidData;
        return 0;
    }
    const size_t n = static_cast<size_t>(p - third);
    std::memcpy(p, third, n);
    p[1] = '3';
    p[(y - third) + 1] = '3';
    p[(z - third) + 1] = '3';
    done(p + n);
    return 1;
}

namespace {

// The text of the corner (x, y, z) into t; whether it is there and short
// (64 bytes at most).
[[gnu::always_inline]] inline bool cornerTextAt(double x, double y, double z, DXFCornerText* t)
{
    static_assert(3 * (4 + DXFnumberMax) <= DXFcornerTextMax);
    char* const s = t->s;
    char* p = s;
    if ((p = formatReal6(x, litAt(p, "10\r\n"))) == nullptr)
        return (t->n = 0);
    t->y = static_cast<uint8_t>(p - s);
    if ((p = formatReal6(y, litAt(p, "20\r\n"))) == nullptr)
        return (t->n = 0);
    t->z = static_cast<uint8_t>(p - s);
    if ((p = formatReal6(z, litAt(p, "30\r\n"))) == nullptr)
        return (t->n = 0);
    t->n = static_cast<uint8_t>(p - s);
    return p - s <= 64;
}

}  // namespace

void DXFCornerTextOf(point4 v, DXFCornerText* t)
{
    cornerTextAt(v.x, v.y, v.z, t);
}

bool DXFCornerTextsOf(const point4* Q, int n, double K, DXFCornerText* t)
{
    bool allShort = true;
    for (int i = 0; i < n; ++i)
        allShort &= cornerTextAt(K * Q[i].x, K * Q[i].y, K * Q[i].z, &t[i]);
    return allShort;
}

namespace {

// Copies a corner text at p (room made for the whole of t.s) as corner
// `place` (0..3) of a face; its end. Most texts fit the first 64 bytes: the
// copy is of whole blocks, what lies past the text is written over next.
// kShort: the text is known to fit them.
template <bool kShort = false>
[[gnu::always_inline]] inline char* cornerAt(char* p, const DXFCornerText& t, char place)
{
    std::memcpy(p, t.s, 64);
    if (!kShort && t.n > 64)
        std::memcpy(p + 64, t.s + 64, DXFcornerTextMax - 64);
    p[1] = place;
    p[t.y + 1] = place;
    p[t.z + 1] = place;
    return p + t.n;
}

// The room one face takes at most, as SaveDXFPoly4 makes it: the head, three
// corners and the last one's whole block fit.
constexpr size_t kFaceRoom = 32 + 2 * kTableText + 4 * kPointMax;
static_assert(14 + 4 + 2 * kTableText + 3 * 3 * (4 + DXFnumberMax) + DXFcornerTextMax <= kFaceRoom);

// A face's head on one layer up to its colour number: the entity name, the
// layer and the colour's group code, made once for the faces of one call.
struct FaceHead {
    char s[32];
    size_t n;
};
static_assert(14 + kTableText + 4 <= sizeof(FaceHead::s));

inline FaceHead faceHeadOf(int16_t layer)
{
    FaceHead h;
    char* p = litAt(h.s, "0\r\n3DFACE\r\n8\r\n");
    p = tableTextAt(p, DXFLayers[layer].s, DXFLayers[layer].Ls);
    h.n = static_cast<size_t>(litAt(p, "62\r\n") - h.s);
    return h;
}

struct FaceCorners {
    const DXFCornerText *c1, *c2, *c3, *c4;
};

// count faces of one layer, face k's corners corners(k), its colour
// colours[k] (kEachColour) or C (checked by the caller), checked and written
// face by face as SaveDXFFace does: the colour, the room, a corner without a
// text; each failure leaves the faces before it written. kShort: every
// corner's text is known to be there and to fit 64 bytes. When the room of
// every face is there from the start, no face would flush: the room is not
// looked at again.
template <bool kEachColour, bool kShort, class Corners>
[[gnu::always_inline]] inline int faceRun(int count, Corners corners, const int16_t* colours, int16_t C,
                                          const FaceHead& h, uint32_t* err)
{
    char* p = gBuf + gOut.used;
    const bool roomForAll = gOut.used + size_t(count) * kFaceRoom <= kBufSize;
    for (int k = 0; k < count; ++k) {
        const int16_t c = kEachColour ? colours[k] : C;
        if (kEachColour && !colorOK(c, err)) {
            done(p);
            return 0;
        }
        if (!roomForAll && static_cast<size_t>(p - gBuf) + kFaceRoom > kBufSize) {
            done(p);
            if (!flushOut(err))
                return 0;
            p = gBuf;
        }
        const FaceCorners f = corners(k);
        if (!kShort && (f.c1->n == 0 || f.c2->n == 0 || f.c3->n == 0 || f.c4->n == 0)) {
            done(p);
            *err = DXFerrInvalidData;
            return 0;
        }
        std::memcpy(p, h.s, sizeof h.s);
        p = tableTextAt(p + h.n, DXFColors[c].s, DXFColors[c].Ls);
        p = cornerAt<kShort>(p, *f.c1, '0');
        p = cornerAt<kShort>(p, *f.c2, '1');
        p = cornerAt<kShort>(p, *f.c3, '2');
        p = cornerAt<kShort>(p, *f.c4, '3');
    }
    done(p);
    return 1;
}

// The faces of faceRun after the checks of the first face (a pending error,
// the layer, one colour for all); allShort as faceRun's kShort.
template <class Corners>
[[gnu::always_inline]] inline int saveFaces(int count, Corners corners, bool allShort, const int16_t* colours,
                                            int16_t C, int16_t layer, uint32_t* err)
{
    if (count < 1)
        return *err == 0;
    if (*err != 0 || !layerOK(layer, err) || (colours == nullptr && !colorOK(C, err)))
        return 0;
    const FaceHead h = faceHeadOf(layer);
    if (colours == nullptr)
        return allShort ? faceRun<false, true>(count, corners, colours, C, h, err)
                        : faceRun<false, false>(count, corners, colours, C, h, err);
    return allShort ? faceRun<true, true>(count, corners, colours, C, h, err)
                    : faceRun<true, false>(count, corners, colours, C, h, err);
}

}  // namespace

int SaveDXFFace(const DXFCornerText& c1, const DXFCornerText& c2, const DXFCornerText& c3,
                const DXFCornerText& c4, int16_t C, int16_t layer, uint32_t* err)
{
    return saveFaces(1, [&](int) { return FaceCorners{&c1, &c2, &c3, &c4}; }, false, nullptr, C, layer, err);
}

int SaveDXFTubeFaces(const DXFCornerText* s, const DXFCornerText* e, int TR, bool textsShort, const int16_t* colours,
                     int16_t C, int16_t layer, uint32_t* err)
{
    return saveFaces(
        TR,
        [&](int k) {
            const int k1 = k + 1 < TR ? k + 1 : 0;
            return FaceCorners{&s[k], &s[k1], &e[k1], &e[k]};
        },
        textsShort, colours, C, layer, err);
}

int SaveDXFFanFaces(const DXFCornerText* r, int TR, const DXFCornerText& apex, bool textsShort,
                    const int16_t* colours, int16_t C, int16_t layer, uint32_t* err)
{
    return saveFaces(
        TR,
        [&](int k) {
            const int k1 = k + 1 < TR ? k + 1 : 0;
            return FaceCorners{&r[k], &r[k1], &apex, &apex};
        },
        textsShort, colours, C, layer, err);
}

int InsertDXFBlock(const DXFLayersR* layer, const DXFBlockInfoR* block, point4 loc, point4 ori,
                   point4 sca, int16_t varSca, uint32_t* err)
{
    if (*err != 0)
        return 0;
    lit("0\r\nINSERT\r\n8\r\n", err);
    put(layer->s, static_cast<size_t>(layer->Ls), err);
    lit("2\r\n", err);
    put(block->s, static_cast<size_t>(block->Ls), err);
    // 70 is an insert's column count: a reader that honours it draws that
    // many copies, so 0 would draw none.
    lit("70\r\n1\r\n", err);
    WritePoint(loc.x, loc.y, loc.z, "10\r\n", "20\r\n", "30\r\n", 4, err);
    WritePoint(ori.x, ori.y, ori.z, "210\r\n", "220\r\n", "230\r\n", 5, err);
    lit("50\r\n", err);
    putNumber(ori.h, err);
    if (varSca != 0)
        WritePoint(sca.x, sca.y, sca.z, "41\r\n", "42\r\n", "43\r\n", 4, err);
    return *err == 0;
}

// ---- size estimate
//
// Each fixed piece is counted as its characters plus its lines times the
// terminator length, so the estimate holds for any line end. With a one-byte
// terminator the pieces come to 113 (header), 126 + 18 (layer table frame),
// 35 per layer, 38 + 11 per block, 53 per face, 33 per line and 123 per insert.
// Colour texts are counted as two digits.

namespace {
constexpr int64_t kColorChars = 2;
}

int64_t getDXFHeaderSize(double minX, double minY, double minZ, double maxX, double maxY,
                         double maxZ, int lterm, int* Lx, int* Ly, int* Lz)
{
    int x1 = numberChars(minX) + lterm, y1 = numberChars(minY) + lterm, z1 = numberChars(minZ) + lterm;
    int x2 = numberChars(maxX) + lterm, y2 = numberChars(maxY) + lterm, z2 = numberChars(maxZ) + lterm;
    *Lx = x1 > x2 ? x1 : x2;
    *Ly = y1 > y2 ? y1 : y2;
    *Lz = z1 > z2 ? z1 : z2;
    return 95 + 18 * int64_t(lterm) + x1 + y1 + z1 + x2 + y2 + z2;
}

int64_t getDXFLayerSize(int64_t numLayers, int layerNameLen, int lterm)
{
    int64_t frame = 95 + 31 * int64_t(lterm);
    int64_t count = decimalDigits(numLayers) + lterm;
    int64_t layer = layerNameLen + 24 + 8 * int64_t(lterm) + kColorChars + lterm;
    int64_t end = 14 + 4 * int64_t(lterm);
    return frame + count + numLayers * layer + end;
}

int64_t getDXFBlockSize(int64_t polyBnum, int64_t numBlocks, int layerNameLen, int blockNameLen,
                        int Lx, int Ly, int Lz, int lterm)
{
    if (numBlocks <= 0)
        return 0;
    int64_t start = 15 + 4 * int64_t(lterm);
    int64_t blockStart = layerNameLen + blockNameLen + 26 + 12 * int64_t(lterm);
    int64_t face = layerNameLen + 36 + 17 * int64_t(lterm) + 4 * int64_t(Lx + Ly + Lz);
    int64_t blockEnd = layerNameLen + 8 + 3 * int64_t(lterm);
    int64_t end = 7 + 2 * int64_t(lterm);
    return start + numBlocks * blockStart + polyBnum * face + numBlocks * blockEnd + end;
}

int64_t getDXFInsertSize(int64_t numInserts, int layerNameLen, int blockNameLen, int Lx, int Ly,
                         int Lz, int lterm)
{
    // 35 characters and 16 lines of codes, and the seven direction, rotation
    // and scale values taken as 65 characters in all.
    int64_t insert = layerNameLen + blockNameLen + Lx + Ly + Lz + 100 + 23 * int64_t(lterm);
    return numInserts * insert;
}

int64_t getDXFModelSize(int64_t lineNum, int64_t polyNum, int layerNameLen, int Lx, int Ly, int Lz,
                        int lterm)
{
    int64_t start = 17 + 4 * int64_t(lterm);
    int64_t face = layerNameLen + 36 + 17 * int64_t(lterm) + 4 * int64_t(Lx + Ly + Lz);
    int64_t line = layerNameLen + 22 + 11 * int64_t(lterm) + 2 * int64_t(Lx + Ly + Lz);
    int64_t end = 7 + 2 * int64_t(lterm);
    return start + polyNum * face + lineNum * line + end;
}

void GetDXFFileSize(int64_t* fileSize, int64_t lineNum, int64_t polyNum, int64_t polyBnum,
                    int64_t numLayers, int64_t numBlocks, int64_t numInserts, int layerNameLen,
                    int blockNameLen, double minX, double minY, double minZ, double maxX, double maxY,
                    double maxZ, int lterm)
{
    int Lx = 0, Ly = 0, Lz = 0;
    int64_t size = getDXFHeaderSize(minX, minY, minZ, maxX, maxY, maxZ, lterm, &Lx, &Ly, &Lz);
    size += getDXFLayerSize(numLayers, layerNameLen, lterm);
    if (numBlocks > 0) {
        size += getDXFBlockSize(polyBnum, numBlocks, layerNameLen, blockNameLen, Lx, Ly, Lz, lterm);
        size += getDXFInsertSize(numInserts, layerNameLen, blockNameLen, Lx, Ly, Lz, lterm);
    }
    size += getDXFModelSize(lineNum, polyNum, layerNameLen, Lx, Ly, Lz, lterm);
    *fileSize = size;
}
