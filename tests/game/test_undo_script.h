// Painting scripts for the undo tests: a seeded mix of strokes with every brush kind, fills,
// gaps outside the canvas and sticker steps, played through the engine's real input paths,
// with the canvas recorded after every step so each undo can be checked against it.
#pragma once

#include <random>

#include "tests/game/test_paint_world.h"

namespace painttest {

// Cells of line art for the fills: a frame of lines at x = 5 and x = 10 and y = 7.
inline const Art kUndoCells = {
    ".....#....#.....", ".....#....#.....", ".....#....#.....", ".....#....#.....", ".....#....#.....",
    ".....#....#.....", ".....#....#.....", ".....#....#.....", "################", ".....#....#.....",
    ".....#....#.....", ".....#....#.....", ".....#....#.....", ".....#....#.....", ".....#....#.....",
    ".....#....#....."};

class UndoWorld : public PaintWorld {
public:
    // states[k]: the canvas after k steps; states[0] is the base image.
    std::vector<std::vector<std::uint8_t>> states;
    std::vector<engine::GameObject*> stickers;

    void StartCanvas() {
        LoadScene("TentAssembly", R"({"objects": []})");  // keeps the gesture flags between strokes
        MakeCanvas(true);
        engine().SetMandalaMask(TextureOf(kUndoCells), daubwork::FilterMode::Point);
        engine().useMaskLayerOnly = true;
        states.assign(1, engine().pixels);
    }

    // Plays `count` more steps from the seeded generator, recording the canvas after each.
    void Play(int count, unsigned seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        const Color32 palette[] = {kRed, kGreen, kBlue, {250, 200, 10, 255}, {90, 40, 160, 255}};
        for (int i = 0; i < count; ++i) {
            const std::size_t before = undo().steps.size();
            const Color32 colour = palette[pick(5)];
            const int kind = pick(7);
            if (kind == 0) {
                Fill(float(pick(16)), float(pick(16)), colour);
            } else if (kind == 1) {
                AddSticker();
            } else {
                ChooseBrush(kind, colour, pick(2));
                std::vector<Vec2> path;
                const int samples = 1 + pick(5);
                for (int s = 0; s < samples; ++s)
                    path.push_back(pick(6) == 0 ? Vec2{-100, -100} : Vec2{float(pick(16)), float(pick(16))});
                if (path[0].x < 0) path[0] = {3, 3};
                StrokeWithGaps(path);
            }
            if (undo().steps.size() == before) {  // a fill on the line art is no step
                --i;
                continue;
            }
            ASSERT_EQ(undo().steps.size(), before + 1) << "step " << i;
            states.push_back(engine().pixels);
        }
    }

    void ChooseBrush(int kind, Color32 colour, int variant) {
        Daubwork& e = engine();
        switch (kind) {
            case 2:  // bitmap brush, as the art school uses it
                e.SetBitmapBrush(TextureOf({".rrr.", "rrrrr", "rrrrr", "rrrrr", ".rrr."}, "round"),
                                 daubwork::BrushProperties::Default, false, false, Float(colour), true, true, nullptr);
                e.useLockArea = false;
                e.drawMode = daubwork::DrawMode::CustomBrush;
                break;
            case 3:  // vector disc, as the tent flag uses it
                e.SetVectorBrush(daubwork::VectorBrush::Circle, 2, 2, Float(colour), nullptr, false, true, false, true);
                break;
            case 4:  // rectangle, after a bitmap brush was read
                e.SetVectorBrush(daubwork::VectorBrush::Rectangular, 2, 5, Float(colour), nullptr, false, true, false, true);
                break;
            case 5:  // pattern disc, one of two patterns
                e.SetVectorBrush(daubwork::VectorBrush::Circle, 3, 3, Float(colour),
                                 variant ? TextureOf({"rg", "bw"}, "checks") : TextureOf({"b.", "rb"}, "dots"), false, true,
                                 false, true);
                break;
            default:  // stamps
                e.SetBitmapBrush(Solid(3, 3, colour), daubwork::BrushProperties::Simple, false, true, Float(colour), false,
                                 true, nullptr);
                e.useLockArea = false;
                e.drawMode = daubwork::DrawMode::Stamp;
                break;
        }
    }

    // A stroke whose samples at negative positions lie outside the canvas.
    void StrokeWithGaps(const std::vector<Vec2>& path) {
        engine().drawEnabled = engine().drawIntended = true;
        auto at = [](Vec2 p) { return p.x < 0 ? OffCanvas() : Screen(p.x, p.y); };
        Down(at(path[0]));
        Tick();
        for (std::size_t i = 1; i < path.size(); ++i) {
            Move(at(path[i]));
            Tick();
        }
        Up(at(path.back()));
        Tick();
    }

    void Fill(float x, float y, Color32 colour) {
        engine().SetFloodFIllBrush(Float(colour), false);
        Tap(x, y);
    }

    void AddSticker() {
        engine::GameObject* s = world().CreateObject("Sticker" + std::to_string(stickers.size()));
        stickers.push_back(s);
        auto step = std::make_shared<daubwork::UStep>(-1);
        step->sticker.Reset(s);
        undo().AddStep(step);
    }

    // Undoes the newest step and checks the canvas against the recorded state before it.
    void UndoAndCheck(const char* where) {
        const std::size_t n = undo().steps.size();
        ASSERT_GE(n, 1u);
        undo().UndoLastStep();
        ASSERT_EQ(undo().steps.size(), n - 1) << where;
        ASSERT_EQ(Differences(engine().pixels, states[n - 1]), 0)
            << where << ": after undoing step " << n << Picture(engine().pixels, 16, 16) << "expected"
            << Picture(states[n - 1], 16, 16);
        EXPECT_EQ(engine().tex->pixels, engine().pixels) << where << ": the display was not refreshed";
    }

    std::filesystem::path SnapshotFile(int n) const { return CacheDir() / (std::to_string(n) + ".bytes"); }
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        if (!std::filesystem::is_directory(CacheDir(), ec)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(CacheDir()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace painttest
