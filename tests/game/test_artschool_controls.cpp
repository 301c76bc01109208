// The art school's controls on small fixtures: palette files, the pinch maths at its edges,
// held sticker transforms and what ends them, bad indices from the scene, a mask of another
// size, and the undo overlay when the undo never reports its end.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include <functional>
#include <sstream>
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTypes.h"
#include "game/RunReset.h"
#include "game/painting/Daubwork.h"
#include "game/painting/PaintUndoManager.h"
#include "game/stations/artschool/PaintSetUp.h"
#include "game/stations/artschool/PaintUtils.h"
#include "game/stations/artschool/PaletteAsset.h"
#include "game/stations/artschool/PinchZoom.h"
#include "game/stations/artschool/Stickers.h"
#include "game/stations/artschool/SubMenusController.h"
#include "tests/engine/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Log;
using engine::Vec2;
using engine::Vec3;
using game::PaintSetUp;
using game::PinchZoom;
using game::StickersController;

// Builds small art school scenes in code and checks that controls cope with awkward input. The
// base fixture registers the types and offers helpers for ticks, pointer events and warnings in
// the log. The derived fixtures each have a Make that wires one set of objects and then ticks, so
// the components start with their fields filled in. Tests call Make first, act on the components
// directly or through queued input, and tick again where the effect needs frames.
class ArtSchoolControls : public engine::test::TestWorld {
public:
    void SetUp() override {
        TestWorld::SetUp();
        // Run-wide state such as the selected sticker is held in statics that outlive a world, so
        // it is reset before each test and again after the world is gone.
        game::RunReset::ResetAll();
        engine::RegisterUiTypes(types_);
        types_.Register<daubwork::Daubwork>();
        types_.Register<daubwork::PaintUndoManager>();
        types_.Register<PaintSetUp>();
        types_.Register<game::SubMenusController>();
        types_.Register<PinchZoom>();
        types_.Register<StickersController>();
        types_.Register<game::Sticker>();
    }
    void TearDown() override {
        TestWorld::TearDown();
        game::RunReset::ResetAll();
    }

    bool Warned(std::string_view text) const {
        // Only lines logged as warnings count; the same text logged as an error does not satisfy a
        // test.
        for (const auto& line : Log::Lines())
            if (line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos) return true;
        return false;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().Tick(kFrame);
    }
    static engine::PointerEventData Event(int id, Vec2 at) {
        engine::PointerEventData e;
        e.pointerId = id;
        // The press position equals the current one, so the event carries no drag distance.
        e.position = e.pressPosition = at;
        return e;
    }
    // False if any axis is NaN or infinite, the usual traces of dividing by a zero length or
    // width.
    static bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

// --- palettes -------------------------------------------------------------------------------

TEST_F(ArtSchoolControls, PaletteFilesLoadOrAreRefusedWithTheReason) {
    // An empty error marks a text that must load; otherwise the refusal has to contain the given
    // words.
    struct Case {
        const char* text;
        std::size_t colours;
        const char* error;
    };
    // The first text mixes the three accepted forms of a colour: hex, a list of four numbers, and
    // hex with alpha. An empty list is a valid palette with no shades, whereas a misspelt key is
    // refused and not ignored.
    const Case cases[] = {
        {R"({"color": ["#ff0000", [0, 1, 0, 1], "#0000ff80"]})", 3, ""},
        {R"({"color": []})", 0, ""},
        {R"({"color": ["#ff0000", "pink"]})", 0, "color[1]: expected a colour"},
        {R"({"colour": ["#ff0000"]})", 0, "unknown key 'colour'"},
        {R"({"color": "#ff0000"})", 0, "must be a list"},
        {R"([1, 2])", 0, "not a JSON object"},
        {"{\"color\": [", 0, "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        game::PaletteRef p = game::PaletteAsset::FromText(c.text, "p.json", error);
        if (*c.error) {
            EXPECT_FALSE(p);
            // Matches a part of the message, so the rest of its wording can change without
            // breaking the test.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            ASSERT_TRUE(p) << error;
            EXPECT_EQ(p->color.size(), c.colours);
        }
    }
}

TEST_F(ArtSchoolControls, EveryShippedPaletteHasTenShades) {
    for (const char* name : {"Berry", "Tangerine", "Sunflower", "Meadow", "Pine", "Sky", "Lake", "Plum", "Rose", "Wood",
                             "Skin", "Grey"}) {
        std::ifstream in(std::filesystem::path(PW_ASSET_DIR) / "data" / "palettes" / (std::string(name) + ".json"));
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        game::PaletteRef p = game::PaletteAsset::FromText(ss.str(), name, error);
        // ASSERT, not EXPECT, because the next line dereferences the palette.
        ASSERT_TRUE(p) << name << ": " << error;
        // A palette that parses but has lost or gained a shade is caught here; parsing alone
        // accepts any number.
        EXPECT_EQ(p->color.size(), 10u) << name;
    }
}

// --- pinch ----------------------------------------------------------------------------------

class ArtSchoolPinch : public ArtSchoolControls {
public:
    PinchZoom* pinch = nullptr;
    GameObject* holder = nullptr;

    // The width is the one thing that varies between tests; zero gives a picture with no extent to
    // measure against.
    void Make(float width) {
        GameObject* area = world().CreateObject("Area", nullptr, true);
        area->rectTransform()->SetSizeDelta({400, 400});
        holder = world().CreateObject("Holder", area, true);
        holder->rectTransform()->SetSizeDelta({width, width});
        pinch = area->AddComponent<PinchZoom>();
        // The target and limits are set before the tick, so the component's first frame already
        // finds them.
        pinch->objectToScale.Reset(holder);
        pinch->zoomSpeed = 0.01f;
        pinch->scaleMax = 3;
        Tick();
    }
    // Two fingers down at a and b, then moved apart by `spread` on each side.
    void Pinch(Vec2 a, Vec2 b, float spread) {
        // The fingers are fed in twice: as queued input, which supplies the positions, and as
        // direct handler calls, which tell the component it is being touched. The tick in between
        // makes the presses current before the moves are queued.
        world().input().QueuePointer(engine::PointerInput::Kind::Down, 0, a);
        world().input().QueuePointer(engine::PointerInput::Kind::Down, 1, b);
        Tick();
        auto e0 = Event(0, a), e1 = Event(1, b);
        pinch->OnPointerDown(e0);
        pinch->OnPointerDown(e1);
        // Both fingers move, so their distance grows by twice the spread: 100 apart with a spread
        // of 20 becomes 140.
        world().input().QueuePointer(engine::PointerInput::Kind::Move, 0, a - Vec2(spread, 0));
        world().input().QueuePointer(engine::PointerInput::Kind::Move, 1, b + Vec2(spread, 0));
        Tick();
    }
};

TEST_F(ArtSchoolPinch, APinchCentredOnThePictureZoomsWithoutLosingItsPlace) {
    Make(200);
    // The midpoint of the fingers falls exactly on the picture's centre, so the offset between
    // them has no length and no direction. Normalising it carelessly would give NaN.
    const Vec2 centre = engine::WorldToScreen(world(), Vec2(holder->transform().position()));
    Pinch(centre - Vec2(50, 0), centre + Vec2(50, 0), 20);
    EXPECT_GT(holder->transform().localScale().x, 1.0f);
    EXPECT_TRUE(Finite(pinch->norm));
    EXPECT_TRUE(std::isfinite(pinch->magnitudeFactor));
    EXPECT_TRUE(Finite(holder->transform().localPosition()));
}

TEST_F(ArtSchoolPinch, AHolderWithoutWidthStaysPutAndFinite) {
    Make(0);
    Pinch({300, 700}, {500, 700}, 30);
    // With a width of zero there is nothing to divide by, so the factor has to be zero and the
    // picture must not move.
    EXPECT_EQ(pinch->magnitudeFactor, 0.0f);
    EXPECT_TRUE(Finite(holder->transform().localPosition()));
    EXPECT_EQ(holder->transform().localPosition(), Vec3(0, 0, 0));
}

TEST_F(ArtSchoolPinch, TheScaleStaysBetweenOneAndItsLargest) {
    Make(200);
    // The fingers go from 100 to 900 apart, far enough to press the scale against scaleMax.
    Pinch({350, 700}, {450, 700}, 400);
    EXPECT_FLOAT_EQ(holder->transform().localScale().x, 3.0f);
    // Now the fingers close to 10 apart, which pushes the scale to its lower limit. At scale 1 the
    // picture also has to return to its home position.
    world().input().QueuePointer(engine::PointerInput::Kind::Move, 0, {395, 700});
    world().input().QueuePointer(engine::PointerInput::Kind::Move, 1, {405, 700});
    Tick();
    EXPECT_FLOAT_EQ(holder->transform().localScale().x, 1.0f);
    EXPECT_EQ(holder->transform().localPosition(), Vec3(0, 0, 0));
}

// --- held sticker transforms ----------------------------------------------------------------

class ArtSchoolStickers : public ArtSchoolControls {
public:
    StickersController* controller = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;

    void Make() {
        GameObject* panel = world().CreateObject("PaintPanel", nullptr, true);
        panel->AddComponent<daubwork::PaintUndoManager>();
        GameObject* holder = world().CreateObject("StickersHolder", panel, true);
        controller = holder->AddComponent<StickersController>();
        controller->scaleFactor = 0.1f;
        // The high limit leaves room to grow, so a hold that wrongly went on would show as a
        // changed scale and not be hidden by the clamp.
        controller->scaleMax = 10;
        a = world().CreateObject("A", holder, true);
        b = world().CreateObject("B", holder, true);
        Tick();
    }
    float ScaleOf(GameObject* o) const { return o->transform().localScale().x; }
};

TEST_F(ArtSchoolStickers, AHoldEndsWhenTheSelectionGoesHiddenOrChanges) {
    struct Case {
        const char* name;
        // The fixture is passed in because the table's lambdas capture nothing and need the
        // current a, b and controller.
        std::function<void(ArtSchoolStickers&)> interrupt;
    };
    const Case cases[] = {
        {"released", [](ArtSchoolStickers& t) { t.controller->StopCoroutineStuff(); }},
        {"another chosen", [](ArtSchoolStickers& t) { StickersController::SelectSticker(t.b); }},
        {"deselected", [](ArtSchoolStickers& t) { t.controller->Done(); }},
        {"hidden", [](ArtSchoolStickers& t) { t.a->SetActive(false); }},
        {"destroyed", [](ArtSchoolStickers& t) { t.world().Destroy(t.a); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest runs these once per test, so the loop rebuilds the world by hand for each
        // case. The first pass discards the world made for the test, and the last one is left for
        // the normal TearDown.
        TearDown();
        SetUp();
        Make();
        StickersController::SelectSticker(a);
        controller->ScaleUp();
        Tick(6);
        // Read before the interruption; any growth afterwards means the hold survived it.
        const float grown = ScaleOf(a);
        EXPECT_GT(grown, 1.0f);
        c.interrupt(*this);
        Tick(12);
        // After destruction a no longer points at a live object and must not be read.
        if (std::string(c.name) != "destroyed") {
            EXPECT_FLOAT_EQ(ScaleOf(a), grown);
        }
        // When b is chosen during the hold, the growth must stop and not carry on with the new
        // selection.
        EXPECT_FLOAT_EQ(ScaleOf(b), 1.0f);
    }
}

TEST_F(ArtSchoolStickers, AHiddenOrDestroyedSelectionCountsAsNone) {
    Make();
    StickersController::SelectSticker(a);
    EXPECT_EQ(StickersController::Selected(), a);
    a->SetActive(false);
    EXPECT_EQ(StickersController::Selected(), nullptr);
    // The step count is taken while the selection is hidden, so an equal count afterwards shows
    // that neither call recorded anything.
    const std::size_t steps = world().Find("PaintPanel")->GetComponent<daubwork::PaintUndoManager>()->steps.size();
    controller->ScaleUp();
    controller->DeleteSelectedSticker();
    EXPECT_EQ(world().Find("PaintPanel")->GetComponent<daubwork::PaintUndoManager>()->steps.size(), steps);
    // Shown again first, so that the null below is due to the destruction and not to being hidden.
    // No tick follows Destroy: the selection has to drop out at once.
    a->SetActive(true);
    world().Destroy(a);
    EXPECT_EQ(StickersController::Selected(), nullptr);
}

TEST_F(ArtSchoolStickers, DeletingRecordsOneStepAndLeavesNothingSelected) {
    Make();
    auto* undo = world().Find("PaintPanel")->GetComponent<daubwork::PaintUndoManager>();
    StickersController::SelectSticker(a);
    controller->DeleteSelectedSticker();
    // The sticker is hidden and not destroyed, and the recorded step still refers to it.
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(StickersController::currentSticker.get(), nullptr);
    // ASSERT, because back() on an empty list would be undefined.
    ASSERT_EQ(undo->steps.size(), 1u);
    EXPECT_EQ(undo->steps.back()->type, -3);
    EXPECT_EQ(undo->steps.back()->sticker.get(), a);
}

// --- the controller -------------------------------------------------------------------------

class ArtSchoolSetUp : public ArtSchoolControls {
public:
    PaintSetUp* setUp = nullptr;
    daubwork::Daubwork* canvas = nullptr;
    daubwork::PaintUndoManager* undo = nullptr;
    GameObject* loading = nullptr;

    // The drawings are handed over before the tick, because the controller picks up its first
    // drawing as it starts. By default there are none.
    void Make(std::vector<std::string> drawings = {}) {
        GameObject* panel = world().CreateObject("PaintPanel", nullptr, true);
        panel->rectTransform()->SetSizeDelta({64, 64});
        world().CreateObject("Mask", panel, true);
        canvas = panel->AddComponent<daubwork::Daubwork>();
        undo = panel->AddComponent<daubwork::PaintUndoManager>();
        loading = world().CreateObject("Loading", nullptr, true);
        // Starts hidden, so finding it active later means that an undo raised it.
        loading->SetActive(false);
        GameObject* manager = world().CreateObject("PaintSetUpManager", nullptr, false);
        setUp = manager->AddComponent<PaintSetUp>();
        setUp->paintEngine.Reset(canvas);
        setUp->undoManager.Reset(undo);
        setUp->loading.Reset(loading);
        setUp->drawings = std::move(drawings);
        Tick();
    }
};

TEST_F(ArtSchoolSetUp, BadIndicesFromTheSceneAreLoggedAndSkipped) {
    Make();
    setUp->ChangeBitmap(10);
    setUp->ChangeBitmap(-1);
    EXPECT_TRUE(Warned("ChangeBitmap: no brush family 10"));
    // Both refused calls must leave the current brush family untouched, neither clamped nor
    // wrapped.
    EXPECT_EQ(setUp->bmpsIndex, 0);
    // Written straight to the field, as a scene could do, which goes round any check in a setter.
    setUp->bmpIndex = 7;
    setUp->UpdateBrushSize();
    EXPECT_TRUE(Warned("UpdateBrushSize: no brush for family 0, size 7"));
    // Size 2 is within range, so this gets past the index check and meets the next one: a family
    // with no sprites.
    setUp->bmpIndex = 2;
    setUp->UpdateBrushSize();  // the families are empty in this scene
    EXPECT_TRUE(Warned("has no sprite 2"));
    setUp->ChangeColor(nullptr);
    EXPECT_TRUE(Warned("ChangeColor: no shade button"));
    setUp->currentDrawing = 5;
    setUp->SetDrawing();
    EXPECT_TRUE(Warned("SetDrawing: no drawing 5 of 0"));
    // Bad scene data is reported as warnings; the error count stays at zero.
    EXPECT_EQ(Log::Count(engine::LogLevel::Error), 0u);
}

TEST_F(ArtSchoolSetUp, AMaskOfAnotherSizeIsRefused) {
    // 16 * 16 pixels of four bytes make 1024 bytes, a valid picture that is merely the wrong size.
    std::vector<std::uint8_t> px(16 * 16 * 4, 0);
    std::filesystem::create_directories(dir_ / "assets" / "art");
    // The file has to exist before Make, whose tick already loads the drawing.
    ASSERT_TRUE(daubwork::SavePng(dir_ / "assets" / "art" / "small.png", 16, 16, px));
    Make({"art/small.png"});
    EXPECT_EQ(canvas->texWidth, PaintSetUp::kCanvasSize);
    EXPECT_TRUE(Warned("is 16 x 16, not the canvas size; not used"));
    // The refused picture must leave no partial mask behind, while the canvas keeps its own size.
    EXPECT_TRUE(canvas->maskPixels.empty());
    EXPECT_TRUE(canvas->useMaskLayerOnly);
}

TEST_F(ArtSchoolSetUp, TheUndoOverlayEndsEvenWhenTheUndoNeverReportsItsEnd) {
    Make();
    // Set by hand with no undo running, so nothing will clear it and only the time limit can end
    // the wait.
    undo->doingWork = true;  // stuck
    setUp->StartUndoCoroutine();
    EXPECT_TRUE(loading->activeSelf());
    setUp->StartUndoCoroutine();  // dropped while the overlay is up
    // Seconds are turned into ticks at 60 per second; the extra 1.2 seconds give the overlay time
    // to go away after the limit.
    Tick(int((PaintSetUp::kUndoWaitLimit + 1.2f) * 60));
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(Warned("Undo did not report its end"));
}

TEST_F(ArtSchoolSetUp, ClearingDuringAHeldStrokeDropsIt) {
    Make();
    // Imitates a stroke in progress: a step that is pending but not yet in the undo list, with
    // drawing switched on.
    canvas->drawUndoStep = std::make_shared<daubwork::UStep>(0);
    canvas->drawEnabled = canvas->drawIntended = true;
    GameObject* menusObject = world().CreateObject("SubMenus", nullptr, true);
    auto* menus = menusObject->AddComponent<game::SubMenusController>();
    menus->paintEngine.Reset(canvas);
    Tick();
    menus->DeleteButton();
    EXPECT_FALSE(canvas->drawUndoStep);
    EXPECT_FALSE(canvas->drawEnabled);
    // The half-made stroke must not reach the undo list either, or a later undo would act on a
    // stroke that was dropped.
    EXPECT_TRUE(undo->steps.empty());
}

}  // namespace

namespace {

TEST_F(ArtSchoolSetUp, ADrawingsLineArtIsNotKeptOnceTheCanvasHasItButABrushIs) {
    std::filesystem::create_directories(dir_ / "assets" / "art");
    const int n = PaintSetUp::kCanvasSize;
    std::vector<std::uint8_t> lines(std::size_t(n) * n * 4, 0);
    // Offset 3 is the alpha byte. The colour bytes stay zero, so setting it to 255 turns the
    // transparent pixel into opaque black.
    for (int x = 0; x < n; ++x) lines[(std::size_t(n / 2) * n + x) * 4 + 3] = 255;  // one black line across
    ASSERT_TRUE(daubwork::SavePng(dir_ / "assets" / "art" / "drawing.png", n, n, lines));
    ASSERT_TRUE(daubwork::SavePng(dir_ / "assets" / "art" / "brush.png", 16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 7)));
    Make({"art/drawing.png"});
    ASSERT_EQ(canvas->maskPixels.size(), lines.size());
    // Samples the line at x = 5. If the canvas were 64 wide, this would be byte (32 * 64 + 5) * 4
    // + 3 = 8215.
    EXPECT_EQ(canvas->maskPixels[(std::size_t(n / 2) * n + 5) * 4 + 3], 255);

    // The returned handle dies at the end of the statement, so the weak pointer stays valid only
    // if something else, such as a cache, still owns the picture.
    const std::weak_ptr<daubwork::PaintTexture> drawing = game::PaintUtils::LoadPicture(world(), "art/drawing.png");
    const std::weak_ptr<daubwork::PaintTexture> brush = game::PaintUtils::LoadPicture(world(), "art/brush.png");
    EXPECT_TRUE(drawing.expired());
    EXPECT_FALSE(brush.expired());
    {
        // While held, the large one is shared rather than read twice.
        const daubwork::TextureHandle held = game::PaintUtils::LoadPicture(world(), "art/drawing.png");
        // Equal handles mean the same object in memory, not merely two pictures with equal pixels.
        EXPECT_EQ(game::PaintUtils::LoadPicture(world(), "art/drawing.png"), held);
    }
    // Read again after: the next drawing change sees the same line art.
    setUp->SetDrawing();
    // The large picture was released above, so this shows that changing the drawing can load it
    // anew with the same result.
    EXPECT_EQ(canvas->maskPixels[(std::size_t(n / 2) * n + 5) * 4 + 3], 255);
    EXPECT_EQ(Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
