// Shared fixture of the walker tests: clean globals, a view that projects
// model points unchanged, a trunk of constant half-width 0.3 m, a private
// heap, a scripted abort poll, and helpers that run a trunk or bough walk
// through the node pass (every step end recorded in BRANCH) or capture the
// 3DFACEs a DXF writing pass produces.
#pragma once
#include <gtest/gtest.h>

#include "support/ScriptedStopPoll.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/MainWindowState.h"
#include "machinery/SegmentWalk.h"
#include "machinery/DxfWriter.h"
#include "machinery/ElementLists.h"
#include "machinery/TrunkWalk.h"
#include "machinery/LawsState.h"
#include "machinery/DxfState.h"
#include "machinery/ElementListsState.h"


// One face read back from the file. The corners keep the file's corner numbers as indices, and
// parseFaces fills only x, y and z, so the fourth coordinate stays 0.
struct Face {
    int layer = 0, colour = 0;
    point4 c[4] = {};
};

class WalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so that the values set below stand on top of clean globals.
        resetProgramState();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                TM[r][c] = r == c ? 1.0 : 0.0;
        ScaleFactor = 1.0;
        CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
        // A maximum size of 0 makes the heap growable, so long walks are not limited by the first
        // 1024 bytes.
        ORVAheap = HeapCreate(0, 1024, 0);
        gStopCalls = 0;
        // With 0 the scripted poll counts its calls but never raises JumpToEventLoop; a test sets
        // a call number here to stop a walk.
        gStopAt = 0;
        // Six knots at 0, 20, 40, 60, 80 and 100, all with the same half-width.
        for (int i = 0; i <= 5; ++i) {
            BTRwr[i] = 20.0 * i;
            BTRw[i] = 0.3;
        }
        // Starts at 1 because interval i lies between knots i - 1 and i. The first gets its line
        // from the points (0, 0) and (20, 1), the last from (80, 0) and (100, 1).
        for (int i = 1; i <= 5; ++i)
            BTRwrn[i] = clVal(BTRwr[i - 1], 0.0, BTRwr[i], 1.0);
        BTRwrc = 1;
        BTRpc = 94;
        ModelMode = ActiveLevel3 = 3;
        DXFUnits = 2;
        DXFUnitsK[2] = 1.0;
    }
    void TearDown() override
    {
        HeapDestroy(ORVAheap);
        // Cleared so that no later code finds the handle of a destroyed heap.
        ORVAheap = nullptr;
        resetNodeStore();
    }

    // The recorded step ends of the last node pass.
    std::vector<double> nodeHeights(int32_t Pn) const
    {
        // BRANCH is read from index 1, so the last record is BRANCH[Pn] itself and a Pn of 0 gives
        // an empty list.
        std::vector<double> h;
        for (int32_t i = 1; i <= Pn; ++i)
            h.push_back(BRANCH[i].Hs);
        return h;
    }

    // Runs fn inside a DXF writing pass into a scratch file and returns the
    // faces written, corners in file units (metres here).
    template <class Fn>
    std::vector<Face> captureFaces(Fn fn)
    {
        // mkstemp writes the unique letters into the template in place, so the name must live in a
        // writable buffer. The file it creates only reserves the name; the DXF goes beside it
        // under the same name plus ".dxf", which is why two files are removed at the end.
        std::string name = testtmp::tempTemplate("orva-walkers");
        char* path = name.data();
        const int fd = mkstemp(path);
        if (fd >= 0)
            close(fd);
        std::snprintf(DXFfileName, sizeof DXFfileName, "%s.dxf", path);
        // Each layer is named by its own index so that parseFaces can turn the name back into a
        // number. Layer 7 becomes "L7" with CR LF, and Ls holds the length 4, line end included.
        for (int i = 0; i < 30; ++i) {
            const int n = std::snprintf(DXFLayers[i].s, sizeof DXFLayers[i].s, "L%d\r\n", i);
            DXFLayers[i].Ls = int16_t(n);
        }
        for (int i = 0; i < 256; ++i) {
            const int n = std::snprintf(DXFColors[i].s, sizeof DXFColors[i].s, "%d\r\n", i);
            DXFColors[i].Ls = int16_t(n);
        }
        // Mode 5 holds only for this pass; the old mode returns afterwards, so a test can go on
        // with node passes.
        const int16_t oldMode = ModelMode;
        ModelMode = 5;
        // Zero selects writing; with 1 the pass would only count segments.
        CountSegments = 0;
        OpenDXFFile(&DXFError);
        fn();
        // The file must be closed before it is parsed, or its last faces could still be in a
        // buffer.
        CloseDXFFile(&DXFError);
        ModelMode = oldMode;
        std::vector<Face> faces = parseFaces(DXFfileName);
        std::remove(DXFfileName);
        std::remove(path);
        return faces;
    }

    // Reads the file as pairs of lines, a group code and then its value. A file that cannot be
    // opened gives an empty list.
    static std::vector<Face> parseFaces(const char* file)
    {
        // Binary mode keeps the CR of each line end on every platform, and the loop below strips
        // it.
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            lines.push_back(l);
        }
        std::vector<Face> faces;
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i] != "3DFACE")
                continue;
            Face f;
            size_t j = i + 1;
            // Steps by whole pairs, so only a code line is compared with "0", which opens the next
            // entity. A colour value of 0 does not end the face.
            for (; j + 1 < lines.size() && lines[j] != "0"; j += 2) {
                const int code = std::stoi(lines[j]);
                const std::string& v = lines[j + 1];
                if (code == 8)
                    f.layer = std::stoi(v.substr(1));
                else if (code == 62)
                    f.colour = std::stoi(v);
                else if (code >= 10 && code <= 33) {
                    // The tens digit of the code picks the axis and the units digit the corner:
                    // code 23 gives axis index 23 / 10 - 1 = 1 and corner 3, so the value goes to
                    // c[3].y.
                    double* c[3] = {&f.c[code % 10].x, &f.c[code % 10].y, &f.c[code % 10].z};
                    *c[code / 10 - 1] = std::stod(v);
                }
            }
            faces.push_back(f);
            // j stands on the "0" that ended the face; one less lets the loop's ++i resume exactly
            // there, so a face that follows directly is found.
            i = j - 1;
        }
        return faces;
    }
};

// The walk state a generator keeps for one trunk, started at the foot with
// the winding renewed at once (Hwstep 0), vertical along +z.
struct TrunkWalker {
    point4 Ppr{0, 0, 0, 1}, P{0, 0, 0, 1}, Pprj{0, 0, 0, 1};
    lCoef Apc1{}, Apc3{}, Tpc3{}, windTc{}, LCpc{0.0, 60.0, 0.0, 0.0};
    double Apg = 0.0, Tpg = 0.0;
    double Ag2 = 0, Agw2 = 0, Agw22 = 0, AgP = 0, Tg2 = 0, Tgw2 = 0, Tgw22 = 0, TgP = 0;
    double Alpha2 = 0, Alpha02 = 0, inMaxWindT = 0;
    double Lp = 10.0, windD = 0.0, windSF = 0.0, windDF = 0.0;
    double Hc = 0, wstep = 1.0, Hwstep = 0, Ws = 0.3;
    int isCut = 0;
    int16_t Cs = 60;
    int32_t saveRw = 7, Pn = 0;
    // These two values select the node pass, whose step ends nodeHeights reads back up to Pn.
    int Rpass = 0, Psave = 1;

    // The running state goes in by address, so consecutive calls continue one walk and the next
    // stretch starts where this one ended. The default HCut equals the top knot of the width
    // table.
    void stretch(double Sp, double sg, double HCut = 100.0)
    {
        modelTRSegment1(&Ppr, &P, &Pprj, Lp, Sp, sg, Apg, &Apc1, &Apc3, &Ag2, &Agw2, &Agw22, &AgP, Tpg, &Tpc3,
                        &Alpha2, &Alpha02, &windTc, &inMaxWindT, windD, &Tg2, &Tgw2, &Tgw22, &TgP, &Hc, &wstep,
                        &Hwstep, HCut, &isCut, &Ws, &LCpc, &Cs, &saveRw, windSF, windDF, Rpass, Psave, &Pn);
    }
    // Works on the state the last stretch left, so it is called after the stretches.
    void cap() { modelTRCap(&Ppr, &P, &Pprj, &Agw22, &AgP, &Tgw22, &TgP, Alpha2, &Hc, &Ws, &LCpc, &Cs, Rpass, Psave, &Pn); }
};

// The walk state of one bough: a horizontal element along +x with constant
// laws, width 0.05 m.
struct BoughWalker {
    int64_t sgC = 0, sgcC = 0;
    int16_t model = 3, TR = 6;
    int LastBG = 0, Line = 0;
    point4 Ppp{0, 0, 0, 1}, Ppr{0, 0, 0, 1}, P{0, 0, 0, 1}, Pprj{0, 0, 0, 1};
    // Angles are measured from +z, so 90 points along +x. Apc1, Apc3 and the running angles below
    // start at the same 90; a differing one would bend the element at its start.
    double Apg = 90.0, Tpg = 0.0, TP = 0.0;
    lCoef Apc1{0, 90, 0, 0}, Apc2{}, Apc3{0, 90, 0, 0}, Tpc1{}, Tpc3{}, windTc{};
    double Htpc = 100.0;
    double Ag2 = 90, Agw2 = 90, Agw22 = 90, AgP = 90, Tg2 = 0, Tgw2 = 0, Tgw22 = 0, TgP = 0, cf = 0;
    double Agx = 0, Tgx = 0, Roll = 0, Alpha2 = 0, Alpha02 = 0, inMaxWindT = 0;
    double Lp = 10.0, windD = 0.0, windSF = 0.0, windDF = 0.0;
    double Hc = 0, Hwstep = 0, wstep = 1.0;
    int16_t wa = 0, wt = 0, wres = 5;
    int isCut = 0;
    // A law with only its second coefficient set is constant. The 0.05 here must agree with the
    // starting Ws1 and Ws2.
    lCoef Wpc{0, 0.05, 0, 0}, LCpc{0, 60, 0, 0};
    double Ws1 = 0.05, Ws2 = 0.05;
    int16_t Cs = 60;
    int Rpass = 0, Psave = 1;
    int32_t Pn = 0, saveRw = 99;

    // Lays the first segment directly on the members, without a record. The literals 1, 2 and the
    // closing 3 are the values record() gives BGn, BR1n and layer, so both kinds of call describe
    // the same bough.
    void first(double sg, double HCut = 100.0)
    {
        modelBGSG1(&sgC, model, TR, Line, &Ppp, 0.0, 0.0, &Ppr, &P, &Pprj, sg, Apg, &AgP, Tpg, &TP, &TgP, &Agx, &Tgx,
                   &Roll, Alpha2, &Hc, HCut, &isCut, &Wpc, &Ws1, &Ws2, &LCpc, &Cs, Rpass, Psave, &Pn, 1, 2, 0, 0, 0,
                   3);
    }
    // The walkers' record of this state: sg the piece length of a stretch.
    ElementStretch record(double sg, double HCut)
    {
        ElementStretch w;
        // sgCount points into this walker, so the count grows in place and takeBack need not copy
        // it; the record must not outlive the walker.
        w.sgCount = &sgC, w.sgModel = model, w.TR = TR, w.LastBG = LastBG, w.Line = Line;
        // wstepLevel gets the member wstep, while the record's own wstep further down gets the sg
        // argument.
        w.Lp = Lp, w.Apg = Apg, w.Tpg = Tpg, w.Htpc = Htpc, w.cf = cf, w.wstepLevel = wstep;
        w.wa = wa, w.wt = wt, w.wres = wres, w.BGn = 1, w.BR1n = 2, w.layer = 3;
        w.Rpass = Rpass, w.Psave = Psave, w.windD = windD, w.windSF = windSF, w.windDF = windDF;
        w.P = P, w.Pprj = Pprj, w.Apc1 = Apc1, w.Apc2 = Apc2, w.Apc3 = Apc3, w.Tpc1 = Tpc1, w.Tpc3 = Tpc3;
        w.windTc = windTc, w.Wpc = Wpc, w.LCpc = LCpc;
        w.Ag2 = Ag2, w.Agw2 = Agw2, w.Agw22 = Agw22, w.AgP = AgP, w.Tg2 = Tg2, w.Tgw2 = Tgw2, w.Tgw22 = Tgw22;
        w.TgP = TgP, w.Agx = Agx, w.Tgx = Tgx, w.Roll = Roll, w.Alpha2 = Alpha2, w.Alpha02 = Alpha02;
        w.Hc = Hc, w.Hwstep = Hwstep, w.wstep = sg, w.Ws1 = Ws1, w.Ws2 = Ws2, w.inMaxWindT = inMaxWindT;
        w.HCut = HCut, w.isCut = isCut, w.Cs = Cs, w.saveRw = saveRw, w.Pn = Pn;
        return w;
    }
    // Copies back the running state, so that the next call continues from it. Laws such as Apc1
    // and Wpc keep their values, and wstep is left out because the record's holds the piece
    // length. A new member that a walk changes must be added both here and in record().
    void takeBack(const ElementStretch& w)
    {
        P = w.P, Pprj = w.Pprj, Apc3 = w.Apc3, Tpc3 = w.Tpc3, windTc = w.windTc;
        Ag2 = w.Ag2, Agw2 = w.Agw2, Agw22 = w.Agw22, AgP = w.AgP, Tg2 = w.Tg2, Tgw2 = w.Tgw2, Tgw22 = w.Tgw22;
        TgP = w.TgP, Agx = w.Agx, Tgx = w.Tgx, Roll = w.Roll, Alpha2 = w.Alpha2, Alpha02 = w.Alpha02;
        Hc = w.Hc, Hwstep = w.Hwstep, Ws1 = w.Ws1, Ws2 = w.Ws2, inMaxWindT = w.inMaxWindT;
        isCut = w.isCut, Cs = w.Cs, saveRw = w.saveRw, Pn = w.Pn;
    }
    void stretch(double Sp, double sg, double HCut = 100.0)
    {
        // The piece length travels in the record and Sp as the argument.
        ElementStretch w = record(sg, HCut);
        modelBGSegment1(w, Sp);
        takeBack(w);
    }
    void piece(double sg, double HCut = 100.0)
    {
        // Here the length is the argument, so the record's step is 0.
        ElementStretch w = record(0.0, HCut);
        modelBGSegment2(w, sg);
        takeBack(w);
    }
    void cap(double HCut = 100.0)
    {
        // Caps count in sgcC, apart from the segments in sgC. The end point and angles come from
        // the members, so takeBack must have run for the last stretch or piece.
        modelBGCap(&sgcC, model, TR, Line, &P, &Pprj, Agw22, &AgP, Tgw22, &TgP, &Agx, &Tgx, &Roll, Alpha2, &Hc, HCut,
                   &Ws1, &Cs, Rpass, Psave, &Pn, 3);
    }
};
