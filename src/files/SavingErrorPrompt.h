// The saving-error prompt: a small self-drawn window centred on the canvas
// that reports the system error number of a failed save and closes with OK.
// The same window reports why a parameter file was not loaded. It lives in
// the second dialog window slot (DLGwnd2 and its offscreen) with a window
// class of its own, whose procedure hands its clicks to doPrompt.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

// The prompt's text lines for a system error number: three lines, and a
// fourth ("Disk full!") for error 112.
std::vector<std::string> savingErrorLines(uint32_t err);
// The text lines of a refused parameter file: what happened, why, and that
// nothing changed.
std::vector<std::string> loadingErrorLines(const std::string& reason);

// getPrompt (Files.h) shows the prompt for an error number; every caller
// passes 200 x 150.
// Shows the prompt with up to four given lines.
void showPromptLines(int width, int height, const std::vector<std::string>& lines);
// Creates the prompt's window, DC and offscreen (centred on the canvas).
void initPrompt(int width, int height);
// A click in the prompt: a press on OK is tracked, released inside it closes.
void doPrompt(POINT pnt);
// The OK button's rectangle in the prompt's client pixels.
RECT promptOkRect();
// Closes the prompt: SaveMsgActive and DXFError become 0.
void closePrompt();
