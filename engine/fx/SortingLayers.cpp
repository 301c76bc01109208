// The process-wide sorting layer list; set once at start-up, read while drawing.
#include "engine/fx/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {
// Keeps one ordered list of names for the whole process and numbers a name by its distance from
// "Default" in that list.
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Background", "Default", "Foreground", "UI"};
    return names;
}
}  // namespace

const std::vector<std::string>& SortingLayerNames() { return Names(); }

void SetSortingLayerNames(std::vector<std::string> bottomToTop) { Names() = std::move(bottomToTop); }

std::optional<int> SortingLayerValue(std::string_view name) {
    const auto& names = Names();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    const auto base = std::find(names.begin(), names.end(), "Default");
    // A list without "Default" counts from its first layer instead. With the built-in list, "UI"
    // at index 3 less 1 gives 2, and "Background" gives -1.
    const auto zero = base == names.end() ? names.begin() : base;
    return static_cast<int>(it - names.begin()) - static_cast<int>(zero - names.begin());
}

}  // namespace engine
