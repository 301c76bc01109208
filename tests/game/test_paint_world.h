// Shared fixture of the painting tests: a world with a data folder in a private temp folder,
// a 16 x 16 canvas object (a UI rectangle of 16 x 16 world units centred on the origin, so a
// pixel is a world unit) with the engine and optionally its undo manager, a display that
// records what it is asked to show and upload, pointer helpers and art helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "game/painting/Daubwork.h"
#include "game/painting/PaintUndoManager.h"

namespace painttest {

using daubwork::Color32;
using daubwork::Daubwork;
using daubwork::PaintUndoManager;
using daubwork::TextureHandle;
using engine::Vec2;

constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

inline engine::Color Float(Color32 c) { return daubwork::ToColor(c); }

// Art lines are written top row first; buffer row 0 is the last line.
using Art = std::vector<std::string>;

inline Color32 ColorOf(char s) {
    switch (s) {
        case '.': return kClear;
        case '#': return kBlack;
        case 'w': return kWhite;
        case 'r': return kRed;
        case 'g': return kGreen;
        case 'b': return kBlue;
    }
    ADD_FAILURE() << "unknown art symbol " << s;
    return kClear;
}

inline char Symbol(Color32 c) {
    if (c == kClear) return '.';
    if (c == kBlack) return '#';
    if (c == kWhite) return 'w';
    if (c == kRed) return 'r';
    if (c == kGreen) return 'g';
    if (c == kBlue) return 'b';
    return '?';
}

inline Color32 Get(const std::vector<std::uint8_t>& b, int w, int x, int y) {
    const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
    return {b[i], b[i + 1], b[i + 2], b[i + 3]};
}

inline void Put(std::vector<std::uint8_t>& b, int w, int x, int y, Color32 c) {
    const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
    b[i] = c.r, b[i + 1] = c.g, b[i + 2] = c.b, b[i + 3] = c.a;
}

inline std::vector<std::uint8_t> Draw(const Art& art) {
    const int h = int(art.size()), w = int(art[0].size());
    std::vector<std::uint8_t> b(std::size_t(w) * std::size_t(h) * 4);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) Put(b, w, x, h - 1 - row, ColorOf(art[std::size_t(row)][std::size_t(x)]));
    return b;
}

inline std::string Picture(const std::vector<std::uint8_t>& b, int w, int h) {
    std::string out = "\n";
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) out += Symbol(Get(b, w, x, y));
        out += '\n';
    }
    return out;
}

inline std::string Picture(const Art& art) {
    std::string out = "\n";
    for (const auto& line : art) out += line + "\n";
    return out;
}

inline TextureHandle TextureOf(const Art& art, std::string name = "art") {
    return daubwork::TextureFromBytes(std::move(name), int(art[0].size()), int(art.size()), Draw(art));
}

inline TextureHandle Solid(int w, int h, Color32 c) { return daubwork::MakeSolidTexture("solid", w, h, c); }

// Number of pixels where two canvases differ.
inline int Differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        if (!std::equal(a.begin() + std::ptrdiff_t(i), a.begin() + std::ptrdiff_t(i) + 4, b.begin() + std::ptrdiff_t(i))) ++n;
    return n;
}

// Records what the engine asks of a display.
class RecordingDisplay final : public engine::WorldSystem, public daubwork::CanvasDisplay {
public:
    struct Shown {
        engine::GameObject* where;
        std::string slot;
        TextureHandle texture;
    };
    struct Upload {
        const daubwork::PaintTexture* texture;
        int firstRow, rowCount;
    };
    std::vector<Shown> shown;
    std::vector<Upload> uploads;

    void ShowTexture(engine::GameObject* where, std::string_view slot, const TextureHandle& texture) override {
        shown.push_back({where, std::string(slot), texture});
    }
    void UploadRows(const daubwork::PaintTexture& texture, int firstRow, int rowCount) override {
        uploads.push_back({&texture, firstRow, rowCount});
    }
    int RowsUploaded() const {
        int n = 0;
        for (const auto& u : uploads) n += u.rowCount;
        return n;
    }
};

class PaintWorld : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kSize = 16;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string tag = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(tag.begin(), tag.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() / ("pw-paint-" + std::to_string(::getpid()) + "-" + tag);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets" / "scenes");
        wasEcho_ = engine::Log::Echo();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        data_ = std::make_unique<engine::DataFolder>(dir_ / "data");
        types_.Register<Daubwork>();
        types_.Register<PaintUndoManager>();
        engine::Services services;
        services.data = data_.get();
        services.assetRoot = dir_ / "assets";
        world_ = std::make_unique<engine::World>(types_, services);
        display_ = static_cast<RecordingDisplay*>(&world_->AddSystem(std::make_unique<RecordingDisplay>()));
    }

    void TearDown() override {
        world_.reset();
        engine::Log::SetEcho(wasEcho_);
        std::filesystem::remove_all(dir_);
    }

    engine::World& world() { return *world_; }
    std::filesystem::path CacheDir() const { return dir_ / "data" / "DBW_cashe"; }

    // The canvas object with the engine (and the undo manager), a white 16 x 16 canvas loaded
    // and start-up run.
    Daubwork& MakeCanvas(bool withUndo = true, Color32 background = kWhite) {
        canvasObject_ = world_->CreateObject("PaintPanel", nullptr, true);
        canvasObject_->rectTransform()->SetSizeDelta({float(kSize), float(kSize)});
        engine_ = canvasObject_->AddComponent<Daubwork>();
        if (withUndo) undo_ = canvasObject_->AddComponent<PaintUndoManager>();
        engine_->SetMandalaTexture(Solid(kSize, kSize, background), daubwork::FilterMode::Point);
        Tick();  // start-up
        return *engine_;
    }

    Daubwork& engine() { return *engine_; }
    PaintUndoManager& undo() { return *undo_; }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Tick(kFrame);
    }

    // Screen point over the centre of canvas pixel (x, y); the default resolution is 800 x 1400.
    static Vec2 Screen(float x, float y) { return {400.0f - kSize / 2 + x + 0.5f, 700.0f - kSize / 2 + y + 0.5f}; }
    static Vec2 OffCanvas() { return {10, 10}; }

    void Pointer(engine::PointerInput::Kind kind, Vec2 screen, int id = engine::Input::kMouse) {
        world_->input().QueuePointer(kind, id, screen);
    }
    void Down(Vec2 s, int id = engine::Input::kMouse) { Pointer(engine::PointerInput::Kind::Down, s, id); }
    void Move(Vec2 s, int id = engine::Input::kMouse) { Pointer(engine::PointerInput::Kind::Move, s, id); }
    void Up(Vec2 s, int id = engine::Input::kMouse) { Pointer(engine::PointerInput::Kind::Up, s, id); }

    // One gesture through the pixels of `path`, a frame per sample, with the gesture flags set
    // as the art school's gesture controller sets them.
    void Stroke(const std::vector<Vec2>& path, int id = engine::Input::kMouse) {
        engine_->drawEnabled = true;
        engine_->drawIntended = true;
        Down(Screen(path[0].x, path[0].y), id);
        Tick();
        for (std::size_t i = 1; i < path.size(); ++i) {
            Move(Screen(path[i].x, path[i].y), id);
            Tick();
        }
        Up(Screen(path.back().x, path.back().y), id);
        Tick();
    }

    // A tap with the fill tool: press and release, then the gesture controller's release call.
    void Tap(float x, float y) {
        engine_->drawEnabled = true;
        engine_->drawIntended = true;
        Down(Screen(x, y));
        Tick();
        Up(Screen(x, y));
        Tick();
        engine_->DrawOnPointerUp();
    }

    // A round-ish 3 x 3 stencil (a plus sign) for the bitmap brush.
    static TextureHandle PlusBrush() {
        return TextureOf({".r.", "rrr", ".r."}, "plus");
    }
    void UseBitmapBrush(Color32 c, TextureHandle brush = PlusBrush()) {
        engine_->SetBitmapBrush(brush, daubwork::BrushProperties::Default, false, true, Float(c), false, true, nullptr);
        engine_->useLockArea = false;
        engine_->drawMode = daubwork::DrawMode::CustomBrush;
    }

    // Loads a scene file written here; the canvas must be made after it.
    void LoadScene(const std::string& name, const std::string& json) {
        std::ofstream(dir_ / "assets" / "scenes" / (name + ".json")) << json;
        ASSERT_TRUE(world_->LoadSceneNow(name));
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::DataFolder> data_;
    engine::TypeRegistry types_;
    std::unique_ptr<engine::World> world_;
    RecordingDisplay* display_ = nullptr;
    engine::GameObject* canvasObject_ = nullptr;
    Daubwork* engine_ = nullptr;
    PaintUndoManager* undo_ = nullptr;

private:
    bool wasEcho_ = true;
};

}  // namespace painttest
