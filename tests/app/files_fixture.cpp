// The shared headless state of the file tests (see files_fixture.h).
#include "app/ProgramState.h"
#include "files_fixture.h"
#include "machinery/SawState.h"
#include "app/PanelState.h"
#include "base/InterfaceState.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/WindowZones.h"
#include "app/MainWindow.h"
#include "app/Panel.h"
#include "app/DefaultSets.h"
#include "app/ViewPoint.h"
#include "app/DialogRouting.h"
#include "app/KindDispatch.h"
#include "app/ParamFileCommands.h"
#include "files/DxfExportDialog.h"
#include "files/DxfSubDialogs.h"
#include "files/FileDialogs.h"
#include "files/Files.h"
#include "machinery/Palette.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "platform/PlatformTest.h"
#include "../support/ProgramWindow.h"
#include "../support/TempFolder.h"

// Builds the state the file tests start from, changes it and compares it, working throughout on
// the program's own globals. setUpFileState has to run first, since the window openers use the
// menu it loads; closeDxfDialogs then undoes what a DXF test left open. dressCurrentKind writes
// recognisable values into globals that takeSnapshot copies. The copies go in one fixed order, so
// two snapshots are equal only when every listed global holds the same bytes, and a change to a
// global that is not listed goes unnoticed.
Snapshot takeSnapshot()
{
    Snapshot s;
    s.add(TreeType);
    s.add(TreeH);
    s.add(TreeS);
    s.add(TBackground);
    s.add(CZoomActive);
    s.add(Elevation);
    s.add(Azimuth);
    s.add(maxXYZp);
    s.add(minXYZp);
    s.add(maxXYZpB);
    s.add(minXYZpB);
    s.add(maxXYZpC);
    s.add(minXYZpC);
    s.add(maxXYZpP);
    s.add(minXYZpP);
    s.add(ZoomFactor);
    s.add(ZoomFactorB);
    s.add(ZoomFactorC);
    s.add(ZoomFactorP);
    s.add(ZoomTrail);
    s.add(ZoomTrailB);
    s.add(ZoomTrailC);
    s.add(ZoomTrailP);
    s.add(ActiveLevel3);
    s.add(ModelMode);
    s.add(ScaleFactor);
    s.add(cScaleFactor);
    s.add(ScaleFactorB);
    s.add(ScaleFactorC);
    s.add(ScaleFactorP);
    s.add(cScaleFactorB);
    s.add(cScaleFactorC);
    s.add(cScaleFactorP);
    s.add(AnchorOffset);
    s.add(ActiveAnchorOffset);
    s.add(ActiveAnchorOffsetB);
    s.add(ActiveAnchorOffsetC);
    s.add(ActiveAnchorOffsetP);
    s.add(ignoreTranslate);
    s.add(AutoScale);
    s.add(oldAutoScale);
    s.add(BPP);
    s.add(CPP);
    s.add(PPP);
    s.add(BPPc);
    s.add(CPPc);
    s.add(PPPc);
    s.add(BPars);
    s.add(CPars);
    s.add(PPars);
    s.add(SAWn);
    s.add(SAWnB);
    s.add(SAWnC);
    s.add(SAWnP);
    s.add(SAWbrsB);
    s.add(SAWbrsC);
    s.add(SAWbrsP);
    s.add(ActiveLevel2B);
    s.add(ActiveLevel2C);
    s.add(ActiveLevel2P);
    s.add(ORVfileName);
    s.add(ORVfileNameB);
    s.add(ORVfileNameC);
    s.add(ORVfileNameP);
    s.add(ORVfileNameBB);
    s.add(ORVfileNameCC);
    s.add(ORVfileNamePP);
    s.add(CountOK);
    s.add(EnvelopeOK);
    s.add(TM);
    s.add(eyeP);
    s.add(CanvasW);
    return s;
}

void setUpFileState()
{
    // A test that sets up again frees the palette objects and the menu of the
    // last set-up (before the program state, which forgets the menu, is reset).
    deleteORVAbrush(0, 255);
    deleteORVApens(0, 255);
    // The handle is copied here because resetProgramState clears the global before the new menu is
    // loaded.
    HMENU lastMenu = ORVAmenu;
    TestResetPlatform();   // no window shows the menu any more
    if (lastMenu != nullptr)
        DestroyMenu(lastMenu);
    resetProgramState();
    resetFileDialogs();
    // Loading the menu has to follow the reset, which would otherwise forget the new handle too.
    ORVAmenu = LoadMenu(nullptr, "Orva");
    initBTree();
    initCTree();
    initPTree();
    initColor();
    // t.size bounds each copy, so a text longer than its buffer is cut short instead of running
    // past it.
    for (const InterfaceTextR& t : InterfaceTexts)
        LoadString(nullptr, UINT(t.id), t.buf, t.size);
    initWindowZones();
    initViewPoint();
    initBInterface();
    initCInterface();
    initPInterface();
    initFiles();
    TreeType = 1;
    // Setting TreeType does not touch the menu, so the check mark is set separately to agree with
    // it.
    CheckMenuItem(ORVAmenu, 301, MF_BYCOMMAND | MF_CHECKED);
}

void openFilesMainWindow(const char* cls)
{
    ORVAwnd = CreateWindow(cls, "Orva Studio", WS_SYSMENU | WS_MINIMIZEBOX, 10, 10, 631, 473, nullptr, nullptr,
                           nullptr, nullptr);
    SetMenu(ORVAwnd, ORVAmenu);
    ShowWindow(ORVAwnd, SW_SHOW);
    // The context stays in the global for later drawing and is not released here.
    hORVADC = GetDC(ORVAwnd);
    SelectPalette(hORVADC, hPalette, FALSE);
    // Selecting the palette does not yet map its colours to the device; realizing it does.
    RealizePalette(hORVADC);
    ORVAfont = CreateFont(12, 0, 0, 0, FW_DONTCARE, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "");
    LoadBInterface(1);
}

void openDxfMainWindow(const char* cls)
{
    // A window can only be created from a registered class, so this comes before
    // openFilesMainWindow.
    programwindow::registerClass(cls, [](HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); });
    programwindow::registerClass(szDlgName, DlgProc);
    programwindow::registerClass(szDlgName2, DlgProc2);
    openFilesMainWindow(cls);
    initDXF();
    ActiveLevel3 = ModelMode = 2;
    CanvasW = RRect{-1000.0, -1000.0, 1000.0, 1000.0};
    // An earlier test may have put its own entries into the kind rows, as a test walk does.
    resetKindRows();
}

// With no dialog open only the resets take effect, so a teardown can call this whether or not the
// test opened one.
void closeDxfDialogs()
{
    // The sub-dialog goes first, while the dialog it belongs to is still open.
    if (DXFDLGunitsA || DXFDLGblocksA)
        closeDXFDialog2(nullptr, "");
    DXFDLGunitsA = DXFDLGblocksA = 0;
    if (DXFDLGactive)
        closeDXFDialog();
    resetKindRows();
    resetDxfExportDialog();
}

std::string makeScratch()
{
    return testtmp::makeTempFolder("orva_files");
}

void removeScratch(const std::string& dir)
{
    // An empty name means no folder was made, so there is nothing to remove.
    if (!dir.empty()) {
        std::error_code ec;
        // A test may have taken away write permission on the folder, which would keep its contents
        // from being deleted. Errors go to ec and are ignored, so a failed clean-up does not fail
        // the test.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
}

// A file that cannot be opened gives an empty vector, the same result as an empty file.
std::vector<uint8_t> readAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::vector<uint8_t>& b)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

void dressCurrentKind(int seed)
{
    // Any TreeType other than 1 or 2 selects the palm table.
    IvalueA* PP = TreeType == 1 ? BPP : TreeType == 2 ? CPP : PPP;
    // Values inside their ranges, different from the defaults.
    PP[1].ccv = int16_t(1 + seed % 900);
    // A third of the way up the range, in whole numbers: a min of 10 and a max of 40 give 20. A
    // range narrower than 3 stays at its min.
    PP[2].ccv = int16_t(PP[2].cmn + (PP[2].cmx - PP[2].cmn) / 3);
    TreeH = 7.125;
    TreeS = 2.5;
    TBackground = 2;
    // For seeds from 0 up, the remainders keep this within -20..-14 and the azimuth within
    // 300..349; seed 10 gives -17 and 310.
    Elevation = int16_t(-20 + seed % 7);
    Azimuth = int16_t(300 + seed % 50);
    maxXYZp = point4{1.5, 9.25, 0.75, 1};
    minXYZp = point4{-1.25, -0.5, -0.75, 1};
    ActiveLevel3 = 3;
    ModelMode = 3;
    ZoomFactor = 2;
    for (int k = 0; k < 7; ++k)
        ZoomTrail[k] = point4{k * 0.5, -k * 0.25, k * 1.0 / 3.0, 1};
    ScaleFactor = 97.75 + seed;
    ActiveAnchorOffset = LPoint32{190 + seed, 170 - seed};
    // The count matches the two cuts filled in below, at entries 1 and 2; entry 0 is left alone.
    SAWn = 2;
    if (TreeType == 3) {
        SAWbrsP[1] = SAWbrsRP{1, 0, 0, 0, 1, 2.75, 0};
        SAWbrsP[2] = SAWbrsRP{1, 1, 4, 6, 4, 0.125, 0};
    } else {
        // Broadleaf and conifer cuts share one row type, so one branch fills either table, while
        // palm rows have a type of their own.
        SAWbrsR* t = TreeType == 1 ? SAWbrsB : SAWbrsC;
        t[1] = SAWbrsR{1, 3, 2, 0, 0, 0, 0, 0, 55.5, 0};
        t[2] = SAWbrsR{1, 4, 1, 1, 0, 2, 5, 1, 12.0, 0};
    }
}
