// Grid cell counts and child placement.
#include "engine/ui/GridLayoutGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Arranges child rectangles in equal cells, in two stages: the number of columns and rows is
// worked out from the child count, the constraint and the available size, then each child gets its
// anchors, size and position. The same filter decides which children are counted and which are
// placed, and the two must agree or the grid would have holes or too few cells. Nothing is cached,
// so each layout follows the current children and fields.
bool TakesPart(const GameObject& child) { return child.IsAlive() && child.activeSelf() && child.rectTransform(); }
}  // namespace

int GridLayoutGroup::ActiveChildCount() const {
    int n = 0;
    for (const auto& child : gameObject().children())
        if (TakesPart(*child)) ++n;
    return n;
}

Vec2 GridLayoutGroup::GridCells() const {
    const int n = ActiveChildCount();
    if (n == 0) return {0, 0};
    const RectTransform* rt = rectTransform();
    const Vec2 size = rt ? rt->size() : Vec2(0, 0);
    // The last cell has no spacing after it, so one spacing is added to the size before dividing:
    // width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps an
    // exact fit from rounding down to 2. A step of zero or less cannot be divided by, so all
    // children go on one line.
    auto fit = [&](int a) {
        const float step = cellSize[a] + spacing[a];
        return step <= 0 ? n : std::max(1, static_cast<int>(std::floor((size[a] + spacing[a] + 0.001f) / step)));
    };
    int perLine;  // cells along the start axis
    // A fixed count along the start axis is used directly; across it, the line length is the child
    // count divided by it, rounded up. Seven children in 3 columns, filled vertically, make lines
    // of (7 + 2) / 3 = 3.
    if (constraint == GridConstraint::FixedColumnCount)
        perLine = startAxis == GridAxis::Horizontal ? constraintCount : (n + constraintCount - 1) / std::max(1, constraintCount);
    else if (constraint == GridConstraint::FixedRowCount)
        perLine = startAxis == GridAxis::Vertical ? constraintCount : (n + constraintCount - 1) / std::max(1, constraintCount);
    else
        perLine = fit(startAxis == GridAxis::Horizontal ? 0 : 1);
    // Also shrinks the grid to the children present: 2 children with a count of 5 take 2 cells, so
    // alignment works on the used width.
    perLine = std::clamp(perLine, 1, n);
    const int lines = (n + perLine - 1) / perLine;
    return startAxis == GridAxis::Horizontal ? Vec2(perLine, lines) : Vec2(lines, perLine);
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const Vec2 cells = GridCells();
    if (cells.x == 0) return {0, 0};
    return cells * cellSize + (cells - Vec2(1, 1)) * spacing;
}

void GridLayoutGroup::Layout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Vec2 cells = GridCells();
    if (cells.x == 0) return;
    const int columns = static_cast<int>(cells.x), rows = static_cast<int>(cells.y);
    const Rect area = rt->rect();
    // The grid's top-left corner, measured from the rectangle's top-left (y down).
    const Vec2 slack = Vec2(area.width, area.height) - PreferredSize();
    // Slack of 80 across with UpperCenter starts the grid 40 from the left. Slack is negative when
    // the grid is larger than the rectangle, and a centred grid then sticks out equally on both
    // sides.
    const Vec2 start = slack * AnchorFraction(childAlignment);
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;

    int i = 0;
    for (const auto& child : gameObject().children()) {
        if (!TakesPart(*child)) continue;
        // The index counts placed children only, so skipped ones leave no gap. Index 4 lands at x
        // 1, y 1 in 3 columns filled by rows, and at x 2, y 0 in 2 rows filled by columns.
        int x = startAxis == GridAxis::Horizontal ? i % columns : i / rows;
        int y = startAxis == GridAxis::Horizontal ? i / columns : i % rows;
        if (fromRight) x = columns - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        ++i;
        RectTransform* c = child->rectTransform();
        const float left = start.x + x * (cellSize.x + spacing.x);
        const float top = start.y + y * (cellSize.y + spacing.y);
        // Positions are relative to the top-left anchor with y up, hence the minus, and refer to
        // the child's pivot. A 100 by 100 cell at left 110, top 0 with a centred pivot gets (160,
        // -50).
        const Vec2 position{left + c->pivot().x * cellSize.x, -top - (1 - c->pivot().y) * cellSize.y};
        // Laid out every frame: unchanged values must not invalidate the subtree's transforms.
        if (c->anchorMin() != Vec2(0, 1)) c->SetAnchorMin({0, 1});
        if (c->anchorMax() != Vec2(0, 1)) c->SetAnchorMax({0, 1});
        if (c->sizeDelta() != cellSize) c->SetSizeDelta(cellSize);
        if (c->anchoredPosition() != position) c->SetAnchoredPosition(position);
    }
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Name("GridLayoutGroup")
        .Base<Component>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Op("Layout", &GridLayoutGroup::Layout);
}

}  // namespace engine
