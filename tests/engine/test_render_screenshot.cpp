// The driver's screenshot command in a headless run: the file it writes, its
// size (the scene's reference resolution, --window, or the size asked for) and
// what is in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/app/Module.h"
#include "engine/platform/Log.h"

namespace engine::test {
namespace {

// Runs the whole application headless on a tiny generated game and checks the pictures its script
// takes. The fixture writes the game and scene files, Play writes a script, runs it and returns
// the exit code, and Read turns a picture into its size and two sample pixels. The module adds
// nothing of its own, because the scenes use only Canvas and Image components.
class NoGame final : public Module {
public:
    void RegisterTypes(TypeRegistry&) override {}
    void ResetRunState() override {}
};

class RenderScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("pw-shot-" + std::to_string(::getpid()) + "-" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        // Write creates no folders and doesn't report a failed open, so the tree must exist before
        // the first file is written.
        std::filesystem::create_directories(dir_ / "assets/scenes");
        Write("assets/game.json", R"({"title": "Shots", "firstScene": "Tall", "scenes": ["Tall", "Wide"]})");
        // A red square in the middle of a portrait scene, a green one in a landscape scene.
        Write("assets/scenes/Tall.json", R"({"resolution": [800, 1400], "objects": [{"name": "Canvas", "rect": {},
            "components": [{"type": "Canvas"}], "children": [{"name": "Box", "rect": {"size": [200, 200]},
            "components": [{"type": "Image", "color": "#ff0000"}]}]}]})");
        Write("assets/scenes/Wide.json", R"({"resolution": [1400, 800], "orientation": "landscape", "objects": [
            {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [{"name": "Box",
            "rect": {"size": [200, 200]}, "components": [{"type": "Image", "color": "#00ff00"}]}]}]})");
        wasEcho_ = Log::Echo();
        Log::SetEcho(false);
    }
    void TearDown() override {
        Log::SetEcho(wasEcho_);
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }

    // With both sizes left at 0 the picture takes the scene's own resolution. The script path is
    // absolute, so a test may change the working folder first.
    int Play(const std::string& script, int windowWidth = 0, int windowHeight = 0) {
        Write("script.play", script);
        AppOptions o;
        o.headless = true;
        o.script = (dir_ / "script.play").string();
        o.dataDir = dir_ / "data";
        o.assetDir = dir_ / "assets";
        o.seed = 1;
        o.windowWidth = windowWidth;
        o.windowHeight = windowHeight;
        // Declared before the application so that it is destroyed after it.
        NoGame game;
        Application app(game, o);
        return app.Run();
    }

    struct Picture {
        int width = 0, height = 0;
        SDL_Color centre{}, corner{};
    };
    Picture Read(const std::string& relative) const {
        Picture p;
        SDL_Surface* loaded = IMG_Load((dir_ / relative).string().c_str());
        // EXPECT is used because ASSERT returns without a value and cannot appear in this
        // function. The empty picture returned on failure then fails the caller's size checks.
        EXPECT_NE(loaded, nullptr) << relative << ": " << IMG_GetError();
        if (!loaded) return p;
        // RGBA32 means the bytes R, G, B, A in this order on either endianness, which the lookup
        // below relies on.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        p.width = s->w;
        p.height = s->h;
        auto at = [&](int x, int y) {
            // Rows are stepped by pitch, because a row may be padded beyond 4 bytes per pixel.
            const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            return SDL_Color{px[0], px[1], px[2], px[3]};
        };
        p.centre = at(s->w / 2, s->h / 2);
        p.corner = at(2, 2);
        SDL_FreeSurface(s);
        return p;
    }

    std::filesystem::path dir_;
    bool wasEcho_ = true;
};

// A channel may be off by up to 3. The subtraction happens in int, so it can go below zero before
// abs.
bool Is(SDL_Color c, int r, int g, int b) { return std::abs(c.r - r) < 4 && std::abs(c.g - g) < 4 && std::abs(c.b - b) < 4; }

TEST_F(RenderScreenshot, TheDriverPicturesTheFrameAtTheSizeOfTheScene) {
    const std::string out = (dir_ / "out").string();
    std::filesystem::create_directories(out);
    ASSERT_EQ(Play("screenshot " + out + "/tall.png\n"
                   "screenshot " + out + "/small.png 400x700\n"),
              0);
    const Picture tall = Read("out/tall.png");
    EXPECT_EQ(tall.width, 800);
    EXPECT_EQ(tall.height, 1400);
    EXPECT_TRUE(Is(tall.centre, 255, 0, 0));
    // The box covers x from 300 to 500 and y from 600 to 800, so this corner shows the background.
    EXPECT_TRUE(Is(tall.corner, 142, 214, 245));
    const Picture small = Read("out/small.png");
    EXPECT_EQ(small.width, 400);
    EXPECT_EQ(small.height, 700);
    // 400x700 is exactly half of the scene in both directions, so the box is still in the middle.
    EXPECT_TRUE(Is(small.centre, 255, 0, 0));
}

TEST_F(RenderScreenshot, ALandscapeSceneIsPicturedWideAndAWindowSizeLetterboxesIt) {
    // Overwrites the fixture's game file so that the run starts in the landscape scene.
    Write("assets/game.json", R"({"title": "Shots", "firstScene": "Wide"})");
    ASSERT_EQ(Play("screenshot " + (dir_ / "wide.png").string() + "\n"), 0);
    const Picture wide = Read("wide.png");
    EXPECT_EQ(wide.width, 1400);
    EXPECT_EQ(wide.height, 800);
    EXPECT_TRUE(Is(wide.centre, 0, 255, 0));

    ASSERT_EQ(Play("screenshot " + (dir_ / "boxed.png").string() + "\n", 700, 700), 0);
    const Picture boxed = Read("boxed.png");
    EXPECT_EQ(boxed.width, 700);
    EXPECT_TRUE(Is(boxed.centre, 0, 255, 0));
    // Fitting 1400x800 into 700x700 scales it by 0.5 to 700x400, which leaves 150 rows above and
    // below, and row 2 lies in the upper bar.
    EXPECT_TRUE(Is(boxed.corner, 20, 24, 28));  // a bar above the 700 x 400 picture
}

TEST_F(RenderScreenshot, ARelativePathIsTakenFromTheWorkingFolder) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    const int code = Play("screenshot here.png\n");
    // The working folder belongs to the process, so it is restored before the assertion, which
    // would return early on failure.
    std::filesystem::current_path(before);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(Read("here.png").width, 800);
}

TEST_F(RenderScreenshot, AnUnwritablePathFailsTheScriptAndABadSizeIsAMalformedLine) {
    // Exit code 1 is a command that failed while running; 2 is a line that could not be
    // understood, such as a size that isn't a size or a missing path.
    EXPECT_EQ(Play("screenshot " + (dir_ / "no/such/folder/x.png").string() + "\n"), 1);
    EXPECT_EQ(Play("screenshot x.png big\n"), 2);
    EXPECT_EQ(Play("screenshot\n"), 2);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.png"));
}

}  // namespace
}  // namespace engine::test
