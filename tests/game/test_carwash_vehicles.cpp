// The car wash's scene data: every vehicle prefab has what each job it can be
// given needs, and the scene has every object the level flow addresses.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/stations/carwash/CarWashRules.h"

namespace game::carwash {
namespace {

using Json = nlohmann::json;

// Checks asset data instead of running the game: JSON prefabs and the scene are read from the
// asset folder and searched with small helpers that return a pointer into the parsed tree, or null
// where nothing fits. ReadJson fails the test on an unreadable file and returns an empty object;
// At walks names down the child tree, and Component looks in one node. The pointers stay valid
// only while the Json value they came from lives, so the tests keep their documents in local
// variables.
Json ReadJson(const std::string& rel) {
    std::ifstream in(std::string(PW_ASSET_DIR) + "/" + rel);
    EXPECT_TRUE(in.good()) << rel;
    if (!in.good()) return Json::object();
    return Json::parse(in);
}

// Looks at direct children and returns the first with the name. A node without children or without
// a match gives null, and a child without a name compares as empty text.
const Json* Child(const Json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const auto& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// Follows a path from below the given node, one Child call per name. Mask/Wax/Wax1 is cut at the
// slashes into Mask, Wax and Wax1, and the walk goes on from the node just found. A name that is
// not there turns n null, which ends the loop and becomes the result. The starting node's own name
// is not part of the path.
const Json* At(const Json& node, const std::string& path) {
    const Json* n = &node;
    size_t start = 0;
    while (n && start <= path.size()) {
        const size_t slash = path.find('/', start);
        n = Child(*n, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return n;
}

// Gives the first component of the type on this node itself, without looking at its children; null
// when there is none.
const Json* Component(const Json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (const auto& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Position among the direct children, or -1. The node must have a children array, because reading
// an absent key through a const Json is not allowed.
int ChildIndex(const Json& node, const std::string& name) {
    const auto& kids = node["children"];
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i].value("name", "") == name) return static_cast<int>(i);
    return -1;
}

// Pads to two digits, so 7 becomes CarWashVehicle07. The fourteen letters, any int and the closing
// zero fit in the 32 bytes.
std::string PrefabName(int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "CarWashVehicle%02d", v);
    return buf;
}

// Both ends of the range count, so 1 to 5 checks five nodes. A failed assert leaves this helper
// alone, and the calling test goes on with its next check.
void ExpectImages(const Json& vehicle, const std::string& prefix, int from, int to) {
    for (int k = from; k <= to; ++k) {
        const std::string path = prefix + std::to_string(k);
        const Json* n = At(vehicle, path);
        ASSERT_NE(n, nullptr) << path;
        EXPECT_NE(Component(*n, "Image"), nullptr) << path;
    }
}

TEST(CarWashVehicles, EveryPrefabHasWhatItsJobsNeed) {
    for (int v = 0; v < kVehicleCount; ++v) {
        SCOPED_TRACE(PrefabName(v));
        const Json pre = ReadJson("prefabs/" + PrefabName(v) + ".json");
        EXPECT_EQ(pre.value("name", ""), PrefabName(v));
        // Arrival: the drive animation.
        const Json* anim = Component(pre, "Animator");
        ASSERT_NE(anim, nullptr);
        // The animator names its controller, and the file of that name under anim holds the
        // parameters.
        const Json ctrl = ReadJson("anim/" + anim->value("controller", "") + ".json");
        bool hasDrive = false;
        // Name and type have to fit the same parameter; a bDrive of another type does not count.
        for (const auto& p : ctrl["parameters"]) hasDrive |= p["name"] == "bDrive" && p["type"] == "bool";
        EXPECT_TRUE(hasDrive);
        // 03 (always offered) and the water sheet.
        ExpectImages(pre, "Mask/Dirt/Dirt", 1, 5);
        ASSERT_NE(At(pre, "MaskWater/Water"), nullptr);
        EXPECT_NE(Component(*At(pre, "MaskWater/Water"), "Image"), nullptr);
        // 04.
        ExpectImages(pre, "Mask/Stains/stain", 1, 5);
        // 06: at least five foam spots the sponge and the brush can find.
        const Json* bubbles = At(pre, "Bubbles");
        ASSERT_NE(bubbles, nullptr);
        int spots = 0;
        for (const auto& bp : (*bubbles)["children"]) {
            // Skipped children are not forgiven: the comparison with the full child count below
            // fails as soon as one child was passed over here.
            if (bp.value("name", "") != "BP" || bp.value("tag", "") != "ANCHOR") continue;
            const Json* circle = Component(bp, "CircleCollider2D");
            const Json* image = Component(bp, "Image");
            ASSERT_TRUE(circle && image && Component(bp, "Animator"));
            // A trigger flag that is left out counts as false, so it has to be written in the
            // data.
            EXPECT_TRUE(circle->value("isTrigger", false));
            EXPECT_FALSE(image->value("enabled", true)) << "a spot shows no foam before it is covered";
            ++spots;
        }
        EXPECT_GE(spots, 5);
        EXPECT_EQ(spots, static_cast<int>((*bubbles)["children"].size()));
        // 01, 02, 08.
        // One cluster per blower slot and no stand-in: a "Leaves0" beside "Leaves2" is never blown.
        for (int k = 1; k <= 5; ++k) {
            const Json* leaves = At(pre, "Leaves/Leaves" + std::to_string(k));
            ASSERT_NE(leaves, nullptr);
            EXPECT_NE(Component(*leaves, "ParticleSystem"), nullptr);
        }
        EXPECT_EQ(At(pre, "Leaves/Leaves0"), nullptr);
        // The five branches the shears list, each a trigger with its Branch.
        ASSERT_NE(At(pre, "Branches"), nullptr);
        EXPECT_EQ((*At(pre, "Branches"))["children"].size(), 5u);
        for (int k = 1; k <= 5; ++k) {
            const Json* b = At(pre, "Branches/branch" + std::to_string(k));
            ASSERT_NE(b, nullptr) << k;
            ASSERT_NE(Component(*b, "BoxCollider2D"), nullptr);
            EXPECT_TRUE(Component(*b, "BoxCollider2D")->value("isTrigger", false));
            EXPECT_NE(Component(*b, "Branch"), nullptr);
        }
        ASSERT_NE(At(pre, "Mask/Wax"), nullptr);
        EXPECT_GE((*At(pre, "Mask/Wax"))["children"].size(), 1u);
        // 08, 09: wax spots the ray finds, unseen until waxed; a running sparkle system per spot.
        for (int k = 1; k <= 5; ++k) {
            const Json* wax = At(pre, "Mask/Wax/Wax" + std::to_string(k));
            ASSERT_NE(wax, nullptr) << k;
            const Json* image = Component(*wax, "Image");
            ASSERT_NE(image, nullptr);
            EXPECT_TRUE(image->value("raycastTarget", false));
            // White with alpha 00, so the image is there for the ray but cannot be seen.
            EXPECT_EQ(image->value("color", ""), "#ffffff00");
            const Json* sp = At(pre, "Sparkles/sp" + std::to_string(k));
            ASSERT_NE(sp, nullptr) << k;
            const Json* ps = Component(*sp, "ParticleSystem");
            ASSERT_NE(ps, nullptr);
            // Looping with emission off leaves a system that runs without giving particles until
            // emission is switched on.
            EXPECT_FALSE(ps->value("emissionEnabled", true));
            EXPECT_TRUE(ps->value("looping", false));
        }
        // The wheels of the table, no more, each with what 05 and 10 touch.
        const int wheels = VehicleWheelsCount()[static_cast<size_t>(v)];
        // The loop runs to 3 whatever the table says: with a table value of 2, Wheel1 and Wheel2
        // are checked in full and Wheel3 must not exist.
        for (int w = 1; w <= 3; ++w) {
            const std::string wheel = "Wheel" + std::to_string(w);
            if (w > wheels) {
                EXPECT_EQ(At(pre, wheel), nullptr) << wheel;
                continue;
            }
            for (const char* part : {"/AnimationHolder/FlatTire", "/AnimationHolder/Mask/Wheel", "/Valwe"})
                EXPECT_NE(At(pre, wheel + part), nullptr) << wheel << part;
            ASSERT_NE(At(pre, wheel + "/psDirt"), nullptr);
            EXPECT_NE(Component(*At(pre, wheel + "/psDirt"), "ParticleSystem"), nullptr);
            // 05: the dirt four levels below its wheel, hit by the brush's ray.
            const Json* dirt = At(pre, wheel + "/AnimationHolder/Mask/Wheel/WheelDirt0" + std::to_string(w));
            ASSERT_NE(dirt, nullptr) << wheel;
            ASSERT_NE(Component(*dirt, "Image"), nullptr);
            EXPECT_TRUE(Component(*dirt, "Image")->value("raycastTarget", false));
            // Scene look-ups of "Mask/..." find the first "Mask": the body's, ahead of the wheels'.
            EXPECT_LT(ChildIndex(pre, "Mask"), ChildIndex(pre, wheel));
        }
        // 11 (never drawn without wheels, but the tank is there to be switched off).
        EXPECT_NE(At(pre, "Mask/FuelTank"), nullptr);
    }
}

TEST(CarWashScene, HasEveryObjectTheFlowAddresses) {
    const Json scene = ReadJson("scenes/CarWash.json");
    const Json* canvas = nullptr;
    const Json* mover = nullptr;
    const Json* manager = nullptr;
    for (const auto& o : scene["objects"]) {
        if (o.value("name", "") == "Canvas") canvas = &o;
        if (o.value("name", "") == "MoveVehicle") mover = &o;
        if (o.value("name", "") == "CarWashLevelManager") manager = &o;
    }
    ASSERT_TRUE(canvas && mover && manager);
    // Look-ups on game start below Canvas/Game, so neither name appears in their paths.
    const Json& game = *Child(*canvas, "Game");
    for (const char* path : {"Tools2/WaterHose/Nozzle", "Tools2/Compressor/WaterGun", "Tools/Sponge", "RotatingBrush2",
                             "RotatingBrush2/rod1/rod2/part1Holder/CleaningPosition", "psDisableTool",
                             "CarHolder/psExhaustSmoke", "CarHolder/CAR", "Platform/bar", "Tutorial",
                             "Tools2/WaterHose/Nozzle/splash/testPos", "Tools2/Compressor/WaterGun/splash2", "UI/btnNext",
                             "UI/Finish", "UI/Home"})
        EXPECT_NE(At(game, path), nullptr) << path;
    // The hand tools: hidden until taken, each with its component (and what it looks up).
    for (const auto& [path, type] : std::vector<std::pair<std::string, std::string>>{
             {"Tools/CleaningCloth", "CleaningCloth"}, {"Tools/Polisher", "Polisher"}, {"Tools/WheelBrush", "WheelBrush"},
             {"Tools/LeafBlower", "LeafBlower"}, {"Tools/Shears", "Shears"}}) {
        const Json* tool = At(game, path);
        ASSERT_NE(tool, nullptr) << path;
        // An object without an active entry counts as switched on, so the data has to say false
        // itself.
        EXPECT_FALSE(tool->value("active", true)) << path;
        EXPECT_NE(Component(*tool, type), nullptr) << path;
    }
    EXPECT_NE(At(game, "Tools/LeafBlower/Air"), nullptr);
    EXPECT_NE(At(game, "Tools/LeafBlower/Target"), nullptr);
    EXPECT_TRUE(Component(*At(game, "Tools/Shears"), "CircleCollider2D")->value("isTrigger", false));
    // This reference is a full scene path from Canvas, unlike the shorter paths used to search
    // game.
    EXPECT_EQ(Component(*At(game, "Tools/CleaningCloth"), "CleaningCloth")->value("polisher", ""), "Canvas/Game/Tools/Polisher");
    // The ten start markers of the job hints.
    for (const char* st : {"clean_leaves", "cut_branches", "clean_dirt", "clean_stains", "wheel_brush", "bubbles",
                           "wax_car", "polisher", "inflate_tires", "fuel"})
        EXPECT_NE(At(game, std::string("TutorialMarkers/TutPosStart_") + st), nullptr) << st;
    for (const char* path : {"Tools/TirePump/PumpTip", "Tools/TirePump/Hose", "Tools/GasPump/NozzleMask/Nozzle/NozzleTip",
                             "Tools/GasPump/NozzleEnd", "Tools/GasPump/Hose", "Tools/PumpBase", "Tools/GasPumpBase"})
        EXPECT_NE(At(game, path), nullptr) << path;
    // The gantry's first child carries the brush's animator.
    EXPECT_NE(Component((*At(game, "RotatingBrush2"))["children"][0], "Animator"), nullptr);
    // The eleven buttons, in job order, each calling its handler.
    const Json* mv = Component(*mover, "MoveVehicle");
    ASSERT_NE(mv, nullptr);
    // Asserted because the loop below indexes the array up to 10.
    ASSERT_EQ((*mv)["buttons"].size(), 11u);
    for (int id = 1; id <= 11; ++id) {
        const std::string path = (*mv)["buttons"][static_cast<size_t>(id - 1)];
        // Ids run from 1 and the array from 0, so entry id - 1 has to name the button that job id
        // expects; a swapped pair fails here.
        EXPECT_NE(path.find(Job(id)->button), std::string::npos) << path;
        // The path begins with Canvas/, which At must not see when the search already starts at
        // the canvas: Canvas/Game/X becomes Game/X.
        const Json* b = At(*canvas, path.substr(std::string("Canvas/").size()));
        ASSERT_NE(b, nullptr) << path;
        // The scene holds a reference to the prefab, whose own parts are checked further down.
        EXPECT_EQ(b->value("prefab", ""), "CarWashToolButton");
    }
    // One list entry per vehicle that the rules know, so an index valid in the tables is valid in
    // the list too.
    EXPECT_EQ((*mv)["VEHICLES"].size(), static_cast<size_t>(kVehicleCount));
    // The tool button prefab: five stars that can light.
    const Json button = ReadJson("prefabs/CarWashToolButton.json");
    EXPECT_NE(Component(button, "ButtonSelectTool"), nullptr);
    for (int k = 1; k <= 5; ++k) {
        const Json* star = At(button, "HolderStars/Star" + std::to_string(k));
        ASSERT_NE(star, nullptr);
        EXPECT_NE(Component(*star, "Animator"), nullptr);
    }
    // 21 sound sources under the sound controller.
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == "CarWashSoundManager") {
            EXPECT_EQ(o["children"].size(), 21u);
        }
}

}  // namespace
}  // namespace game::carwash
