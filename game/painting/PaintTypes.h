// The painting engine's enumerations, shared by the engine, its tools and its undo steps.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace daubwork {

// Float to int by truncation toward zero, as the canvas maths expects; NaN gives 0
// and huge values are held in range instead of overflowing.
inline int Trunc(float v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f));
}

// All stored as 32-bit integers.
enum class DrawMode : std::int32_t { Default = 0, CustomBrush = 1, FloodFill = 2, Pattern = 3, Stamp = 4 };
constexpr std::array<std::string_view, 5> EnumNames(DrawMode) {
    return {"Default", "CustomBrush", "FloodFill", "Pattern", "Stamp"};
}

enum class BrushProperties : std::int32_t { Clear = 0, Default = 1, Simple = 2, Pattern = 3 };
constexpr std::array<std::string_view, 4> EnumNames(BrushProperties) { return {"Clear", "Default", "Simple", "Pattern"}; }

enum class VectorBrush : std::int32_t { Circle = 0, Rectangular = 1 };
constexpr std::array<std::string_view, 2> EnumNames(VectorBrush) { return {"Circle", "Rectangular"}; }

// The mode as a log line shows it: its name, or its number when it has none.
inline std::string ModeText(DrawMode mode) {
    const auto value = static_cast<std::int32_t>(mode);
    const auto names = EnumNames(DrawMode{});
    if (value >= 0 && value < std::int32_t(names.size())) return std::string(names[std::size_t(value)]);
    return std::to_string(value);
}

}  // namespace daubwork
