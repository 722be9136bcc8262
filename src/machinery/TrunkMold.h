// The trunk mold: buttress ridges round the trunk foot (width law, profile,
// step length in the mold zone) and the emitters that build every trunk tube
// segment and trunk cap fan, molded or plain, on the canvas or (ModelMode 5)
// into the DXF file. Widths are half-thicknesses in metres, angles degrees.
#pragma once
#include <cstdint>
#include "base/Types.h"

// Width of the ring vertex at angle Aw of a ring of plain width Wc at height
// Hc (roll Alpha, spiral turn st); with the mold active also stores the
// angular step to the next vertex into *A1. Reseeds and restores randSeedG.
double getWidthM(double Aw, double Wc, double Hc, double* A1, double Alpha, double st);
double getMold1(double Aw, double Wc, double Hc, double moldH, double* A1, double Alpha, double st);  // smooth ridges
double getMold2(double Aw, double Wc, double Hc, double moldH, double* A1, double Alpha, double st);  // sharp ridges
// How far a ridge can stand out of the plain ring (0 without the mold).
double moldReach();
// Faces of one trunk ring of TR sides as the tube and fan emitters make it:
// the mold's step rule sets how many (the same for every ring, since its
// anchors start at the ring's own start angle).
int64_t trunkRingFaces(int16_t TR);
double getMoldConvexity(double Hc, double moldH);   // ridge height profile K: 1 at the foot, 0 at moldH
double getMoldAngle(double Hc, double moldH);       // slope angle of the profile at Hc
// Step length for the trunk walkers at height Hs (He the piece's end,
// prevSG the walker's current step, sg22 its step without the mold).
double getMoldSG(double Hs, double He, double prevSG, double sg22);

// Tube segment between the start ring (P, AgP, TgP, Alpha2, Ws, Hs) and the
// end ring (N, AgN, TgN, Alpha3, We, He): one colour per ring, or (TrTCM)
// one shade per corner. Polls StopDrawing after every face; an interrupted
// segment ends without its closing face.
void processSegment2TrM(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP,
                        double TgN, double Alpha2, double Alpha3, double Ws, double We, double Hs, double He,
                        int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC);
void processSegment2TrTCM(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double AgN, double TgP,
                          double TgN, double Alpha2, double Alpha3, double Ws, double We, double Hs, double He,
                          int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC);
// Fan of triangles from the ring (P, AgP, TgP, Alpha2, Ws, Hs) to the apex N:
// the dome's closing cone, or with N at the centre the flat cut face.
void processCap2gTR(int16_t TR, point4 Ppr, point4 P, point4 N, double AgP, double TgP, double Alpha2, double Ws,
                    double Hs, int16_t Cs, int16_t Ce, int16_t minC, int16_t maxC, int16_t wActiveLevel,
                    int16_t DXFLayerID);
