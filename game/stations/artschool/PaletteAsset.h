// The data asset of one colour palette: one colour per shade button of the shades row.
// Palettes are files data/palettes/<name>.json: {"color": ["#rrggbb", ...]}.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {
class World;
}

namespace game {

struct PaletteAsset {
    std::string assetName;
    std::vector<engine::Color> color;

    // Parses a palette file's text; null, with `error` set, when it is not one.
    static std::shared_ptr<PaletteAsset> FromText(const std::string& text, const std::string& where, std::string& error);
    // data/palettes/<name>.json, read once per run.
    static std::shared_ptr<PaletteAsset> Load(engine::World& world, const std::string& name, std::string& error);
    static void ResetClassValues();
};

using PaletteRef = std::shared_ptr<PaletteAsset>;

}  // namespace game

namespace engine {
// Scene fields naming a palette: "Pastel" for data/palettes/Pastel.json.
template <>
struct FieldTraits<game::PaletteRef> {
    static std::string Kind() { return "palette asset"; }
    static void Read(game::PaletteRef& out, const Json& j, LoadContext& ctx);
    static Json Write(const game::PaletteRef& v) { return v ? Json(v->assetName) : Json(nullptr); }
    static void Copy(const game::PaletteRef& from, game::PaletteRef& to, const CloneMap&) { to = from; }
};
}  // namespace engine
