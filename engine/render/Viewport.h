// Where the scene's reference area lands in an output of a given size: scaled
// to fit, centred, with bars on the other two sides. Input mapping and drawing
// both use this one rule.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // y down, as the output's pixels
    bool operator==(const PixelRect&) const = default;
    bool empty() const { return w <= 0 || h <= 0; }
    PixelRect Intersect(const PixelRect& o) const {
        const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
};

inline PixelRect Letterbox(int outputWidth, int outputHeight, Vec2 referenceResolution) {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return {0, 0, outputWidth, outputHeight};
    const float scale = std::min(outputWidth / referenceResolution.x, outputHeight / referenceResolution.y);
    const int w = std::min(outputWidth, static_cast<int>(std::lround(referenceResolution.x * scale)));
    const int h = std::min(outputHeight, static_cast<int>(std::lround(referenceResolution.y * scale)));
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

// A window size scaled down, keeping its shape, until it fits in the given room; a size
// that already fits is kept.
inline PixelRect FitWindowSize(int width, int height, int roomWidth, int roomHeight) {
    if (width <= 0 || height <= 0 || roomWidth <= 0 || roomHeight <= 0) return {0, 0, width, height};
    const float scale = std::min({1.0f, static_cast<float>(roomWidth) / width, static_cast<float>(roomHeight) / height});
    return {0, 0, static_cast<int>(width * scale), static_cast<int>(height * scale)};
}

}  // namespace engine
