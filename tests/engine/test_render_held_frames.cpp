// A window's renderer leaves out a frame that would draw exactly what the last one drew;
// anything that changes a pixel must still be drawn.
#include <functional>

#include "test_render_world.h"

namespace engine::test {
namespace {

class HeldFrames : public RenderTestWorld {
protected:
    // Draws a frame on a renderer that skips unchanged ones; the picture is wiped black
    // first, so a skipped frame shows as black.
    bool Drawn() {
        Frame(16, 28);
        return !renderer_->FrameSkipped();
    }
    void Wipe() {
        SDL_Surface* s = renderer_->surface();
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    }
    void Start() {
        SceneSettings settings = world().sceneSettings();
        settings.referenceResolution = {16, 28};
        world().SetSceneSettings(settings);
        Frame(16, 28);
        renderer_->SetSkipUnchanged(true);
        ASSERT_TRUE(Drawn());
    }
};

TEST_F(HeldFrames, AnUnchangedFrameIsLeftOutAndAnyChangeDrawsIt) {
    Image* image = AddImage("Box", {0, 0}, {8, 8}, ToColor(kRed));
    DynamicTexture canvas(2, 2, "held/canvas");
    GameObject* screen = Box("Canvas", {0, 10}, {4, 4});
    screen->AddComponent<RawImage>()->texture = canvas.name();
    const std::vector<std::uint8_t> green(16, 255);
    Start();

    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a colour", [&] { image->color = ToColor(kBlue); }, true},
        {"nothing again", [] {}, false},
        {"a position", [&] { image->gameObject().transform().SetPosition({1, 0, 0}); }, true},
        {"the pixels of a dynamic texture", [&] { canvas.UpdateAll(green); }, true},
        {"a redraw asked for", [&] { renderer_->RedrawNextFrame(); }, true},
        {"an object hidden", [&] { image->gameObject().SetActive(false); }, true},
        {"nothing, hidden", [] {}, false},
    };
    for (const Case& c : cases) {
        c.change();
        Wipe();
        const bool drawn = Drawn();
        EXPECT_EQ(drawn, c.drawn) << c.what;
        EXPECT_EQ(Pixel(8, 14) == kBlack, !drawn) << c.what;
    }
}

TEST_F(HeldFrames, ADrawnFrameHasThePixelsOfOneDrawnAtOnce) {
    // What lies under the drawings that change is kept between frames: whatever changes,
    // above or below it, the frame must come out as one drawn from nothing.
    SceneSettings settings = world().sceneSettings();
    settings.referenceResolution = {16, 28};
    world().SetSceneSettings(settings);
    Image* back = AddImage("Back", {0, 0}, {12, 20}, ToColor(kGreen));
    Image* middle = AddImage("Middle", {-2, -3}, {6, 6}, ToColor(kWhite, 0.5f));
    Image* front = AddImage("Front", {2, 3}, {6, 6}, ToColor(kBlue, 0.5f));
    const auto pixels = [&] {
        std::vector<Rgb> all;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 16; ++x) all.push_back(Pixel(x, y));
        return all;
    };
    const std::function<void()> steps[] = {
        [] {},
        [&] { front->color = ToColor(kRed, 0.5f); },
        [&] { front->color = ToColor(kBlue, 0.7f); },
        [&] { front->gameObject().transform().SetPosition({3, 2, 0}); },
        [&] { middle->color = ToColor(kBlack, 0.5f); },
        [&] { front->color = ToColor(kWhite, 0.2f); },
        [&] { back->color = ToColor(kRed); },
        [&] { front->color = ToColor(kGreen, 0.5f); },
        [&] { front->gameObject().SetActive(false); },
        [&] { front->gameObject().SetActive(true); },
    };
    Frame(16, 28);
    int step = 0;
    for (const auto& change : steps) {
        change();
        renderer_->SetSkipUnchanged(false);
        Frame(16, 28);
        const std::vector<Rgb> direct = pixels();
        renderer_->SetSkipUnchanged(true);
        Wipe();
        ASSERT_TRUE(Drawn()) << "step " << step;
        EXPECT_EQ(pixels(), direct) << "step " << step;
        // Twice: the second frame starts from what the first one kept.
        renderer_->RedrawNextFrame();
        Wipe();
        ASSERT_TRUE(Drawn()) << "step " << step;
        EXPECT_EQ(pixels(), direct) << "step " << step << ", again";
        ++step;
    }
}

}  // namespace
}  // namespace engine::test
