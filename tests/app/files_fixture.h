// A headless program state for the file tests: the three kinds' tables and
// panels, the palette, the view set-up and the menu, without a main window
// (so a load's redraw returns at once). Snapshot collects every global a
// load may change, byte for byte, to prove a refused file changed nothing.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "files/ParamFileFormat.h"

struct Snapshot {
    std::vector<uint8_t> bytes;

    template <class T>
    void add(const T& v)
    {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    bool operator==(const Snapshot& o) const { return bytes == o.bytes; }
};

// Everything a parameter-file load may touch.
Snapshot takeSnapshot();

// Start-up state of the three kinds, broadleaf current.
void setUpFileState();

// The main window of class `cls` (registered by the caller) as the program
// shows it: menu, drawing context with the palette, interface font and the
// broadleaf panel.
void openFilesMainWindow(const char* cls);

// The main window of class `cls` (registered here, its procedure the
// default one) with the DXF dialogs' window classes, the DXF tables, the wire
// frame, a model window every point lies in and the kinds' own rows: where
// the DXF dialog and export tests start, after setUpFileState.
void openDxfMainWindow(const char* cls);
// Closes the DXF dialog and its sub-dialog if open, and puts the kinds' rows
// and the dialog's state back.
void closeDxfDialogs();

// A scratch folder for one test, removed with its contents by the caller's
// TearDown through removeScratch.
std::string makeScratch();
void removeScratch(const std::string& dir);

std::vector<uint8_t> readAll(const std::string& path);
void writeAll(const std::string& path, const std::vector<uint8_t>& b);

// Puts state into the current kind that every field of a file can show:
// changed values, two cuts, a zoomed view, black background, render mode.
void dressCurrentKind(int seed);
