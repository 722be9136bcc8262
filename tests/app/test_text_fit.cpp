// Every text of every window shows whole and legible: the panels of the
// three kinds, every editor, the DXF dialog of each kind (whole model and
// model part) with its units, leaf-blocks and plates windows, and the
// prompts (the About splash is one picture, its texts part of it). Each text
// drawn into a box is measured as drawn against its box, its word spaces and
// what stands beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "files/DxfExportDialog.h"
#include "files/DxfSubDialogs.h"
#include "files/Files.h"
#include "files/SavingErrorPrompt.h"
#include "machinery/DxfPasses.h"
#include "machinery/DxfState.h"
#include "support/EditorProgram.h"

namespace {

void noDrawing() {}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        editorprogram::setUp("OrvaTextFitTest", noDrawing);
        initDXF();
        TestRecordTexts(true);
    }
    void TearDown() override
    {
        TestRecordTexts(false);
        if (DXFDLGunitsA || DXFDLGblocksA)
            closeDXFDialog2(nullptr, "");
        if (DXFDLGactive)
            closeDXFDialog();
        resetDxfExportDialog();
        resetDxfSubDialogs();
        editorprogram::tearDown();
    }

    // The texts drawn since the last look, each against its box and what
    // stands beside it: no text is wider than its box, none is pressed into
    // the narrow face (its letters touch at this size), its words stand at
    // least 3 blank pixel columns apart, and the 2 pixel columns beside its
    // ink show its own background where they lie outside its box (it stays
    // clear of the controls beside it; a text drawn again later in the same
    // box is judged as last drawn).
    static void expectAllFit(const std::string& window)
    {
        const std::vector<TestTextDrawn> drawn = TestTextsDrawn();
        TestRecordTexts(false);
        TestRecordTexts(true);
        EXPECT_FALSE(drawn.empty()) << window << ": no text drawn";
        std::ostringstream faults;
        for (size_t k = 0; k < drawn.size(); ++k) {
            const TestTextDrawn& t = drawn[k];
            const auto fault = [&](const std::string& what) {
                faults << "\n  \"" << t.text << "\" at (" << t.box.left << ", " << t.box.top << "): " << what;
            };
            if (t.width > t.box.right - t.box.left)
                fault(std::to_string(t.width) + " px in " + std::to_string(t.box.right - t.box.left));
            if (t.narrow)
                fault("narrow face");
            if (t.wordGap >= 0 && t.wordGap < 3)
                fault("words " + std::to_string(t.wordGap) + " px apart");
            const bool drawnAgain = std::any_of(drawn.begin() + long(k) + 1, drawn.end(), [&](const TestTextDrawn& u) {
                return u.surface == t.surface && u.box.left == t.box.left && u.box.top == t.box.top;
            });
            if (drawnAgain || t.surface == nullptr || t.ink.right <= t.ink.left)
                continue;
            const Surface& sf = *t.surface;
            for (int y = t.ink.top; y < t.ink.bottom; ++y)
                for (int x : {int(t.ink.left) - 2, int(t.ink.left) - 1, int(t.ink.right), int(t.ink.right) + 1})
                    if ((x < t.box.left || x >= t.box.right) && x >= 0 && x < sf.width && y < sf.height &&
                        sf.row(y)[x] != t.background) {
                        fault("touches what stands beside it at (" + std::to_string(x) + ", " + std::to_string(y) +
                              ")");
                        y = int(t.ink.bottom);
                        break;
                    }
        }
        EXPECT_TRUE(faults.str().empty()) << window << ":" << faults.str();
    }
};

TEST_F(TextFit, PanelsOfEveryKind)
{
    void (*const load[])(int16_t) = {LoadBInterface, LoadCInterface, LoadPInterface};
    for (int16_t kind = 1; kind <= 3; ++kind) {
        TreeType = kind;
        load[kind - 1](1);
        expectAllFit("panel of kind " + std::to_string(kind));
    }
}

TEST_F(TextFit, EveryEditor)
{
    const int16_t texture = PPP[56].ccv;
    for (int16_t kind = 1; kind <= 3; ++kind)
        for (const EditorRow& r : editorRows(kind)) {
            const bool variants = r.pick != nullptr;
            for (int16_t t = variants ? 0 : -1; t <= (variants ? 2 : -1); ++t) {
                if (variants)
                    PPP[56].ccv = PPPc[56] = t;
                if (editorFor(kind, r.id) == nullptr)
                    continue;
                TreeType = kind;
                getDialog(r.id);
                ASSERT_EQ(DLGactive, 1);
                expectAllFit("editor " + std::to_string(kind) + ":" + std::to_string(r.id) +
                             (variants ? " texture " + std::to_string(t) : ""));
                closeDialog();
            }
        }
    PPP[56].ccv = PPPc[56] = texture;
}

TEST_F(TextFit, DxfDialogsAndTheirWindows)
{
    for (int16_t kind = 1; kind <= 3; ++kind)
        for (int16_t part : {0, 1}) {
            TreeType = kind;
            SaveModelPart = part;
            const std::string name = "DXF dialog of kind " + std::to_string(kind) + (part ? ", model part" : "");
            doSaveAsDXF2();
            ASSERT_EQ(DXFDLGactive, 1);
            expectAllFit(name);
            initDXFunitsDLG(147, 158, 309, 66);
            expectAllFit(name + ", units");
            closeDXFDialog2(nullptr, "");
            if (kind == 1) {
                DXFLFBlock = DXFLFBPlates = 0;
                openDXFblocks();
                expectAllFit(name + ", leaf blocks");
                closeDXFDialog2(nullptr, "");
                DXFLFBlock = DXFLFBPlates = 1;
                openDXFblocks();
                expectAllFit(name + ", plates");
                closeDXFDialog2(nullptr, "");
                DXFLFBlock = DXFLFBPlates = 0;
            }
            closeDXFDialog();
        }
    SaveModelPart = 0;
}

TEST_F(TextFit, Prompts)
{
    for (uint32_t err : {2u, 5u, 112u, 1234567u}) {
        getPrompt(200, 150, err);
        expectAllFit("saving-error prompt " + std::to_string(err));
        closePrompt();
    }
    showPromptLines(200, 150, loadingErrorLines("Parameter 300 out of range."));
    expectAllFit("loading-error prompt");
    closePrompt();
}

}  // namespace
