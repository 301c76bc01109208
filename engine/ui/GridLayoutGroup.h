// Places the active children of its object in a grid of equal cells inside its
// rectangle. It lays out on enable, after every frame's updates, and on Layout().
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
constexpr std::array<std::string_view, 4> EnumNames(GridCorner) { return {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}; }
enum class GridAxis { Horizontal, Vertical };
constexpr std::array<std::string_view, 2> EnumNames(GridAxis) { return {"Horizontal", "Vertical"}; }
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
constexpr std::array<std::string_view, 3> EnumNames(GridConstraint) { return {"Flexible", "FixedColumnCount", "FixedRowCount"}; }

class GridLayoutGroup : public Component {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;  // fill rows first, or columns first
    TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the grid sits in the rectangle
    GridConstraint constraint = GridConstraint::Flexible;  // Flexible: as many as fit the width (height)
    int constraintCount = 2;

    void Layout();
    // Columns and rows the current children need.
    Vec2 GridCells() const;
    // The width and height the grid of the current children takes.
    Vec2 PreferredSize() const;

    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }

    static void Reflect(TypeBuilder<GridLayoutGroup>& t);

private:
    int ActiveChildCount() const;
};

}  // namespace engine
