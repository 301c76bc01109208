// Sorting layers by name for the effect renderers: what Renderable::SortingLayer()
// reports for "Default", "UI" and the rest. "Default" is 0; layers listed before
// it are drawn under it, layers after it over it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Bottom to top. The built-in list is Background, Default, Foreground, UI.
const std::vector<std::string>& SortingLayerNames();
void SetSortingLayerNames(std::vector<std::string> bottomToTop);
// Empty when the name is not a sorting layer.
std::optional<int> SortingLayerValue(std::string_view name);

}  // namespace engine
