// The registry of dynamic textures by name and their changed-row bookkeeping.
#include "engine/render/DynamicTexture.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Maps names to live textures and tracks which rows of each changed since they were last taken.
// Both constructors go through Register, which settles the name and serial and marks all rows
// changed. Writers then call UpdateRows, or MarkRows when there is a source, and both end in
// Changed; the reading side uses Read and TakeChangedRows. Callers count rows from the bottom,
// while pixels_ and the changed range count from the top, so rows are flipped in between. Nothing
// here locks, so calls must not overlap across threads.
struct NameHash {
    using is_transparent = void;
    // Together with is_transparent and equal_to<>, this lets a string_view be looked up without
    // building a std::string.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry {
    // The pointers do not own their textures; each destructor takes its own entry out.
    std::unordered_map<std::string, DynamicTexture*, NameHash, std::equal_to<>> byName;
    std::uint64_t nextSerial = 1;
};
Registry& TheRegistry() {
    // Built on first use, inside a texture's constructor at the latest, so it also outlives
    // textures with static lifetime.
    static Registry registry;
    return registry;
}

}  // namespace

DynamicTexture::DynamicTexture(int width, int height, std::string name)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)) {
    // Needs name_ and height_ already set, which the initialiser list has done.
    Register();
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

DynamicTexture::DynamicTexture(int width, int height, Source source, std::string name)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)), source_(std::move(source)) {
    Register();
    // Without a source the texture becomes the first kind: UpdateRows works and MarkRows is
    // refused.
    if (!source_) {
        Log::Warning("Dynamic texture '" + name_ + "' was given no source; it keeps pixels of its own");
        pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    }
}

void DynamicTexture::Register() {
    Registry& r = TheRegistry();
    // Taken before the name is settled because a generated name uses it: if "canvas" is in use,
    // the texture with serial 3 becomes "dynamic/3". Callers should therefore use name(), not the
    // name they passed.
    serial_ = r.nextSerial++;
    if (!name_.empty() && r.byName.contains(name_)) {
        Log::Warning("Dynamic texture name '" + name_ + "' is taken; using a unique one");
        name_.clear();
    }
    if (name_.empty()) name_ = "dynamic/" + std::to_string(serial_);
    r.byName[name_] = this;
    // Marks the whole height without going through Changed, so version_ is still 0 on a new
    // texture.
    changedTop_ = 0;
    changedBottom_ = height_;
}

DynamicTexture::~DynamicTexture() {
    auto& byName = TheRegistry().byName;
    if (auto it = byName.find(name_); it != byName.end() && it->second == this) byName.erase(it);
}

DynamicTexture* DynamicTexture::Find(std::string_view name) {
    auto& byName = TheRegistry().byName;
    if (byName.empty()) return nullptr;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

void DynamicTexture::UpdateRows(int firstRow, int count, std::span<const std::uint8_t> image) {
    const size_t row = static_cast<size_t>(width_) * 4;
    if (source_) {
        Log::Warning("Dynamic texture '" + name_ + "' reads its own source; an update with pixels is ignored");
        return;
    }
    // Even an update of a few rows needs the whole picture, since rows are found by their place in
    // it.
    if (image.size() != row * height_) {
        Log::Warning("Dynamic texture '" + name_ + "': got " + std::to_string(image.size()) + " bytes, expected " +
                     std::to_string(row * height_) + "; the update is ignored");
        return;
    }
    // Clips to the picture: at height 10, firstRow -2 with count 5 leaves rows 0 to 2.
    const int first = std::max(0, firstRow), end = std::min(height_, firstRow + std::max(0, count));
    if (first >= end) return;
    // Flips while copying: at height 4, image row 0 lands in stored row 3.
    for (int y = first; y < end; ++y)
        std::memcpy(pixels_.data() + static_cast<size_t>(height_ - 1 - y) * row, image.data() + static_cast<size_t>(y) * row, row);
    Changed(first, end - first);
}

void DynamicTexture::MarkRows(int firstRow, int count) {
    if (!source_) {
        Log::Warning("Dynamic texture '" + name_ + "' has no source to read changed rows from; ignored");
        return;
    }
    const int first = std::max(0, firstRow), end = std::min(height_, firstRow + std::max(0, count));
    if (first < end) Changed(first, end - first);
}

void DynamicTexture::Changed(int first, int count) {
    // At height 10, bottom-first rows 2 to 4 become the top-first range [5, 8).
    const int top = height_ - (first + count), bottom = height_ - first;
    // An empty range is replaced, not merged; merging with 0, 0 would pull the top up to row 0.
    if (changedTop_ >= changedBottom_) {
        changedTop_ = top;
        changedBottom_ = bottom;
    } else {
        // One range covers everything, so two distant updates also include the unchanged rows
        // between them.
        changedTop_ = std::min(changedTop_, top);
        changedBottom_ = std::max(changedBottom_, bottom);
    }
    ++version_;
}

DynamicTexture::Pixels DynamicTexture::Read() const {
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(width_) * 4;
    if (!source_) return {pixels_.data(), row};
    const std::span<const std::uint8_t> image = source_();
    if (image.size() != static_cast<size_t>(row) * height_) return {};
    // The source is bottom row first, so this starts at its last row and steps backwards, giving
    // top-first rows without a copy.
    return {image.data() + static_cast<size_t>(height_ - 1) * row, -row};
}

DynamicTexture::Rows DynamicTexture::TakeChangedRows() {
    Rows rows{changedTop_, std::max(0, changedBottom_ - changedTop_)};
    // Leaves the range empty, so a second caller gets a count of 0 until something changes again.
    changedTop_ = changedBottom_ = 0;
    return rows;
}

}  // namespace engine
