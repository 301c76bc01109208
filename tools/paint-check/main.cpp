// A visual check of the painting engine: colours a mandala line art (a rasterised asset, or
// procedural art) with several fills, brush strokes and an undo, all through the engine's own
// input paths, and writes the result with the line art on top as a PNG. With --verify it also
// checks what it knows must hold and exits 1 when something does not.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "game/painting/Daubwork.h"
#include "game/painting/PaintUndoManager.h"

namespace {

using daubwork::Color32;
using daubwork::Daubwork;
using daubwork::PaintUndoManager;
using daubwork::TextureHandle;
using engine::Vec2;

// Doubles as the mark of an unpainted pixel: the seed search and the line-art check in main both
// compare against it, so no fill or stroke colour may equal it.
constexpr Color32 kPaper{245, 236, 227, 255};  // the art school's blank canvas
constexpr float kPi = 3.14159265f;

// A procedural size above 0 wins over input. An empty input means the built-in asset, and an empty
// data means a temporary folder that main removes at the end.
struct Options {
    std::string input;
    int procedural = 0;
    std::string output = "paint-check.png";
    std::string data;
    bool verify = false;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: pw_paint_check [--input LINEART.png | --procedural SIZE] [--output OUT.png] [--data DIR] "
                 "[--verify]\n");
}

// Rings, spokes between the inner rings and a ring of small circles: closed black lines on a
// transparent ground, like the art school's line art.
TextureHandle ProceduralMandala(int n) {
    auto t = std::make_shared<daubwork::PaintTexture>("procedural mandala", n, n);
    // The centre lies between pixels when n is even (511.5 for 1024), which keeps the pattern
    // symmetric.
    const float c = (n - 1) / 2.0f, R = float(n);  // radii below are fractions of the size
    // Half the line width in pixels, with a floor so that small sizes keep closed lines. For n =
    // 1024 it is 9.04 / 2 + 0.5, about 5.02; below about 113 the max takes over and it stays at
    // 1.0.
    const float half = std::max(1.0f, n / 340.0f * 3.0f) / 2.0f + 0.5f;
    const float rings[] = {0.12f, 0.25f, 0.38f, 0.48f};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = x - c, dy = y - c, r = std::hypot(dx, dy);
            bool line = false;
            for (float f : rings) line |= std::fabs(r - f * R) < half;
            // Spokes run only between the two inner rings and meet both, which cuts that band into
            // 12 closed cells of 30 degrees each.
            if (r > 0.12f * R && r < 0.25f * R) {
                for (int k = 0; k < 12; ++k) {
                    const float a = k * kPi / 6;
                    // Turns the pixel's offset into the spoke's own axes: along is the distance in
                    // its direction, across the distance to its side. Requiring along > 0 keeps a
                    // spoke on its own side of the centre.
                    const float along = dx * std::cos(a) + dy * std::sin(a);
                    const float across = -dx * std::sin(a) + dy * std::cos(a);
                    line |= along > 0 && std::fabs(across) < half;
                }
            }
            for (int k = 0; k < 8; ++k) {
                const float a = k * kPi / 4 + kPi / 8;
                // The circles sit midway between the rings at 0.25 and 0.38. With a radius of
                // 0.045 they span 0.27 to 0.36, so at larger sizes they touch neither ring and
                // each makes a cell of its own.
                const float cx = 0.315f * R * std::cos(a), cy = 0.315f * R * std::sin(a);
                line |= std::fabs(std::hypot(dx - cx, dy - cy) - 0.045f * R) < half;
            }
            if (line) t->SetPixel(x, y, {0, 0, 0, 255});
        }
    }
    return t;
}

TextureHandle RoundBrush(int diameter) {
    auto t = std::make_shared<daubwork::PaintTexture>("round brush", diameter, diameter);
    // An odd diameter puts the centre on a pixel. For 5, c = 2 and r = 2.5: pixel (0, 1) at
    // distance 2.24 is in and corner (0, 0) at 2.83 is out, so only the four corners stay empty.
    const float c = (diameter - 1) / 2.0f, r = diameter / 2.0f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x)
            if (std::hypot(x - c, y - c) <= r) t->SetPixel(x, y, {255, 255, 255, 255});
    return t;
}

// Drives the canvas through queued pointer events and collects failed expectations instead of
// stopping, so one run can report several. It holds only references, so the world and the
// component must outlive it.
class Check {
public:
    Check(engine::World& world, Daubwork& e) : world_(world), e_(e) {}

    // Maps a canvas pixel to the screen point at its middle, for a panel centred on the screen at
    // one unit per pixel, as main sizes it. With a canvas 1024 wide and a reference width of 1920,
    // pixel 0 lands at 0.5 - 512 + 960 = 448.5.
    Vec2 Screen(float px, float py) const {
        const Vec2 res = world_.sceneSettings().referenceResolution;
        return {px + 0.5f - e_.texWidth / 2.0f + res.x / 2, py + 0.5f - e_.texHeight / 2.0f + res.y / 2};
    }
    void Tick() { world_.Tick(1.0f / 60.0f); }
    void Queue(engine::PointerInput::Kind kind, Vec2 pixel) {
        world_.input().QueuePointer(kind, engine::Input::kMouse, Screen(pixel.x, pixel.y));
    }

    // A tap with the fill tool, as the art school's gesture controller delivers it.
    void Fill(Vec2 at, Color32 colour) {
        e_.SetFloodFIllBrush(daubwork::ToColor(colour), false);
        e_.drawEnabled = e_.drawIntended = true;
        // Press and release each get a frame of their own, so the engine sees them as separate
        // events.
        Queue(engine::PointerInput::Kind::Down, at);
        Tick();
        Queue(engine::PointerInput::Kind::Up, at);
        Tick();
        // The panel built in main has no gesture controller, so the call is made by hand here.
        // Stroke does without it.
        e_.DrawOnPointerUp();
    }

    // A drag with the art school's bitmap brush set-up.
    void Stroke(const std::vector<Vec2>& path, const TextureHandle& brush, Color32 colour) {
        e_.SetBitmapBrush(brush, daubwork::BrushProperties::Default, false, false, daubwork::ToColor(colour), true, true,
                          nullptr);
        e_.useLockArea = false;
        e_.drawMode = daubwork::DrawMode::CustomBrush;
        e_.drawEnabled = e_.drawIntended = true;
        // The path must hold at least one point, since its first and last are read without a
        // check. A single point gives a press and a release in the same place.
        Queue(engine::PointerInput::Kind::Down, path[0]);
        Tick();
        for (std::size_t i = 1; i < path.size(); ++i) {
            Queue(engine::PointerInput::Kind::Move, path[i]);
            Tick();
        }
        Queue(engine::PointerInput::Kind::Up, path.back());
        Tick();
    }

    // Pixels are stored row by row, four bytes each: (3, 2) on a canvas 16 wide starts at byte (2
    // * 16 + 3) * 4 = 140. There is no range check, so callers must keep x and y on the canvas.
    Color32 At(const std::vector<std::uint8_t>& b, int x, int y) const {
        const std::size_t i = (std::size_t(y) * std::size_t(e_.texWidth) + std::size_t(x)) * 4;
        return {b[i], b[i + 1], b[i + 2], b[i + 3]};
    }
    // Only fully opaque mask pixels count as line; soft edges in a loaded image do not. The index
    // uses the canvas width, so the mask must have the canvas's size.
    bool OnLine(int x, int y) const { return At(e_.maskPixels, x, y).a == 255; }

    void Expect(bool ok, const std::string& what) {
        if (!ok) failures.push_back(what);
    }

    std::vector<std::string> failures;

private:
    engine::World& world_;
    Daubwork& e_;
};

std::string Text(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the option and moves i past it, so the loop does not read it as
        // an option. An option that comes last without its value ends the program with status 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--input") o.input = value();
        else if (a == "--procedural") o.procedural = std::atoi(value().c_str());
        else if (a == "--output") o.output = value();
        else if (a == "--data") o.data = value();
        else if (a == "--verify") o.verify = true;
        else {
            Usage();
            return 2;
        }
    }
    engine::Log::SetEcho(false);

    TextureHandle art;
    // Sizes from 1 to 15 are raised to 16. Zero, a negative number or text that atoi cannot read
    // goes to the image branch instead.
    if (o.procedural > 0) {
        art = ProceduralMandala(std::max(16, o.procedural));
    } else {
        const std::string path = o.input.empty() ? std::string(PW_BUILD_ASSET_DIR) + "/art/painting/mandala1.png" : o.input;
        std::string error;
        art = daubwork::LoadTextureFile(path, &error);
        // An image that cannot be loaded is no failure: the run goes on with procedural art, and
        // the exit status is not changed by it.
        if (!art) {
            std::fprintf(stderr, "paint-check: %s; painting procedural line art instead\n", error.c_str());
            art = ProceduralMandala(1024);
        }
    }
    const int w = art->width, h = art->height;

    // The process id in the name keeps runs at the same time apart. A folder given with --data is
    // kept afterwards.
    const bool ownData = o.data.empty();
    const std::filesystem::path dataDir =
        ownData ? std::filesystem::temp_directory_path() / ("pw-paint-check-" + std::to_string(::getpid()))
                : std::filesystem::path(o.data);
    int status = 0;
    {
        // The inner scope ends the world before the folder is removed below. The data folder,
        // types and services are declared before the world, so they are destroyed after it.
        engine::DataFolder data(dataDir);
        engine::TypeRegistry types;
        types.Register<Daubwork>();
        types.Register<PaintUndoManager>();
        engine::Services services;
        services.data = &data;
        engine::World world(types, services);
        engine::GameObject* panel = world.CreateObject("PaintPanel", nullptr, true);
        panel->rectTransform()->SetSizeDelta({float(w), float(h)});
        Daubwork& e = *panel->AddComponent<Daubwork>();
        PaintUndoManager& u = *panel->AddComponent<PaintUndoManager>();
        // The paper takes the size of the art, so one pixel index serves both the canvas and the
        // mask.
        e.SetMandalaTexture(daubwork::MakeSolidTexture("paper", w, h, kPaper), daubwork::FilterMode::Point);
        e.SetMandalaMask(art, daubwork::FilterMode::Point);
        e.useMaskLayerOnly = true;
        Check check(world, e);
        check.Tick();  // start-up

        // Fills: one seed in each of several cells, each a colour of its own.
        const Color32 palette[] = {{233, 79, 55, 255},  {57, 160, 237, 255}, {250, 199, 45, 255}, {92, 190, 110, 255},
                                   {160, 100, 200, 255}, {255, 140, 170, 255}, {60, 70, 160, 255},  {240, 130, 40, 255}};
        const float cx = (w - 1) / 2.0f, cy = (h - 1) / 2.0f, R = std::min(w, h) / 2.0f;
        // Fractions of half the shorter side, while ProceduralMandala measures in fractions of the
        // full size: 0.315 here is 0.1575 there, inside the spoke band. On that art at 1024, the
        // centre gives one fill, 0.185 falls in the same cell and is passed over, and 0.315 gives
        // four more.
        const float radii[] = {0.0f, 0.185f, 0.315f, 0.43f, 0.44f, 0.6f, 0.9f};
        const float angles[] = {0.26f, 1.83f, 3.49f, 5.06f};
        int fills = 0;
        for (float rf : radii) {
            for (float a : angles) {
                // Eight is the size of the palette, so the index below stays in range. This leaves
                // only the inner loop; the remaining radii then stop at their first angle.
                if (fills == 8) break;
                const int x = int(cx + rf * R * std::cos(a)), y = int(cy + rf * R * std::sin(a));
                // The range test must come before OnLine, which reads the mask without checking.
                if (x < 0 || y < 0 || x >= w || y >= h || check.OnLine(x, y)) continue;
                if (check.At(e.pixels, x, y) != kPaper) continue;  // that cell is coloured already
                const Color32 colour = palette[fills];
                check.Fill({float(x), float(y)}, colour);
                check.Expect(check.At(e.pixels, x, y) == colour,
                             "fill at (" + std::to_string(x) + ", " + std::to_string(y) + ") left " +
                                 Text(check.At(e.pixels, x, y)) + ", wanted " + Text(colour));
                ++fills;
                // At radius 0 every angle gives the same pixel.
                if (rf == 0.0f) break;
            }
        }
        check.Expect(fills >= 4, "only " + std::to_string(fills) + " cells could be filled");

        // Two strokes; the second is undone.
        const TextureHandle brush = RoundBrush(std::max(5, (w / 24) | 1));
        std::vector<Vec2> wave, diagonal;
        // Both paths have 25 points in fractions of the canvas. The wave makes two full periods
        // around 22% of the height, so its point 12 (t = 0.5) lies at half the width and, but for
        // rounding, on that middle height.
        for (int i = 0; i <= 24; ++i) {
            const float t = i / 24.0f;
            wave.push_back({(0.1f + 0.8f * t) * (w - 1), (0.22f + 0.05f * std::sin(t * 4 * kPi)) * (h - 1)});
            diagonal.push_back({(0.15f + 0.7f * t) * (w - 1), (0.85f - 0.6f * t) * (h - 1)});
        }
        check.Stroke(wave, brush, {20, 110, 60, 255});
        // A full copy, taken between the strokes; the undo must bring back exactly these bytes.
        const auto beforeSecond = e.pixels;
        check.Stroke(diagonal, brush, {200, 30, 120, 255});
        check.Expect(e.pixels != beforeSecond, "the second stroke painted nothing");
        const std::size_t stepsBefore = u.steps.size();
        u.UndoLastStep();
        check.Expect(e.pixels == beforeSecond, "undo did not bring back the canvas before the second stroke");
        check.Expect(u.steps.size() + 1 == stepsBefore, "undo did not take one step off the history");
        const Vec2 mid = wave[12];
        const int mx = int(mid.x), my = int(mid.y);
        // The middle may fall on the line art, where no paint is expected, so a line pixel passes
        // too.
        check.Expect(check.OnLine(mx, my) || check.At(e.pixels, mx, my) == Color32{20, 110, 60, 255},
                     "the kept stroke is missing at its middle");

        // Paint never covers the line art.
        int covered = 0;
        // Line pixels started as paper, so any other colour on them means paint got through.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) covered += check.OnLine(x, y) && check.At(e.pixels, x, y) != kPaper;
        check.Expect(covered == 0, std::to_string(covered) + " line-art pixels were painted over");

        // The picture: the canvas with the line art drawn above it, as the art school shows it.
        std::vector<std::uint8_t> picture = e.pixels;
        // Works on a copy, so the canvas keeps its pixels. Line pixels turn plain black whatever
        // colour the mask has there, by the same alpha test as OnLine.
        for (std::size_t i = 0; i + 3 < picture.size(); i += 4) {
            if (e.maskPixels[i + 3] == 255) picture[i] = picture[i + 1] = picture[i + 2] = 0, picture[i + 3] = 255;
        }
        std::string error;
        // A failed save sets status 1 even without --verify, and the read-back is then skipped.
        if (!daubwork::SavePng(o.output, w, h, picture, &error)) {
            std::fprintf(stderr, "paint-check: %s\n", error.c_str());
            status = 1;
        } else if (o.verify) {
            auto back = daubwork::LoadTextureFile(o.output, &error);
            check.Expect(back && back->pixels == picture, "the written PNG does not read back as painted");
        }

        std::printf("paint-check: %dx%d, %d fills, 2 strokes, 1 undo, %zu steps left; wrote %s\n", w, h, fills,
                    u.steps.size(), o.output.c_str());
        // Expectations are gathered on every run, but only --verify prints the failures and lets
        // them change the exit status.
        if (o.verify) {
            for (const auto& f : check.failures) std::fprintf(stderr, "paint-check: FAILED: %s\n", f.c_str());
            if (!check.failures.empty()) status = 1;
            else std::printf("paint-check: all checks hold\n");
        }
    }
    // The error_code form does not throw on a file system error, so a folder that cannot be
    // removed leaves the status as it is.
    if (ownData) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    return status;
}
