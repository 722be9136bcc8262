// Reading and writing the bytes of a parameter file, field by field in
// little-endian order. The reader refuses a file for the first field that the
// program could not use safely (the parameter values are checked against
// their kind's validity table by the loader, app/ParamFileLoad.cpp); the
// writer zeroes padding and the cut fields the kind has no use for.
#include "files/ParamFileFormat.h"
#include "machinery/SawState.h"

#include <algorithm>
#include <cmath>
#include <cstring>


namespace {

// ---- little-endian field access (offsets are within the 2946 bytes)

int16_t getS16(const uint8_t* b, size_t at)
{
    // Low byte first. The bytes are joined as unsigned and converted last, so FF FF becomes 65535
    // and then -1.
    return int16_t(uint16_t(b[at] | (uint16_t(b[at + 1]) << 8)));
}

int32_t getS32(const uint8_t* b, size_t at)
{
    uint32_t v = 0;
    // Runs from the highest byte down, each shift making room for the next lower one: 01 02 00 00
    // gives 0x0201 = 513. The result does not depend on the byte order of the machine.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | b[at + size_t(i)];
    return int32_t(v);
}

double getF64(const uint8_t* b, size_t at)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | b[at + size_t(i)];
    double d;
    // Copies the bit pattern unchanged; a numeric conversion would alter the value. Any pattern is
    // possible here, including NaN and infinity, which is why the checks below test with isfinite.
    std::memcpy(&d, &v, sizeof d);
    return d;
}

void putS16(uint8_t* b, size_t at, int16_t v)
{
    // Shifting the unsigned copy gives the plain two's complement bytes for negative values too:
    // -2 is stored as FE FF.
    const uint16_t u = uint16_t(v);
    b[at] = uint8_t(u);
    b[at + 1] = uint8_t(u >> 8);
}

void putS32(uint8_t* b, size_t at, int32_t v)
{
    const uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(u >> (8 * i));
}

void putF64(uint8_t* b, size_t at, double d)
{
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    for (int i = 0; i < 8; ++i)
        b[at + size_t(i)] = uint8_t(u >> (8 * i));
}

// ---- header offsets (TreeHeaderR4)
constexpr size_t kTty = 0, kTh = 4, kTs = 8, kTbcg = 12, kTE = 14, kTA = 16;
constexpr size_t kMaxX = 20, kMaxY = 24, kMaxZ = 28, kMinX = 32, kMinY = 36, kMinZ = 40;
// The offsets include alignment gaps, such as the six bytes between the zoom step at 48 and the
// trail at 56. Seven points of 32 bytes end at 56 + 224 = 280, where the scale begins, and the two
// offsets end at 296, the header size. Moving one value breaks every existing file.
constexpr size_t kAL2 = 44, kAL3 = 46, kZoom = 48, kTrail = 56, kScale = 280, kOffset = 288;

// ---- cut block offsets (SAWbrsRFF, entries of SAWbrsRF)
constexpr size_t kSAWn = 0, kEntries = 8, kEntrySize = 40;
// Offsets within one 40-byte entry. The block is 8 bytes plus 51 entries, 8 + 51 * 40 = 2048,
// which matches kParamCutBlockSize.
constexpr size_t kTRn = 0, kBGn = 2, kBR1n = 4, kBR2n = 6, kBR3n = 8, kTWn = 10, kSTn = 12;
constexpr size_t kCSn = 14, kLFn = 16, kIsStem = 18, kWEL = 20, kH = 24, kFound = 32;

bool isPalm(int16_t kind) { return kind == 3; }

ParamFileCheck refuse(ParamFileProblem p, int where = 0) { return ParamFileCheck{p, where}; }

void readHeader(const uint8_t* h, ParamFileRecord& r)
{
    r.Tty = getS16(h, kTty);
    r.Th = getS32(h, kTh);
    r.Ts = getS32(h, kTs);
    r.Tbcg = getS16(h, kTbcg);
    r.TE = getS16(h, kTE);
    r.TA = getS16(h, kTA);
    r.maxX = getS32(h, kMaxX);
    r.maxY = getS32(h, kMaxY);
    r.maxZ = getS32(h, kMaxZ);
    r.minX = getS32(h, kMinX);
    r.minY = getS32(h, kMinY);
    r.minZ = getS32(h, kMinZ);
    r.AL2 = getS16(h, kAL2);
    r.AL3 = getS16(h, kAL3);
    r.ZoomFactor = getS16(h, kZoom);
    for (size_t k = 0; k < 7; ++k) {
        // Each point is four doubles, so point 6 starts at 56 + 192 = 248.
        const size_t at = kTrail + 32 * k;
        r.ZoomTrail[k] = point4{getF64(h, at), getF64(h, at + 8), getF64(h, at + 16), getF64(h, at + 24)};
    }
    r.ScaleFactor = getF64(h, kScale);
    r.offsetX = getS32(h, kOffset);
    r.offsetY = getS32(h, kOffset + 4);
}

void readCuts(const uint8_t* s, ParamFileRecord& r)
{
    r.SAWn = getS16(s, kSAWn);
    for (int i = 0; i < kParamFileCutEntries; ++i) {
        // Entry 1, for example, starts at byte 48 of the block, which is byte 898 + 48 = 946 of
        // the file.
        const uint8_t* e = s + kEntries + kEntrySize * size_t(i);
        ParamFileCut c;
        c.TRn = getS16(e, kTRn);
        c.STn = getS16(e, kSTn);
        c.H = getF64(e, kH);
        // Depends on readHeader having filled Tty. The kind has not been checked yet; an unknown
        // one takes the other branch harmlessly, since checkHeader refuses the record afterwards.
        // Fields outside the chosen branch keep their defaults, and so does Found.
        if (isPalm(r.Tty)) {
            c.CSn = getS16(e, kCSn);
            c.LFn = getS16(e, kLFn);
            c.wEL = getS16(e, kWEL);
        } else {
            c.BGn = getS16(e, kBGn);
            c.BR1n = getS16(e, kBR1n);
            c.BR2n = getS16(e, kBR2n);
            c.BR3n = getS16(e, kBR3n);
            c.TWn = getS16(e, kTWn);
            c.isStem = e[kIsStem];
        }
        r.cuts[i] = c;
    }
}

bool finitePoint(const point4& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(p.h);
}

// Returns at the first field that fails. The tree size, the projected extents and AL2 are not
// checked here.
ParamFileCheck checkHeader(const ParamFileRecord& r)
{
    // Passes the stored kind along as `where`, although the message for this problem does not
    // print it.
    if (r.Tty < 1 || r.Tty > 3)
        return refuse(ParamFileProblem::UnknownKind, r.Tty);
    if (r.Tbcg != 1 && r.Tbcg != 2)
        return refuse(ParamFileProblem::BadBackground);
    if (r.TE < -90 || r.TE > 90 || r.TA < 0 || r.TA > 359)
        return refuse(ParamFileProblem::BadViewPoint);
    if (r.AL3 < 1 || r.AL3 > 4)
        return refuse(ParamFileProblem::BadDisplayMode);
    if (r.ZoomFactor < 0 || r.ZoomFactor > 6)
        return refuse(ParamFileProblem::BadZoomStep);
    // All seven points must be finite, including those beyond the current zoom step.
    for (const point4& p : r.ZoomTrail)
        if (!finitePoint(p))
            return refuse(ParamFileProblem::BadZoomTrail);
    if (!std::isfinite(r.ScaleFactor) || !(r.ScaleFactor > 0))
        return refuse(ParamFileProblem::BadScale);
    // Widened to 64 bits before abs, because the absolute value of the smallest 32-bit integer
    // does not fit in 32 bits. The limit is 32392, so 375 + 32392 just reaches 32767.
    if (std::abs(int64_t(r.offsetX)) > kParamFileMaxOffset || std::abs(int64_t(r.offsetY)) > kParamFileMaxOffset)
        return refuse(ParamFileProblem::BadOffset);
    return {};
}

ParamFileCheck checkCuts(const ParamFileRecord& r)
{
    if (r.SAWn < 0 || r.SAWn > kParamFileMaxCuts)
        return refuse(ParamFileProblem::BadCutCount, r.SAWn);
    // Every entry is checked, not only those in use: the saw's next cut
    // takes the table as it was loaded.
    for (int i = 0; i < kParamFileCutEntries; ++i) {
        const ParamFileCut& c = r.cuts[i];
        // Fields the kind does not use are 0 after readCuts, so one test serves both sorts of
        // entry.
        const bool numbersOk = c.TRn >= 0 && c.BGn >= 0 && c.BR1n >= 0 && c.BR2n >= 0 && c.BR3n >= 0 &&
                               c.TWn >= 0 && c.STn >= 0 && c.CSn >= 0 && c.LFn >= 0 && c.wEL >= 0;
        // A height of -0.4 passes and is later moved to 0, while -1.5 is refused. The isfinite
        // test also keeps NaN away from the clamp in readParamFile.
        const bool heightOk = std::isfinite(c.H) && c.H >= -kParamFileCutHSlack &&
                              c.H <= kParamFileMaxCutH + kParamFileCutHSlack;
        if (!numbersOk || !heightOk)
            return refuse(ParamFileProblem::BadCut, i);
    }
    return {};
}

} // namespace

ParamFileCheck readParamFile(const uint8_t* bytes, size_t size, ParamFileRecord* out)
{
    // This test must come before any field is read, since the getters do no bounds checking of
    // their own.
    if (bytes == nullptr || size < kParamFileSize)
        return refuse(ParamFileProblem::TooShort, int(size));
    // Parsing goes into a local record, so a refusal at any later point leaves `out` as the caller
    // had it.
    ParamFileRecord r;
    readHeader(bytes, r);
    for (int n = 0; n < kParamFileValues; ++n)
        r.values[n] = getS16(bytes, kParamValuesAt + 2 * size_t(n));
    readCuts(bytes + kParamCutBlockAt, r);

    // The order of the checks decides which reason a user sees first: the
    // kind, then the rest of the header and the cuts.
    ParamFileCheck c = checkHeader(r);
    if (c.ok())
        c = checkCuts(r);
    if (!c.ok())
        return c;
    // Files saved before the saw held its cuts to 0..100 may hold a cut a
    // little below an element's base: it is the same cut at the base.
    for (ParamFileCut& cut : r.cuts)
        cut.H = std::clamp(cut.H, 0.0, kParamFileMaxCutH);
    // A null `out` is allowed and turns the call into a pure check.
    if (out != nullptr)
        *out = r;
    return c;
}

std::array<uint8_t, kParamFileSize> writeParamFile(const ParamFileRecord& r)
{
    // The empty braces zero the whole array. Padding and skipped fields are never written below,
    // so they rely on this to be 0 and not leftover memory.
    std::array<uint8_t, kParamFileSize> file{};
    uint8_t* h = file.data();
    putS16(h, kTty, r.Tty);
    putS32(h, kTh, r.Th);
    putS32(h, kTs, r.Ts);
    putS16(h, kTbcg, r.Tbcg);
    putS16(h, kTE, r.TE);
    putS16(h, kTA, r.TA);
    putS32(h, kMaxX, r.maxX);
    putS32(h, kMaxY, r.maxY);
    putS32(h, kMaxZ, r.maxZ);
    putS32(h, kMinX, r.minX);
    putS32(h, kMinY, r.minY);
    putS32(h, kMinZ, r.minZ);
    // The constant is written whatever the record holds in AL2.
    putS16(h, kAL2, 1);
    putS16(h, kAL3, r.AL3);
    putS16(h, kZoom, r.ZoomFactor);
    for (size_t k = 0; k < 7; ++k) {
        const size_t at = kTrail + 32 * k;
        putF64(h, at, r.ZoomTrail[k].x);
        putF64(h, at + 8, r.ZoomTrail[k].y);
        putF64(h, at + 16, r.ZoomTrail[k].z);
        putF64(h, at + 24, r.ZoomTrail[k].h);
    }
    putF64(h, kScale, r.ScaleFactor);
    putS32(h, kOffset, r.offsetX);
    putS32(h, kOffset + 4, r.offsetY);

    for (int n = 0; n < kParamFileValues; ++n)
        putS16(h, kParamValuesAt + 2 * size_t(n), r.values[n]);

    uint8_t* s = h + kParamCutBlockAt;
    putS16(s, kSAWn, r.SAWn);
    for (int i = 0; i < kParamFileCutEntries; ++i) {
        uint8_t* e = s + kEntries + kEntrySize * size_t(i);
        const ParamFileCut& c = r.cuts[i];
        putS16(e, kTRn, c.TRn);
        putS16(e, kSTn, c.STn);
        putF64(e, kH, c.H);
        e[kFound] = c.Found;
        // The same split by kind as in readCuts; the two must change together or a saved file
        // would not read back the same.
        if (isPalm(r.Tty)) {
            putS16(e, kCSn, c.CSn);
            putS16(e, kLFn, c.LFn);
            putS16(e, kWEL, c.wEL);
        } else {
            putS16(e, kBGn, c.BGn);
            putS16(e, kBR1n, c.BR1n);
            putS16(e, kBR2n, c.BR2n);
            putS16(e, kBR3n, c.BR3n);
            putS16(e, kTWn, c.TWn);
            e[kIsStem] = c.isStem;
        }
    }
    return file;
}

int32_t paramFileMillis(double metres)
{
    const double v = metres * 1000.0;
    // Also catches a finite length whose product overflows to infinity; that gives 0, not the
    // 32-bit limit.
    if (!std::isfinite(v))
        return 0;
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined. A length of 3000000 m gives 3e9 and is stored as INT32_MAX.
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    // 1.2349 m is 1234.9 and becomes 1234; -1.2349 m becomes -1234.
    return int32_t(v);   // truncation toward zero
}

std::string describeParamFileProblem(const ParamFileCheck& c)
{
    // Short enough for one line of the prompt.
    switch (c.problem) {
    case ParamFileProblem::None: return "";
    case ParamFileProblem::TooShort: return "The file is too short.";
    case ParamFileProblem::UnknownKind: return "Unknown tree kind.";
    case ParamFileProblem::BadBackground: return "Background out of range.";
    case ParamFileProblem::BadViewPoint: return "View point out of range.";
    case ParamFileProblem::BadDisplayMode: return "Display mode out of range.";
    case ParamFileProblem::BadZoomStep: return "Zoom step out of range.";
    case ParamFileProblem::BadZoomTrail: return "Zoom point not a number.";
    case ParamFileProblem::BadScale: return "Scale out of range.";
    case ParamFileProblem::BadOffset: return "Offset out of range.";
    // Only this message and the one for a bad cut use `where`.
    case ParamFileProblem::BadParameter: return "Parameter " + std::to_string(c.where) + " out of range.";
    case ParamFileProblem::BadCutCount: return "Cut count out of range.";
    case ParamFileProblem::BadCut: return "Cut " + std::to_string(c.where) + " out of range.";
    }
    // Reached only for a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new problem lacks its text.
    return "";
}
