// Textures: the pixel-density rule and its per-file override, dynamic textures
// that game code writes row by row, cut-outs, and asset look-up across the two folders.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include "engine/render/Cutout.h"
#include "test_render_world.h"

namespace engine::test {
namespace {

class RenderTextures : public RenderTestWorld {
protected:
    // Raw image across 400 x 800 units at the origin showing `texture`.
    RawImage* Screen(const std::string& texture) {
        GameObject* o = Box("Screen", {0, 0}, {400, 800});
        RawImage* raw = o->AddComponent<RawImage>();
        raw->texture = texture;
        return raw;
    }
    // A 4 x 8 picture, bottom row first, every pixel `c`.
    static std::vector<std::uint8_t> Picture(Rgb c) {
        std::vector<std::uint8_t> p;
        for (int i = 0; i < 4 * 8; ++i)
            p.insert(p.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b), 255});
        return p;
    }
    // The centre of row `row` (0 at the bottom) of the 8-row picture.
    Rgb RowColour(int row) const { return At({0, -400 + 100 * row + 50.0f}); }
};

TEST_F(RenderTextures, PixelsPerUnitFollowTheFolderTheArtIsBuiltInto) {
    struct Row {
        const char* path;
        float expectedUnits;  // of a 40-pixel square
    } rows[] = {
        {"art/ui/thing.png", 20},             // 2x art
        {"art/painting/lines.png", 40},       // 1x line art
        {"textures/plain.png", 40},           // anything else: 1x
        {"art/ui/override.png", 10},          // the sprite table says 4 pixels a unit
    };
    std::filesystem::create_directories(dir_ / "assets/art");
    WriteAsset("art/sprites.json", R"({"art/ui/override.png": {"pixelsPerUnit": 4}})");
    std::string error;
    auto r = Renderer::Offscreen(64, 64, error);
    ASSERT_TRUE(r) << error;
    r->SetAssetRoots({{}, dir_ / "assets"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        WriteSolidPng(row.path, 40, 40, {1, 2, 3, 255});
        const TextureId id = r->Texture(row.path);
        EXPECT_GT(id, Renderer::kPlaceholder);
        EXPECT_EQ(r->TextureSize(id), (Vec2{row.expectedUnits, row.expectedUnits}));
    }
}

TEST_F(RenderTextures, EverySpriteTableUnderArtIsMergedAndAPathSetTwiceNamesBothFiles) {
    for (const char* folder : {"demo", "broken", "list"}) std::filesystem::create_directories(dir_ / "assets/art/stations" / folder);
    WriteAsset("art/sprites.json", R"({"art/ui/a.png": {"pixelsPerUnit": 4}})");
    WriteAsset("art/stations/demo/sprites.json",
               R"({"art/stations/demo/b.png": {"pivot": [0.5, 0.1]}, "art/ui/a.png": {"pixelsPerUnit": 1}})");
    // A broken entry spoils its whole file, not just the entries after it.
    WriteAsset("art/stations/broken/sprites.json", R"({"art/stations/broken/good.png": {"pixelsPerUnit": 3},
                                                       "art/stations/broken/bad.png": {"pivot": [1]}})");
    WriteAsset("art/stations/list/sprites.json", "[1, 2]");
    // The built folder's table is overridden by the source folder's, which is no clash.
    const auto built = dir_ / "built";
    std::filesystem::create_directories(built / "art");
    std::ofstream(built / "art/sprites.json") << R"({"art/ui/a.png": {"pixelsPerUnit": 2}, "art/ui/built.png": {"pixelsPerUnit": 5}})";

    Log::Clear();
    SpriteTable table;
    table.Load({built, dir_ / "assets"});
    ASSERT_TRUE(table.Find("art/ui/a.png"));
    EXPECT_EQ(table.Find("art/ui/a.png")->pixelsPerUnit, 4);  // the first file in path order keeps it
    ASSERT_TRUE(table.Find("art/stations/demo/b.png"));
    EXPECT_EQ(table.Find("art/stations/demo/b.png")->pivot, (Vec2{0.5f, 0.1f}));
    ASSERT_TRUE(table.Find("art/ui/built.png"));
    EXPECT_EQ(table.Find("art/ui/built.png")->pixelsPerUnit, 5);
    EXPECT_FALSE(table.Find("art/stations/broken/good.png"));

    std::vector<std::string> errors;
    for (const auto& line : Log::Lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 3u);
    auto has = [&](std::initializer_list<std::string_view> parts) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return std::all_of(parts.begin(), parts.end(), [&](std::string_view p) { return e.find(p) != std::string::npos; });
        });
    };
    EXPECT_TRUE(has({"art/stations/demo/sprites.json: 'art/ui/a.png' is already set by ", "assets/art/sprites.json"}));
    EXPECT_TRUE(has({"art/stations/broken/sprites.json: ", "its sprite settings are ignored"}));
    EXPECT_TRUE(has({"art/stations/list/sprites.json: expected an object"}));
}

TEST_F(RenderTextures, ArtDrawnSmallerThanItsPixelsIsAveragedNotPicked) {
    // One-pixel black and white stripes: at half size each screen pixel covers two of
    // them and must show their mean, at any scale, turned or not.
    WritePng("art/test/stripes.png", 64, 64, [](int x, int) {
        return x % 2 ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 0, 255};
    });
    SpriteRenderer* s = AddSprite("Stripes", "art/test/stripes.png", {0, 0, 0});  // 32 units: 2 pixels a unit
    for (float turn : {0.0f, 30.0f})
        for (auto [w, h] : {std::pair{800, 1400}, {400, 700}, {200, 350}}) {
            SCOPED_TRACE(std::to_string(w) + " wide, turned " + std::to_string(turn));
            s->transform().SetLocalEulerZ(turn);
            const Renderer& r = Frame(w, h);
            const float scale = r.outputScale();
            for (Vec2 p : {Vec2{-9, 5}, Vec2{3, -7}, Vec2{8, 9}}) EXPECT_RGB_NEAR(At(p, scale), (Rgb{128, 128, 128}));
        }
}

TEST_F(RenderTextures, TheBuiltFolderIsSearchedBeforeTheSourceFolder) {
    const auto built = dir_ / "built";
    WriteSolidPng("art/ui/both.png", 4, 4, {0, 255, 0, 255});
    WriteSolidPng("art/ui/source_only.png", 4, 4, {0, 0, 255, 255});
    std::filesystem::create_directories(built / "art/ui");
    std::filesystem::copy_file(dir_ / "assets/art/ui/source_only.png", built / "art/ui/both.png");  // blue in built
    AssetRoots roots{built, dir_ / "assets"};
    EXPECT_EQ(FindAssetFile(roots, "art/ui/both.png"), built / "art/ui/both.png");
    EXPECT_EQ(FindAssetFile(roots, "art/ui/source_only.png"), dir_ / "assets/art/ui/source_only.png");
    EXPECT_TRUE(FindAssetFile(roots, "art/ui/none.png").empty());
    EXPECT_TRUE(FindAssetFile(roots, "../assets/art/ui/both.png").empty());
}

TEST_F(RenderTextures, ADynamicTextureShowsOnlyTheRowsItWasGiven) {
    DynamicTexture canvas(4, 8, "paint/canvas");
    canvas.filter = DynamicTexture::Filter::Point;
    std::vector<std::uint8_t> pixels = Picture(kRed);
    canvas.UpdateAll(pixels);
    Screen(canvas.name());
    Frame();
    for (int row = 0; row < 8; ++row) EXPECT_RGB_NEAR(RowColour(row), kRed) << "row " << row;

    // Every byte changes, but only rows 2..4 are said to have changed.
    pixels = Picture(kBlue);
    canvas.UpdateRows(2, 3, pixels);
    Frame();
    for (int row = 0; row < 8; ++row) EXPECT_RGB_NEAR(RowColour(row), (row >= 2 && row <= 4) ? kBlue : kRed) << "row " << row;

    // Later rows follow on the next frame; rows past the picture are ignored.
    canvas.UpdateRows(6, 5, pixels);
    Frame();
    for (int row = 0; row < 8; ++row) EXPECT_RGB_NEAR(RowColour(row), (row == 5 || row < 2) ? kRed : kBlue) << "row " << row;
}

TEST_F(RenderTextures, ADynamicTextureKeepsItsPixelsUntilFirstDrawnAndIsForgottenWhenGone) {
    auto canvas = std::make_unique<DynamicTexture>(4, 8);
    EXPECT_EQ(DynamicTexture::Find(canvas->name()), canvas.get());
    canvas->filter = DynamicTexture::Filter::Point;
    std::vector<std::uint8_t> pixels = Picture(kGreen);
    canvas->UpdateRows(0, 4, pixels);  // before any renderer saw it
    canvas->UpdateRows(4, 4, pixels);
    RawImage* raw = Screen(canvas->name());
    Frame();
    EXPECT_RGB_NEAR(RowColour(0), kGreen);
    EXPECT_RGB_NEAR(RowColour(7), kGreen);

    const std::string name = canvas->name();
    canvas.reset();
    EXPECT_EQ(DynamicTexture::Find(name), nullptr);
    Frame();  // the name now means a file, which does not exist
    EXPECT_EQ(LogLinesWith("Texture '" + name + "'"), 1u);
    raw->texture.clear();
}

TEST_F(RenderTextures, ADynamicTextureWithASourceReadsTheMarkedRowsFromItWhenDrawn) {
    std::vector<std::uint8_t> pixels = Picture(kRed);
    bool there = true;
    DynamicTexture canvas(4, 8, [&]() -> std::span<const std::uint8_t> {
        if (!there) return {};
        return pixels;
    });
    EXPECT_EQ(canvas.TopRowFirst(), nullptr);  // no copy of its own
    canvas.filter = DynamicTexture::Filter::Point;
    RawImage* raw = Screen(canvas.name());
    Frame();
    for (int row = 0; row < 8; ++row) EXPECT_RGB_NEAR(RowColour(row), kRed) << "row " << row;

    // Every byte changes; the rows marked are read as they are when drawn.
    pixels = Picture(kGreen);
    canvas.MarkRows(2, 3);
    pixels = Picture(kBlue);
    Frame();
    for (int row = 0; row < 8; ++row) EXPECT_RGB_NEAR(RowColour(row), (row >= 2 && row <= 4) ? kBlue : kRed) << "row " << row;

    // A source with nothing to give keeps what is shown, and its marks wait for it.
    there = false;
    canvas.MarkRows(6, 5);
    Frame();
    EXPECT_RGB_NEAR(RowColour(7), kRed);
    there = true;
    Frame();
    for (int row = 0; row < 8; ++row) EXPECT_RGB_NEAR(RowColour(row), (row == 5 || row < 2) ? kRed : kBlue) << "row " << row;

    // Pixels handed in are not its business.
    const std::uint64_t version = canvas.version();
    canvas.UpdateAll(Picture(kGreen));
    EXPECT_EQ(canvas.version(), version);
    EXPECT_EQ(LogLinesWith("reads its own source"), 1u);
    raw->texture.clear();
}

TEST_F(RenderTextures, ADynamicTextureWithASourceReachesAWindowsTextureThroughTheChangedRowsOnly) {
    // A renderer that is not off screen (as in a window) keeps its own streaming texture.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 4, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
        Renderer r(sdl);
        // Bottom row first; odd and even rows differ, so rows sent out of order show.
        auto striped = [](Rgb even, Rgb odd) {
            std::vector<std::uint8_t> out;
            for (int row = 0; row < 8; ++row)
                for (int x = 0; x < 4; ++x) {
                    const Rgb c = row % 2 ? odd : even;
                    out.insert(out.end(), {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), std::uint8_t(255)});
                }
            return out;
        };
        std::vector<std::uint8_t> pixels = striped(kRed, kGreen);
        DynamicTexture canvas(4, 8, [&] { return std::span<const std::uint8_t>(pixels); });
        canvas.filter = DynamicTexture::Filter::Point;
        auto frame = [&] {
            r.BeginFrame({4, 8}, {0, 0, 0, 1});
            const Color white{1, 1, 1, 1};
            r.DrawQuad(r.Texture(canvas.name()), {Vertex{{-2, -4}, {0, 0}, white}, Vertex{{-2, 4}, {0, 1}, white},
                                                  Vertex{{2, 4}, {1, 1}, white}, Vertex{{2, -4}, {1, 0}, white}});
            r.EndFrame();
        };
        // Row `row` counted from the bottom, as the canvas counts.
        auto shown = [&](int row) {
            const Uint8* p = static_cast<const Uint8*>(target->pixels) + (7 - row) * target->pitch + 4;
            return Rgb{p[0], p[1], p[2]};
        };
        frame();
        for (int row = 0; row < 8; ++row) EXPECT_RGB_NEAR(shown(row), row % 2 ? kGreen : kRed) << "row " << row;
        pixels = striped(kBlue, kWhite);
        canvas.MarkRows(2, 3);
        frame();
        for (int row = 0; row < 8; ++row) {
            const bool sent = row >= 2 && row <= 4;
            EXPECT_RGB_NEAR(shown(row), sent ? (row % 2 ? kWhite : kBlue) : (row % 2 ? kGreen : kRed)) << "row " << row;
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

TEST_F(RenderTextures, ADynamicTextureFirstDrawnWhileItsSourceIsEmptyShowsItOnceItComes) {
    std::vector<std::uint8_t> pixels;
    DynamicTexture canvas(4, 8, [&] { return std::span<const std::uint8_t>(pixels); });
    canvas.filter = DynamicTexture::Filter::Point;
    RawImage* raw = Screen(canvas.name());
    Frame();
    pixels = Picture(kGreen);  // nothing marked: the first copy is still owed
    Frame();
    for (int row = 0; row < 8; ++row) EXPECT_RGB_NEAR(RowColour(row), kGreen) << "row " << row;
    raw->texture.clear();
}

TEST_F(RenderTextures, ACutoutShowsExactlyThePixelsWhoseMaskValueIsNotBelowTheCutoff) {
    // A mask of the picture's own size, so each pixel's mask value is its red byte.
    constexpr int kW = 70, kH = 40;  // more than one tile each way, the last ones cut short
    auto picture = [](int x, int y) {
        return SDL_Color{Uint8(x * 7), Uint8(y * 11), Uint8(x ^ y), Uint8((x * 29 + y * 13) % 256)};
    };
    auto value = [](int x, int y) { return Uint8((x * 53 + y * 97 + x * y) % 256); };
    WritePng("art/test/picture.png", kW, kH, picture);
    WritePng("art/test/mask.png", kW, kH, [&](int x, int y) { return SDL_Color{value(x, y), 0, 0, 255}; });
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
        Cutout cut;
        std::string error;
        ASSERT_TRUE(cut.Load(sdl, dir_ / "assets/art/test/picture.png", dir_ / "assets/art/test/mask.png", error)) << error;
        ASSERT_EQ(cut.width(), kW);
        for (float cutoff : {0.0f, 0.3f, 0.7f, 0.2f, 1.0f, 1.01f, 0.0f, 0.5f, 0.5f, 0.51f, 0.05f}) {
            SCOPED_TRACE("cutoff " + std::to_string(cutoff));
            SDL_Texture* t = cut.Apply(cutoff);
            ASSERT_NE(t, nullptr);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(sdl, t, nullptr, nullptr);
            SDL_RenderFlush(sdl);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            const int threshold = std::clamp(int(std::ceil(cutoff * 255.0f - 1e-3f)), 0, 256);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const Uint8* p = static_cast<const Uint8*>(target->pixels) + y * target->pitch + x * 4;
                    const SDL_Color c = picture(x, y);
                    const Uint8 alpha = value(x, y) < threshold ? 0 : c.a;
                    ASSERT_EQ(p[3], alpha) << x << ", " << y;
                    if (alpha) {
                        ASSERT_EQ((std::array<Uint8, 3>{p[0], p[1], p[2]}), (std::array<Uint8, 3>{c.r, c.g, c.b})) << x << ", " << y;
                    }
                }
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

TEST_F(RenderTextures, ADynamicTextureRejectsABufferOfTheWrongSize) {
    DynamicTexture canvas(4, 8);
    std::vector<std::uint8_t> wrong(10);
    canvas.UpdateRows(0, 8, wrong);
    EXPECT_EQ(LogLinesWith("expected 128"), 1u);
    EXPECT_EQ(canvas.version(), 0u);
}

TEST_F(RenderTextures, TwoDynamicTexturesCannotShareAName) {
    DynamicTexture a(2, 2, "paint/same");
    DynamicTexture b(2, 2, "paint/same");
    EXPECT_EQ(a.name(), "paint/same");
    EXPECT_NE(b.name(), "paint/same");
    EXPECT_EQ(DynamicTexture::Find("paint/same"), &a);
    EXPECT_EQ(DynamicTexture::Find(b.name()), &b);
}

TEST_F(RenderTextures, PicturesGoWithTheSceneThatDrewThemAndSharedOnesStay) {
    std::string error;
    auto r = Renderer::Offscreen(16, 16, error);
    ASSERT_TRUE(r) << error;
    r->SetAssetRoots({{}, dir_ / "assets"});
    WriteSolidPng("art/ui/shared.png", 8, 8, {1, 2, 3, 255});
    WriteSolidPng("art/ui/old.png", 8, 8, {4, 5, 6, 255});
    const int world = 0;
    auto frame = [&](int scene, std::initializer_list<const char*> drawn) {
        r->NoteScene(&world, scene);
        r->BeginFrame({16, 16}, {0, 0, 0, 1});
        for (const char* path : drawn) EXPECT_GT(r->Texture(path), Renderer::kPlaceholder) << path;
        r->EndFrame();
    };
    frame(0, {"art/ui/shared.png", "art/ui/old.png"});
    // The same scene keeps what it drew once, however long it goes undrawn.
    for (std::uint64_t i = 0; i < 2 * Renderer::kFramesBeforeRelease; ++i) frame(0, {"art/ui/shared.png"});
    EXPECT_EQ(r->loadedTextures(), 2u);
    for (std::uint64_t i = 0; i <= Renderer::kFramesBeforeRelease; ++i) frame(1, {"art/ui/shared.png"});
    EXPECT_EQ(r->loadedTextures(), 1u);
    // A scene that loads a picture of its own lets the last scene's go first.
    frame(2, {"art/ui/shared.png", "art/ui/old.png"});
    EXPECT_EQ(r->loadedTextures(), 2u);
    WriteSolidPng("art/ui/third.png", 8, 8, {7, 8, 9, 255});
    frame(3, {"art/ui/shared.png", "art/ui/third.png"});
    EXPECT_EQ(r->loadedTextures(), 2u);  // shared and third: old went before third came
    // Asked for again, the picture comes back whole.
    const TextureId back = r->Texture("art/ui/old.png");
    EXPECT_GT(back, Renderer::kPlaceholder);
    EXPECT_EQ(r->TextureSize(back), (Vec2{4, 4}));
    EXPECT_EQ(r->loadedTextures(), 3u);
}

TEST_F(RenderTextures, APictureDrawnSmallLetsItsFinerLevelsGoAndDrawsTheSameWhenLargeAgain) {
    WritePng("art/ui/big.png", 64, 64, [](int x, int y) { return SDL_Color{Uint8(x * 4), Uint8(y * 4), Uint8((x ^ y) * 4), Uint8(128 + x)}; });
    const int world = 0;
    auto frame = [&](Renderer& r, float size, bool turned) {
        r.NoteScene(&world, 0);
        r.BeginFrame({64, 64}, {0, 0, 0, 1});
        const TextureId id = r.Texture("art/ui/big.png");
        const float h = size / 2, lean = turned ? 3.0f : 0.0f;  // turned: drawn as triangles, not copied
        r.DrawQuad(id, {Vertex{{-h + lean, -h}, {0, 0}, {1, 1, 1, 1}}, Vertex{{-h, h}, {0, 1}, {1, 1, 1, 1}},
                        Vertex{{h - lean, h}, {1, 1}, {1, 1, 1, 1}}, Vertex{{h, -h}, {1, 0}, {1, 1, 1, 1}}});
        r.EndFrame();
    };
    auto picture = [](const SDL_Surface* s) {
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            bytes.insert(bytes.end(), row, row + s->w * 4);
        }
        return bytes;
    };
    // Off screen (the renderer's own rasteriser) and as in a window (SDL's copies and triangles).
    struct Target {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* sdl = nullptr;
        std::unique_ptr<Renderer> renderer;
        explicit Target(bool offscreen) {
            std::string error;
            if (offscreen) {
                renderer = Renderer::Offscreen(64, 64, error);
                return;
            }
            surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
            sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
            if (sdl) renderer = std::make_unique<Renderer>(sdl);
        }
        ~Target() {
            renderer.reset();
            if (sdl) SDL_DestroyRenderer(sdl);
            if (surface) SDL_FreeSurface(surface);
        }
        const SDL_Surface* picture() const { return surface ? surface : renderer->surface(); }
    };
    for (const bool offscreen : {true, false})
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(std::string(offscreen ? "off screen, " : "window, ") + (turned ? "turned" : "upright"));
        Target target(offscreen), reference(offscreen);
        ASSERT_TRUE(target.renderer && reference.renderer);
        Renderer* r = target.renderer.get();
        Renderer* fresh = reference.renderer.get();
        r->SetAssetRoots({{}, dir_ / "assets"});
        fresh->SetAssetRoots({{}, dir_ / "assets"});
        frame(*r, 16, turned);
        const size_t whole = r->heldPictureBytes();
        for (std::uint64_t i = 0; i < 2 * Renderer::kFramesBeforeTrim; ++i) frame(*r, 16, turned);
        EXPECT_LT(r->heldPictureBytes(), whole / 8);  // 64 and 32 pixels a side let go
        frame(*fresh, 16, turned);
        EXPECT_EQ(picture(target.picture()), picture(reference.picture()));

        // Drawn at full size again: read again, and the same pixels as a renderer that kept them.
        frame(*r, 64, turned);
        frame(*fresh, 64, turned);
        EXPECT_EQ(r->heldPictureBytes(), whole);
        EXPECT_EQ(picture(target.picture()), picture(reference.picture()));
        EXPECT_EQ(r->missingCount(), 0u);
    }
}

}  // namespace
}  // namespace engine::test
