// A texture that game code writes (the painting canvas): RGBA pixels, bottom
// row first. It keeps its own copy of the pixels, or reads them from a buffer
// its owner keeps (a source), and which rows changed; a renderer sends only
// those rows to its texture the next time it draws it.
// Drawables name it by name() wherever they take a texture path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
    // The pixels a source hands out: the owner's whole picture, bottom row first,
    // read when a renderer copies rows. Empty (or of the wrong size) when the
    // owner has none now: the renderer then keeps what it has.
    using Source = std::function<std::span<const std::uint8_t>()>;
    // No copy of its own: the rows are read from `source` (held for as long as
    // the texture lives) when a renderer next draws it. All rows count as changed.
    DynamicTexture(int width, int height, Source source, std::string name = {});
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
    // With a source: rows firstRow .. firstRow + count - 1 (bottom first) of the
    // source changed. Without one, logged and ignored (UpdateRows carries the pixels).
    void MarkRows(int firstRow, int count);
    bool HasSource() const { return static_cast<bool>(source_); }

    static DynamicTexture* Find(std::string_view name);

    // --- for renderers ---
    std::uint64_t serial() const { return serial_; }    // unique for each texture made
    std::uint64_t version() const { return version_; }  // grows with every update
    // The pixels top row first, as textures are sent (null with a source).
    const std::uint8_t* TopRowFirst() const { return pixels_.data(); }
    // Where the rows are now, from either kind: row y (top first) starts at
    // top + y * stride. top is null when a source has no pixels of this size.
    struct Pixels {
        const std::uint8_t* top = nullptr;
        std::ptrdiff_t stride = 0;
        const std::uint8_t* Row(int y) const { return top + y * stride; }
    };
    Pixels Read() const;
    struct Rows {
        int top = 0, count = 0;  // in top-first rows
    };
    // The rows changed since the last call, then forgets them.
    Rows TakeChangedRows();

private:
    void Register();
    void Changed(int firstRow, int count);

    std::string name_;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;  // empty with a source
    Source source_;
    std::uint64_t serial_;
    std::uint64_t version_ = 0;
    int changedTop_ = 0, changedBottom_ = 0;  // top-first, [top, bottom)
};

}  // namespace engine
