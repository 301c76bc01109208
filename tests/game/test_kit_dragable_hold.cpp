// ItemHoldForPeriodOfTIme: time counted per physics step on the target (only
// while moving when rubbing), kept across leaving and coming back, the target's
// fade, its "EffectsHolder", the item's animation and the target body's sleep.
#include <gtest/gtest.h>

#include "tests/game/test_kit_dragable_world.h"

namespace game::test {
namespace {

// Fixture for one sponge and one patch of mud. The mud and effects pointers refer to the latest
// MakeSponge call, so a test that calls it repeatedly must destroy the previous sponge and mud
// itself.
class KitHold : public DragableKitWorld {
protected:
    BoxCollider2D* mud = nullptr;
    GameObject* effects = nullptr;

    ItemHoldForPeriodOfTIme* MakeSponge(bool rub, float timeToHold, EChangeOpacity change = EChangeOpacity::FadeOut) {
        mud = Target("Mud", {300, 100}, true);
        effects = Box("EffectsHolder", {0, 0}, {120, 120}, &mud->gameObject());
        // The effects start switched off, so finding them active later shows that the item turned
        // them on.
        effects->SetActive(false);
        return MakeItem<ItemHoldForPeriodOfTIme>("Sponge", {0, -200}, [&](ItemHoldForPeriodOfTIme& i) {
            i.rub = rub;
            i.timeToHold = timeToHold;
            i.opacityMultiplyer = change;
            i.targets.emplace_back(mud);
            Box("Picture", {0, 0}, {80, 80}, &i.gameObject());
            i.gameObject().AddComponent<engine::Animator>()->controller = "kit_item";
        });
    }
    // The time is kept per target, in the order of the target list; the mud is the only entry,
    // hence index 0.
    float Held(const ItemHoldForPeriodOfTIme* item) const { return item->timePerTarget.at(0); }
    float MudAlpha() const { return mud->GetComponent<engine::Image>()->color.a; }
    std::string State(const ItemHoldForPeriodOfTIme* item) const { return item->GetComponent<engine::Animator>()->currentState; }
    engine::Rigidbody2D* MudBody() const { return mud->GetComponent<engine::Rigidbody2D>(); }
};

TEST_F(KitHold, RubbingCountsOnlyTheStepsInWhichTheItemMoved) {
    struct Row {
        bool rub, moving;
        float minHeld, maxHeld;
    };
    // 30 frames on the target are 25 physics steps (0.5 s).
    for (const Row& row : std::vector<Row>{{false, false, 0.47f, 0.53f},
                                           {true, false, 0.0f, 0.041f},
                                           {true, true, 0.45f, 0.53f}}) {
        SCOPED_TRACE(std::string(row.rub ? "rub" : "hold") + (row.moving ? ", moving" : ", still"));
        // Ten seconds is far more than any row spends on the mud, so the target never finishes and
        // stops the count early.
        auto* item = MakeSponge(row.rub, 10);
        EXPECT_EQ(item->lastFramePos, Vec3(-1000, -1000, -1000));
        Grab({0, -200});
        MoveTo({280, 100});
        // Time may already count during arrival, so it is subtracted to measure just the 30
        // frames.
        const float arrived = Held(item);
        for (int i = 1; i <= 30; ++i) {
            // MoveTo advances a frame by itself, so both branches take equally long. The item
            // creeps from x = 282 to 340 and is in a new place each frame.
            if (row.moving) MoveTo({280.0f + 2.0f * static_cast<float>(i), 100});
            else Tick();
        }
        const float held = Held(item) - arrived;
        EXPECT_GE(held, row.minHeld);
        EXPECT_LE(held, row.maxHeld);
        // Holding has to go on counting with nothing in motion, and there the target's body is
        // kept from sleeping. Rubbing leaves it at StartAwake.
        EXPECT_EQ(MudBody()->sleepMode,
                  row.rub ? engine::RigidbodySleepMode2D::StartAwake : engine::RigidbodySleepMode2D::NeverSleep);
        Up(Where(*item));
        world().DestroyImmediate(&item->gameObject());
        world().DestroyImmediate(&mud->gameObject());
    }
}

TEST_F(KitHold, LeavingAndComingBackContinuesTheTimeOnTheTarget) {
    auto* item = MakeSponge(false, 1);
    GameObject* check = Box("Check", {30, 30}, {20, 20}, &item->gameObject());
    check->SetActive(false);
    item->check.Reset(check);
    EXPECT_EQ(State(item), "ItemIdle");
    Grab({0, -200});
    MoveTo({300, 100});
    Tick();
    EXPECT_TRUE(item->onPlace);
    EXPECT_TRUE(effects->activeSelf());
    EXPECT_EQ(item->effectsHolder.get(), effects);
    EXPECT_EQ(State(item), "ItemOnPlace");
    Seconds(0.3f);
    MoveTo({0, -200});
    Tick(2);
    const float first = Held(item);
    EXPECT_NEAR(first, 0.34f, 0.04f);
    // With timeToHold at 1 the faded share equals the time held: about 0.34 s leaves an alpha near
    // 0.66.
    EXPECT_NEAR(MudAlpha(), 1 - first, 1e-4);
    EXPECT_FALSE(item->onPlace);
    EXPECT_FALSE(effects->activeSelf());
    EXPECT_EQ(State(item), "ItemIdle");
    // Once the item has left, the body may rest again, unlike during the hold.
    EXPECT_TRUE(MudBody()->IsSleeping());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Held(item), first);  // nothing counts away from the target

    MoveTo({300, 100});
    Seconds(0.3f);
    MoveTo({0, -200});
    Tick(2);
    // The second visit adds to the first, giving about 0.68 s. That is still below 1, so the
    // target stays open and the item can be dragged.
    const float second = Held(item);
    EXPECT_NEAR(second - first, 0.34f, 0.04f);
    EXPECT_NEAR(MudAlpha(), 1 - second, 1e-4);
    EXPECT_TRUE(item->isDragable);
    EXPECT_FALSE(Log::Contains("Target Done"));

    MoveTo({300, 100});
    // Roughly 0.32 s is missing, so 0.6 s is plenty.
    Seconds(0.6f);
    EXPECT_TRUE(Log::Contains("Target Done"));
    EXPECT_TRUE(Log::Contains("Finish item"));
    EXPECT_TRUE(Log::Contains("TimeForTarget: 0.02"));
    EXPECT_GE(Held(item), 1.0f);
    // Time grows in steps of 0.02, so the total may pass 1 by less than one step before counting
    // stops.
    EXPECT_LT(Held(item), 1.03f);
    EXPECT_EQ(MudAlpha(), 0);
    EXPECT_FALSE(mud->enabled());
    EXPECT_FALSE(item->onPlace);
    EXPECT_FALSE(effects->activeSelf());
    EXPECT_FALSE(item->isDragable);
    EXPECT_TRUE(check->activeSelf());
    // The finger is still down over the mud, so it is the finished state that stops the count
    // here, not a release.
    const float final = Held(item);
    Seconds(0.5f);
    EXPECT_EQ(Held(item), final);
}

TEST_F(KitHold, DroppedOverTheTargetItKeepsCountingUntilTheContactEnds) {
    auto* item = MakeSponge(false, 5, EChangeOpacity::FadeIn);
    // Fading in raises the alpha from zero, so the picture has to start out invisible.
    mud->GetComponent<engine::Image>()->color.a = 0;
    Grab({0, -200});
    MoveTo({300, 100});
    Seconds(0.2f);
    Up({300, 100});
    // Letting go ends the effects and the animation, but onPlace follows the contact, which lasts
    // because this item has no return to its start set.
    EXPECT_FALSE(effects->activeSelf());
    EXPECT_EQ(State(item), "ItemIdle");
    EXPECT_TRUE(item->onPlace);
    const float dropped = Held(item);
    Seconds(0.2f);
    EXPECT_GT(Held(item), dropped + 0.15f);
    // The alpha is the held share of the 5 s: 0.4 s would give 0.08.
    EXPECT_NEAR(MudAlpha(), Held(item) / 5, 1e-4);
    // The item is moved without a finger, so only the end of the contact can stop the count.
    item->transform().SetPosition({0, -200, 0});
    Tick(2);
    EXPECT_FALSE(item->onPlace);
    const float left = Held(item);
    Seconds(0.2f);
    EXPECT_EQ(Held(item), left);
}

TEST_F(KitHold, OpacityChangesAreReadByName) {
    Load("Hold", R"({"objects": [{"name": "Canvas", "rect": {"size": [800, 600]}, "children": [
        {"name": "TopLimit", "position": [0, 250]},
        {"name": "A", "rect": {"size": [50, 50]}, "components": [{"type": "ItemHoldForPeriodOfTIme", "opacityMultiplyer": "FadeOut"}]},
        {"name": "B", "rect": {"size": [50, 50]}, "components": [{"type": "ItemHoldForPeriodOfTIme", "opacityMultiplyer": "FadeIn"}]}]}]})");
    auto* a = Obj("Canvas/A")->GetComponent<ItemHoldForPeriodOfTIme>();
    auto* b = Obj("Canvas/B")->GetComponent<ItemHoldForPeriodOfTIme>();
    EXPECT_EQ(a->opacityMultiplyer, EChangeOpacity::FadeOut);
    EXPECT_EQ(static_cast<int>(a->opacityMultiplyer), -1);
    EXPECT_EQ(b->opacityMultiplyer, EChangeOpacity::FadeIn);
    // Writing the field gives the name back and not the number -1, so a saved value can be read
    // again.
    EXPECT_EQ(a->type().FindField("opacityMultiplyer")->write(*a), "FadeOut");

    // An unknown name makes the whole scene fail to load, and the error lists the names that are
    // accepted.
    WriteScene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "ItemHoldForPeriodOfTIme", "opacityMultiplyer": "Sideways"}]}]})");
    EXPECT_FALSE(world().LoadSceneNow("Bad"));
    EXPECT_NE(LastError().find("expected one of No, FadeIn, FadeOut"), std::string::npos) << LastError();
}

}  // namespace
}  // namespace game::test
