// A texture that game code writes (the painting canvas): RGBA pixels, bottom
// row first. It keeps its own copy of the pixels and which rows changed; a
// renderer sends only those rows to its texture the next time it draws it.
// Drawables name it by name() wherever they take a texture path.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DynamicTexture {
public:
    enum class Filter { Point, Bilinear };

    // Registered under `name` (empty: a unique "dynamic/N"); a name in use is
    // logged and replaced by a unique one.
    DynamicTexture(int width, int height, std::string name = {});
    ~DynamicTexture();
    DynamicTexture(const DynamicTexture&) = delete;
    DynamicTexture& operator=(const DynamicTexture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Filter filter = Filter::Bilinear;

    // `image` is the whole picture (width * height * 4 bytes, bottom row first);
    // only rows firstRow .. firstRow + count - 1 are read. Rows outside the
    // picture are ignored; a buffer of the wrong size is logged and ignored.
    void UpdateRows(int firstRow, int count, std::span<const std::uint8_t> image);
    void UpdateAll(std::span<const std::uint8_t> image) { UpdateRows(0, height_, image); }

    static DynamicTexture* Find(std::string_view name);

    // --- for renderers ---
    std::uint64_t serial() const { return serial_; }    // unique for each texture made
    std::uint64_t version() const { return version_; }  // grows with every update
    // The pixels top row first, as textures are sent.
    const std::uint8_t* TopRowFirst() const { return pixels_.data(); }
    struct Rows {
        int top = 0, count = 0;  // in top-first rows
    };
    // The rows changed since the last call, then forgets them.
    Rows TakeChangedRows();

private:
    std::string name_;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t serial_;
    std::uint64_t version_ = 0;
    int changedTop_ = 0, changedBottom_ = 0;  // top-first, [top, bottom)
};

}  // namespace engine
