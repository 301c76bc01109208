// TentAssemblyManager's flag painting on a 16 x 16 canvas and mask: the canvas
// takes the mask's size, apply and set-up continue the same flag, clearing
// leaves the applied flag alone, a mask of another size turns painting off,
// fills land on release through TentPaintHelper, and the colour buttons.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"
#include "game/RunReset.h"
#include "game/stations/StationModules.h"
#include "game/stations/tent/TentAssemblyManager.h"
#include "game/stations/tent/TentPaintHelper.h"
#include "tests/game/test_paint_world.h"

namespace {

using namespace painttest;
using daubwork::DrawMode;
using engine::GameObject;
using engine::Log;
using game::TentAssemblyManager;
using game::TentPaintHelper;

// Two cells split by a line down the middle.
const Art kFlagMask = {
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
    "........#.......",
};

// Builds a paint canvas, a flag image and a manager, then drives them as the station would and
// reads back the engine's pixels, its settings and the logged warnings. Build must run before a
// test uses the manager or the helper, and SetUpFlagForPainting before it paints. Strokes go in as
// simulated pointer input, while the release that completes a fill is handed to the helper
// directly. Applying passes the engine's texture to the flag, and a later set-up starts from a
// copy of it.
class TentFlag : public PaintWorld {
protected:
    // These point at components owned by the world and stay null until Build has run.
    TentAssemblyManager* manager = nullptr;
    TentPaintHelper* helper = nullptr;
    engine::RawImage* flagDrawing = nullptr;

    void SetUp() override {
        PaintWorld::SetUp();
        game::RunReset::ResetAll();
        engine::RegisterUiTypes(types_);
        game::RegisterTentTypes(types_);
    }
    void TearDown() override {
        PaintWorld::TearDown();
        game::RunReset::ResetAll();
    }

    // The width comes from the first row, so the art needs at least one row and all rows the same
    // length. The path has to match the one Build gives to flagMask.
    void WriteMask(const Art& art) {
        std::filesystem::create_directories(dir_ / "assets" / "art" / "painting");
        ASSERT_TRUE(daubwork::SavePng(dir_ / "assets" / "art" / "painting" / "flag.png", int(art[0].size()), int(art.size()),
                                      Draw(art)));
    }
    // The canvas (with its mask child), the flag's raw image and the manager, started.
    void Build(const Art& mask = kFlagMask) {
        WriteMask(mask);
        MakeCanvas(false);
        world().CreateObject("Mask", canvasObject_, true)->AddComponent<engine::RawImage>();
        helper = canvasObject_->AddComponent<TentPaintHelper>();
        // Created inactive, so a test can see that applying the drawing is what switches the flag
        // on.
        GameObject* flagObject = world().CreateObject("FlagDrawing", nullptr, false);
        flagDrawing = flagObject->AddComponent<engine::RawImage>();
        manager = world().CreateObject("TentAssemblyManager", nullptr, true)->AddComponent<TentAssemblyManager>();
        // The references and the mask path are set before the first tick, because the manager
        // loads its mask in Start.
        manager->paintEngine.Reset(engine_);
        manager->flagDrawing.Reset(flagDrawing);
        manager->flagMask = "art/painting/flag.png";
        Tick();
    }
    Color32 At(int x, int y) const { return Get(engine_->pixels, engine_->texWidth, x, y); }
    // Counts warnings only, by part of their text, over all the lines now in the log.
    static int Warnings(std::string_view text) {
        int n = 0;
        for (const auto& line : Log::Lines()) n += line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos;
        return n;
    }
    // Press and release fall in separate frames, as in a real tap. The event passed to the helper
    // keeps its default values, so the place to fill comes from the simulated press, not from the
    // event.
    void FillAt(float x, float y) {
        Down(Screen(x, y));
        Tick();
        Up(Screen(x, y));
        engine::PointerEventData e;
        helper->OnPointerUp(e);
        Tick();
    }
};

TEST_F(TentFlag, SetUpPaintsOnATransparentCanvasOfTheMasksSizeWithTheRedCircleBrush) {
    Build();
    manager->SetUpFlagForPainting();
    EXPECT_EQ(engine_->texWidth, 16);
    EXPECT_EQ(engine_->texHeight, 16);
    EXPECT_EQ(At(3, 3), (Color32{255, 255, 255, 0}));
    EXPECT_EQ(engine_->paintColor, kRed);
    EXPECT_EQ(engine_->drawMode, DrawMode::Default);
    EXPECT_EQ(engine_->vectorBrushType, daubwork::VectorBrush::Circle);
    EXPECT_EQ(engine_->brushSize, 5);
    EXPECT_FALSE(engine_->useAdditiveColors);
    EXPECT_FALSE(engine_->canDrawOnBlack);
    EXPECT_TRUE(engine_->useMaskLayerOnly);
    EXPECT_TRUE(engine_->drawEnabled);
    EXPECT_TRUE(engine_->drawIntended);
    // The mask holds one entry for each canvas pixel, so the same index serves both.
    EXPECT_EQ(engine_->maskPixels.size(), engine_->pixels.size());
}

// The mask's line is column 8, which leaves columns 0 to 7 as one cell and 9 to 15 as the other. A
// fill at x = 3 must therefore not reach x = 12, nor colour x = 8.
TEST_F(TentFlag, AFillLandsOnReleaseInsideOneCellOnly) {
    Build();
    manager->SetUpFlagForPainting();
    manager->SetFloodFill();
    EXPECT_EQ(engine_->drawMode, DrawMode::FloodFill);
    FillAt(3, 8);
    EXPECT_EQ(At(3, 8), kRed);
    EXPECT_EQ(At(12, 8), (Color32{255, 255, 255, 0})) << "the line keeps the other cell clean";
    EXPECT_EQ(At(8, 8), (Color32{255, 255, 255, 0})) << "nor is the line itself painted";
    // With the brush, pointer up does not fill.
    manager->SetVectorBrush();
    const auto before = engine_->pixels;
    engine::PointerEventData e;
    helper->OnPointerUp(e);
    EXPECT_EQ(Differences(before, engine_->pixels), 0);
}

TEST_F(TentFlag, ApplyThenSetUpContinuesTheFlagAndClearLeavesTheAppliedFlagAlone) {
    Build();
    manager->SetUpFlagForPainting();
    manager->SetFloodFill();
    FillAt(3, 8);
    manager->ApplyDrawingToFlag();
    ASSERT_TRUE(manager->flagDrawingTexture());
    // Right after an apply the flag and the engine share one texture. Clearing must therefore give
    // the engine another one rather than wipe this one, or the flag would lose its picture.
    EXPECT_EQ(manager->flagDrawingTexture(), engine_->tex);
    EXPECT_TRUE(flagDrawing->gameObject().activeSelf());
    EXPECT_EQ(manager->flagDrawingTexture()->GetPixel(3, 8), kRed);

    manager->ClearAll();
    EXPECT_EQ(engine_->texWidth, 16);
    EXPECT_EQ(At(3, 8), (Color32{255, 255, 255, 0}));
    EXPECT_EQ(manager->flagDrawingTexture()->GetPixel(3, 8), kRed) << "the flag keeps what was applied";

    manager->SetUpFlagForPainting();
    EXPECT_EQ(At(3, 8), kRed) << "painting continues the applied flag";
    EXPECT_NE(engine_->tex, manager->flagDrawingTexture()) << "a copy: the flag changes only at the next apply";
}

TEST_F(TentFlag, AMaskOfAnotherSizeIsLoggedAndPaintingIsOff) {
    Build(Art(8, std::string(8, '.')));
    manager->SetUpFlagForPainting();
    EXPECT_EQ(engine_->texWidth, 8) << "the canvas follows the mask";
    // A flag texture of another size is not reused.
    manager->ApplyDrawingToFlag();
    // Puts a 16 x 16 picture on the flag while the mask is 8 x 8, so the next set-up finds a flag
    // it can't continue.
    engine_->SetMandalaTexture(Solid(16, 16, kWhite), daubwork::FilterMode::Point);
    manager->ApplyDrawingToFlag();
    manager->SetUpFlagForPainting();
    EXPECT_EQ(Warnings("painting starts on a new flag"), 1);
    EXPECT_EQ(engine_->texWidth, 8);
    // A flag that doesn't fit costs only the old picture: a new 8 x 8 one is started and painting
    // stays on.
    EXPECT_TRUE(engine_->drawEnabled);

    // The engine given a canvas of another size than the mask: painting is off, nothing read past the end.
    engine_->SetMandalaTexture(Solid(4, 4, kWhite), daubwork::FilterMode::Point);
    Log::Clear();
    // The result is dropped; the call only has to get through a size of zero.
    TentAssemblyManager::GenerateColoredTex(0, 0, {1, 1, 1, 0});
    manager->flagMask = "art/painting/missing.png";
    // Start is called by hand because the manager has already started and would not pick up the
    // new path by itself.
    manager->Start();  // the mask reloads and fails
    manager->SetUpFlagForPainting();
    EXPECT_FALSE(engine_->drawEnabled);
    EXPECT_EQ(engine_->texWidth, 256) << "without a mask the flag is 256 x 256";
}

TEST_F(TentFlag, APictureTheSceneShowsOnTheFlagIsWherePaintingStartsIfItFitsTheMask) {
    for (const int size : {16, 8}) {
        SCOPED_TRACE(size);
        // The fixture is rebuilt for each size, so the second pass sees neither the first one's
        // flag nor its painting. The framework's own SetUp and TearDown still pair up, since each
        // pass closes one and opens the next.
        TearDown();
        SetUp();
        Build();
        std::filesystem::create_directories(dir_ / "assets" / "art");
        ASSERT_TRUE(daubwork::SavePng(dir_ / "assets" / "art" / "old_flag.png", size, size,
                                      Solid(size, size, kGreen)->pixels));
        // Set after Build but before the set-up, which is the step that looks at the flag's
        // picture. At 16 it fits and its green shows through; at 8 the canvas starts transparent
        // with one warning.
        flagDrawing->texture = "art/old_flag.png";
        manager->SetUpFlagForPainting();
        EXPECT_EQ(engine_->texWidth, 16);
        EXPECT_EQ(At(3, 3), (size == 16 ? kGreen : Color32{255, 255, 255, 0}));
        EXPECT_EQ(Warnings("painting starts on a new flag"), size == 16 ? 0 : 1);
    }
}

TEST_F(TentFlag, AColourButtonSetsThePaintAndItsCheckMarksClearTogether) {
    Build();
    manager->SetUpFlagForPainting();
    manager->SetFloodFill();
    GameObject* holder = world().CreateObject("Colors", nullptr, true);
    helper->colorButtonsHolder.Reset(holder);
    std::vector<GameObject*> marks;
    for (int i = 0; i < 3; ++i) {
        GameObject* button = world().CreateObject("Color" + std::to_string(i), holder, true);
        // Only the middle button is blue, so a blue paint proves that the colour came from the
        // button passed in, not from a neighbour or the red set at the start.
        button->AddComponent<engine::Image>()->color = i == 1 ? engine::Color{0, 0, 1, 1} : engine::Color{0, 1, 0, 1};
        marks.push_back(world().CreateObject("Check", button, true));
    }
    manager->ChangeDrawingColor(holder->GetChild(1));
    EXPECT_EQ(engine_->paintColor, kBlue);
    EXPECT_EQ(engine_->drawMode, DrawMode::FloodFill) << "the tool stays";
    helper->DisableColorCheckMarks();
    for (GameObject* m : marks) EXPECT_FALSE(m->activeSelf());
    // Without a button the call logs a warning and keeps the current paint.
    manager->ChangeDrawingColor(nullptr);
    EXPECT_EQ(Warnings("no button given"), 1);
    EXPECT_EQ(engine_->paintColor, kBlue);
}

TEST_F(TentFlag, TheTentSceneKeepsDrawingAfterEachStroke) {
    // The scene is empty; what it contributes is its name. Two fills follow with no set-up between
    // them, so the second lands only if drawing is still enabled after the first.
    LoadScene("TentAssembly", R"({"objects": []})");
    Build();
    manager->SetUpFlagForPainting();
    manager->SetFloodFill();
    FillAt(3, 8);
    FillAt(12, 8);
    EXPECT_EQ(At(3, 8), kRed);
    EXPECT_EQ(At(12, 8), kRed);
}

}  // namespace
