// A grid over the pieces of the simulated shapes, built in one go for a run of
// ray casts against a scene that stands still between them. Box2D's own tree is
// made for shapes that move; a ray walks this grid cell by cell from its start,
// with every piece's box at hand in the cell and its shape and pose kept with
// it, and stops at the first cell that ends beyond the reach.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

class b2Shape;

namespace engine {
class Collider2D;
}

namespace engine::physics {

class RayIndex {
public:
    struct Piece {
        b2AABB box;  // Box2D's bounds of the shape child, widened a little against rounding
        const b2Shape* shape = nullptr;
        b2Transform pose;  // of the shape's body
        int child = 0;
        Collider2D* collider = nullptr;
        std::uint32_t layerBit = 0;  // 1 << layer, or 0 for a layer out of range
        bool trigger = false;
    };

    void Clear();
    void Add(const Piece& piece);
    void Build();

    // Calls visit(piece) once for every piece whose box the segment p1 + t (p2 - p1)
    // meets for t in [0, maxFraction], cell by cell from p1; visit returns the new
    // reach (a fraction) or a negative number to keep the old one.
    template <class Visit>
    void RayCast(const b2RayCastInput& input, Visit&& visit) const;

private:
    struct Entry {  // a piece as a cell lists it
        b2AABB box;
        std::uint32_t piece;
    };
    struct Ray {
        float px, py;  // start
        float ix, iy;  // 1 / (p2 - p1) per axis; huge and finite along an axis it does not move on
        bool flatX, flatY;
    };
    // Where the segment enters the box, or a negative number when it misses it within `limit`.
    static float Enter(const b2AABB& box, const Ray& ray, float limit);
    static std::int32_t Cell(float v, std::int32_t count);  // v: cells from the grid's corner
    std::int32_t CellX(float x) const;
    std::int32_t CellY(float y) const;

    std::vector<Piece> pieces_;
    std::vector<std::uint32_t> starts_;  // each cell's first entry; one more at the end
    std::vector<Entry> entries_;
    mutable std::vector<std::uint32_t> seen_;  // the ray that last visited each piece
    mutable std::uint32_t ray_ = 0;
    b2Vec2 origin_{0, 0};  // the grid's lower corner
    float cell_ = 1, inverseCell_ = 1;
    std::int32_t columns_ = 0, rows_ = 0;
};

inline float RayIndex::Enter(const b2AABB& box, const Ray& ray, float limit) {
    // Slabs, without branches: along a flat axis a box beside the segment gets an
    // interval far out of reach (or behind the start).
    const float x1 = (box.lowerBound.x - ray.px) * ray.ix, x2 = (box.upperBound.x - ray.px) * ray.ix;
    const float y1 = (box.lowerBound.y - ray.py) * ray.iy, y2 = (box.upperBound.y - ray.py) * ray.iy;
    const float lo = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), 0.0f);
    const float hi = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), limit);
    return lo <= hi ? lo : -1.0f;
}

inline std::int32_t RayIndex::Cell(float v, std::int32_t count) {
    // Truncation is floor from 1 up; anything below (NaN too) is the first cell.
    return v >= 1.0f ? std::min(static_cast<std::int32_t>(std::min(v, 1e9f)), count - 1) : 0;
}

inline std::int32_t RayIndex::CellX(float x) const { return Cell((x - origin_.x) * inverseCell_, columns_); }
inline std::int32_t RayIndex::CellY(float y) const { return Cell((y - origin_.y) * inverseCell_, rows_); }

template <class Visit>
void RayIndex::RayCast(const b2RayCastInput& input, Visit&& visit) const {
    if (pieces_.empty()) return;
    if (++ray_ == 0) {  // wrapped: old marks could pass for this ray's
        std::fill(seen_.begin(), seen_.end(), 0u);
        ray_ = 1;
    }
    const b2Vec2 r = input.p2 - input.p1;
    constexpr float kFlat = 1e30f;
    Ray ray;
    ray.px = input.p1.x;
    ray.py = input.p1.y;
    ray.flatX = !(std::fabs(r.x) > 1.0f / kFlat);
    ray.flatY = !(std::fabs(r.y) > 1.0f / kFlat);
    ray.ix = ray.flatX ? std::copysign(kFlat, r.x) : 1.0f / r.x;
    ray.iy = ray.flatY ? std::copysign(kFlat, r.y) : 1.0f / r.y;
    // A box is entered at or before any piece inside it is hit; the slack keeps
    // rounding in the box and cell tests from passing over a hit at the reach itself.
    const auto slack = [](float f) { return f + f * 1e-5f + 1e-6f; };
    float reach = input.maxFraction;

    b2AABB grid;
    grid.lowerBound = origin_;
    grid.upperBound = origin_ + cell_ * b2Vec2(static_cast<float>(columns_), static_cast<float>(rows_));
    const float start = Enter(grid, ray, slack(reach));
    if (start < 0) return;
    const b2Vec2 at = input.p1 + start * r;
    std::int32_t cx = CellX(at.x), cy = CellY(at.y);
    const std::int32_t stepX = r.x > 0 ? 1 : -1, stepY = r.y > 0 ? 1 : -1;
    // The fractions at which the segment crosses into the next column and row.
    constexpr float kNever = 3.0e38f;
    const auto crossX = [&] {
        return ray.flatX ? kNever : (origin_.x + static_cast<float>(cx + (stepX > 0)) * cell_ - ray.px) * ray.ix;
    };
    const auto crossY = [&] {
        return ray.flatY ? kNever : (origin_.y + static_cast<float>(cy + (stepY > 0)) * cell_ - ray.py) * ray.iy;
    };
    float nextX = crossX(), nextY = crossY();
    for (;;) {
        const auto cell = static_cast<size_t>(cy) * static_cast<size_t>(columns_) + static_cast<size_t>(cx);
        for (std::uint32_t i = starts_[cell], end = starts_[cell + 1]; i < end; ++i) {
            const Entry& e = entries_[i];
            if (Enter(e.box, ray, slack(reach)) < 0 || seen_[e.piece] == ray_) continue;
            seen_[e.piece] = ray_;
            const float next = visit(pieces_[e.piece]);
            if (next >= 0) reach = next;
        }
        // On to the next cell, unless the reach ends in this one.
        if (std::min(nextX, nextY) > slack(reach)) return;
        if (nextX <= nextY) {
            cx += stepX;
            if (cx < 0 || cx >= columns_) return;
            nextX = crossX();
        } else {
            cy += stepY;
            if (cy < 0 || cy >= rows_) return;
            nextY = crossY();
        }
    }
}

}  // namespace engine::physics
