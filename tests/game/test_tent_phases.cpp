// TentAssemblyManager's colour choice and phases on a tiny scene: the parts
// take the chosen colour's sprites in their order, the loading waits three
// frames and a second, phase 1 switches its items on, phase 3 switches its
// own off and opens the painting panel, and bad colours are logged.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "game/RunReset.h"
#include "game/interaction/InteractionModule.h"
#include "game/interaction/ItemDrag.h"
#include "game/interaction/OtherBasicEffects.h"
#include "game/stations/StationModules.h"
#include "game/stations/tent/TentAssemblyManager.h"
#include "tests/engine/UiTestWorld.h"

namespace game::test {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::Image;
using engine::Log;

// Drives a tent manager frame by frame and checks sprites, active flags, item counts, animation
// states and logged warnings. SetUp registers the types and writes this controller as an asset,
// which the Animators made by Build refer to as "tent". Each test calls Build with an item count
// per phase, then chooses colours and ticks; the last one also reports items as done until every
// phase is over.
constexpr const char* kTentController = R"({"default": "Idle", "states": [
    {"name": "Idle", "length": 1, "loop": true}, {"name": "PhaseArrive", "length": 0.5},
    {"name": "PhaseDepart", "length": 0.5}, {"name": "TentMainGameplay2", "length": 0.5}]})";

class TentPhases : public engine::test::UiTestWorld {
protected:
    TentAssemblyManager* manager = nullptr;
    GameObject* area = nullptr;
    GameObject* panel = nullptr;
    Animator* menuAnim = nullptr;
    std::vector<GameObject*> phases;
    std::vector<Image*> parts;

    void SetUp() override {
        UiTestWorld::SetUp();
        RunReset::ResetAll();
        engine::RegisterAnimationTypes(types_);
        world().AddSystem(engine::MakeAnimationSystem());
        RegisterInteractionTypes(types_);
        RegisterTentTypes(types_);
        std::filesystem::create_directories(dir_ / "assets" / "anim");
        WriteAsset("anim/tent.json", kTentController);
    }
    // The world is torn down first, so the reset comes after anything its objects still do on the
    // way out.
    void TearDown() override {
        UiTestWorld::TearDown();
        RunReset::ResetAll();
    }

    // Entry p of itemCounts is the number of items in phase p: {1, 2, 1, 1} makes four phases and
    // five items. The closing Tick gives the manager a frame with its references in place before
    // the test acts.
    void Build(const std::vector<int>& itemCounts) {
        GameObject* menu = Box("MainMenu", {0, 0}, {800, 600});
        (menuAnim = menu->AddComponent<Animator>())->controller = "tent";
        panel = Box("Gameplay2", {0, 0}, {10, 10}, menu);
        area = Box("TentBase", {0, 0}, {10, 10}, menu);
        manager = world().CreateObject("Manager", nullptr, true)->AddComponent<TentAssemblyManager>();
        // Keep this order in step with the Reset calls below: Sprites() lists the parts by index
        // and the tests compare the whole list.
        for (int i = 0; i < 7; ++i) parts.push_back(ImageBox("Part" + std::to_string(i), {0, 0}, {10, 10}, area)->GetComponent<Image>());
        manager->tentGround.Reset(parts[0]);
        manager->vertOne.Reset(parts[1]);
        manager->vertTwo.Reset(parts[2]);
        manager->tentAssambled.Reset(parts[3]);
        manager->tentPackage.Reset(parts[4]);
        manager->tentBase.Reset(parts[5]);
        manager->blanket.Reset(parts[6]);
        manager->tentBaseGO.Reset(area);
        // A full colour has six sprites for seven parts, because the second goes to both vertOne
        // and vertTwo. The last colour has a single sprite, so that choosing it is refused.
        manager->tentColors = {{"g0", "p0", "t0", "k0", "b0", "l0"}, {"g1", "p1", "t1", "k1", "b1", "l1"}, {"few"}};
        for (size_t p = 0; p < itemCounts.size(); ++p) {
            GameObject* phase = Box("Phase" + std::to_string(p), {0, 0}, {10, 10}, area);
            phase->AddComponent<Animator>()->controller = "tent";
            GameObject* items = Box("Items", {0, 0}, {10, 10}, phase);
            for (int i = 0; i < itemCounts[p]; ++i) {
                GameObject* item = ImageBox("Item" + std::to_string(i), {0, 0}, {40, 40}, items);
                // Phase 1 items start switched off and the others on, so both changes by the
                // manager can be seen: on in phase 1, off in phase 3.
                item->AddComponent<ItemDrag>()->isDraggable = p != 1;
                item->AddComponent<OtherBasicEffects>();
            }
            phases.push_back(phase);
            manager->gamePhases.emplace_back(phase);
        }
        Tick();
    }
    std::vector<std::string> Sprites() const {
        std::vector<std::string> out;
        for (const Image* i : parts) out.push_back(i->sprite);
        return out;
    }
    bool Draggable(size_t phase, int item) const {
        return phases[phase]->Find("Items/Item" + std::to_string(item))->GetComponent<ItemDrag>()->isDraggable;
    }
    static int Warnings(std::string_view text) {
        int n = 0;
        for (const auto& line : Log::Lines()) n += line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(TentPhases, AColourDressesThePartsInOrderAndOpensTheTentAfterThreeFrames) {
    Build({2, 1, 1, 0});
    EXPECT_FALSE(area->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    manager->ChoseTentColor(1);
    EXPECT_EQ(Sprites(), std::vector<std::string>(7, ""));
    Tick();
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"g1", "p1", "p1", "t1", "k1", "b1", "l1"}));
    EXPECT_FALSE(area->activeSelf());
    Tick();
    EXPECT_TRUE(area->activeSelf());
    // The area shows a frame before the first phase's items are counted: 0 here, 2 after the next
    // Tick.
    EXPECT_EQ(manager->itemsInCurrentPhase, 0);
    Tick();
    EXPECT_EQ(manager->itemsInCurrentPhase, 2);
    EXPECT_EQ(phases[0]->GetComponent<Animator>()->currentState, "PhaseArrive");
}

TEST_F(TentPhases, ColoursThatDoNotExistOrLackSpritesAreLoggedAndThePartsKeepTheirs) {
    Build({1, 1});
    // Index 2 exists but has too few sprites, 7 is past the end of the three colours and -1 is
    // below the start. One manager takes them in turn, so the log is cleared each time to count a
    // single warning.
    for (int bad : {2, 7, -1}) {
        SCOPED_TRACE(bad);
        Log::Clear();
        manager->ChoseTentColor(bad);
        Tick(3);
        EXPECT_EQ(Warnings("the parts keep theirs"), 1);
        EXPECT_EQ(Sprites(), std::vector<std::string>(7, ""));
        EXPECT_TRUE(area->activeSelf()) << "the tent still opens";
    }
}

TEST_F(TentPhases, PhaseOneSwitchesItsItemsOnAndPhaseThreeOpensThePaintingPanel) {
    Build({1, 2, 1, 1});
    manager->ChoseTentColor(0);
    Tick(3);
    EXPECT_FALSE(Draggable(1, 0));
    manager->ItemDoneInPhase();
    EXPECT_EQ(manager->currentPhase, 1);
    EXPECT_TRUE(Draggable(1, 0));
    EXPECT_TRUE(Draggable(1, 1));
    // Phase 1 has two items and phase 2 has one, so these three calls end both and land in phase
    // 3.
    manager->ItemDoneInPhase();
    manager->ItemDoneInPhase();
    manager->ItemDoneInPhase();
    EXPECT_EQ(manager->currentPhase, 3);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(Draggable(3, 0));
    Tick();
    EXPECT_EQ(menuAnim->currentState, "TentMainGameplay2");
    // Build never sets gameplay2, so a match shows that the manager got hold of the panel itself.
    EXPECT_EQ(manager->gameplay2.get(), panel);
    manager->ItemDoneInPhase();
    EXPECT_TRUE(manager->allPhasesDone);
    manager->ItemDoneInPhase();
    EXPECT_EQ(Warnings("all phases are already done"), 1);
}

}  // namespace
}  // namespace game::test
