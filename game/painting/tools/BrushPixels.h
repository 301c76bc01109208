// Pieces the brushes share: the per-pixel guards, the write rule, the pattern lookup and the
// Bresenham walk with its step counter. Internal to the brush tools.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Log.h"
#include "game/painting/Daubwork.h"

namespace daubwork::tools::brush {

// Float canvas position to an integer pixel, truncated toward zero; far-off values are held
// to a range the integer can take.
inline int ToPixel(float v) {
    if (!(v == v)) return 0;  // NaN
    return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f));
}

inline bool OpaqueBlack(const std::uint8_t* p) { return p[3] != 0 && p[0] == 0 && p[1] == 0 && p[2] == 0; }

inline std::size_t Index(const Daubwork& e, int x, int y) {
    return (std::size_t(y) * std::size_t(e.texWidth) + std::size_t(x)) * 4;
}

inline bool OnCanvas(const Daubwork& e, int x, int y) { return x >= 0 && y >= 0 && x < e.texWidth && y < e.texHeight; }

// Which guards a shape applies, with the buffers they read. Ready() is false (and the reason
// logged) when a buffer a guard needs does not cover the canvas: the shape is then skipped.
struct Guards {
    const std::uint8_t* mask = nullptr;  // mask guard: skip pixels whose mask alpha is not 0
    const std::uint8_t* lock = nullptr;  // lock guard: paint only pixels marked 1
    bool blackPerPixel = false;          // black guard of the bitmap brush

    static bool Prepare(const Daubwork& e, bool withMaskGuard, bool withLockGuard, bool withBlackPerPixel,
                        std::string_view shape, Guards& out) {
        const std::size_t need = e.CanvasBytes();
        if (e.texWidth <= 0 || e.texHeight <= 0) return false;
        if (e.pixels.size() < need) {
            engine::Log::Warning("DBW: " + std::string(shape) + " skipped, pixels do not cover the canvas");
            return false;
        }
        out = Guards{};
        if (withMaskGuard && !e.canDrawOnBlack && e.useMaskLayerOnly) {
            if (e.maskPixels.size() < need) {
                engine::Log::Warning("DBW: " + std::string(shape) + " skipped, maskPixels do not cover the canvas");
                return false;
            }
            out.mask = e.maskPixels.data();
        }
        if (withLockGuard && e.useLockArea) {
            if (e.lockMaskPixels.size() < need) {
                engine::Log::Warning("DBW: " + std::string(shape) + " skipped, there is no lock area for the canvas");
                return false;
            }
            out.lock = e.lockMaskPixels.data();
        }
        out.blackPerPixel = withBlackPerPixel && !e.canDrawOnBlack;
        return true;
    }

    bool Pass(const std::uint8_t* canvas, std::size_t i) const {
        if (mask && mask[i + 3] != 0) return false;
        if (lock && lock[i] != 1) return false;
        if (blackPerPixel && OpaqueBlack(canvas + i)) return false;
        return true;
    }
};

// The black guard of the vector discs: the centre decides for the whole shape. A centre off
// the canvas has no pixel to test and does not stop the shape.
inline bool CentreBlocks(const Daubwork& e, int x, int y) {
    if (e.canDrawOnBlack || !OnCanvas(e, x, y) || e.pixels.size() < e.CanvasBytes()) return false;
    return OpaqueBlack(e.pixels.data() + Index(e, x, y));
}

// Replace, or each channel Lerp(pixel, source, t) truncated to a byte.
inline void Write(std::uint8_t* p, const std::uint8_t* src, bool additive, float t) {
    if (!additive) {
        std::memcpy(p, src, 4);
        return;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    for (int c = 0; c < 4; ++c) {
        const float v = float(p[c]) + (float(src[c]) - float(p[c])) * t;
        p[c] = static_cast<std::uint8_t>(v);
    }
}

inline int PositiveMod(int v, int m) {
    const int r = v % m;
    return r < 0 ? r + m : r;
}

// A pattern tiled in canvas space: pattern pixel (px mod width, py mod yPeriod) at byte
// (y + x * width) * 4 of the source, taken modulo the source's whole pixels.
struct PatternLookup {
    const std::uint8_t* bytes = nullptr;
    std::size_t length = 0;  // whole pixels only
    int width = 0, yPeriod = 0;

    static bool Make(const std::vector<std::uint8_t>& source, int width, int yPeriod, PatternLookup& out) {
        out.length = source.size() - source.size() % 4;
        out.bytes = source.data();
        out.width = width;
        out.yPeriod = yPeriod;
        return out.length > 0 && width > 0 && yPeriod > 0;
    }
    const std::uint8_t* At(int px, int py) const {
        const std::size_t x = std::size_t(PositiveMod(px, width)), y = std::size_t(PositiveMod(py, yPeriod));
        return bytes + ((y + x * std::size_t(width)) * 4) % length;
    }
};

// Walks the integer segment from start to end (both included) with the Bresenham scheme and
// a step counter: draw(x, y) runs at every point where the counter exceeds `spacing`, after
// which it restarts. `stop(x, y)` ends the walk before a point is counted.
template <class Draw, class Stop>
void Walk(engine::Vec2 start, engine::Vec2 end, int spacing, Draw&& draw, Stop&& stop) {
    int x = ToPixel(start.x), y = ToPixel(start.y);
    const int x1 = ToPixel(end.x), y1 = ToPixel(end.y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    const long long dx = std::llabs(static_cast<long long>(x1) - x), dy = std::llabs(static_cast<long long>(y1) - y);
    long long err = dx - dy;
    int counter = 0;
    for (;;) {
        if (stop(x, y)) return;
        if (++counter > spacing) {
            draw(x, y);
            counter = 0;
        }
        if (x == x1 && y == y1) return;
        const long long e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

template <class Draw>
void Walk(engine::Vec2 start, engine::Vec2 end, int spacing, Draw&& draw) {
    Walk(start, end, spacing, std::forward<Draw>(draw), [](int, int) { return false; });
}

struct Source {
    std::uint8_t b[4];
};
inline Source Bytes(Color32 c) { return {{c.r, c.g, c.b, c.a}}; }

}  // namespace daubwork::tools::brush
