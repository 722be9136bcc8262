// Save Image as BMP: the canvas area of the main offscreen (the picture a
// repaint shows) written as a 24-bit bitmap file under the name the user
// chooses; a failure shows the saving-error prompt.
#include <cstring>

#include "base/AppGlobals1.h"
#include "base/MainWindowState.h"
#include "files/BmpImage.h"
#include "files/FileBytes.h"
#include "files/FileDialogs.h"
#include "files/Files.h"
#include "files/SavingErrorPrompt.h"

namespace {

constexpr char kBmpFilter[] = "Bitmap files (*.bmp)\0*.bmp\0\0";

// The canvas rectangle of the main offscreen as its own surface.
Surface canvasPixels()
{
    Surface image;
    const Surface* window = hORVAmemDC != nullptr ? GetDCSurface(hORVAmemDC) : nullptr;
    const int w = PaintZoneIn2.right - PaintZoneIn2.left, h = PaintZoneIn2.bottom - PaintZoneIn2.top;
    if (window == nullptr || w <= 0 || h <= 0)
        return image;
    image.width = w;
    image.height = h;
    image.pixels.assign(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const int sy = PaintZoneIn2.top + y;
        if (sy < 0 || sy >= window->height)
            continue;
        for (int x = 0; x < w; ++x) {
            const int sx = PaintZoneIn2.left + x;
            if (sx >= 0 && sx < window->width)
                image.row(y)[x] = window->row(sy)[sx];
        }
    }
    return image;
}

} // namespace

uint32_t saveCanvasBmp(const char* path)
{
    const std::vector<uint8_t> bytes = buildBmpImage(canvasPixels());
    if (bytes.empty())
        return ERROR_INVALID_HANDLE;
    return saveFileBytes(path, bytes.data(), bytes.size());
}

void doSaveImageAsBMP()
{
    LoadString(hhInstance, 743, BMPtitleS, int(sizeof BMPtitleS));
    std::strncpy(BMPfileName, shownParamFileName(), sizeof BMPfileName - 1);
    BMPfileName[sizeof BMPfileName - 1] = '\0';
    OPENFILENAME ofn;
    ofn.hwndOwner = ORVAwnd;
    ofn.lpstrFilter = kBmpFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = BMPfileName;
    ofn.nMaxFile = sizeof BMPfileName;
    ofn.lpstrTitle = BMPtitleS;
    ofn.Flags = OFN_CREATEPROMPT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    ofn.lpstrDefExt = "bmp";
    if (!askSaveFileName(&ofn))
        return;
    const uint32_t err = saveCanvasBmp(BMPfileName);
    if (err != 0)
        getPrompt(200, 150, err);
}
