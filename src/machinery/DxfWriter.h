// The ASCII DXF writer: one open file, one buffered output, one error code.
//
// Every writer takes the error code by address (callers pass &DXFError),
// writes nothing while it is nonzero and stores the error number of the first
// failed operation (the platform's error mapped to the numbers users see:
// 112 disk full, 5 access denied, 2 missing file or path). Lines end in CR LF.
// The file goes through the platform's file writer: under a temporary name
// beside DXFfileName, renamed over it by CloseDXFFile only when everything
// was written.
#pragma once
#include <cstddef>
#include <cstdint>
#include "base/Types.h"
#include "platform/Platform.h"

// Line terminator of every line of the file, and its length.
inline constexpr char DXFlterm[] = "\r\n";
inline constexpr int DXFltermLen = 2;

// Longest number text: sign, 19 integer digits, point, 6 digits, terminator.
inline constexpr int DXFnumberMax = 1 + 19 + 1 + 6 + DXFltermLen;

// Error numbers this writer reports besides the system's (GetLastError).
inline constexpr uint32_t DXFerrDiskFull = 112;
inline constexpr uint32_t DXFerrAccessDenied = 5;
inline constexpr uint32_t DXFerrFileNotFound = 2;
inline constexpr uint32_t DXFerrInvalidData = 13;   // a value that has no number text (NaN, infinite, too large)
inline constexpr uint32_t DXFerrGeneral = 31;       // a failure the system gave no number for

// The error number shown to the user for a platform error (GetLastError):
// the system's number as every file the program writes shows it (disk full
// 112, access denied 5, missing file 2, name too long 206, ...); 31 when the
// failure left none.
uint32_t DXFErrorFromSystem(DWORD e);

// Number text of n: [-]integer.ffffff + terminator, both parts truncated.
// Writes into s (at least DXFnumberMax bytes), sets *Ls to the length with the
// terminator and returns true; returns false (writing nothing) when n is not
// finite or its integer part does not fit 64 bits.
bool real6TOstring(double n, char* s, int16_t* Ls);

// ---- file life cycle
int OpenDXFFile(uint32_t* err);
void CloseDXFFile(uint32_t* err);
// Closes the open file without completing it: the temporary file goes and
// the target stays as it was (an export stopped by the user).
void AbandonDXFFile();
bool DXFFileIsOpen();
// Measuring: from BeginDXFMeasure (which drops an open file) the writers count
// the bytes they would write, and OpenDXFFile makes no file; EndDXFMeasure
// returns the count and ends it.
void BeginDXFMeasure();
int64_t EndDXFMeasure();
// The entities of a counting pass that writes them as it walks go to a body
// (OpenDXFBody): the file that will replace DXFfileName, from `at`, where the
// header, tables and blocks are expected to end (0 without a guess). drawnAt
// is where the header of the tree as drawn would end (0: no drawing); joined,
// the file's entities are kept with it (DXFEntitiesAt, DXFEntitiesDrawnAt)
// for the next body's guess. At the end of the count the body is set aside
// (SetDXFBodyAside); the writing pass's header, tables and blocks are then
// kept in memory, and AppendDXFBody moves the entities within their file to
// where those end (in stretches, with the save's poll between them: a click
// stops it) and writes them in front, and the file is the file. A body not
// joined is dropped by DiscardDXFBody (also at the next OpenDXFBody); it
// never leaves a file behind.
int OpenDXFBody(int64_t at, int64_t drawnAt, uint32_t* err);
void SetDXFBodyAside(uint32_t* err);
bool DXFBodyWaits();
int AppendDXFBody(uint32_t* err);
void DiscardDXFBody();

// ---- sections and tables
int InitDXFLayerTable(int16_t numLayers, uint32_t* err);
int SetDXFLayer(int16_t layer, int16_t color, uint32_t* err);
int EndDXFLayer(uint32_t* err);
int StartDXFBlocks(uint32_t* err);
int StartDXFBlock(const DXFLayersR* layer, const DXFBlockInfoR* block, uint32_t* err);
int EndDXFBlock(const DXFLayersR* layer, uint32_t* err);
int EndDXFBlocks(uint32_t* err);
int StartDXFModel(uint32_t* err);
int EndDXFModel(uint32_t* err);

// ---- entities (layer 1..29 into DXFLayers, C a palette index into DXFColors)
int SaveDXFLine(point4 p1, point4 p2, int16_t C, int16_t layer, uint32_t* err);
int SaveDXFPoly3(point4 p1, point4 p2, point4 p3, int16_t C, int16_t layer, uint32_t* err);
int SaveDXFPoly4(point4 p1, point4 p2, point4 p3, point4 p4, int16_t C, int16_t layer, uint32_t* err);
// SaveDXFPoly4 of the points K * p (model points in the DXF unit, as transP
// makes them with K its unit factor).
int SaveDXFPoly4Scaled(const point4* p1, const point4* p2, const point4* p3, const point4* p4, double K, int16_t C,
                       int16_t layer, uint32_t* err);

// The text of one face corner, written once and copied into every face that
// shares the corner (the sides of a tube share each ring corner with their
// neighbours, the triangles of a cap their apex): the group codes 1?, 2?, 3?
// and the three number texts, the ? made the corner's place in the face when
// copied. n is 0 when a value has no number text.
inline constexpr int DXFcornerTextMax = 112;
struct DXFCornerText {
    char s[DXFcornerTextMax];
    uint8_t n;      // length of the text, 0 when it has none
    uint8_t y, z;   // where the second and third group codes start
};
void DXFCornerTextOf(point4 v, DXFCornerText* t);
// The texts of n corners, each of the point K * Q[i] (the model point in the
// DXF unit, as transP makes it): t[i] is DXFCornerTextOf(transP(&Q[i])).
// Returns whether every text is there and short (64 bytes at most), what the
// face writers below take as textsShort.
bool DXFCornerTextsOf(const point4* Q, int n, double K, DXFCornerText* t);
// A face of four corner texts: the same bytes as SaveDXFPoly4 of the four
// points; c4 the same as c3 is SaveDXFPoly3's triangle. A corner without a
// text is SaveDXFPoly4's error for a value without one.
int SaveDXFFace(const DXFCornerText& c1, const DXFCornerText& c2, const DXFCornerText& c3,
                const DXFCornerText& c4, int16_t C, int16_t layer, uint32_t* err);
// The TR faces round a tube between a start ring s and an end ring e of TR
// corner texts each: face k is (s[k], s[k+1], e[k+1], e[k]), the last one
// closing on s[0] and e[0], in colour colours[k] (C when colours is null).
// The same bytes, checks and errors as SaveDXFFace face by face. textsShort:
// true only when DXFCornerTextsOf returned true for every text passed (false
// is always right, only slower).
int SaveDXFTubeFaces(const DXFCornerText* s, const DXFCornerText* e, int TR, bool textsShort, const int16_t* colours,
                     int16_t C, int16_t layer, uint32_t* err);
// The TR triangles of a fan from a ring r of TR corner texts to an apex: face
// k is (r[k], r[k+1], apex, apex), the last one closing on r[0]; textsShort
// and colours as SaveDXFTubeFaces.
int SaveDXFFanFaces(const DXFCornerText* r, int TR, const DXFCornerText& apex, bool textsShort,
                    const int16_t* colours, int16_t C, int16_t layer, uint32_t* err);
// ori.xyz is the extrusion direction, ori.h the rotation in degrees; the scale
// lines 41..43 are written only when varSca is nonzero.
int InsertDXFBlock(const DXFLayersR* layer, const DXFBlockInfoR* block, point4 loc, point4 ori,
                   point4 sca, int16_t varSca, uint32_t* err);

// Group code xi, x, yi, y, zi, z; xi/yi/zi hold Li bytes each with their
// terminator. Returns 1 also when an error was already pending.
int WritePoint(double x, double y, double z, const char* xi, const char* yi, const char* zi,
               int Li, uint32_t* err);

// ---- size estimate (bytes); counts are 64-bit, lterm is the terminator length
int64_t getDXFHeaderSize(double minX, double minY, double minZ, double maxX, double maxY,
                         double maxZ, int lterm, int* Lx, int* Ly, int* Lz);
int64_t getDXFLayerSize(int64_t numLayers, int layerNameLen, int lterm);
int64_t getDXFBlockSize(int64_t polyBnum, int64_t numBlocks, int layerNameLen, int blockNameLen,
                        int Lx, int Ly, int Lz, int lterm);
int64_t getDXFInsertSize(int64_t numInserts, int layerNameLen, int blockNameLen, int Lx, int Ly,
                         int Lz, int lterm);
int64_t getDXFModelSize(int64_t lineNum, int64_t polyNum, int layerNameLen, int Lx, int Ly, int Lz,
                        int lterm);
void GetDXFFileSize(int64_t* fileSize, int64_t lineNum, int64_t polyNum, int64_t polyBnum,
                    int64_t numLayers, int64_t numBlocks, int64_t numInserts, int layerNameLen,
                    int blockNameLen, double minX, double minY, double minZ, double maxX, double maxY,
                    double maxZ, int lterm);

