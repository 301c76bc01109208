// "potion drag mission N|wrong [SECONDS]": a real finger drag of a shelf potion
// into the blender, the one the dealt missions name (which a seed decides).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "game/stations/doctor/DoctorModuleParts.h"
#include "game/stations/doctor/MagicPotionManager.h"

namespace game {

namespace {

// Adds a driver command that plays a finger drag from a shelf potion to the blender, frame by
// frame. The first callback checks the words of the line, and the second finds the open game,
// picks the potion and sends the press, the moves and the release. The second callback and Chosen
// index the words without checking them again, so they rely on the first having accepted the line.
constexpr int kDown = 0, kMove = 1, kUp = 2;
constexpr const char* kUsage = "potion drag mission 0|1|2 [SECONDS], or potion drag wrong [SECONDS]";

// Prefers the manager that registered itself and searches the world only when there is none. The
// result may be null or disabled, which the caller checks.
MagicPotionManager* Game(engine::World& world) {
    if (MagicPotionManager* m = MagicPotionManager::magicPotionManager.get()) return m;
    return world.FindObjectOfType<MagicPotionManager>();
}

// The shelf potion the line asks for, or null with `error` set.
engine::GameObject* Chosen(MagicPotionManager& m, const engine::ScriptLine& l, std::string& error) {
    // Holds the potion index of each mission, in mission order. Entries that are empty or lack a
    // PotionScript are left out, so a slot number counts only the ones kept.
    std::vector<int> missions;
    for (auto& o : m.missionItems)
        if (auto* p = o ? o->GetComponent<PotionScript>() : nullptr) missions.push_back(p->potionIndex);
    if (l.words[2] == "wrong") {
        // Takes the first shelf potion that no mission asks for: with missions {4, 1, 6} and a
        // shelf of 1, 4, 2, that is potion 2.
        for (auto& o : m.potionObjects)
            if (auto* p = o ? o->GetComponent<PotionScript>() : nullptr;
                p && std::find(missions.begin(), missions.end(), p->potionIndex) == missions.end())
                return o.get();
        error = "every potion on the shelf is a mission";
        return nullptr;
    }
    // The conversion cannot throw, because the line check lets through only 0, 1 or 2 here. The
    // range still needs testing, as fewer missions may have been dealt.
    const int slot = std::stoi(l.words[3]);
    if (slot < 0 || slot >= static_cast<int>(missions.size())) {
        error = "there is no mission slot " + l.words[3];
        return nullptr;
    }
    if (PotionScript* p = m.PotionOf(missions[static_cast<size_t>(slot)])) return &p->gameObject();
    error = "no shelf potion for mission " + l.words[3];
    return nullptr;
}

}  // namespace

void RegisterPotionDriverCommands(engine::Driver& driver) {
    driver.Register(
        "potion",
        [](const engine::ScriptLine& l) -> std::string {
            const auto& w = l.words;
            if (w.size() < 3 || w[1] != "drag") return kUsage;
            // Index at which the optional seconds would stand: 3 after "wrong", 4 after a mission
            // slot. In "potion drag mission 1 0.5" it is 4, and the line has five words, so the
            // last is read as seconds.
            size_t next = 3;
            if (w[2] == "mission") {
                if (w.size() < 4 || (w[3] != "0" && w[3] != "1" && w[3] != "2")) return kUsage;
                next = 4;
            } else if (w[2] != "wrong") {
                return kUsage;
            }
            if (w.size() > next + 1) return kUsage;
            if (w.size() == next + 1) {
                char* end = nullptr;
                const double s = std::strtod(w[next].c_str(), &end);
                // Text left after the number fails, so "0.5s" is refused. Writing the test as !(s
                // > 0) turns down NaN along with zero and negative values.
                if (!end || *end || !(s > 0)) return "'" + w[next] + "' is not a number of seconds";
            }
            return {};
        },
        [](engine::Driver& d, const engine::ScriptLine& l) {
            MagicPotionManager* m = Game(d.world());
            if (!m || !m->isActiveAndEnabled()) return engine::CommandResult::Fail("expected the potion game open, got none");
            std::string error;
            engine::GameObject* potion = Chosen(*m, l, error);
            if (!potion) return engine::CommandResult::Fail(error);
            engine::GameObject* blender = m->blender.get();
            if (!blender || !blender->activeInHierarchy()) return engine::CommandResult::Fail("expected a blender, got none");
            const size_t last = l.words.size() - 1;
            // The last word is a time unless it is "wrong" itself or the mission slot at index 3.
            // So "potion drag mission 2" takes the default 0.8 seconds, and "potion drag wrong
            // 1.5" takes 1.5.
            const bool timed = l.words[last] != "wrong" && !(l.words[2] == "mission" && last == 3);
            const double seconds = timed ? std::strtod(l.words[last].c_str(), nullptr) : 0.8;
            const engine::Vec2 from = d.ScreenCentre(*potion), to = d.ScreenCentre(*blender);
            // At 60 frames per second, 0.8 seconds gives 48 steps. Very short times round to 0 and
            // are raised to 1, which also keeps the division below valid.
            const int steps = std::max(1, static_cast<int>(std::lround(seconds * d.app().options().framesPerSecond)));
            d.app().Pointer(kDown, 0, from.x, from.y);
            // A frame passes after the press so that the game can handle it before the first move
            // arrives.
            d.Frames(1);
            for (int s = 1; s <= steps; ++s) {
                // Counting from 1 to steps makes the last move land on the blender's centre, where
                // the finger is then lifted.
                const engine::Vec2 p = from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps));
                d.app().Pointer(kMove, 0, p.x, p.y);
                d.Frames(1);
            }
            d.app().Pointer(kUp, 0, to.x, to.y);
            d.Frames(1);
            // Reports that the drag was carried out, not that the blender took the potion.
            return engine::CommandResult::Ok();
        });
}

}  // namespace game
