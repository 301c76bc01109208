// The fishing round and its creatures in small worlds: the spawn rule, the rod's
// catch test, the shark's blocking window, the chest's coin flight and the round's end.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider2D.h"
#include "game/RunReset.h"
#include "game/stations/StationModules.h"
#include "game/stations/fishing/FishingCompanions.h"
#include "game/stations/fishing/FishingCreatures.h"
#include "game/stations/fishing/FishingLevelManager.h"
#include "game/stations/fishing/GameDataFishing.h"
#include "tests/engine/test_physics_world.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Loads small fishing scenes from JSON, steps them in ticks of a sixtieth of a second, and checks
// what the round, the creatures and the sound have done by then. Much of the state under test is
// static: unlocked kinds, score, level, time left and the shark's flags. It is therefore reset
// around each test, and a test sets its own values after the reset and before the scene loads or
// acts. The cast fixture further down adds a scene with a line and two motionless fish, and waits
// until the round has started.
class FishingRoundWorld : public engine::test::PhysicsWorld {
public:
    void SetUp() override {
        PhysicsWorld::SetUp();
        RunReset::ResetAll();
        engine::RegisterAnimationTypes(types_);
        engine::RegisterAudioTypes(types_);
        RegisterFishingTypes(types_);
    }
    void TearDown() override {
        // The world goes first because its objects can still change static values on their way
        // out, as the shark does with its flags.
        PhysicsWorld::TearDown();
        RunReset::ResetAll();
    }
    // Adding a half rounds to the nearest tick, so 1.3 s is 78 ticks even if the float product
    // lands just below 78.
    void Seconds(float s) { Tick(static_cast<int>(s * 60 + 0.5f)); }

    // A spawner whose n templates are single fish named T0..T(n-1) (a holder and a fish).
    std::string Spawner(int templates, int groupIndex) {
        // The path list and the objects grow together, so entry i of fishTemplates is always T<i>
        // and a fish's name tells which template it came from.
        std::string list, objects;
        for (int i = 0; i < templates; ++i) {
            list += std::string(i ? ", " : "") + "\"Templates/T" + std::to_string(i) + "\"";
            objects += std::string(i ? ", " : "") + R"({"name": "T)" + std::to_string(i) +
                       R"(", "components": [{"type": "FishHolder"}], "children": [{"name": "Fish", "layer": "Fish",
                 "components": [{"type": "FishController", "TargetPostition": ".."}, {"type": "CircleCollider2D", "radius": 20}]}]})";
        }
        // The templates sit under an inactive parent, so only the fish created under AllFishes
        // take part in the scene.
        return R"({"name": "AllFishes", "components": [{"type": "AllFishesController", "LimitTopLeft": [-300, 200, 90],
                   "LimitBottomRight": [300, -200, 90], "prefGroupIndex": )" +
               std::to_string(groupIndex) + R"(, "fishTemplates": [)" + list +
               R"(]}]}, {"name": "Templates", "active": false, "children": [)" + objects + "]}";
    }
    // The children come in spawn order, which the tests use to tell the first fish from the rest.
    std::vector<std::string> Spawned() {
        std::vector<std::string> names;
        for (const auto& child : Obj("AllFishes")->children()) names.push_back(child->name());
        return names;
    }
};

TEST_F(FishingRoundWorld, FirstFishIsTheTemplateAfterTheUnlockedOnesAndOneGroupAtMost) {
    // T0 to T4 are unlocked, so T5 is the first template after them. It is also the group template
    // here, so it may appear once, as the first fish, and not again.
    GameDataFishing::UnlockedFish = 5;
    Load("S", R"({"objects": [)" + Spawner(7, 5) + "]}");
    Tick();
    const auto names = Spawned();
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(names[0], "T5");
    for (size_t i = 1; i < names.size(); ++i) {
        EXPECT_NE(names[i], "T5") << i;
        EXPECT_NE(names[i], "T6") << i;
    }
    EXPECT_TRUE(Obj("AllFishes")->GetComponent<AllFishesController>()->bKreiranoJato);
    // The tutorial follows the second fish spawned, the first ordinary one after the T5 at the
    // front.
    EXPECT_EQ(TutorialFishing::copyPositionTransform.get(), Obj("AllFishes")->children()[1]->Find("Fish"));
}

TEST_F(FishingRoundWorld, SpawnStaysWithinItsTemplates) {
    struct Case {
        int unlocked, templates, group;
    };
    // The cases cover as many unlocked kinds as templates, more kinds than templates, a single
    // template that is also the group, and no templates, where any fish at all would fail because
    // no kind is below 0.
    for (const Case& c : {Case{20, 20, 5}, Case{20, 3, 1}, Case{1, 1, 0}, Case{5, 0, 5}}) {
        // The reset must come before UnlockedFish is set, since values from the previous case
        // would otherwise carry over into this one.
        RunReset::ResetAll();
        GameDataFishing::UnlockedFish = c.unlocked;
        Load("S", R"({"objects": [)" + Spawner(c.templates, c.group) + "]}");
        Tick();
        int groups = 0;
        for (const auto& name : Spawned()) {
            // The number after the T is the template's index: "T12" gives 12.
            const int kind = std::stoi(name.substr(1));
            EXPECT_LT(kind, c.templates) << c.unlocked << "/" << c.templates;
            groups += kind == c.group;
        }
        EXPECT_LE(groups, 1) << c.unlocked << "/" << c.templates;
        EXPECT_LE(Spawned().size(), 15u);
    }
}

// A round with a line and two fish, ready to cast once the start has run.
class FishingCastWorld : public FishingRoundWorld {
public:
    void SetUp() override {
        FishingRoundWorld::SetUp();
        // Set after the base fixture's reset. A tutorial already shown lets the round start by
        // itself instead of waiting for the player.
        GameDataFishing::TutorialShown = 1;
        // The holder's speed is 0, so the fish stay put. With a radius of 20, Near covers x from
        // 80 to 120 and Far from 105 to 145, so the two overlap between 105 and 120.
        Load("Fishing", R"({"objects": [
            {"name": "FishingLevelManager", "components": [{"type": "FishingLevelManager", "FishingString": "Line",
                "FishingStringEnd": "Line/End", "Bucket": "Bucket", "stringSpeed": 2000, "AllFishes": "AllFishes"},
                {"type": "GameTimer"}]},
            {"name": "Line", "position": [-300, 300], "children": [{"name": "Line"}, {"name": "End", "position": [0, -125]}]},
            {"name": "Bucket", "position": [-300, 250]},
            {"name": "AllFishes", "components": [{"type": "AllFishesController", "LimitTopLeft": [-300, 200, 90],
                "LimitBottomRight": [300, -200, 90]}]},
            {"name": "Holder", "components": [{"type": "FishHolder", "speedMin": 0, "speedMax": 0}], "children": [
                {"name": "Near", "layer": "Fish", "position": [100, 0], "components": [{"type": "FishController", "enablePositionOffset": false},
                    {"type": "CircleCollider2D", "radius": 20}]},
                {"name": "Far", "layer": "Fish", "position": [125, 0], "components": [{"type": "FishController", "enablePositionOffset": false},
                    {"type": "CircleCollider2D", "radius": 20}]},
                {"name": "Bubbles"}]}]})");
        // Long enough for the start sequence to end; before that the round is still paused and a
        // cast would prove nothing.
        Seconds(1.3f);
        lm = Obj("FishingLevelManager")->GetComponent<FishingLevelManager>();
    }
    FishingLevelManager* lm = nullptr;
};

TEST_F(FishingCastWorld, RodHooksTheFishNearerTheTapAndOnlyOnce) {
    ASSERT_FALSE(lm->bPause);
    GameObject* near = Obj("Holder/Near");
    GameObject* far = Obj("Holder/Far");
    // The tap is inside both circles, 8 from the centre of Near and 17 from the centre of Far, so
    // only the distance decides.
    lm->CastTo(Vec2{108, 0});
    Tick();
    EXPECT_TRUE(lm->bFishCaught);
    EXPECT_EQ(lm->fc.get(), near->GetComponent<FishController>());
    // Switching off the collider is what keeps a hooked fish from being found by a second cast.
    EXPECT_FALSE(near->GetComponent<engine::CircleCollider2D>()->enabled());
    EXPECT_TRUE(far->GetComponent<engine::CircleCollider2D>()->enabled());
    // Gives the line time to come back up; the coin is counted by then and the next cast is
    // allowed.
    Seconds(1.5f);
    EXPECT_FALSE(lm->bFishing);
    EXPECT_EQ(GameDataFishing::CollectedCoins, 1);
    // A cast at the same spot finds only the fish that is still free.
    lm->CastTo(Vec2{108, 0});
    Tick();
    EXPECT_EQ(lm->fc.get(), far->GetComponent<FishController>());
}

TEST_F(FishingCastWorld, TheRoundEndsOnceEvenIfPlayResumesIt) {
    // One second left and 1.1 s of ticks: the timer runs out just once before the checks.
    GameDataFishing::TimeLeft = 1;
    Seconds(1.1f);
    EXPECT_TRUE(GameDataFishing::bOutOfTime);
    EXPECT_EQ(GameDataFishing::Level, 2);
    EXPECT_TRUE(lm->bPause);
    // Play lifts the pause, but the end of the round has already been handled, so the level must
    // not rise or be stored a second time.
    lm->ButtonPlayClicked();
    Seconds(4);
    EXPECT_EQ(GameDataFishing::Level, 2);
    EXPECT_TRUE(lm->bPause);
    EXPECT_EQ(world().prefs().GetInt("Level"), 2);
}

TEST_F(FishingCastWorld, RoundScoreGoesIntoTheStoredBalance) {
    GameDataFishing::TotalCoins = 40;
    GameDataFishing::CollectedCoins = 7;
    // Called directly, without waiting for the timer: 40 held plus 7 collected gives 47, both in
    // memory and in the encoded text.
    lm->OutOfTime();
    EXPECT_EQ(GameDataFishing::TotalCoins, 47);
    EXPECT_EQ(GameDataFishing::DecodeCoins(world().prefs().GetString("Data1")), 47);
}

TEST_F(FishingRoundWorld, AMedusaWithoutARewardLandsAsAnEmptyChest) {
    GameDataFishing::TutorialShown = 1;
    Load("Fishing", R"({"objects": [
        {"name": "FishingLevelManager", "components": [{"type": "FishingLevelManager", "FishingString": "Line",
            "FishingStringEnd": "Line/End", "stringSpeed": 2000, "medusa": "Medusa", "PopUpEmptyChest": "Empty",
            "PopUpTimeChest": "Time"}]},
        {"name": "Line", "position": [-300, 300], "children": [{"name": "Line"}, {"name": "End", "position": [0, -125]}]},
        {"name": "AllFishes", "components": [{"type": "AllFishesController", "LimitTopLeft": [-300, 200, 90],
            "LimitBottomRight": [300, -200, 90]}]},
        {"name": "Medusa", "components": [{"type": "MedusaScript", "octopus": "Medusa/medusa", "chest": "Medusa/medusa/Chest"}],
         "children": [{"name": "medusa", "layer": "Octopus", "position": [50, 0], "components": [{"type": "CircleCollider2D", "radius": 40}],
                       "children": [{"name": "Chest", "position": [0, -60]}]}]},
        {"name": "Empty", "active": false}, {"name": "Time", "active": false}]})");
    Seconds(1.3f);
    auto* lm = Obj("FishingLevelManager")->GetComponent<FishingLevelManager>();
    ASSERT_EQ(Obj("Medusa")->GetComponent<MedusaScript>()->chestReward, "");
    // The tap hits the centre of the octopus, and the catch is known as soon as CastTo returns,
    // before any tick.
    lm->CastTo(Vec2{50, 0});
    EXPECT_TRUE(lm->bMedusaCaught);
    Seconds(2);
    EXPECT_TRUE(world().Find("Empty") != nullptr);
    EXPECT_TRUE(lm->bPause);
    Seconds(7.5f);  // the popup's own sequence closes it and lets the round go on
    EXPECT_FALSE(lm->bPause);
    EXPECT_FALSE(lm->bPopUpAutoHide);
}

TEST(FishingShark, BlocksCastingInTheMiddleOfItsCrossing) {
    // The window includes its start, 0.2, and leaves out its end, 0.7; 0.19 and 0.69 pin both
    // edges.
    for (auto [t, blocks] : {std::pair{0.0f, false}, {0.19f, false}, {0.2f, true}, {0.5f, true}, {0.69f, true},
                             {0.7f, false}, {1.0f, false}})
        EXPECT_EQ(SharkScript::BlocksAt(t), blocks) << t;
}

TEST_F(FishingRoundWorld, ASharkThatGoesTakesItsBlockWithIt) {
    Load("S", R"({"objects": [{"name": "Shark", "components": [{"type": "SharkScript"}]}]})");
    SharkScript::bSharkActive = true;  // left over from a round left while it blocked
    Tick();
    EXPECT_FALSE(SharkScript::bSharkActive);
    // Both flags are static, so a shark destroyed while blocking would leave casting blocked for
    // good unless it clears them as it goes.
    SharkScript::bShark = SharkScript::bSharkActive = true;
    world().Destroy(Obj("Shark"));
    Tick();
    EXPECT_FALSE(SharkScript::bSharkActive);
    EXPECT_FALSE(SharkScript::bShark);
}

TEST(FishingMedusa, RewardDraws) {
    // The six draws split evenly: 0 to 2 give "time" and 3 to 5 give "empty".
    for (auto [draw, reward] : {std::pair{0, "time"}, {1, "time"}, {2, "time"}, {3, "empty"}, {4, "empty"}, {5, "empty"}})
        EXPECT_EQ(MedusaScript::RewardOfDraw(draw), reward) << draw;
}

TEST_F(FishingRoundWorld, GoldChestCoinsArriveInThreeStepsOfFive) {
    Load("S", R"({"objects": [
        {"name": "Chest", "components": [{"type": "AnimEventsChest", "Coin1": "C1", "Coin2": "C2", "Coin3": "C3",
            "Coin1a": "F1", "Coin2a": "F2", "Coin3a": "F3", "CoinsDestination": "Score"}]},
        {"name": "C1"}, {"name": "C2"}, {"name": "C3"},
        {"name": "F1", "active": false}, {"name": "F2", "active": false}, {"name": "F3", "active": false},
        {"name": "Score", "position": [100, 100]}]})");
    // Calls the animation's event by hand, so no clip is needed and the timing below starts at
    // frame 1.
    Obj("Chest")->GetComponent<AnimEventsChest>()->AnimEvent_CollectCoins();
    std::vector<std::pair<int, int>> steps;  // frame, score
    int last = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        Tick();
        // Notes a frame only when the score changes, and updates the last score in the same
        // expression. Running on to frame 120, 2 s, would also reveal a late fourth step.
        if (GameDataFishing::CollectedCoins != last) steps.emplace_back(frame, last = GameDataFishing::CollectedCoins);
    }
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[2].second, 15);
    // The tolerance of 0.05 s is three frames; the expected arrivals are near frames 40, 64 and
    // 72.
    EXPECT_NEAR(steps[0].first / 60.0, 0.67, 0.05);
    EXPECT_NEAR(steps[1].first / 60.0, 1.07, 0.05);
    EXPECT_NEAR(steps[2].first / 60.0, 1.2, 0.05);
}

TEST_F(FishingRoundWorld, MusicFadesOutAndBackForTheLevelFinishedClip) {
    Load("S", R"({"objects": [{"name": "FishingSoundManager", "components": [{"type": "FishingSoundManager"}],
        "children": [{"name": "GameplayMusic", "components": [{"type": "AudioSource", "volume": 0.8, "playOnAwake": false}]}]}]})");
    auto* sounds = Obj("FishingSoundManager")->GetComponent<FishingSoundManager>();
    auto* music = Obj("FishingSoundManager/GameplayMusic")->GetComponent<engine::AudioSource>();
    sounds->FadeOutAndIn(music, 5);
    // 0.5 s fading out, 2 s of near silence, 0.5 s fading in, then the starting volume.
    Seconds(0.1f);
    // Six ticks in, the fade must be under way but not finished, which rules out a sudden cut.
    EXPECT_LT(music->volume, 0.8f);
    EXPECT_GT(music->volume, 0.1f);
    Seconds(0.6f);
    EXPECT_LT(music->volume, 0.01f);
    Seconds(2.2f);  // 2.9 s
    EXPECT_LT(music->volume, 0.01f);
    Seconds(0.25f);
    // The steps add up to 3.15 s, past the end of the sequence, and the volume must be back at the
    // 0.8 it started from.
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

}  // namespace
}  // namespace game
