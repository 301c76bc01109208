// Trigger and collision contacts: the enter, stay and exit sequence of moved UI
// items, exits when one side leaves the simulation mid-contact, callbacks that
// destroy or switch off objects, who hears what, and the layer matrix.
#include "test_physics_world.h"

namespace engine::test {
namespace {

// Records what each collider hears as contacts begin, last and end, and compares the notes with an
// exact expected sequence. Probes on the objects write to a shared journal, and tests install a
// hook to act from inside a callback. Most tests follow one order: build, step until the contact
// exists, clear the journal, change something, step again, compare. The journal and hook outlive a
// single step, so table-driven tests must reset them between cases. The fixture's members are
// public because case lambdas reach them through a PhysicsTriggers reference.
class PhysicsTriggers : public PhysicsWorld {
public:
    // A 100 × 100 trigger target at the origin and a 50 × 50 item touching it.
    void Touching() {
        // The target spans -50 to 50 and the item 5 to 55, so they overlap from the first step.
        // The enter is asserted and then cleared, leaving callers with a running contact and an
        // empty journal.
        target_.Reset(UiCollider("Target", {0, 0}, {100, 100}, true));
        item_.Reset(UiCollider("Item", {30, 0}, {50, 50}, false));
        Step();
        ASSERT_EQ(CountNotes("Target.TriggerEnter(Item)"), 1);
        Journal().clear();
    }
    // Either object may already be gone, so each is checked before it is destroyed. The step comes
    // before the clearing so that notes caused by the teardown do not leak into the next case.
    void CleanUp() {
        for (Ref<GameObject>* o : {&target_, &item_})
            if (GameObject* alive = o->get()) world().DestroyImmediate(alive);
        Step();
        Journal().clear();
    }
    // These references read as null once their object is destroyed; CleanUp and the survivor check
    // depend on that.
    Ref<GameObject> target_, item_;
};

TEST_F(PhysicsTriggers, AUiItemMovedByItsTransformEntersStaysEveryStepAndExits) {
    GameObject* target = UiCollider("Target", {0, 0}, {100, 100}, true);
    GameObject* item = UiCollider("Item", {-200, 0}, {50, 50}, false);
    // Touching counts: the item meets the target once its centre is 75 from the target's.
    std::vector<std::string> perStep;
    int targetHeard = 0;
    for (int k = 0; k <= 13; ++k) {
        // The item moves 25 per step, and half widths of 50 and 25 make contact at a centre
        // distance of 75. It enters at k = 5 (x = -75), still touches at k = 11 (x = 75) and has
        // left at k = 12 (x = 100).
        item->rectTransform()->SetAnchoredPosition({-200.0f + 25.0f * static_cast<float>(k), 0});
        Journal().clear();
        Step();
        std::string seen;
        // Cuts off the five characters of "Item." so that only the event and the other object's
        // name are compared.
        for (const auto& n : NotesStartingWith("Item.")) seen += n.substr(5) + " ";
        perStep.push_back(seen);
        targetHeard += static_cast<int>(NotesStartingWith("Target.").size());
    }
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        "",
        "",                       // x = -200 … -100
        "TriggerEnter(Target) ",  // -75
        "TriggerStay(Target) ",
        "TriggerStay(Target) ",
        "TriggerStay(Target) ",
        "TriggerStay(Target) ",
        "TriggerStay(Target) ",
        "TriggerStay(Target) ",  // -50 … 75
        "TriggerExit(Target) ",  // 100
        "",
    };
    EXPECT_EQ(perStep, expected);
    EXPECT_EQ(targetHeard, 8);  // the same enter, six stays and exit
    auto* probe = target->GetComponent<ContactProbe>();
    EXPECT_TRUE(probe->sawFixedStep);
    EXPECT_FLOAT_EQ(probe->stayDelta, world().time().fixedDeltaTime);  // frame time inside a stay is the step
}

// A ends at x = -50 and B begins at 50, so the item, 40 wide, cannot touch both at once. Moving it
// across makes one exit and one enter fall due in the same step.
TEST_F(PhysicsTriggers, BothSidesHearEachEventOlderColliderFirstExitsBeforeEnters) {
    UiCollider("A", {-100, 0}, {100, 100}, true);
    UiCollider("B", {100, 0}, {100, 100}, true);
    GameObject* item = UiCollider("Item", {-100, 0}, {40, 40}, false);
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.TriggerEnter(Item)", "Item.TriggerEnter(A)"}));
    Journal().clear();
    MoveTo(item, {100, 0});  // leaves A and meets B in one step
    Step();
    // Two orders are fixed here: the whole exit pair precedes the enter pair, and within each pair
    // the collider created first is told first.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.TriggerExit(Item)", "Item.TriggerExit(A)", "B.TriggerEnter(Item)",
                                                   "Item.TriggerEnter(B)"}));
}

TEST_F(PhysicsTriggers, LeavingTheSimulationMidContactSendsTheExitThen) {
    struct Case {
        const char* name;
        std::function<void(PhysicsTriggers&)> act;
        int itemHearsExit;  // the item's own side, when it can still hear
    };
    // The last number is 1 where the item's object stays active, so its probe can still be called,
    // and 0 where the object is deactivated or destroyed. The target must hear the exit in each
    // case.
    const std::vector<Case> cases = {
        {"item collider disabled",
         [](PhysicsTriggers& t) { t.item_->GetComponent<BoxCollider2D>()->SetEnabled(false); }, 1},
        {"target collider disabled",
         [](PhysicsTriggers& t) { t.target_->GetComponent<BoxCollider2D>()->SetEnabled(false); }, 1},
        {"item deactivated", [](PhysicsTriggers& t) { t.item_->SetActive(false); }, 0},
        {"item's parent deactivated",
         [](PhysicsTriggers& t) {
             GameObject* holder = t.Box("Holder", {0, 0}, {10, 10});
             t.item_->SetParent(holder, true);
             // Reparenting alone must not end the contact. This step lets it carry on under the
             // new parent, and the clearing drops those stays so that only the deactivation is
             // measured.
             t.Step();
             Journal().clear();
             holder->SetActive(false);
         },
         0},
        {"item destroyed", [](PhysicsTriggers& t) { t.world().Destroy(t.item_.get()); }, 0},
        {"item destroyed at once", [](PhysicsTriggers& t) { t.world().DestroyImmediate(t.item_.get()); }, 0},
        {"item collider destroyed",
         [](PhysicsTriggers& t) { t.world().Destroy(t.item_->GetComponent<BoxCollider2D>()); }, 1},
        {"item body taken out",
         [](PhysicsTriggers& t) {
             // The body is added and stepped first, so the contact is already running with a body
             // attached when the body is taken out.
             auto* body = t.item_->AddComponent<Rigidbody2D>();
             body->bodyType = RigidbodyType2D::Kinematic;
             t.Step();
             Journal().clear();
             body->SetSimulated(false);
         },
         1},
        {"item body switched off by its field",
         [](PhysicsTriggers& t) {
             auto* body = t.item_->AddComponent<Rigidbody2D>();
             body->bodyType = RigidbodyType2D::Kinematic;
             t.Step();
             Journal().clear();
             // Written straight to the field instead of through SetSimulated, so the exit must not
             // depend on the setter being called.
             body->simulated = false;
         },
         1},
        {"item body disabled",
         [](PhysicsTriggers& t) {
             auto* body = t.item_->AddComponent<Rigidbody2D>();
             body->bodyType = RigidbodyType2D::Static;
             t.Step();
             Journal().clear();
             body->SetEnabled(false);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Touching();
        c.act(*this);
        // One step would be enough to see an exit. The extra two would expose a repeated exit, a
        // lingering stay or a contact that starts again.
        Step(3);
        EXPECT_EQ(CountNotes("Target.TriggerExit(Item)"), 1);
        EXPECT_EQ(CountNotes("Item.TriggerExit(Target)"), c.itemHearsExit);
        EXPECT_EQ(NotesEndingWith("TriggerStay(Item)").size() + NotesEndingWith("TriggerStay(Target)").size(), 0u);
        EXPECT_EQ(NotesEndingWith("TriggerEnter(Item)").size(), 0u);
        CleanUp();
    }
}

TEST_F(PhysicsTriggers, SwitchedBackOnTheContactStartsAgain) {
    Touching();
    auto* box = item_->GetComponent<BoxCollider2D>();
    const Collider2D& target = *target_->GetComponent<Collider2D>();
    EXPECT_TRUE(box->IsTouching(target));
    box->SetEnabled(false);
    // The touching state changes as soon as the collider is disabled, before a step runs, and
    // reads the same from either side.
    EXPECT_FALSE(target.IsTouching(*box));
    // Stepping while the collider is off separates the two switches, so the journal must show a
    // full exit followed by a fresh enter, not a continued stay.
    Step();
    box->SetEnabled(true);
    Step();
    EXPECT_TRUE(target.IsTouching(*box));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Target.TriggerExit(Item)", "Item.TriggerExit(Target)",
                                                   "Target.TriggerEnter(Item)", "Item.TriggerEnter(Target)"}));
}

TEST_F(PhysicsTriggers, AnInstantiatedCopyTouchesOnItsOwn) {
    Touching();
    // The copy is made while the original is in contact. It must not inherit that contact as
    // already begun, or its own enter would be missing.
    GameObject* copy = world().Instantiate(*item_.get(), canvas());
    copy->SetName("Copy");
    Step();
    EXPECT_EQ(CountNotes("Target.TriggerEnter(Copy)"), 1);
    world().DestroyImmediate(item_.get());
    Step();
    EXPECT_EQ(CountNotes("Target.TriggerExit(Item)"), 1);
    // The copy entered in the previous step, so the step after the original's destruction brings
    // exactly one stay.
    EXPECT_EQ(CountNotes("Target.TriggerStay(Copy)"), 1);  // the original's end leaves the copy's contact alone
}

TEST_F(PhysicsTriggers, ACallbackThatDestroysTheOtherObjectEndsTheContactCleanly) {
    struct Case {
        const char* name;
        const char* destroyer;  // whose enter callback destroys the other
        bool immediate;
        std::vector<std::string> heard;
    };
    // The target is older and hears the enter first. If it destroys the item there, the item's
    // enter is dropped and the target alone hears the exit. If the item is the destroyer, both
    // enters have been sent and only the item is left to hear the exit.
    const std::vector<std::string> olderDestroys = {"Target.TriggerEnter(Item)", "Target.TriggerExit(Item)"};
    const std::vector<std::string> newerDestroys = {"Target.TriggerEnter(Item)", "Item.TriggerEnter(Target)",
                                                    "Item.TriggerExit(Target)"};
    const std::vector<Case> cases = {{"older destroys newer", "Target", false, olderDestroys},
                                     {"older destroys newer at once", "Target", true, olderDestroys},
                                     {"newer destroys older", "Item", false, newerDestroys},
                                     {"newer destroys older at once", "Item", true, newerDestroys}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target_.Reset(UiCollider("Target", {0, 0}, {100, 100}, true));
        item_.Reset(UiCollider("Item", {0, 0}, {50, 50}, false));
        // Acts only on the chosen side's enter, so the exit that follows the destruction does not
        // trigger another destruction.
        ContactHook() = [&](ContactProbe& p, std::string_view event, Collider2D* other) {
            if (p.Who() != c.destroyer || event != "TriggerEnter") return;
            if (c.immediate) world().DestroyImmediate(&other->gameObject());
            else world().Destroy(&other->gameObject());
        };
        Step();
        EXPECT_EQ(Journal(), c.heard);
        // Exactly one side was destroyed, and the references show which one without touching the
        // freed object.
        GameObject* survivor = target_ ? target_.get() : item_.get();
        ASSERT_NE(survivor, nullptr);
        EXPECT_TRUE(survivor->GetComponent<ContactProbe>()->sawFixedStep);  // the exit came in the same step
        // More steps must add nothing: the exit is sent once, whether destruction was immediate or
        // deferred.
        Step(2);
        EXPECT_EQ(Journal(), c.heard);
        // The hook is removed before CleanUp, so no callback acts on objects while they are being
        // torn down.
        ContactHook() = nullptr;
        CleanUp();
    }
}

TEST_F(PhysicsTriggers, ACallbackThatSwitchesTheOtherOffGetsNoFurtherEventsForThatPair) {
    // Three items enter one target in the same step; the target switches the second off.
    GameObject* target = UiCollider("Target", {0, 0}, {300, 300}, true);
    for (const char* name : {"I1", "I2", "I3"}) UiCollider(name, {0, 0}, {20, 20}, false);
    // I2's enter is due in this same step when I1's callback disables its collider. The pending
    // event must be checked again before sending, because a list gathered at the start of the step
    // is out of date by then.
    ContactHook() = [&](ContactProbe& p, std::string_view event, Collider2D* other) {
        if (&p.gameObject() == target && event == "TriggerEnter" && other->gameObject().name() == "I1")
            world().Find("I2")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    };
    // The first step brings the enters and the second the stays, which is why I1 and I3 each count
    // one stay below.
    Step(2);
    EXPECT_EQ(CountNotes("Target.TriggerEnter(I2)"), 0);
    EXPECT_EQ(CountNotes("I2.TriggerEnter(Target)"), 0);
    EXPECT_EQ(CountNotes("Target.TriggerExit(I2)"), 0);  // never entered, so never left
    EXPECT_EQ(CountNotes("Target.TriggerStay(I1)"), 1);
    EXPECT_EQ(CountNotes("Target.TriggerStay(I3)"), 1);
}

TEST_F(PhysicsTriggers, AnExitStillDueIsSentBeforeItsColliderIsFreed) {
    UiCollider("Target", {0, 0}, {100, 100}, true);
    GameObject* a = UiCollider("A", {0, 0}, {20, 20}, false);
    GameObject* b = UiCollider("B", {10, 0}, {20, 20}, false);
    Step();
    MoveTo(a, {300, 0});  // both leave in the same step
    MoveTo(b, {-300, 0});
    // Runs while B's exit is still waiting. B is destroyed at once, so that exit has to be sent
    // during the destruction, while the collider it refers to still exists.
    ContactHook() = [&](ContactProbe& p, std::string_view event, Collider2D* other) {
        if (p.Who() == "Target" && event == "TriggerExit" && other->gameObject().name() == "A")
            world().DestroyImmediate(b);
    };
    Journal().clear();
    // The target's exit for B lands between the two halves of A's exit, because it is sent from
    // inside the target's callback for A. B itself hears nothing, as its object is going away.
    Step();
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Target.TriggerExit(A)", "Target.TriggerExit(B)", "A.TriggerExit(Target)"}));
}

TEST_F(PhysicsTriggers, DisabledComponentsHearTriggersInactiveObjectsDoNot) {
    GameObject* target = UiCollider("Target", {0, 0}, {100, 100}, true);
    // Disabling the probe does not silence it: trigger callbacks depend on the object being
    // active, not on the component being enabled.
    target->GetComponent<ContactProbe>()->SetEnabled(false);
    GameObject* item = UiCollider("Item", {0, 0}, {50, 50}, false);
    // The item hides itself on its first callback; a second probe after it hears nothing.
    item->AddComponent<ContactProbe>()->label = "Second";
    ContactHook() = [&](ContactProbe& p, std::string_view event, Collider2D*) {
        if (p.Who() == "Item" && event == "TriggerEnter") item->SetActive(false);
    };
    // The second step shows that hiding the item ends the contact: the target hears the exit,
    // while the inactive item hears no more.
    Step(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Target.TriggerEnter(Item)", "Item.TriggerEnter(Target)",
                                                   "Target.TriggerExit(Item)"}));
}

TEST_F(PhysicsTriggers, ReparentingKeepsTheContactGoing) {
    Touching();
    GameObject* holder = Box("Holder", {-300, 200}, {10, 10});
    // The holder stands at {-300, 200}, far from the target, so the contact survives only if the
    // item keeps its world position under the new parent.
    item_->SetParent(holder, true);  // as a drag moves an item to another parent
    Step();
    item_->SetParent(canvas(), true);
    Step();
    // One pair of stays per step, with no exit or enter between them, shows that the contact
    // belongs to the collider and not to its place in the hierarchy.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Target.TriggerStay(Item)", "Item.TriggerStay(Target)",
                                                   "Target.TriggerStay(Item)", "Item.TriggerStay(Target)"}));
}

TEST_F(PhysicsTriggers, ABodysObjectHearsItsChildCollidersAndChildrenOfOneBodyNeverMeet) {
    GameObject* target = UiCollider("Target", {0, 0}, {100, 100}, true);
    GameObject* holder = world().CreateObject("Holder");
    holder->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    holder->AddComponent<ContactProbe>();
    WorldBox("Left", {0, 0}, {20, 20}, true, holder);
    WorldBox("Right", {10, 0}, {20, 20}, true, holder);  // overlaps Left, but shares its body
    Step();
    // The holder has no collider of its own. Contacts of child colliders are passed up to the
    // object that owns their body, one call per child, while the target is told the child's own
    // name.
    EXPECT_EQ(CountNotes("Holder.TriggerEnter(Target)"), 2);  // once for each child collider
    EXPECT_EQ(CountNotes("Left.TriggerEnter(Right)") + CountNotes("Right.TriggerEnter(Left)"), 0);
    EXPECT_EQ(CountNotes("Target.TriggerEnter(Left)"), 1);
    (void)target;
}

TEST_F(PhysicsTriggers, IgnoredLayersNeverMeet) {
    GameObject* fish = UiCollider("Fish", {0, 0}, {100, 100}, true);
    fish->SetLayer(world().LayerFromName("Fish"));
    GameObject* octopus = UiCollider("Octopus", {0, 0}, {50, 50}, false);
    octopus->SetLayer(world().LayerFromName("Octopus"));
    EXPECT_TRUE(physics().IgnoreLayerCollision("Fish", "Octopus"));
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(8, 7));
    Step();
    EXPECT_TRUE(Journal().empty());
    // Naming the layers in the opposite order clears the same entry, as the pair is symmetric.
    // Nothing has moved, yet the overlap must now produce an enter in the next step.
    physics().IgnoreLayerCollision("Octopus", "Fish", false);
    Step();
    EXPECT_EQ(CountNotes("Fish.TriggerEnter(Octopus)"), 1);
    // A layer changed at run time is honoured by the next step.
    octopus->SetLayer(world().LayerFromName("Water"));
    physics().IgnoreLayerCollision("Fish", "Water");
    // Ignoring the layers of a pair already in contact ends it with an ordinary exit instead of
    // dropping it silently.
    Step();
    EXPECT_EQ(CountNotes("Fish.TriggerExit(Octopus)"), 1);
    // An unknown layer name changes nothing: the call returns false and logs the name.
    EXPECT_FALSE(physics().IgnoreLayerCollision("Fish", "Nowhere"));
    EXPECT_NE(LastError().find("Nowhere"), std::string::npos);
}

TEST_F(PhysicsTriggers, SolidCollisionsReportEnterAndExitWithContactData) {
    GameObject* ground = WorldBox("Ground", {0, -100}, {400, 20});
    GameObject* ball = Ball("Ball", {0, 0}, 20);
    Step(60);
    // Exactly one enter over 60 steps means that the ball, once it has landed, stays in contact
    // and does not begin the collision again.
    ASSERT_EQ(CountNotes("Ball.CollisionEnter(Ground)"), 1);
    ASSERT_EQ(CountNotes("Ground.CollisionEnter(Ball)"), 1);
    // A reference into the probe, which later collisions may overwrite, so it is read before the
    // ball is launched. Seen from the ball, gameObject is the other party and otherCollider is the
    // ball's own collider.
    const Collision2D& seen = ball->GetComponent<ContactProbe>()->lastCollision;
    EXPECT_EQ(seen.gameObject, ground);
    EXPECT_EQ(seen.otherCollider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(seen.rigidbody, nullptr);  // the ground has no body
    ASSERT_FALSE(seen.contacts.empty());
    EXPECT_NEAR(seen.contacts[0].normal.y, 1, 1e-3);  // from the ground towards the ball
    EXPECT_GT(seen.relativeVelocity.y, 0);            // the ground comes up at the falling ball
    // An upward speed of 600 lifts the ball off the ground, and ten steps leave time for the
    // contact to break and both sides to hear one exit.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 600});
    Step(10);
    EXPECT_EQ(CountNotes("Ball.CollisionExit(Ground)"), 1);
    EXPECT_EQ(CountNotes("Ground.CollisionExit(Ball)"), 1);
}

}  // namespace
}  // namespace engine::test
