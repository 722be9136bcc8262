// The parameter file (.orv) as bytes: one tree of one kind in a fixed record
// of 2946 little-endian bytes (header, the kind's 301 values, the saw-cut
// block). Plain functions only: reading parses and checks every field into a
// record and touches no program state; writing builds the bytes from a
// record. ParamFileSave.cpp and app/ParamFileLoad.cpp move records between
// the program state and these.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Types.h"
#include "machinery/SawState.h"

inline constexpr size_t kParamFileSize = 2946;
inline constexpr size_t kParamHeaderSize = 296;    // TreeHeaderR4, at 0
inline constexpr size_t kParamValuesSize = 602;    // 301 signed 16-bit values, at 296
inline constexpr size_t kParamCutBlockSize = 2048; // SAWbrsRFF, at 898
inline constexpr size_t kParamValuesAt = kParamHeaderSize;
inline constexpr size_t kParamCutBlockAt = kParamHeaderSize + kParamValuesSize;
inline constexpr int kParamFileValues = 301;
inline constexpr int kParamFileCutEntries = 51;    // entries 0..50; the saw uses 1..count
inline constexpr int16_t kParamFileMaxCuts = 50;

// Window pixels are 16-bit: an anchor offset keeps the anchor's window pixel
// (27 + x, 375 - y) inside that range on either axis.
inline constexpr int32_t kParamFileMaxOffset = 32767 - 375;
// Saw cut positions: metres along an element, 0..100, 100 = no cut. A stored
// position less than this outside the range is read as the nearest end.
inline constexpr double kParamFileMaxCutH = 100.0;
inline constexpr double kParamFileCutHSlack = 1.0;

// One saw-cut entry (SAWbrsRF). Broadleaf trees and conifers use TRn..STn,
// isStem and H; palms TRn, STn, CSn, LFn, wEL and H. The writer writes the
// fields the kind does not use as 0, the reader leaves them 0.
struct ParamFileCut {
    int16_t TRn = 0, BGn = 0, BR1n = 0, BR2n = 0, BR3n = 0, TWn = 0, STn = 0;
    int16_t CSn = 0, LFn = 0;
    uint8_t isStem = 0;      // low byte of the table's flag
    int16_t wEL = 0;         // palm: level of the cut element
    double H = 100.0;        // cut position
    uint8_t Found = 0;       // written as the table holds it; read back as 0
};

// Everything a parameter file holds, field by field.
struct ParamFileRecord {
    // header (TreeHeaderR4)
    int16_t Tty = 1;                         // kind: 1 broadleaf, 2 conifer, 3 palm
    int32_t Th = 0, Ts = 0;                  // tree height and spread, millimetres
    int16_t Tbcg = 1;                        // background: 1 white, 2 black
    int16_t TE = 0, TA = 0;                  // elevation -90..90, azimuth 0..359, degrees
    int32_t maxX = 0, maxY = 0, maxZ = 0;    // projected extents, millimetres
    int32_t minX = 0, minY = 0, minZ = 0;
    int16_t AL2 = 1;                         // written as 1, ignored when read
    int16_t AL3 = 1;                         // display mode 1..4
    int16_t ZoomFactor = 0;                  // zoom step 0..6
    point4 ZoomTrail[7] = {};                // zoom points 0..6
    double ScaleFactor = 1.0;                // pixels per metre
    int32_t offsetX = 0, offsetY = 0;        // ActiveAnchorOffset, pixels
    // values record: element i = parameter i of the kind
    int16_t values[kParamFileValues] = {};
    // saw-cut block (SAWbrsRFF)
    int16_t SAWn = 0;                        // cuts in use, 0..50
    ParamFileCut cuts[kParamFileCutEntries] = {};
};

// Why a file was refused; `where` names the parameter number or cut entry.
// BadParameter is the loader's (see readParamFile).
enum class ParamFileProblem {
    None,
    TooShort,
    UnknownKind,
    BadBackground,
    BadViewPoint,
    BadDisplayMode,
    BadZoomStep,
    BadZoomTrail,
    BadScale,
    BadOffset,
    BadParameter,
    BadCutCount,
    BadCut,
};

struct ParamFileCheck {
    ParamFileProblem problem = ParamFileProblem::None;
    int where = 0;           // parameter number (BadParameter) or cut entry (BadCut)

    bool ok() const { return problem == ParamFileProblem::None; }
};

// Parses the first 2946 bytes of a file (bytes past them are ignored) and
// checks every header and cut field. The values record is parsed but not
// checked here: its ranges are the application's validity table, which the
// loader (app/ParamFileLoad.h, readParamFileChecked) applies on top. `out`
// is filled only when the file is accepted; nothing else is touched.
ParamFileCheck readParamFile(const uint8_t* bytes, size_t size, ParamFileRecord* out);

// The 2946 bytes of a record; padding and the fields the kind does not use
// are zero, AL2 is always 1.
std::array<uint8_t, kParamFileSize> writeParamFile(const ParamFileRecord& r);

// A length, extent or coordinate in metres as the file stores it: times
// 1000, truncated toward zero, clamped to 32 bits; a non-finite value is 0.
int32_t paramFileMillis(double metres);

// The reason a file was refused, one short line for the user.
std::string describeParamFileProblem(const ParamFileCheck& c);
