// The ASCII DXF writer: number texts, the fixed pieces of the file in file
// order, the entities, and the size estimate of a file before it is written.
// Output goes through one 1 MiB buffer, so the cost is number formatting, not
// system calls. The tables it formats (layer names, colour numbers, relaxed
// extents) are built in DXFUtil1; what is written when is the passes' choice.
#include "machinery/DxfWriter.h"

#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "machinery/DxfPasses.h"

namespace {

constexpr size_t kBufSize = size_t(1) << 20;

struct DXFOut {
    int fd = -1;             // temporary file, -1 when no file is open
    std::string tempName;    // beside the target, renamed over it when complete
    std::string target;      // DXFfileName at open time
    size_t used = 0;         // bytes waiting in buf
};

DXFOut gOut;
char gBuf[kBufSize];
DXFSysWriteFn gSysWrite = nullptr;
unsigned gTempSerial = 0;

long sysWrite(int fd, const void* buf, size_t n)
{
    if (gSysWrite)
        return gSysWrite(fd, buf, n);
    return static_cast<long>(::write(fd, buf, n));
}

// Writes the whole buffer; a failed or short-without-progress write is the
// file's first error.
bool flushOut(uint32_t* err)
{
    size_t done = 0;
    while (done < gOut.used) {
        long w = sysWrite(gOut.fd, gBuf + done, gOut.used - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            *err = DXFErrorFromErrno(w < 0 ? errno : ENOSPC);
            gOut.used = 0;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    gOut.used = 0;
    return true;
}

// Makes room for n bytes; false once an error is pending.
inline bool reserve(size_t n, uint32_t* err)
{
    if (*err != 0)
        return false;
    if (gOut.used + n > kBufSize)
        return flushOut(err);
    return true;
}

inline bool put(const char* s, size_t n, uint32_t* err)
{
    if (!reserve(n, err))
        return false;
    std::memcpy(gBuf + gOut.used, s, n);
    gOut.used += n;
    return true;
}

// A literal holding whole lines, terminators included.
template <size_t N>
inline bool lit(const char (&s)[N], uint32_t* err)
{
    return put(s, N - 1, err);
}

inline bool putNumber(double v, uint32_t* err)
{
    if (!reserve(DXFnumberMax, err))
        return false;
    int16_t Ls = 0;
    if (!real6TOstring(v, gBuf + gOut.used, &Ls)) {
        *err = DXFerrInvalidData;
        return false;
    }
    gOut.used += static_cast<size_t>(Ls);
    return true;
}

inline bool putLayer(int16_t layer, uint32_t* err)
{
    if (layer < 1 || layer > 29) {
        assert(!"DXF layer number out of range");
        *err = DXFerrInvalidData;
        return false;
    }
    return put(DXFLayers[layer].s, static_cast<size_t>(DXFLayers[layer].Ls), err);
}

inline bool putColor(int16_t C, uint32_t* err)
{
    if (C < 0 || C > 255) {
        assert(!"palette index out of range");
        *err = DXFerrInvalidData;
        return false;
    }
    return put(DXFColors[C].s, static_cast<size_t>(DXFColors[C].Ls), err);
}

inline void putXYZ(point4 p, const char (&xi)[5], const char (&yi)[5], const char (&zi)[5],
                   uint32_t* err)
{
    WritePoint(p.x, p.y, p.z, xi, yi, zi, 4, err);
}

void discardOpenFile()
{
    if (gOut.fd < 0)
        return;
    ::close(gOut.fd);
    ::unlink(gOut.tempName.c_str());
    gOut = DXFOut{};
}

// Creates a new temporary file beside target; -1 with errno set on failure.
int createTemp(const std::string& target, std::string* tempName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tempName = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(gTempSerial++);
        int fd = ::open(tempName->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Characters of a number text without its terminator (0 for a value that has none).
int numberChars(double v)
{
    char s[DXFnumberMax];
    int16_t Ls = 0;
    if (!real6TOstring(v, s, &Ls))
        return 0;
    return Ls - DXFltermLen;
}

int decimalDigits(int64_t n)
{
    int d = 1;
    for (uint64_t u = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n); u >= 10; u /= 10)
        ++d;
    return d;
}

}  // namespace

uint32_t DXFErrorFromErrno(int e)
{
    switch (e) {
    case 0:
        return DXFerrGeneral;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DXFerrDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return DXFerrAccessDenied;
    case ENOENT:
    case ENOTDIR:
        return DXFerrFileNotFound;
    default:
        return DXFerrGeneral;
    }
}

void setDXFSysWrite(DXFSysWriteFn fn)
{
    gSysWrite = fn;
}

bool real6TOstring(double n, char* s, int16_t* Ls)
{
    double a = std::fabs(n);
    // Integer parts up to 2^63 - 1 are exact as doubles below 2^63.
    if (!std::isfinite(n) || !(a < 9223372036854775808.0))
        return false;
    uint64_t I = static_cast<uint64_t>(a);
    uint64_t F = static_cast<uint64_t>((a - static_cast<double>(I)) * 1000000.0);
    if (F > 999999)  // a fraction a hair below 1 can round up in the product
        F = 999999;

    char* p = s;
    if (n < 0)
        *p++ = '-';
    char digits[20];
    int nd = 0;
    do {
        digits[nd++] = static_cast<char>('0' + I % 10);
        I /= 10;
    } while (I != 0);
    while (nd > 0)
        *p++ = digits[--nd];
    *p++ = '.';
    for (int i = 5; i >= 0; --i) {
        p[i] = static_cast<char>('0' + F % 10);
        F /= 10;
    }
    p += 6;
    std::memcpy(p, DXFlterm, DXFltermLen);
    p += DXFltermLen;
    *Ls = static_cast<int16_t>(p - s);
    return true;
}

int WritePoint(double x, double y, double z, const char* xi, const char* yi, const char* zi,
               int Li, uint32_t* err)
{
    if (*err != 0)
        return 1;
    put(xi, static_cast<size_t>(Li), err);
    putNumber(x, err);
    put(yi, static_cast<size_t>(Li), err);
    putNumber(y, err);
    put(zi, static_cast<size_t>(Li), err);
    putNumber(z, err);
    return *err == 0;
}

bool DXFFileIsOpen()
{
    return gOut.fd >= 0;
}

// ---- file life cycle

int OpenDXFFile(uint32_t* err)
{
    // The first writer of a file: an error of an earlier file does not stop it.
    discardOpenFile();
    *err = 0;
    std::string target = DXFfileName;
    std::string tempName;
    int fd = createTemp(target, &tempName);
    if (fd < 0) {
        *err = DXFErrorFromErrno(errno);
        return 0;
    }
    gOut.fd = fd;
    gOut.tempName = tempName;
    gOut.target = target;
    gOut.used = 0;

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
    if (gOut.fd < 0)
        return;
    if (*err == 0) {
        lit("0\r\nEOF\r\n", err);
        if (*err == 0)
            flushOut(err);
        if (*err == 0 && ::fsync(gOut.fd) != 0)
            *err = DXFErrorFromErrno(errno);
    }
    if (::close(gOut.fd) != 0 && *err == 0)
        *err = DXFErrorFromErrno(errno);
    gOut.fd = -1;
    // Only a complete file replaces the target; a failed one leaves it as it was.
    if (*err == 0 && ::rename(gOut.tempName.c_str(), gOut.target.c_str()) != 0)
        *err = DXFErrorFromErrno(errno);
    if (*err != 0)
        ::unlink(gOut.tempName.c_str());
    gOut = DXFOut{};
}

void AbandonDXFFile()
{
    discardOpenFile();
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

int SaveDXFLine(point4 p1, point4 p2, int16_t C, int16_t layer, uint32_t* err)
{
    if (*err != 0)
        return 0;
    lit("0\r\nLINE\r\n8\r\n", err);
    putLayer(layer, err);
    lit("62\r\n", err);
    putColor(C, err);
    putXYZ(p1, "10\r\n", "20\r\n", "30\r\n", err);
    putXYZ(p2, "11\r\n", "21\r\n", "31\r\n", err);
    return *err == 0;
}

int SaveDXFPoly4(point4 p1, point4 p2, point4 p3, point4 p4, int16_t C, int16_t layer, uint32_t* err)
{
    if (*err != 0)
        return 0;
    lit("0\r\n3DFACE\r\n8\r\n", err);
    putLayer(layer, err);
    lit("62\r\n", err);
    putColor(C, err);
    putXYZ(p1, "10\r\n", "20\r\n", "30\r\n", err);
    putXYZ(p2, "11\r\n", "21\r\n", "31\r\n", err);
    putXYZ(p3, "12\r\n", "22\r\n", "32\r\n", err);
    putXYZ(p4, "13\r\n", "23\r\n", "33\r\n", err);
    return *err == 0;
}

int SaveDXFPoly3(point4 p1, point4 p2, point4 p3, int16_t C, int16_t layer, uint32_t* err)
{
    // A triangle is a face whose fourth corner repeats the third.
    return SaveDXFPoly4(p1, p2, p3, p3, C, layer, err);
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
    lit("70\r\n0\r\n", err);
    putXYZ(loc, "10\r\n", "20\r\n", "30\r\n", err);
    WritePoint(ori.x, ori.y, ori.z, "210\r\n", "220\r\n", "230\r\n", 5, err);
    lit("50\r\n", err);
    putNumber(ori.h, err);
    if (varSca != 0)
        putXYZ(sca, "41\r\n", "42\r\n", "43\r\n", err);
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
