// Pieces of the program's start-up that the tests of whole-window behaviour
// share: registering a window class, loading the tables, palette, texts and
// font onto the main window, and building the zones and panels.
#pragma once
#include "app/DefaultSets.h"
#include "app/Panel.h"
#include "app/ViewPoint.h"
#include "app/WindowZones.h"
#include "app/Zoom.h"
#include "base/InterfaceState.h"
#include "base/MainWindowState.h"
#include "machinery/Palette.h"
#include "platform/Platform.h"

namespace programwindow {

inline void registerClass(const char* name, WNDPROC proc)
{
    UnregisterClass(name, nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

// All three kinds' tables and the palette, the main window's DC with the
// palette realised, the interface texts and the 12-pixel font.
inline void loadTablesPaletteTextsFont()
{
    initBTree();
    initCTree();
    initPTree();
    initColor();
    hORVADC = GetDC(ORVAwnd);
    SelectPalette(hORVADC, hPalette, FALSE);
    RealizePalette(hORVADC);
    for (const InterfaceTextR& t : InterfaceTexts)
        LoadString(nullptr, UINT(t.id), t.buf, t.size);
    ORVAfont = CreateFont(12, 0, 0, 0, FW_DONTCARE, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "");
}

// The window zones, view point, zoom, height-and-spread boxes and the three
// kinds' panels.
inline void initZonesAndPanels()
{
    initWindowZones();
    initViewPoint();
    initZoom();
    initHeightSpread();
    initBInterface();
    initCInterface();
    initPInterface();
}

}  // namespace programwindow
