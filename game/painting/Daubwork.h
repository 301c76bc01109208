// The texture-painting engine's canvas state: the RGBA buffers and the settings its drawing
// tools read and write. For now it carries what the region operations (tools/FloodFillTools.h) use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

// The engine's own namespace `Daubwork` is `daubwork` here (the class keeps its name `Daubwork`),
// and its tool namespace `Daubwork.Tools` is `daubwork::tools`.
namespace daubwork {

// Stored as 32-bit integers.
enum class BrushProperties : std::int32_t { Clear = 0, Default = 1, Simple = 2, Pattern = 3 };

// An 8-bit RGBA colour, laid out as the 4 bytes of one pixel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// Working memory the region operations keep between calls, so a fill costs what its region
// costs rather than what the canvas costs. Only FloodFillTools touches it.
struct RegionScratch {
    struct Span {
        int x1, x2, y, dy;
    };
    std::vector<Span> spans;
    // The lockMaskPixels buffer the region operations last wrote, and the box outside which it
    // holds only zeros. A buffer of another address, size or row width is cleared in full.
    const std::uint8_t* marksData = nullptr;
    std::size_t marksSize = 0;
    int marksWidth = 0;
    int boxX0 = 0, boxY0 = 0, boxX1 = -1, boxY1 = -1;  // empty while boxX1 < boxX0
};

class Daubwork {
public:
    // One engine per canvas object, as the scene component it becomes; never copied.
    Daubwork() = default;
    Daubwork(const Daubwork&) = delete;
    Daubwork& operator=(const Daubwork&) = delete;

    // Buffers: 4 bytes a pixel (R, G, B, A), bottom row first: pixel (x, y) starts at byte
    // (y * texWidth + x) * 4.
    std::vector<std::uint8_t> pixels;
    // Line-art mask, indexed with the canvas width; alpha 255 marks line pixels.
    std::vector<std::uint8_t> maskPixels;
    // Area lock of the current stroke: first byte of a pixel is 1 when the stroke may paint it.
    // Only the region operations write it in place; anyone else who changes its content must
    // give it a new buffer (the operations clear only where they marked last time).
    std::vector<std::uint8_t> lockMaskPixels;
    int texWidth = 0;
    int texHeight = 0;

    BrushProperties brushMode = BrushProperties::Default;
    Color32 paintColor{255, 0, 0, 255};
    std::uint8_t paintThreshold = 128;
    bool canDrawOnBlack = true;

    // Select which region operation a tap or a stroke start runs.
    bool useSmartFloodFill = false;
    bool useThreshold = false;
    bool useMaskLayerOnly = false;

    RegionScratch regionScratch;

    // True when the two bytes differ by at most paintThreshold.
    bool CompareThreshold(std::uint8_t a, std::uint8_t b) const {
        return std::abs(int(a) - int(b)) <= int(paintThreshold);
    }
};

}  // namespace daubwork
