// Working values of the palm generator: the run values PalmParameters draws
// from PPP, the trunk, crownshaft, frond-zone and leaflet values every trunk
// walk derives (getParameters1TR), and the per-frond and per-leaflet values
// the frond and leaflet walks derive. Names begin with PTR (trunk), PCS
// (crownshaft), PST (stems, that is fronds) and PLF (leaflets); lengths are
// metres, angles degrees, colours palette indices. resetPalmValues() restores
// every start value so a test starts clean.
#pragma once
#include <cstdint>
#include "base/Types.h"
#include "machinery/EnvelopeState.h"
#include "base/InterfaceState.h"

// ---- part output modes and walk flags (PalmParameters, getPmm)
inline int16_t PTRm = 3, PCSm = 3, PSTm = 3, PLFm = 2;   // params 14, 76, 111, 196: 0 off, 1 lines, 2 flat, 3 full
inline int32_t PTRmm = 1, PCSmm = 1, PSTmm = 1, PLFmm = 1;  // 1 = the part is walked in this run

// ---- seeds and random amplitudes (PalmParameters)
inline int16_t PTRrs = 1, PSTrs = 1, PLFrs = 1;   // trunk, stem and leaflet seeds (params 1, 94, 180)
inline int16_t PTRcrs = 1, PSTcrs = 1, PLFcrs = 1;  // continuation seeds / chain heads, never 0
inline double PTRrh = 0, PTRrw = 0, PTRrcfr = 0;  // trunk height, width, curving-region amplitudes
inline int16_t PTRra = 0, PTRrtw = 0, PTRrcfc = 0;  // trunk angle, twist, curving-angle amplitudes, degrees
inline double PCSrh = 0, PCSrw = 0;               // crownshaft height and width amplitudes
inline double PSTrl = 0, PSTrcfr = 0, PSTrd = 0, PST1r = 0;  // stem length, curving regions, density, first stem
inline int16_t PSTra = 0, PSTrtw = 0, PSTrcfc = 0;  // stem angle, twist, curving-angle amplitudes, degrees
inline int16_t PSTrtwA = 0;                       // param 97 itself: randomise horizontal curving
inline double PLFrd = 0, PLFrpl = 0;              // leaflet density and petiole length amplitudes

// ---- run sizes and copied values (PalmParameters)
inline double PTRh = 0;                           // trunk height
inline int16_t PTRa = 0, PTRtw = 0;               // trunk inclination and azimuth at the base
inline lCoef PTRtwc = {};                         // trunk azimuth by height
inline double PCSh = 0;                           // crownshaft height
inline double PSTl = 0;                           // nominal frond length
inline double PLFl = 0;                           // nominal leaflet length
inline int16_t PSTa = 0;                          // frond angle from the crownshaft axis
inline int16_t PTRtr = 8, PCStr = 8, PSTtr = 5;   // ring sides of trunk, crownshaft, fronds
inline int16_t PTRwEqu = 1;                       // crownshaft base equals trunk top
inline int16_t PTRcD[4] = {};                     // signs of the trunk curving angles 1..3
inline int16_t PSTccD[4] = {}, PLFccD[4] = {};    // directions of the stem and leaflet curving changes 1..3
inline int16_t PTRtx1lcD = 1, PTRtx1i = 0;        // ring texture: length change direction, inverse switch
inline int16_t PSTprlcD = 1;                      // pruning length change direction
inline int16_t PLFty = 0;                         // leaf type: 0 palmate, else pinnate
inline int16_t PLFtty = 0;                        // leaflet outline kind 0..3
inline int16_t PTRpc = 94;                        // trunk colour on the wood ramp
inline int16_t PSTpc[2] = {254, 174};             // frond colour of set 0 (175..254) and set 1 (95..174)
// The leaflet colours PLFpc live with the envelope frame (core/AppGlobals2.h).

// ---- trunk (getParameters1TR; heights from the trunk base)
inline double PTRsg = 5;                          // curving resolution, degrees per step
inline double PTRwr[6] = {}, PTRw[6] = {}, PTRwtv[6] = {};  // width stations, radii, tangents
inline lCoef PTRwrn[6] = {};                      // section i: height -> 0..1
inline double PTRmxw = 0, PTRmnw = 0, PTRcmxw = 0;  // radius bounds and the largest station radius
inline double PTRcr[4] = {};                      // curving region tops 1..3
inline lCoef PTRc[4] = {};                        // inclination by height per curving region
inline double PTRcsg[4] = {};                     // step length per curving region
inline double PTRwsg[6] = {};                     // step length per width section 1..5
inline int16_t PTRlcnA = 0, PTRtcnA = 0, PTRtcn = 0;  // contrast switches and light angle
inline int16_t PTRtx = 0;                         // texture: 0 plain, 1 ringed, 2 leaf bases
inline lCoef PTRlcn = {}, PTRtcns = {}, PTRtcne = {};  // colour by height; transversal colour lines
inline double PTRtx1l = 0, PTRtx1rl = 0, PTRtx1wo = 0, PTRtx1lo = 0, PTRtx1lcs = 0;  // ring texture
inline lCoef PTRtx1lc = {};                       // ring length by height
inline int16_t PTRtx1rs = 0;                      // random ring slope, degrees
inline double PTRtx2w = 0, PTRtx2l = 0, PTRtx2lcs = 0, PTRtx2rl = 0, PTRtx2d = 0, PTRtx2sg = 0;  // leaf bases
inline lCoef PTRtx2lc = {};                       // stub length by height
inline int16_t PTRtx2a = 0;                       // stub angle
inline int16_t PTRwrc = 1;                        // current trunk width section 1..5
inline int16_t PTRcrc = 1;                        // current trunk curving region of the texture walks 1..3

// ---- crownshaft (getParameters1TR; heights from the trunk base)
inline double PCSwr[6] = {}, PCSw[6] = {}, PCSwtv[6] = {};  // width stations, radii, tangents
inline lCoef PCSwrn[6] = {};
inline double PCSwsg[6] = {};                     // step length per width section 1..5
inline double PCSmxw = 0, PCSmnw = 0;             // radius bounds
inline int16_t PCSlcnA = 0, PCStcnA = 0, PCStcn = 0;
inline int16_t PCSpis = 15;                       // first palette index of the crownshaft's ramp (its colour editor picks it)
inline int16_t PCSpie = 94;                       // last palette index of the crownshaft's ramp
inline int16_t PCSpc = 55;                        // crownshaft colour on PCSpis..PCSpie
// The crownshaft's ramp for the choice of parameter 89: 0 the green set
// (175..254), 1 the dry set (95..174), 2 the wood ramp (15..94); a value out
// of range takes the nearest choice.
inline void setCrownshaftRamp(int16_t choice)
{
    constexpr int16_t first[3] = {175, 95, 15};
    const int16_t k = choice < 0 ? 0 : choice > 2 ? 2 : choice;
    PCSpis = first[k];
    PCSpie = int16_t(first[k] + 79);
}
inline lCoef PCSlcn = {}, PCStcns = {}, PCStcne = {};
inline int16_t PCSwrc = 1;                        // current crownshaft width section 1..5
inline double PCSlargestW = 0;                    // largest crownshaft station radius (sizes the stem base)

// ---- frond zone (getParameters1TR)
inline double PSTst1 = 0;                         // height of the first frond
inline double PSTdl = 0;                          // top of the dry-leaf zone
inline lCoef PSTdlac = {};                        // dry frond angle by height
inline int16_t PLFdla = 30;                       // leaflet angle of dry fronds
inline double PSTpr = 0;                          // pruning height
inline int16_t PSTrpr = 0;                        // random pruning percent
inline double PSTprl = 0, PSTprlmn = 0;           // stub length bounds
inline lCoef PSTprlc = {};                        // stub length by height
inline double PSTsg = 5;                          // frond curving resolution, degrees
inline double PSTw0mx = 0, PSTw0c = 0;            // largest stem base radius; base radius per metre of frond
inline double PSTlr[4] = {};                      // length regions 1..3
inline lCoef PSTlc[4] = {};                       // frond length by height per region
inline double PSTle = 0;                          // frond length at the crown top
inline double PSTar[3] = {};                      // angle region 1..2
inline lCoef PSTac[3] = {};                       // [2]: frond angle by height
inline int16_t PSTae = 0;                         // frond angle above the region
inline lCoef PSTbac1 = {}, PSTbac2 = {};          // stem-base angle laws
inline double PSTbach1 = 0, PSTbach2 = 0;
inline double PSTccs = 0;                         // start height of the curving change
inline lCoef PSTcc[4] = {};                       // frond curving angles 1..3 by height
inline int32_t PSTc180 = 0;                       // 1: frond inclination capped at 180
inline int16_t PSTtw = 0;                         // turn added to the 137-degree spiral
inline double PSTtwc2 = 0;                        // horizontal curving, degrees
inline double PSTd = 0.1;                         // frond spacing along the crownshaft
inline int16_t PSTlcnA[2] = {};                   // longitudinal contrast per colour set
inline double PSTcs = 0;                          // colour spread height
inline lCoef PSTlcnc[2] = {};                     // frond colour by height per set
inline int32_t PSTisdl = 0;                       // current frond lies in the dry-leaf zone
inline int32_t PSTispr = 0;                       // current frond is pruned (getSTl)

// ---- leaflets, palm-wide (getParameters1TR)
inline double PLFmnl = 0, PLFrl = 0, PLFsg = 5, PLFres = 0.05;
inline int16_t PLFtw = 90;                        // first leaflet twist
inline double PLFrtw = 0;                         // random leaflet twist, fraction
inline int16_t PLFatwcop = 0;                     // percent of rolled leaflets
inline double PLFrtwcop = 0;                      // random roll, fraction
inline int16_t PLFdpa = 8;                        // leaflets of a palmate fan
inline double PLFdpi = 0.02;                      // pinnate leaflet spacing
inline int16_t PLFlrpa[4] = {};                   // palmate length law: leaflet numbers
inline lCoef PLFlcpa[4] = {};                     // palmate length by leaflet number
inline double PLFlpae = 0;                        // last palmate leaflet's length
inline lCoef PLFtwcmr = {};                       // twist law (palm-wide palmate; per frond pinnate)
inline double PLFccs = 0;
inline lCoef PLFcc[4] = {};                       // leaflet curving angles 1..3 by height
inline double PLFrcr = 0, PLFrc = 0;              // random curving regions and angles, fractions
inline int16_t PLFrac = 0;                        // percent of leaflets curved as one region
inline double PLFw1 = 0, PLFw0 = 0;               // leaflet half-width and a fifth of it
inline int16_t PLFpf = 0;                         // leaflet pruning percent
inline int16_t PLFlcnA[2] = {};
inline double PLFcs = 0;
inline lCoef PLFlcnc[2] = {};

// ---- per frond (getParameters1)
inline double PSTbsg = 0.01, PSTbl = 0.01;        // stem-base step and length
inline int16_t PSTba = 0;                         // stem-base start inclination
inline lCoef PSTbac = {};                         // stem-base inclination by position
inline double PSTw0 = 0.02, PSTw1 = 0.005, PSTw1r = 0, PSTw2r = 0;  // widths and taper positions
inline double PSTcr[4] = {};                      // curving region ends 1..3
inline lCoef PSTc[4] = {};                        // inclination by position per region
inline double PSTcsg[4] = {};                     // step length per region
inline lCoef PSTdlc = {};                         // dry frond inclination by position
inline double PSTtwr[3] = {};                     // horizontal curving start and end
inline int16_t PSTcA = 0, PSTc1mn = 175, PSTc2mx = 254, PSTc1 = 254, PSTc2 = 254, PSTbpc = 254;
inline lCoef PSTlcn = {};                         // frond colour by position
inline double PLFpl = 0;                          // petiole length
inline int16_t PLFa = 90;                         // first leaflet angle
inline double PLFra = 0;                          // random leaflet angle, degrees
inline lCoef PLFac[3] = {};                       // [2]: leaflet angle law
inline int16_t PLFa12 = 0;                        // palmate half angle between neighbours
inline lCoef PLFtwcmr1 = {}, PLFtwcmr2 = {};      // palmate twist laws
inline int16_t PLFtwcopv = 0, PLFtwcopvs = 0;     // roll and its start value
inline double PLFtwcops = 0, PLFtwcope = 0;       // pinnate roll ramp positions
inline lCoef PLFtwcop = {};
inline double PLFlr[4] = {}, PLFlc[4] = {};       // pinnate length regions and lengths
inline lCoef PLFlrn[4] = {};
inline double PLFar[3] = {};                      // pinnate angle regions
inline int16_t PLFae = 0;
inline int16_t PLFcA = 0, PLFc1mn = 175, PLFc2mx = 254, PLFc1 = 254, PLFc2 = 254;

// ---- per leaflet (getParameters1LF, length functions)
inline double PLFpxl = 0;                         // widening part's length
inline double PLFcr[4] = {};                      // curving region ends 1..3
inline lCoef PLFc[4] = {};
inline double PLFcsg[4] = {};
inline double PLFw1r = 0, PLFw2r = 0;
inline lCoef PLFdlac = {}, PLFlcn = {};
inline double PLFtw2 = 0;
inline lCoef PLFtw2c = {};
inline int32_t PLFispr = 0;                       // last length call pruned the leaflet

// ---- derivations

void resetPalmValues();
void PalmParameters();        // run values from PPP (every display entry)
void PalmPDXFxxx();           // the same for the DXF entry: the same steps and draws
void getTRRandomOffsets();    // trunk and crownshaft amplitudes (no draw)
void getSTRandomOffsets();    // stem amplitudes (no draw)
void getLFRandomOffsets();    // leaflet amplitudes (no draw)
// Trunk, crownshaft, frond-zone and leaflet values; the caller sets randSeedG
// to PTRrs first. Ends with PTRcrs, PSTcrs and PLFcrs drawn.
void getParameters1TR();
void getCrownValues();        // the frond-zone and leaflet half of getParameters1TR
double getSTa(double Hc);     // frond angle by height
double getSTtw(int32_t STEMn);  // STEMn x 137 + PSTtw, not reduced
// One frond's placement on the crownshaft (angles, attachment point, first
// leaflet offset); draws on the PSTcrs chain.
void getParameters2ST(point4 Ppr, point4 P, point4* P1, double Hcs, double* Wcs, double* S, double Apg,
                      double* Ag, double* A, double Tpg, double* Tg, double* T, double Alpha, int32_t STEMn);
