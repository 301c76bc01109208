/*
 * Turns palette names into shared colour lists: a name is checked, its JSON file read and parsed,
 * and the result kept by path until ResetClassValues empties the map. Scene fields come in through
 * FieldTraits::Read, which turns the error text of a failed load into a FieldError. Failures are
 * not remembered, so a later request reads the file again.
 */
#include "game/stations/artschool/PaletteAsset.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/RunReset.h"

namespace game {

namespace {
std::map<std::string, PaletteRef>& Loaded() {
    static std::map<std::string, PaletteRef> loaded;
    return loaded;
}

// The name becomes part of a file path, so dots and slashes are refused: "Pastel-2" passes, "../x"
// does not.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}
}  // namespace

// Drops only the map's references; a palette still held elsewhere lives on, and the next Load
// builds a separate object.
void PaletteAsset::ResetClassValues() { Loaded().clear(); }
static const RunReset resetOnNewRun{&PaletteAsset::ResetClassValues};

PaletteRef PaletteAsset::FromText(const std::string& text, const std::string& where, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check reports.
    const engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = where + ": not a JSON object";
        return nullptr;
    }
    for (const auto& [key, value] : j.items())
        if (key != "color") {
            error = where + ": unknown key '" + key + "'";
            return nullptr;
        }
    const auto it = j.find("color");
    if (it == j.end() || !it->is_array()) {
        error = where + ": \"color\" must be a list of colours";
        return nullptr;
    }
    auto palette = std::make_shared<PaletteAsset>();
    // One bad entry rejects the whole palette, because skipping it would shift the later colours
    // to other indices. An empty list is accepted.
    for (std::size_t i = 0; i < it->size(); ++i) {
        engine::Color c;
        if (!engine::ParseColor((*it)[i], c)) {
            error = where + ": color[" + std::to_string(i) + "]: expected a colour, got " + (*it)[i].dump();
            return nullptr;
        }
        palette->color.push_back(c);
    }
    return palette;
}

PaletteRef PaletteAsset::Load(engine::World& world, const std::string& name, std::string& error) {
    if (!ValidName(name)) {
        error = "palette name '" + name + "' is not a valid file name";
        return nullptr;
    }
    const auto path = world.services().assetRoot / "data" / "palettes" / (name + ".json");
    if (auto it = Loaded().find(path.string()); it != Loaded().end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read palette data/palettes/" + name + ".json";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    PaletteRef palette = FromText(ss.str(), "data/palettes/" + name + ".json", error);
    if (!palette) return nullptr;
    // FromText leaves the name empty; FieldTraits::Write needs it to write the reference back.
    palette->assetName = name;
    Loaded()[path.string()] = palette;
    return palette;
}

}  // namespace game

namespace engine {
void FieldTraits<game::PaletteRef>::Read(game::PaletteRef& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) throw FieldError("expected the name of a palette under data/palettes/, got " + j.dump());
    GameObject* at = ctx.CurrentObject();
    if (!at) throw FieldError("a palette can only be named on an object");
    std::string error;
    out = game::PaletteAsset::Load(at->world(), j.get<std::string>(), error);
    if (!out) throw FieldError(error);
}
}  // namespace engine
