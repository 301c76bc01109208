// Region operations on a 1024 x 1024 mandala: a large region (the background) and a small cell
// (a dot on the outer band) for each of the nine members, shipped against the breadth-first
// reference, and against a general-purpose flood fill when one is available.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/painting/tools/FloodFillTools.h"
#include "tests/game/FloodFillReference.h"

#ifdef PW_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

using daubwork::Color32;
using daubwork::Daubwork;
using daubwork::tools::FloodFillTools;
namespace ref = daubwork::reference;

// Draws a line-art picture from formulas, then times region fills on it from two starting points.
// A static initialiser does the registering: for each seed and member it runs the shipped
// operation once to count its pixels, then registers the shipped and reference versions with that
// count. Every timed run loads its own copy of the picture, which is built once and never changed
// afterwards, so it also serves as the baseline for counting.
constexpr int kSize = 1024;
constexpr double kPi = 3.14159265358979323846;
constexpr int kDots = 24;
// The dot outlines span radii 327 to 343, clear of the rings at 300 and 370, so each dot is a
// closed cell of its own.
constexpr double kDotRing = 335, kDotRadius = 8;

// Two paints taken in turn, so a fill that ends at its own colour finds the same region every
// time. Their channels keep the black lines out of the seed-or-paint and tolerance tests.
constexpr Color32 kPaints[2] = {{200, 100, 50, 255}, {60, 180, 220, 255}};

// True where a pixel is ink. The widths passed to near are half-widths, so the thinnest lines are
// about 2.4 pixels across; a step to a side neighbour moves one pixel and cannot jump over them.
bool OnLine(int px, int py) {
    // Pixel indices run from 0 to 1023, so the centre falls between 511 and 512.
    const double dx = px - 511.5, dy = py - 511.5;
    const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
    auto near = [](double v, double target, double width) { return std::fabs(v - target) < width; };
    if (near(r, 431, 2.0)) return true;  // the outline around everything
    if (r > 431) return false;
    for (double ring : {40.0, 90.0, 150.0, 220.0, 300.0, 370.0})
        if (near(r, ring, 1.5)) return true;
    // Spokes: 8 inside the first ring, 24 from there out to the last.
    const int spokes = r < 40 ? 8 : 24;
    if (r < 370) {
        const double step = 2 * kPi / spokes;
        // The signed angle to the nearest spoke. Times the radius, its sine is the distance to
        // that spoke, which keeps spokes equally thick all along. With 24 spokes, an angle of 16
        // degrees is 1 degree off: at radius 50 that is 0.87 pixels, on the line, and at radius
        // 200 it is 3.5, off it.
        const double off = std::remainder(a, step);
        if (std::fabs(r * std::sin(off)) < 1.2) return true;
    }
    // Sixteen petals, from the ring at 90 out to radius 145, short of the ring at 150; the next
    // line draws twelve, from 220 to 290.
    if (r > 90 && r < 150 && near(r, 90 + 55 * std::fabs(std::cos(8 * a)), 1.5)) return true;
    if (r > 220 && r < 300 && near(r, 220 + 70 * std::fabs(std::sin(6 * a)), 1.5)) return true;
    for (int k = 0; k < kDots; ++k) {
        // The half step puts each dot midway between two spokes, about 44 pixels from either.
        const double da = (k + 0.5) * 2 * kPi / kDots;
        if (near(std::hypot(dx - kDotRing * std::cos(da), dy - kDotRing * std::sin(da)), kDotRadius, 1.2)) return true;
    }
    return false;
}

// Canvas: white with black line art. Mask: the same lines opaque black, cells clear white.
struct Mandala {
    std::vector<std::uint8_t> pixels, mask;
};

const Mandala& TheMandala() {
    // Built on the first call, which comes from RegisterAll, so no timed loop pays for it.
    static const Mandala mandala = [] {
        Mandala m;
        m.pixels.resize(std::size_t(kSize) * kSize * 4);
        m.mask.resize(m.pixels.size());
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const bool line = OnLine(x, y);
                const std::size_t i = (std::size_t(y) * kSize + std::size_t(x)) * 4;
                const std::uint8_t c = line ? 0 : 255;
                m.pixels[i] = m.pixels[i + 1] = m.pixels[i + 2] = c;
                m.pixels[i + 3] = 255;
                m.mask[i] = m.mask[i + 1] = m.mask[i + 2] = c;
                m.mask[i + 3] = line ? 255 : 0;
            }
        }
        return m;
    }();
    return mandala;
}

// The engine is a scene component and is not copied; each run loads the mandala into its own.
void Load(Daubwork& e) {
    e.texWidth = e.texHeight = kSize;
    // Assigning copies the vector, so fills paint the engine's copy and TheMandala stays as it was
    // for RegionSize to compare with.
    e.pixels = TheMandala().pixels;
    e.maskPixels = TheMandala().mask;
    e.paintThreshold = 128;
    e.canDrawOnBlack = false;
}

struct Seed {
    const char* name;
    int x, y;
};

// The first seed lies about 720 pixels from the centre, outside the outline at 431, and so in the
// background. The second works out as (843, 555), the middle of dot 0 at 7.5 degrees.
const Seed kSeeds[] = {
    {"large", 2, 2},
    {"small", int(511.5 + kDotRing * std::cos(0.5 * 2 * kPi / kDots)),
     int(511.5 + kDotRing * std::sin(0.5 * 2 * kPi / kDots))},
};

struct Member {
    const char* name;
    FloodFillTools::Operation shipped, reference;
};

const Member kMembers[] = {
    {"FloodFill", &FloodFillTools::FloodFill, &ref::FloodFill},
    {"FloodFillWithTreshold", &FloodFillTools::FloodFillWithTreshold, &ref::FloodFillWithTreshold},
    {"FloodFillMaskOnly", &FloodFillTools::FloodFillMaskOnly, &ref::FloodFillMaskOnly},
    {"FloodFillMaskOnlyWithThreshold", &FloodFillTools::FloodFillMaskOnlyWithThreshold,
     &ref::FloodFillMaskOnlyWithThreshold},
    {"FloodFillAutoMaskWithThreshold", &FloodFillTools::FloodFillAutoMaskWithThreshold,
     &ref::FloodFillAutoMaskWithThreshold},
    {"LockAreaFill", &FloodFillTools::LockAreaFill, &ref::LockAreaFill},
    {"LockAreaFillMaskOnly", &FloodFillTools::LockAreaFillMaskOnly, &ref::LockAreaFillMaskOnly},
    {"LockAreaFillWithThresholdMaskOnly", &FloodFillTools::LockAreaFillWithThresholdMaskOnly,
     &ref::LockAreaFillWithThresholdMaskOnly},
    {"LockMaskFillWithThreshold", &FloodFillTools::LockMaskFillWithThreshold, &ref::LockMaskFillWithThreshold},
};

// Pixels one run of the member changes or marks, for the items-per-second column.
std::int64_t RegionSize(FloodFillTools::Operation op, const Seed& seed) {
    Daubwork e;
    Load(e);
    e.paintColor = kPaints[0];
    op(seed.x, seed.y, e);
    std::int64_t n = 0;
    for (std::size_t i = 0; i < e.pixels.size(); i += 4) {
        // The picture holds only black and white, so a pixel filled with either paint is bound to
        // differ from it.
        const bool painted = std::memcmp(&e.pixels[i], &TheMandala().pixels[i], 4) != 0;
        const bool marked = !e.lockMaskPixels.empty() && e.lockMaskPixels[i] == 1;
        // A pixel both painted and marked counts once, so one count serves the fills and the lock
        // operations alike.
        n += painted || marked;
    }
    return n;
}

void RunMember(benchmark::State& state, FloodFillTools::Operation op, Seed seed, std::int64_t region) {
    Daubwork e;
    Load(e);
    int turn = 0;
    for (auto _ : state) {
        // The canvas is not reloaded between rounds; each one starts from what the last left
        // behind.
        e.paintColor = kPaints[turn ^= 1];
        op(seed.x, seed.y, e);
        benchmark::DoNotOptimize(e.pixels.data());
        benchmark::DoNotOptimize(e.lockMaskPixels.data());
    }
    state.SetItemsProcessed(state.iterations() * region);
    state.counters["region_px"] = double(region);
}

#ifdef PW_HAVE_OPENCV
enum class CvMode { Exact, Tolerance, MarksOnly };

void RunLibraryFill(benchmark::State& state, CvMode mode, Seed seed) {
    const Mandala& m = TheMandala();
    cv::Mat image(kSize, kSize, CV_8UC3);
    // Three channels only, as the library's fill takes one or three. They stay in red, green, blue
    // order, matching the scalar built from the paint below.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) std::memcpy(image.ptr(y, x), &m.pixels[(std::size_t(y) * kSize + x) * 4], 3);
    // The library wants its mask one pixel larger on every side than the image.
    cv::Mat marks(kSize + 2, kSize + 2, CV_8UC1, cv::Scalar(0));
    // Under the fixed-range flag this is the allowed difference from the seed's colour in each
    // channel, not from the neighbour's. Once the region holds {200, 100, 50}, black is 200 away
    // in red, beyond 128, so the lines still stop the fill.
    const cv::Scalar range = mode == CvMode::Tolerance ? cv::Scalar::all(128) : cv::Scalar::all(0);
    int turn = 0;
    std::int64_t region = 0;
    for (auto _ : state) {
        const Color32 p = kPaints[turn ^= 1];
        if (mode == CvMode::MarksOnly) {
            // Nonzero marks block the fill, so without clearing them the second round would find
            // its region already taken. The clearing is part of the measured time.
            marks.setTo(0);
            region = cv::floodFill(image, marks, {seed.x, seed.y}, {}, nullptr, range, range,
                                   4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (1 << 8));
        } else {
            region = cv::floodFill(image, {seed.x, seed.y}, cv::Scalar(p.r, p.g, p.b), nullptr, range, range,
                                   4 | cv::FLOODFILL_FIXED_RANGE);
        }
        benchmark::DoNotOptimize(image.data);
    }
    state.SetItemsProcessed(state.iterations() * region);
    state.counters["region_px"] = double(region);
}
#endif

int RegisterAll() {
    engine::Log::SetEcho(false);
    for (const Seed& seed : kSeeds) {
        for (const Member& m : kMembers) {
            // Both versions get the shipped one's count, so their items-per-second figures divide
            // the same work by different times.
            const std::int64_t region = RegionSize(m.shipped, seed);
            const std::string base = std::string("Region/") + m.name + "/" + seed.name;
            benchmark::RegisterBenchmark((base + "/shipped").c_str(), RunMember, m.shipped, seed, region)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((base + "/reference").c_str(), RunMember, m.reference, seed, region)
                ->Unit(benchmark::kMicrosecond);
        }
#ifdef PW_HAVE_OPENCV
        const std::string suffix = std::string("/") + seed.name + "/library";
        benchmark::RegisterBenchmark(("Region/CvExact" + suffix).c_str(), RunLibraryFill, CvMode::Exact, seed)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Region/CvTolerance" + suffix).c_str(), RunLibraryFill, CvMode::Tolerance, seed)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Region/CvMarksOnly" + suffix).c_str(), RunLibraryFill, CvMode::MarksOnly, seed)
            ->Unit(benchmark::kMicrosecond);
#endif
    }
    return 0;
}

// The variable exists for its initialiser, which registers the benchmarks as the program starts.
const int kRegistered = RegisterAll();

}  // namespace
