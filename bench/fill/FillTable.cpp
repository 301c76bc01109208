// The region operations against a general-purpose image library's flood fill on a 2048 x 2048
// mandala, in one process: for each member, on the largest region and on a small cell, the
// median of many runs of ours, of the library doing the same work, and of a memcpy of the
// canvas; then one undo of a whole-canvas fill. Also checks that both take the same pixels.
//   pw_fill_table [--runs N] [--filter TEXT] [--ours-only]
// (--filter: only the cases whose name holds TEXT; --ours-only: no library or memcpy runs.)
// Prints one "fill ..." line per case on stdout; notes and failures go to stderr. Exits 1 when a
// pixel set differs (the case is named).
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "game/painting/Daubwork.h"
#include "game/painting/PaintUndoManager.h"
#include "game/painting/tools/FloodFillTools.h"

namespace {

using daubwork::Color32;
using daubwork::Daubwork;
using daubwork::tools::FloodFillTools;
using Clock = std::chrono::steady_clock;

constexpr int kSize = 2048;
constexpr std::size_t kBytes = std::size_t(kSize) * kSize * 4;
constexpr double kPi = 3.14159265358979323846;
constexpr Color32 kPaint{200, 100, 50, 255};
constexpr std::uint8_t kThreshold = 128;
constexpr double kCentre = (kSize - 1) / 2.0;
constexpr int kDots = 32;
constexpr double kDotRing = 905, kDotRadius = 9;

// --- the mandala: 1-px lines drawn with 8-connected steps, so 4-connected fills stop at them ----

struct Art {
    std::vector<std::uint8_t> line = std::vector<std::uint8_t>(std::size_t(kSize) * kSize, 0);
    void Plot(int x, int y) {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize) line[std::size_t(y) * kSize + std::size_t(x)] = 1;
    }
    void Segment(int x0, int y0, int x1, int y1) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            Plot(x0, y0);
            if (x0 == x1 && y0 == y1) return;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    void Circle(double cx, double cy, double r) {
        const int steps = std::max(64, int(r * 8));
        int px = int(std::lround(cx + r)), py = int(std::lround(cy));
        for (int k = 1; k <= steps; ++k) {
            const double a = 2 * kPi * k / steps;
            const int x = int(std::lround(cx + r * std::cos(a))), y = int(std::lround(cy + r * std::sin(a)));
            Segment(px, py, x, y);
            px = x, py = y;
        }
    }
    void Spokes(int count, double r0, double r1, double turn) {
        for (int k = 0; k < count; ++k) {
            const double a = 2 * kPi * (k + turn) / count;
            Segment(int(std::lround(kCentre + r0 * std::cos(a))), int(std::lround(kCentre + r0 * std::sin(a))),
                    int(std::lround(kCentre + r1 * std::cos(a))), int(std::lround(kCentre + r1 * std::sin(a))));
        }
    }
};

struct Mandala {
    std::vector<std::uint8_t> canvas, mask;  // canvas: white paper, black lines; mask: black lines, clear cells
    int largeX = 2, largeY = 2, smallX = 0, smallY = 0;
};

Mandala MakeMandala() {
    Art art;
    const double rings[] = {70, 160, 270, 400, 540, 680, 800, 940};
    for (double r : rings) art.Circle(kCentre, kCentre, r);
    art.Spokes(8, 0, 70, 0);
    art.Spokes(16, 70, 270, 0.5);
    art.Spokes(32, 270, 540, 0.25);
    art.Spokes(48, 540, 800, 0.5);
    for (int k = 0; k < kDots; ++k) {
        const double a = 2 * kPi * (k + 0.5) / kDots;
        art.Circle(kCentre + kDotRing * std::cos(a), kCentre + kDotRing * std::sin(a), kDotRadius);
    }
    Mandala m;
    m.canvas.resize(kBytes);
    m.mask.resize(kBytes);
    for (std::size_t p = 0; p < art.line.size(); ++p) {
        const bool line = art.line[p] != 0;
        const std::uint8_t c = line ? 0 : 255;
        m.canvas[p * 4] = m.canvas[p * 4 + 1] = m.canvas[p * 4 + 2] = c;
        m.canvas[p * 4 + 3] = 255;
        m.mask[p * 4] = m.mask[p * 4 + 1] = m.mask[p * 4 + 2] = 0;
        m.mask[p * 4 + 3] = line ? 255 : 0;
    }
    const double a = 2 * kPi * 0.5 / kDots;
    m.smallX = int(std::lround(kCentre + kDotRing * std::cos(a)));
    m.smallY = int(std::lround(kCentre + kDotRing * std::sin(a)));
    return m;
}

// --- timing -------------------------------------------------------------------------------------

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Writes back and drops every line of the buffers a case uses, so that every timed call starts
// with none of them cached, whoever touched them last. (Walking a large buffer instead does
// not do that reliably: the last-level cache keeps often-used lines through a scan.)
std::vector<std::pair<const std::uint8_t*, std::size_t>> gCooled;
void Cool() {
#if defined(__SSE2__)
    for (const auto& [p, n] : gCooled)
        for (std::size_t i = 0; i < n; i += 64) _mm_clflush(p + i);
    _mm_mfence();
#endif
}

template <class F>
double Time(F&& f) {
    Cool();
    const auto t0 = Clock::now();
    f();
    return Ms(Clock::now() - t0);
}

// --- the library's side -------------------------------------------------------------------------
// It has no 4-channel flood fill: exact cases run on the same 4-byte pixels as one 32-bit
// integer channel, tolerance cases on three 8-bit channels (R, G, B of the canvas; G, B, A of
// the mask, where A carries the lines).

enum class Source { Canvas, Mask };
enum class CvWork { NewValue, MaskThenPaint, MaskOnly };

struct CvSide {
    cv::Mat image;     // what the fill reads (and paints, for NewValue)
    cv::Mat pristine;  // image before any fill
    cv::Mat marks;     // (h + 2) x (w + 2)
    cv::Mat canvas;    // 8UC4 canvas that MaskThenPaint paints
    cv::Mat pristineCanvas;
};

cv::Mat ThreeChannels(const std::vector<std::uint8_t>& b, Source source) {
    cv::Mat m(kSize, kSize, CV_8UC3);
    const int from = source == Source::Canvas ? 0 : 1;
    for (int y = 0; y < kSize; ++y) {
        std::uint8_t* row = m.ptr<std::uint8_t>(y);
        for (int x = 0; x < kSize; ++x)
            std::memcpy(row + x * 3, &b[(std::size_t(y) * kSize + std::size_t(x)) * 4 + std::size_t(from)], 3);
    }
    return m;
}

cv::Scalar PaintScalar(bool exact) {
    if (!exact) return cv::Scalar(kPaint.r, kPaint.g, kPaint.b);
    std::int32_t v;
    std::memcpy(&v, &kPaint, 4);
    return cv::Scalar(double(v));
}

// --- cases --------------------------------------------------------------------------------------

struct Member {
    const char* name;
    FloodFillTools::Operation op;
    Source source;
    bool exact;
    CvWork work;
    int lo, hi;  // the library's fixed range
};

const Member kMembers[] = {
    {"FloodFill", &FloodFillTools::FloodFill, Source::Canvas, true, CvWork::NewValue, 0, 0},
    {"FloodFillWithTreshold", &FloodFillTools::FloodFillWithTreshold, Source::Canvas, false, CvWork::NewValue, 128,
     128},
    {"FloodFillMaskOnly", &FloodFillTools::FloodFillMaskOnly, Source::Mask, true, CvWork::MaskThenPaint, 0, 0},
    {"FloodFillMaskOnlyWithThreshold", &FloodFillTools::FloodFillMaskOnlyWithThreshold, Source::Mask, false,
     CvWork::MaskThenPaint, 128, 128},
    // Not dark: some channel at or above the threshold; on this art the same as all of them.
    {"FloodFillAutoMaskWithThreshold", &FloodFillTools::FloodFillAutoMaskWithThreshold, Source::Canvas, false,
     CvWork::NewValue, 255 - kThreshold, 0},
    {"LockAreaFill", &FloodFillTools::LockAreaFill, Source::Canvas, true, CvWork::MaskOnly, 0, 0},
    {"LockAreaFillMaskOnly", &FloodFillTools::LockAreaFillMaskOnly, Source::Mask, true, CvWork::MaskOnly, 0, 0},
    {"LockAreaFillWithThresholdMaskOnly", &FloodFillTools::LockAreaFillWithThresholdMaskOnly, Source::Mask, false,
     CvWork::MaskOnly, 128, 128},
    {"LockMaskFillWithThreshold", &FloodFillTools::LockMaskFillWithThreshold, Source::Canvas, false,
     CvWork::MaskOnly, 128, 128},
};

bool Paints(const Member& m) { return m.work != CvWork::MaskOnly; }
bool Marks(const Member& m) { return m.op != &FloodFillTools::FloodFill && m.op != &FloodFillTools::FloodFillAutoMaskWithThreshold; }

void LoadEngine(Daubwork& e, const Mandala& m) {
    e.texWidth = e.texHeight = kSize;
    e.pixels = m.canvas;
    e.maskPixels = m.mask;
    e.paintColor = kPaint;
    e.paintThreshold = kThreshold;
    e.canDrawOnBlack = false;
    FloodFillTools::PrepareMarks(e);
}

CvSide MakeCvSide(const Member& mem, const Mandala& m) {
    CvSide cv;
    const std::vector<std::uint8_t>& src = mem.source == Source::Canvas ? m.canvas : m.mask;
    if (mem.exact) {
        cv.pristine = cv::Mat(kSize, kSize, CV_32SC1);
        std::memcpy(cv.pristine.data, src.data(), kBytes);
    } else {
        cv.pristine = ThreeChannels(src, mem.source);
    }
    cv.image = cv.pristine.clone();
    cv.marks = cv::Mat(kSize + 2, kSize + 2, CV_8UC1, cv::Scalar(0));
    if (mem.work == CvWork::MaskThenPaint) {
        cv.pristineCanvas = cv::Mat(kSize, kSize, CV_8UC4);
        std::memcpy(cv.pristineCanvas.data, m.canvas.data(), kBytes);
        cv.canvas = cv.pristineCanvas.clone();
    }
    return cv;
}

// One run of the library's work; with record, the marks are kept for the comparison.
void RunCv(const Member& mem, CvSide& cv, int x, int y, bool record) {
    const cv::Scalar lo = cv::Scalar::all(mem.lo), hi = cv::Scalar::all(mem.hi);
    const int flags = 4 | cv::FLOODFILL_FIXED_RANGE | (1 << 8);
    switch (mem.work) {
        case CvWork::NewValue:
            if (record) {
                cv.marks.setTo(0);
                cv::floodFill(cv.image, cv.marks, {x, y}, PaintScalar(mem.exact), nullptr, lo, hi, flags);
            } else {
                cv::floodFill(cv.image, {x, y}, PaintScalar(mem.exact), nullptr, lo, hi, 4 | cv::FLOODFILL_FIXED_RANGE);
            }
            break;
        case CvWork::MaskThenPaint:
            cv.marks.setTo(0);
            cv::floodFill(cv.image, cv.marks, {x, y}, {}, nullptr, lo, hi, flags | cv::FLOODFILL_MASK_ONLY);
            cv.canvas.setTo(cv::Scalar(kPaint.r, kPaint.g, kPaint.b, kPaint.a),
                            cv.marks(cv::Rect(1, 1, kSize, kSize)));
            break;
        case CvWork::MaskOnly:
            cv.marks.setTo(0);
            cv::floodFill(cv.image, cv.marks, {x, y}, {}, nullptr, lo, hi, flags | cv::FLOODFILL_MASK_ONLY);
            break;
    }
}

// Our region: the marks where the member marks, else the pixels it changed.
std::vector<std::uint8_t> OurSet(const Member& mem, const Mandala& m, int x, int y) {
    Daubwork e;
    LoadEngine(e, m);
    mem.op(x, y, e);
    std::vector<std::uint8_t> set(std::size_t(kSize) * kSize, 0);
    for (std::size_t p = 0; p < set.size(); ++p) {
        if (Marks(mem)) set[p] = e.lockMaskPixels[p * 4] == 1;
        else set[p] = std::memcmp(&e.pixels[p * 4], &m.canvas[p * 4], 4) != 0;
    }
    return set;
}

std::vector<std::uint8_t> CvSet(const Member& mem, const Mandala& m, int x, int y) {
    CvSide cv = MakeCvSide(mem, m);
    RunCv(mem, cv, x, y, true);
    std::vector<std::uint8_t> set(std::size_t(kSize) * kSize, 0);
    for (int yy = 0; yy < kSize; ++yy)
        for (int xx = 0; xx < kSize; ++xx)
            set[std::size_t(yy) * kSize + std::size_t(xx)] = cv.marks.at<std::uint8_t>(yy + 1, xx + 1) != 0;
    return set;
}

// --- one undo of a whole-canvas fill through the engine's own paths ------------------------------

double UndoMedian(int runs) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pw-fill-table-" + std::to_string(::getpid()));
    double median = -1;
    {
        engine::DataFolder data(dir);
        engine::TypeRegistry types;
        types.Register<Daubwork>();
        types.Register<daubwork::PaintUndoManager>();
        engine::Services services;
        services.data = &data;
        engine::World world(types, services);
        engine::GameObject* o = world.CreateObject("PaintPanel", nullptr, true);
        o->rectTransform()->SetSizeDelta({float(kSize), float(kSize)});
        Daubwork* e = o->AddComponent<Daubwork>();
        auto* undo = o->AddComponent<daubwork::PaintUndoManager>();
        e->SetMandalaTexture(daubwork::MakeSolidTexture("paper", kSize, kSize, {245, 236, 227, 255}),
                             daubwork::FilterMode::Point);
        world.Tick(1 / 60.0f);
        e->SetFloodFIllBrush(daubwork::ToColor(kPaint), false);
        e->drawEnabled = e->drawIntended = true;
        const engine::Vec2 res = world.sceneSettings().referenceResolution;
        const engine::Vec2 centre{res.x / 2 + 0.5f, res.y / 2 + 0.5f};
        world.input().QueuePointer(engine::PointerInput::Kind::Down, engine::Input::kMouse, centre);
        world.Tick(1 / 60.0f);
        e->DrawOnPointerUp();
        world.input().QueuePointer(engine::PointerInput::Kind::Up, engine::Input::kMouse, centre);
        world.Tick(1 / 60.0f);
        const bool filled = std::memcmp(e->pixels.data(), &kPaint, 4) == 0 &&
                            std::memcmp(e->pixels.data() + kBytes - 4, &kPaint, 4) == 0;
        if (undo->steps.size() != 1 || !filled) {
            std::fprintf(stderr, "fill: the undo case did not record one whole-canvas fill (%zu steps)\n",
                         undo->steps.size());
        } else {
            std::vector<double> t;
            for (int i = 0; i < runs; ++i) {
                // Taken afresh: an undo may hand the canvas a new buffer.
                gCooled = {{e->pixels.data(), e->pixels.size()},
                           {e->undoPixels.data(), e->undoPixels.size()},
                           {e->tex->pixels.data(), e->tex->pixels.size()}};
                t.push_back(Time([&] { undo->UndoLastStep(); }));
                undo->RedoLastStep();
            }
            gCooled.clear();
            median = Median(t);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return median;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 41;
    std::string filter;
    bool oursOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--filter" && i + 1 < argc) filter = argv[++i];
        else if (arg == "--ours-only") oursOnly = true;  // for profiling
    }
    engine::Log::SetEcho(false);
    cv::setNumThreads(1);
    const Mandala m = MakeMandala();
    std::vector<std::uint8_t> copy(kBytes, 1);
    bool allAgree = true;

    struct Seed {
        const char* name;
        int x, y;
    };
    const Seed seeds[] = {{"large", m.largeX, m.largeY}, {"small", m.smallX, m.smallY}};
    for (const Seed& seed : seeds) {
        for (const Member& mem : kMembers) {
            const std::string name = std::string(mem.name) + "/" + seed.name;
            if (name.find(filter) == std::string::npos) continue;
            const std::vector<std::uint8_t> ours = OurSet(mem, m, seed.x, seed.y);
            const long region = long(std::count(ours.begin(), ours.end(), 1));
            if (ours != CvSet(mem, m, seed.x, seed.y)) {
                std::fprintf(stderr, "fill %s: our pixels differ from the library's\n", name.c_str());
                allAgree = false;
            }

            Daubwork e;
            LoadEngine(e, m);
            CvSide cv = MakeCvSide(mem, m);
            std::vector<double> tOurs, tCv, tCopy;
            gCooled = {{e.pixels.data(), e.pixels.size()},
                       {e.maskPixels.data(), e.maskPixels.size()},
                       {e.lockMaskPixels.bytes().data(), e.lockMaskPixels.size()},
                       {reinterpret_cast<const std::uint8_t*>(e.regionScratch.visited.data()), e.regionScratch.visited.size() * 8},
                       {cv.image.data, cv.image.total() * cv.image.elemSize()},
                       {cv.marks.data, cv.marks.total()},
                       {copy.data(), copy.size()}};
            if (!cv.canvas.empty()) gCooled.push_back({cv.canvas.data, cv.canvas.total() * 4});
            // The first call on a fresh canvas, against the later ones.
            const double first = Time([&] { mem.op(seed.x, seed.y, e); });

            for (int i = 0; i < runs; ++i) {
                if (Paints(mem)) std::memcpy(e.pixels.data(), m.canvas.data(), kBytes);
                tOurs.push_back(Time([&] { mem.op(seed.x, seed.y, e); }));
                if (oursOnly) continue;
                if (mem.work == CvWork::NewValue) cv.pristine.copyTo(cv.image);
                if (mem.work == CvWork::MaskThenPaint) cv.pristineCanvas.copyTo(cv.canvas);
                tCv.push_back(Time([&] { RunCv(mem, cv, seed.x, seed.y, false); }));
                tCopy.push_back(Time([&] { std::memcpy(copy.data(), e.pixels.data(), kBytes); }));
            }
            gCooled.clear();
            const double ours_ms = Median(tOurs), cv_ms = Median(tCv), copy_ms = Median(tCopy);
            std::printf("fill %s ours_ms=%.3f opencv_ms=%.3f ratio=%.2f memcpy_ms=%.3f\n", name.c_str(), ours_ms, cv_ms,
                        cv_ms / ours_ms, copy_ms);
            std::fprintf(stderr, "  %s: region %ld px, first call on a fresh canvas %.3f ms, later ones %.3f ms\n",
                         name.c_str(), region, first, ours_ms);
            std::fflush(stdout);
        }
    }
    const double undo = std::string("Undo/large").find(filter) != std::string::npos ? UndoMedian(runs) : 0;
    if (undo > 0) std::printf("fill Undo/large ours_ms=%.3f\n", undo);
    if (!allAgree) return 1;
    return undo >= 0 ? 0 : 1;
}
