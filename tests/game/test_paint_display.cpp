// The canvas seams over the engine: what a canvas paints is what the renderer shows (only the
// changed rows streamed), and a pointer over the shown canvas hits the pixel shown there.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "game/painting/CanvasDisplay.h"
#include "game/painting/Daubwork.h"
#include "game/painting/PaintUndoManager.h"
#include "tests/engine/test_render_world.h"

namespace {

using daubwork::Color32;
using daubwork::Daubwork;
using daubwork::RayHitKind;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::test::Rgb;

constexpr int kSize = 16;
constexpr Color32 kPaintWhite{255, 255, 255, 255};

class PaintDisplay : public engine::test::RenderTestWorld {
protected:
    void SetUp() override {
        RenderTestWorld::SetUp();
        engine::RegisterPhysicsTypes(types_);
        types_.Register<Daubwork>();
        types_.Register<daubwork::PaintUndoManager>();
        world().AddSystem(engine::MakePhysicsSystem(world()));
        daubwork::AddCanvasSeams(world());
        display_ = world().GetSystem<daubwork::CanvasTextureDisplay>();
        raycaster_ = world().GetSystem<daubwork::PhysicsCanvasRaycaster>();
    }

    // A 16 x 16 white canvas on a world quad, 4 world units a pixel and turned, as the tent flag
    // would be: the quad is drawn by its mesh renderer through the material's "_MainTex".
    Daubwork& MakeFlag() {
        flag_ = world().CreateObject("Flag");
        flag_->transform().SetPosition({120, -260, 0});
        flag_->transform().SetLocalEulerZ(30);
        flag_->transform().SetLocalScale({4, 4, 1});
        EXPECT_TRUE(daubwork::BuildCanvasQuad(*flag_, {kSize, kSize}));
        canvas_ = flag_->AddComponent<Daubwork>();
        canvas_->createCanvasMesh = false;
        canvas_->SetMandalaTexture(daubwork::MakeSolidTexture("paper", kSize, kSize, kPaintWhite), daubwork::FilterMode::Point);
        Tick();  // start-up
        return *canvas_;
    }

    // The world point at the centre of canvas pixel (x, y), and where the pointer shows it.
    Vec2 WorldAt(int x, int y) const {
        return Vec2(flag_->transform().TransformPoint({x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f, 0}));
    }
    Vec2 ScreenAt(int x, int y) const { return engine::WorldToScreen(*world_, WorldAt(x, y)); }

    engine::DynamicTexture& Shown() {
        engine::DynamicTexture* t = display_->Find(*canvas_->tex);
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // Pixel (x, y) of the shown texture (y = 0 the bottom row, as the canvas counts).
    Color32 ShownPixel(int x, int y) {
        const engine::DynamicTexture::Pixels shown = Shown().Read();
        EXPECT_NE(shown.top, nullptr);
        if (!shown.top) return {};
        const std::uint8_t* p = shown.Row(kSize - 1 - y) + std::size_t(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    daubwork::CanvasTextureDisplay* display_ = nullptr;
    daubwork::PhysicsCanvasRaycaster* raycaster_ = nullptr;
    GameObject* flag_ = nullptr;
    Daubwork* canvas_ = nullptr;
};

TEST_F(PaintDisplay, WhatTheCanvasPaintsIsShownAndOnlyItsChangedRowsAreSent) {
    Daubwork& canvas = MakeFlag();
    ASSERT_EQ(canvas.display(), display_);
    EXPECT_EQ(ShownPixel(5, 9), kPaintWhite);
    Frame();  // the renderer takes the first full upload
    EXPECT_RGB_NEAR(At(WorldAt(5, 9)), engine::test::kWhite);

    // One dab of a red circle of radius 2 where a pen above pixel (5, 9) points into the screen.
    canvas.SetVectorBrush(daubwork::VectorBrush::Circle, 2, 2, {1, 0, 0, 1}, nullptr, true, true, false, true);
    canvas.brushAlphaStrength = 1;
    GameObject* pen = world().CreateObject("Pen");
    pen->transform().SetPosition(Vec3(WorldAt(5, 9), 0));
    canvas.ImmediateDraw(pen);

    EXPECT_EQ(ShownPixel(5, 9), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(ShownPixel(12, 2), kPaintWhite);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::uint8_t* p = canvas.pixels.data() + (std::size_t(y) * kSize + std::size_t(x)) * 4;
            ASSERT_EQ(ShownPixel(x, y), (Color32{p[0], p[1], p[2], p[3]})) << x << ", " << y;
        }
    // Taking the changed rows here, as a renderer would, shows that only the circle's were sent.
    const auto rows = Shown().TakeChangedRows();
    EXPECT_LE(rows.count, 5);
    EXPECT_LE(rows.top, kSize - 1 - 9);
    EXPECT_GT(rows.top + rows.count, kSize - 1 - 9);

    // A second dab, on other rows, reaches the screen with the next frame.
    pen->transform().SetPosition(Vec3(WorldAt(11, 2), 0));
    canvas.ImmediateDraw(pen);
    Frame();
    EXPECT_RGB_NEAR(At(WorldAt(11, 2)), engine::test::kRed);
    EXPECT_RGB_NEAR(At(WorldAt(14, 13)), engine::test::kWhite);
}

TEST_F(PaintDisplay, APointerOverTheShownCanvasHitsThePixelShownThere) {
    Daubwork& canvas = MakeFlag();
    struct Case {
        int x, y;
    };
    for (const Case c : {Case{0, 0}, Case{15, 15}, Case{3, 12}, Case{15, 0}, Case{8, 1}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const daubwork::CanvasRayHit hit = raycaster_->CastFromScreen(canvas, ScreenAt(c.x, c.y));
        ASSERT_EQ(hit.kind, RayHitKind::Canvas);
        const Vec2 pixel = daubwork::TextureCoordToPixel(hit.textureCoord, kSize, kSize);
        EXPECT_EQ(int(pixel.x), c.x);
        EXPECT_EQ(int(pixel.y), c.y);
    }
    EXPECT_EQ(raycaster_->CastFromScreen(canvas, engine::WorldToScreen(*world_, WorldAt(-3, 8))).kind, RayHitKind::Miss);

    // Something lying over the canvas takes the ray; outside the layer mask the canvas is not hit.
    GameObject* sticker = world().CreateObject("Sticker");
    sticker->transform().SetPosition(Vec3(WorldAt(3, 12), 0));
    sticker->AddComponent<engine::BoxCollider2D>()->SetSize({6, 6});
    EXPECT_EQ(raycaster_->CastFromScreen(canvas, ScreenAt(3, 12)).kind, RayHitKind::OtherCollider);
    EXPECT_EQ(raycaster_->CastFromScreen(canvas, ScreenAt(12, 3)).kind, RayHitKind::Canvas);
    canvas.paintLayerMask = ~(1 << flag_->layer());
    EXPECT_EQ(raycaster_->CastFromScreen(canvas, ScreenAt(12, 3)).kind, RayHitKind::Miss);
}

TEST_F(PaintDisplay, TheMaskShowsOnTheFirstChildsRawImageAboveThePaint) {
    flag_ = world().CreateObject("Flag");
    GameObject* lineArt = world().CreateObject("LineArt", flag_, true);
    lineArt->AddComponent<engine::RawImage>();
    ASSERT_TRUE(daubwork::BuildCanvasQuad(*flag_, {kSize, kSize}));
    canvas_ = flag_->AddComponent<Daubwork>();
    canvas_->createCanvasMesh = false;
    canvas_->SetMandalaTexture(daubwork::MakeSolidTexture("paper", kSize, kSize, kPaintWhite), daubwork::FilterMode::Point);
    Tick();
    // A grey line (0.5: kept as a line) over an empty half (0.2: cleared).
    auto mask = daubwork::MakeSolidTexture("lines", kSize, kSize, {51, 51, 51, 51});
    for (int x = 0; x < kSize; ++x) mask->SetPixel(x, 4, {128, 128, 128, 128});
    ASSERT_TRUE(canvas_->SetMandalaMask(mask, daubwork::FilterMode::Point));
    ASSERT_NE(canvas_->maskToShow, nullptr);
    engine::DynamicTexture* shown = display_->Find(*canvas_->maskToShow);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(lineArt->GetComponent<engine::RawImage>()->texture, shown->name());
    const engine::DynamicTexture::Pixels rows = shown->Read();
    ASSERT_NE(rows.top, nullptr);
    const std::uint8_t* line = rows.Row(kSize - 1 - 4);
    const std::uint8_t* empty = rows.Row(0);
    EXPECT_EQ(line[3], 255);
    EXPECT_EQ(empty[3], 0);
    // The paint itself stays on the quad's material.
    EXPECT_EQ(flag_->GetComponent<engine::Material>()->GetTexture("_MainTex"), display_->Find(*canvas_->tex)->name());
}

TEST_F(PaintDisplay, ShowingWithoutATargetIsLoggedAndSkipped) {
    GameObject* bare = world().CreateObject("Bare");
    auto texture = daubwork::MakeSolidTexture("paper", 4, 4, kPaintWhite);
    display_->ShowTexture(bare, "RawImage", texture);
    EXPECT_EQ(LogLinesWith("has no raw image to show the canvas on"), 1u);
    display_->ShowTexture(nullptr, "_MainTex", texture);
    EXPECT_EQ(LogLinesWith("no object to show 'paper' on"), 1u);
    display_->ShowTexture(bare, "_MainTex", daubwork::MakeSolidTexture("nothing", 0, 0, kPaintWhite));
    EXPECT_EQ(LogLinesWith("'nothing' has no pixels"), 1u);
    display_->UploadRows(*daubwork::MakeSolidTexture("stranger", 4, 4, kPaintWhite), 0, 4);
    EXPECT_EQ(LogLinesWith("rows of 'stranger', which is not shown, are ignored"), 1u);
    // A texture that is gone is forgotten.
    display_->ShowTexture(bare, "_MainTex", texture);
    EXPECT_EQ(display_->TextureCount(), 1u);
    texture.reset();
    display_->SceneChanged(world());
    EXPECT_EQ(display_->TextureCount(), 0u);
}

}  // namespace
