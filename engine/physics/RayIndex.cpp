// Building the ray index: square cells of half a typical piece (so a cell lists
// few pieces), eight cells a piece at most, each cell listing the pieces whose
// boxes reach into it.
#include "engine/physics/RayIndex.h"

namespace engine::physics {

namespace {
constexpr float kCellsPerPiece = 8.0f;  // more cells than this and the grid grows coarser
constexpr float kCellOfPiece = 0.5f;   // a cell's side, of the median piece's larger side
}

void RayIndex::Clear() {
    pieces_.clear();
    starts_.clear();
    entries_.clear();
}

void RayIndex::Add(const Piece& piece) { pieces_.push_back(piece); }

void RayIndex::Build() {
    starts_.clear();
    entries_.clear();
    seen_.assign(pieces_.size(), 0u);
    ray_ = 0;
    if (pieces_.empty()) return;
    b2AABB extent = pieces_.front().box;
    std::vector<float> sizes;
    sizes.reserve(pieces_.size());
    for (const Piece& p : pieces_) {
        extent.Combine(p.box);
        const b2Vec2 e = p.box.upperBound - p.box.lowerBound;
        sizes.push_back(std::max(e.x, e.y));
    }
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<long>(sizes.size() / 2), sizes.end());
    const b2Vec2 span = extent.upperBound - extent.lowerBound;
    float cell = std::max(sizes[sizes.size() / 2] * kCellOfPiece, 1e-3f);
    const float most = kCellsPerPiece * static_cast<float>(pieces_.size()) + 16.0f;
    while ((std::floor(span.x / cell) + 1) * (std::floor(span.y / cell) + 1) > most) cell *= 1.5f;
    origin_ = extent.lowerBound;
    cell_ = cell;
    inverseCell_ = 1.0f / cell;
    columns_ = static_cast<std::int32_t>(std::floor(span.x * inverseCell_)) + 1;
    rows_ = static_cast<std::int32_t>(std::floor(span.y * inverseCell_)) + 1;
    // Counted first, then filled: one pass each over the pieces' cells.
    starts_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_) + 1, 0u);
    const auto forCells = [this](const b2AABB& box, auto&& fn) {
        const std::int32_t x0 = CellX(box.lowerBound.x), x1 = CellX(box.upperBound.x);
        const std::int32_t y0 = CellY(box.lowerBound.y), y1 = CellY(box.upperBound.y);
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = x0; x <= x1; ++x) fn(static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x));
    };
    for (const Piece& p : pieces_) forCells(p.box, [this](size_t c) { ++starts_[c + 1]; });
    for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
    entries_.resize(starts_.back());
    std::vector<std::uint32_t> fill(starts_.begin(), starts_.end() - 1);
    for (size_t i = 0; i < pieces_.size(); ++i)
        forCells(pieces_[i].box, [&](size_t c) { entries_[fill[c]++] = {pieces_[i].box, static_cast<std::uint32_t>(i)}; });
}

}  // namespace engine::physics
