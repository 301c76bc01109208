// Animator playback in a running world: playing and restarting states,
// parameters and transitions, curves, events, freezing and restarting.
#include <functional>

#include "engine/render/Material.h"
#include "test_anim_world.h"

namespace engine::test {
namespace {

using AnimPlay = AnimWorld;

// Picks out the notes left by animation events and drops the probes' Update, Awake and similar
// notes, which would otherwise fill the lists compared below.
std::vector<std::string> EventNotes() {
    std::vector<std::string> out;
    for (const auto& n : Journal())
        if (n.starts_with("hooks.") || n.ends_with(".Ping")) out.push_back(n);
    return out;
}

float PanelX(GameObject* panel) { return panel->transform().localPosition().x; }

TEST_F(AnimPlay, StartsInTheDefaultStateAndTheDriverReadsItByReflection) {
    Animator* a = LoadDoor();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(a->IsName("Closed"));
    // Reads the state through the type's field table rather than the member, because that is the
    // way a driver outside the program's types sees it.
    EXPECT_EQ(a->type().FindField("currentState")->write(*a), Json("Closed"));
    EXPECT_EQ(a->ParametersText(), "Open: trigger = off, Locked: bool = false, Level: int = 1, Power: float = 0.5");
    a->SetTrigger("Open");
    // A trigger does not change the state by itself; the transition is taken in the following
    // frame.
    Tick();
    EXPECT_EQ(a->type().FindField("currentState")->write(*a), Json("Opening"));
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Opening"));
}

TEST_F(AnimPlay, PlayAlwaysRestartsAtTheGivenNormalisedTime) {
    struct Case {
        float normalized;
        float panelAfterOneFrame;
        const char* stateAfterOneFrame;
    };
    // One frame is 1/60 s, so the panel moves 100 / 60 / 0.5, about 3.33. The rows thus expect
    // 3.33 from the start, 53.33 from the middle, and 100 at the end, where the state is left for
    // "Open".
    const float frame = 100.0f * kFrame / 0.5f;  // the panel moves 100 in 0.5 s
    for (const Case& c : {Case{0, frame, "Opening"}, Case{0.5f, 50 + frame, "Opening"}, Case{1, 100, "Open"}}) {
        SCOPED_TRACE(c.normalized);
        Animator* a = LoadDoor();
        GameObject* panel = Obj("Door/Panel");
        a->Play("Opening");
        // Nine frames are 0.15 s, which puts the panel at 30. The state must be well under way
        // before Play is called again, or a call that ignored a running state would go unnoticed.
        Tick(9);
        ASSERT_GT(PanelX(panel), 25.0f);
        Journal().clear();

        a->Play("Opening", 0, c.normalized);
        // Checked before any frame passes: Play sets the time at once.
        EXPECT_FLOAT_EQ(a->NormalizedTime(), c.normalized);
        Tick();
        EXPECT_NEAR(PanelX(panel), c.panelAfterOneFrame, 0.01f);
        EXPECT_EQ(a->currentState, c.stateAfterOneFrame);
        // Events at the restart point fire again; earlier ones do not.
        EXPECT_EQ(CountNotes("hooks.Mark(start)"), c.normalized == 0 ? 1 : 0);
        EXPECT_EQ(CountNotes("hooks.Mark(end)"), c.normalized == 1 ? 1 : 0);
    }
}

TEST_F(AnimPlay, TriggerWaitsUntilATransitionUsesItAndIsConsumedOnce) {
    Animator* a = LoadDoor();
    // Locking the door holds its transition back, so the trigger has nothing to use it and must
    // survive three frames.
    a->SetBool("Locked", true);
    a->SetTrigger("Open");
    Tick(3);
    EXPECT_EQ(a->currentState, "Closed");
    EXPECT_TRUE(a->GetBool("Open"));  // still set: nothing used it

    a->SetBool("Locked", false);
    Tick();
    EXPECT_EQ(a->currentState, "Opening");
    EXPECT_FALSE(a->GetBool("Open"));

    // The trigger was used up by the first opening. If it were still set, the door would open
    // again within these three frames.
    a->Play("Closed");
    Tick(3);
    EXPECT_EQ(a->currentState, "Closed");

    a->SetTrigger("Open");
    // Withdrawn before a frame could use it, so the door stays closed.
    a->ResetTrigger("Open");
    Tick();
    EXPECT_EQ(a->currentState, "Closed");
}

TEST_F(AnimPlay, ConditionsCompareParametersAsTheirModeSays) {
    struct Case {
        const char* type;
        const char* condition;
        std::function<void(Animator&)> set;
        bool moves;
    };
    // Each row compares one parameter "P" with the value in the condition. Rows that set nothing
    // rely on the starting value, false for a bool and a number other than 2 for an int. An int
    // condition without a mode is met by an equal value. The rows that set exactly the limit show
    // that "greater" and "less" are strict: 2 is not greater than 2.
    const std::vector<Case> cases = {
        {"bool", R"({"param": "P", "value": true})", [](Animator& a) { a.SetBool("P", true); }, true},
        {"bool", R"({"param": "P", "value": true})", [](Animator&) {}, false},
        {"bool", R"({"param": "P", "value": false})", [](Animator&) {}, true},
        {"bool", R"({"param": "P", "value": false})", [](Animator& a) { a.SetBool("P", true); }, false},
        {"int", R"({"param": "P", "value": 2})", [](Animator& a) { a.SetInteger("P", 2); }, true},
        {"int", R"({"param": "P", "mode": "equals", "value": 2})", [](Animator& a) { a.SetInteger("P", 3); }, false},
        {"int", R"({"param": "P", "mode": "notEqual", "value": 2})", [](Animator&) {}, true},
        {"int", R"({"param": "P", "mode": "notEqual", "value": 2})", [](Animator& a) { a.SetInteger("P", 2); }, false},
        {"int", R"({"param": "P", "mode": "greater", "value": 2})", [](Animator& a) { a.SetInteger("P", 3); }, true},
        {"int", R"({"param": "P", "mode": "greater", "value": 2})", [](Animator& a) { a.SetInteger("P", 2); }, false},
        {"int", R"({"param": "P", "mode": "less", "value": 2})", [](Animator& a) { a.SetInteger("P", 1); }, true},
        {"int", R"({"param": "P", "mode": "less", "value": 2})", [](Animator& a) { a.SetInteger("P", 2); }, false},
        {"float", R"({"param": "P", "mode": "greater", "value": 0.5})", [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
        {"float", R"({"param": "P", "mode": "greater", "value": 0.5})", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
        {"float", R"({"param": "P", "mode": "less", "value": 0.5})", [](Animator& a) { a.SetFloat("P", 0.4f); }, true},
        {"float", R"({"param": "P", "mode": "less", "value": 0.5})", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.condition);
        // Every row gets its own controller name and a two-state controller, put together around
        // the row's type and condition. "A" loops and has one way out, so being in "B" after a
        // frame can only come from the condition.
        Animator* a = WithController("Case" + std::to_string(n++),
                                     std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type +
                                         R"("}], "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B"}],
                                         "transitions": [{"from": "A", "to": "B", "conditions": [)" + c.condition + "]}]}");
        c.set(*a);
        Tick();
        EXPECT_EQ(a->currentState, c.moves ? "B" : "A");
    }
    EXPECT_EQ(Warnings(""), 0) << LastError();
}

TEST_F(AnimPlay, AnyStateTransitionsComeFirstAndDoNotRestartTheirTarget) {
    Animator* a = LoadDoor();
    a->SetTrigger("Open");
    // Now two transitions are ready in the same frame: the door's own, through the trigger, and
    // the one from any state, through the negative power.
    a->SetFloat("Power", -1);
    Tick();
    EXPECT_EQ(a->currentState, "Jammed");
    EXPECT_TRUE(a->GetBool("Open"));  // the door's own transition never ran
    // The condition for "Jammed" still holds in the next three frames. If the transition were
    // taken again each time, the time would keep falling back instead of growing.
    const float before = a->NormalizedTime();
    Tick(3);
    EXPECT_EQ(a->currentState, "Jammed");
    EXPECT_GT(a->NormalizedTime(), before);
}

TEST_F(AnimPlay, ExitTimeTransitionsWaitForThatPointOfTheState) {
    // Three ways to leave a state: at an exit time alone, at an exit time together with a
    // condition, and with neither of them.
    Animator* a = WithController("Waiter", R"({
        "parameters": [{"name": "Go", "type": "bool"}],
        "states": [{"name": "Wait", "length": 1, "loop": true}, {"name": "Done"},
                   {"name": "Gated", "length": 1}, {"name": "Once", "length": 0.5}],
        "transitions": [
          {"from": "Wait", "to": "Done", "exitTime": 0.5},
          {"from": "Gated", "to": "Done", "exitTime": 0.25, "conditions": [{"param": "Go", "value": true}]},
          {"from": "Once", "to": "Done"}]})");
    Tick(24);  // 0.4 s
    EXPECT_EQ(a->currentState, "Wait");
    Tick(12);  // 0.6 s
    EXPECT_EQ(a->currentState, "Done");

    a->Play("Gated");
    // Half a second is twice the exit time of 0.25 in a state one second long.
    Tick(30);
    EXPECT_EQ(a->currentState, "Gated");  // past its exit time, but the condition is false
    a->SetBool("Go", true);
    // The exit time has long passed, so the condition alone decides, and the state is left in the
    // next frame.
    Tick();
    EXPECT_EQ(a->currentState, "Done");

    // Without conditions or an exit time, a state leaves once it has played through.
    a->Play("Once");
    // 27 frames are 0.45 s of a state lasting 0.5 s; six more make 0.55 s and take it past its
    // end.
    Tick(27);
    EXPECT_EQ(a->currentState, "Once");
    Tick(6);
    EXPECT_EQ(a->currentState, "Done");
}

TEST_F(AnimPlay, CurvesMoveFadeAndToggleTheirTargets) {
    Animator* a = LoadDoor();
    Probe* door = ProbeAt("Door");
    GameObject* panel = Obj("Door/Panel");
    GameObject* light = panel->parent()->Find("Light");
    a->Play("Opening");
    Tick(12);  // 0.2 s
    // After 0.2 s of 0.5 s the state is 40 % through: the panel is at 40 of 100 and the alpha has
    // fallen from 1 to 0.6.
    EXPECT_NEAR(PanelX(panel), 40, 0.01f);
    EXPECT_NEAR(door->tint.a, 0.6f, 0.001f);
    EXPECT_NEAR(door->tint.r, 0x33 / 255.0f, 1e-6f);  // the other channels stay
    EXPECT_FALSE(light->activeSelf());                 // held off until its key at 0.25 s
    // 18 frames in all, or 0.3 s, which is past the light's key.
    Tick(6);
    EXPECT_TRUE(light->activeSelf());
    Tick(30);
    EXPECT_EQ(a->currentState, "Open");
    EXPECT_FLOAT_EQ(PanelX(panel), 100);  // the last pose is written before leaving
    EXPECT_FLOAT_EQ(door->tint.a, 0);
}

TEST_F(AnimPlay, CurvesWriteEveryKindOfAnimatableValue) {
    // Covers fields of a component, the object's own transform and the rectangle of a child. Most
    // keys sit at 0 and 1, so at half time the expected value is simply the middle of the two.
    Animator* a = WithController("Gadget", R"({"states": [{"name": "Go", "length": 1, "curves": [
        {"property": "Probe.speed", "keys": [[0, 0], [1, 10]]},
        {"property": "Probe.count", "keys": [[0, 0], [1, 10]]},
        {"property": "Probe.flag", "keys": [[0, false], [0.6, true]]},
        {"property": "Probe.offset.y", "keys": [[0, 0], [1, -4]]},
        {"property": "Probe.size.x", "keys": [[0, 0], [0.5, 8], [1, 8]]},
        {"property": "scale.x", "keys": [[0, 1], [1, 3]]},
        {"property": "rotation.z", "keys": [[0, 0], [1, 90]]},
        {"property": "position.z", "interpolation": "constant", "keys": [[0, 0], [0.4, 7], [0.8, 9]]},
        {"path": "Box", "property": "anchoredPosition.x", "keys": [[0, 0], [1, 200]]},
        {"path": "Box", "property": "size.y", "keys": [[0, 100], [1, 300]]}]}]})");
    // The probe and the box are added after the animator already has its controller, so the curves
    // must be able to find targets that appear before the first frame.
    Probe* probe = a->gameObject().AddComponent<Probe>();
    RectTransform* box = world().CreateObject("Box", &a->gameObject(), true)->rectTransform();
    Tick(30);  // 0.5 s
    EXPECT_NEAR(probe->speed, 5, 0.01f);
    EXPECT_EQ(probe->count, 5);
    EXPECT_FALSE(probe->flag);  // bools hold: a blend would have turned it on at 0.3 s
    EXPECT_NEAR(probe->offset.y, -2, 0.01f);
    // Half a second falls exactly on the middle key, and the value stays at 8 after it.
    EXPECT_NEAR(probe->size.x, 8, 0.01f);
    EXPECT_NEAR(a->transform().localScale().x, 2, 0.01f);
    EXPECT_NEAR(a->transform().localEulerZ(), 45, 0.1f);
    // A constant curve holds the last key passed: the one at 0.4 s gives 7 until 0.8 s. A blend
    // would already be at 7.5.
    EXPECT_FLOAT_EQ(a->transform().localPosition().z, 7);
    EXPECT_NEAR(box->anchoredPosition().x, 100, 0.1f);
    EXPECT_NEAR(box->sizeDelta().y, 200, 0.1f);
    // 42 frames make 0.7 s, beyond the key at 0.6 s that turns the flag on.
    Tick(12);  // 0.7 s
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(Warnings(""), 0) << LastError();
}

// Fields are written in place; the result must be what a write through scene data gives:
// the colour's other channels at their 8-bit values (and no further drift), ints rounded,
// the other parts of a vector untouched.
TEST_F(AnimPlay, FieldCurvesLeaveWhatAWriteThroughSceneDataWould) {
    Animator* a = WithController("Fader", R"({"states": [{"name": "Go", "length": 1, "loop": true, "curves": [
        {"property": "Probe.tint.a", "keys": [[0, 0], [1, 1]]},
        {"property": "Probe.count", "keys": [[0, 0], [1, 5]]},
        {"property": "Probe.offset.z", "keys": [[0, 0], [1, 10]]}]}]})");
    Probe* probe = a->gameObject().AddComponent<Probe>();
    // The values are chosen to show rounding: 0.3 and 0.55 fall between 8-bit steps, and 1.5 lies
    // above the range and has to come out as 1.
    probe->tint = {0.3f, 0.55f, 1.5f, 1};
    probe->offset = {0.1234f, -7, 0};
    Tick(15);  // 0.25 s
    Color expected;
    // The expected colour takes the route through text and back, so the comparisons below can be
    // exact instead of approximate.
    ASSERT_TRUE(ParseColor(Json(FormatColor({0.3f, 0.55f, 1.5f, 1})), expected));
    EXPECT_EQ(probe->tint.r, expected.r);
    EXPECT_EQ(probe->tint.g, expected.g);
    EXPECT_EQ(probe->tint.b, 1.0f);
    EXPECT_NEAR(probe->tint.a, 0.25f, 1e-4f);
    EXPECT_EQ(probe->count, 1);  // 1.25 rounds to 1
    EXPECT_EQ(probe->offset.x, 0.1234f);
    EXPECT_EQ(probe->offset.y, -7);
    EXPECT_NEAR(probe->offset.z, 2.5f, 1e-3f);
    // Two more passes of the loop. The channels must still be exactly equal, which shows that
    // writing the alpha again and again does not round the others further.
    Tick(120);
    EXPECT_EQ(probe->tint.r, expected.r);
    EXPECT_EQ(probe->tint.g, expected.g);
    EXPECT_EQ(Warnings(""), 0) << LastError();
}

TEST_F(AnimPlay, ACurveWithoutTargetIsLoggedOnceAndTheOthersStillPlay) {
    struct Case {
        const char* curve;
        const char* message;
    };
    // Each row breaks a curve in one way: a missing object, component or field, a kind that cannot
    // be animated, a missing or wrong channel, or a rectangle property on a plain object.
    const std::vector<Case> cases = {
        {R"({"path": "Ghost", "property": "position.x", "keys": [[0, 1]]})", "no object at path 'Ghost'"},
        {R"({"property": "Nobody.value", "keys": [[0, 1]]})", "has no component 'Nobody'"},
        {R"({"property": "Probe.nothing", "keys": [[0, 1]]})", "'Probe' has no field 'nothing'"},
        {R"({"property": "Probe.label", "keys": [[0, 1]]})", "a field of kind string cannot be animated"},
        {R"({"property": "Probe.tint", "keys": [[0, 1]]})", "one channel at a time"},
        {R"({"property": "Probe.offset.a", "keys": [[0, 1]]})", "one channel at a time"},
        {R"({"property": "Probe.speed.x", "keys": [[0, 1]]})", "a float field has no channel 'x'"},
        {R"({"property": "size.x", "keys": [[0, 1]]})", "is not a UI rectangle"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        Log::Clear();
        // The broken curve is listed before a good one, so giving up at the first failure would
        // leave the object standing still.
        Animator* a = WithController("Broken" + std::to_string(n++),
                                     std::string(R"({"states": [{"name": "S", "length": 1, "loop": true, "curves": [)") +
                                         c.curve + R"(, {"property": "position.y", "keys": [[0, 0], [1, 60]]}]}]})");
        a->gameObject().AddComponent<Probe>();
        // Ten frames are a sixth of a second, so the good curve has reached 10 of 60. The same ten
        // frames must produce a single warning, not one per frame.
        Tick(10);
        EXPECT_EQ(Warnings(c.message), 1) << LastError();
        EXPECT_NEAR(a->transform().localPosition().y, 10, 0.01f);
    }
}

// A named number of a slot field: the curtain's wipe moves its material's "_Cutoff".
TEST_F(AnimPlay, SlotCurvesMoveOneNamedNumberOfAMaterial) {
    // Registered here, before the component is added and its name is used in a curve.
    types_.Register<Material>();
    Animator* a = WithController("Wipe", R"({"states": [{"name": "In", "length": 1, "curves": [
        {"path": "Picture", "property": "Material.floats._Cutoff", "keys": [[0, 1], [1, 0]]}]}]})");
    auto* m = world().CreateObject("Picture", &a->gameObject())->AddComponent<Material>();
    m->SetFloat("_Cutoff", 1);
    // A second number and a texture stand beside the animated slot, to show that writing one slot
    // leaves its neighbours alone.
    m->SetFloat("_Glow", 0.5f);
    m->SetTexture("_MaskTex", "art/mask.png");
    // A quarter of the way from 1 to 0 gives 0.75. The later 60 frames take the state past its
    // end, where the value must rest at 0.
    Tick(15);
    EXPECT_NEAR(m->GetFloat("_Cutoff"), 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glow"), 0.5f);
    EXPECT_EQ(m->GetTexture("_MaskTex"), "art/mask.png");
    Tick(60);
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0);
    EXPECT_EQ(Warnings(""), 0) << LastError();

    struct Case {
        const char* property;
        const char* message;
    };
    // A slot that does not exist is reported and not created. The other rows name a texture, the
    // whole set of numbers, and a slot on a plain float.
    const std::vector<Case> cases = {
        {"Material.floats._Nope", "'Material.floats' has no slot '_Nope'"},
        {"Material.textures._MaskTex", "the slot '_MaskTex' does not hold a number"},
        {"Material.floats", "one slot at a time (.floats.name)"},
        {"Probe.speed.value", "a float field has no slot 'value'"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        Log::Clear();
        Animator* broken = WithController("BadWipe" + std::to_string(n++),
                                          std::string(R"({"states": [{"name": "S", "length": 1, "curves": [{"property": ")") +
                                              c.property + R"(", "keys": [[0, 0], [1, 1]]}]}]})");
        // The slots are filled so that each row fails for its own reason: "_MaskTex" exists and is
        // refused for its kind, not because it is absent.
        broken->gameObject().AddComponent<Material>()->SetFloat("_Cutoff", 1);
        broken->gameObject().AddComponent<Probe>();
        broken->gameObject().GetComponent<Material>()->SetTexture("_MaskTex", "m.png");
        Tick(10);
        EXPECT_EQ(Warnings(c.message), 1) << LastError();
    }
}

TEST_F(AnimPlay, EventsFireInTimeOrderOncePerPassOnEveryComponentOfTheObject) {
    Animator* a = LoadDoor();
    // A probe on a child object, to show that events stay on the animated object and do not travel
    // down to its children.
    world().CreateObject("Child", &a->gameObject())->AddComponent<Probe>()->label = "child";
    // One event can appear twice: the door carries two probes, labelled "door" and "door2", and
    // both receive the Ping.
    const std::vector<std::string> pass = {"hooks.Mark(start)", "hooks.Count(3)", "door.Ping", "door2.Ping", "hooks.Mark(end)"};
    Journal().clear();
    a->Play("Opening");
    // 40 frames are 0.67 s, enough to play the 0.5 s state to its end and leave it.
    Tick(40);
    EXPECT_EQ(EventNotes(), pass);
    Tick(60);  // in "Open" now: nothing more
    EXPECT_EQ(EventNotes(), pass);

    Journal().clear();
    a->Play("Opening");
    // 20 frames are 0.33 s: the first events have fired, but the one at the end has not. That is
    // why "end" appears only once in the list below.
    Tick(20);
    a->Play("Opening");  // cut short: the next pass starts over
    Tick(40);
    const std::vector<std::string> twice = {"hooks.Mark(start)", "hooks.Count(3)", "door.Ping", "door2.Ping",
                                            "hooks.Mark(start)", "hooks.Count(3)", "door.Ping", "door2.Ping",
                                            "hooks.Mark(end)"};
    EXPECT_EQ(EventNotes(), twice);
    EXPECT_EQ(CountNotes("child.Ping"), 0);
}

TEST_F(AnimPlay, LoopingStateFiresItsEventsOnEveryWrap) {
    // Events at 0 and 0.2 s in a loop of 0.5 s.
    Animator* a = WithController("Spinner", R"({"states": [{"name": "Spin", "length": 0.5, "loop": true, "events": [
        {"time": 0, "op": "Mark", "arg": "top"}, {"time": 0.2, "op": "Level", "arg": 1.5}]}]})");
    // A single step covers two full passes and part of a third, so the events of every pass must
    // come out in order, with none merged or skipped.
    a->Step(1.3f);  // crosses 0, 0.2, 0.5, 0.7, 1.0, 1.2
    EXPECT_EQ(EventNotes(), (std::vector<std::string>{"hooks.Mark(top)", "hooks.Level(1.5)", "hooks.Mark(top)",
                                                      "hooks.Level(1.5)", "hooks.Mark(top)", "hooks.Level(1.5)"}));
    Journal().clear();
    a->Step(0.25f);  // 1.3 .. 1.55 wraps at 1.5
    EXPECT_EQ(EventNotes(), std::vector<std::string>{"hooks.Mark(top)"});
    // The normalised time counts whole passes too: 1.55 s divided by 0.5 s is 3.1, not 0.1.
    EXPECT_NEAR(a->NormalizedTime(), 3.1f, 1e-4f);
}

TEST_F(AnimPlay, AnEventThatRemovesOrReplaysTheAnimatorEndsTheStep) {
    struct Case {
        const char* event;
        std::function<void(GameObject*)> check;  // the animated object, null once destroyed
    };
    // Each row's event upsets the animator in the middle of a step: it destroys the object,
    // switches it off, or plays another state.
    const std::vector<Case> cases = {
        {R"({"time": 0.1, "op": "Vanish"})", [](GameObject* o) { EXPECT_EQ(o, nullptr); }},
        {R"({"time": 0.1, "op": "Hide"})",
         [](GameObject* o) {
             ASSERT_NE(o, nullptr);
             EXPECT_FALSE(o->activeSelf());
             EXPECT_FALSE(o->GetComponent<Animator>()->IsPlaying());
         }},
        {R"({"time": 0.1, "op": "Replay", "arg": "Other"})",
         [](GameObject* o) {
             ASSERT_NE(o, nullptr);
             EXPECT_EQ(o->GetComponent<Animator>()->currentState, "Other");
             // The step had 0.4 s left when "Other" was started. A time of 0 shows that the rest
             // was not spent on the new state.
             EXPECT_FLOAT_EQ(o->GetComponent<Animator>()->NormalizedTime(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Journal().clear();
        // Both events sit at 0.1 s, so "late" is next in line when the first one interferes. It
        // must be dropped.
        Animator* a = WithController("Thing", std::string(R"({"states": [
            {"name": "Start", "length": 1, "events": [)") + c.event + R"(, {"time": 0.1, "op": "Mark", "arg": "late"}]},
            {"name": "Other", "length": 1}]})");
        // The first row destroys the object during the step, after which the plain pointer must
        // not be used. The reference turns null instead and can be tested.
        Ref<GameObject> thing(&a->gameObject());
        a->Step(0.5f);
        EXPECT_EQ(CountNotes("hooks.Mark(late)"), 0);
        c.check(thing.get());
        // Further frames must run without trouble, whether the animator is gone, switched off or
        // in its new state.
        Tick(3);
        if (thing) world().DestroyImmediate(thing.get());
    }
}

TEST_F(AnimPlay, DisablingFreezesAndEnablingRestartsFromTheDefaultState) {
    struct Case {
        const char* how;
        std::function<void(Animator&, bool)> toggle;
    };
    // Switching off the component and switching off its object are two routes that must have the
    // same effect.
    const std::vector<Case> cases = {
        {"component", [](Animator& a, bool on) { a.SetEnabled(on); }},
        {"object", [](Animator& a, bool on) { a.gameObject().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Animator* a = LoadDoor();
        GameObject* panel = Obj("Door/Panel");
        a->SetTrigger("Open");
        // Moved away from its starting value of 0.5, so the check after enabling can tell a reset
        // from a value that was kept.
        a->SetFloat("Power", 0.25f);
        Tick(10);
        ASSERT_EQ(a->currentState, "Opening");
        // Time and position are taken just before switching off. Ten frames later both must be
        // unchanged.
        const float time = a->NormalizedTime();
        const float x = PanelX(panel);

        c.toggle(*a, false);
        Tick(10);
        EXPECT_FALSE(a->IsPlaying());
        EXPECT_EQ(a->currentState, "Opening");
        EXPECT_FLOAT_EQ(a->NormalizedTime(), time);
        EXPECT_FLOAT_EQ(PanelX(panel), x);

        c.toggle(*a, true);
        EXPECT_TRUE(a->IsPlaying());
        EXPECT_EQ(a->currentState, "Closed");
        EXPECT_FLOAT_EQ(a->NormalizedTime(), 0);
        EXPECT_FLOAT_EQ(a->GetFloat("Power"), 0.5f);  // parameters start over too
        // The trigger set earlier must not come back with the restart, or the door would open
        // again during these frames.
        Tick(5);
        EXPECT_EQ(a->currentState, "Closed");
    }
}

TEST_F(AnimPlay, TimeScaleAndSpeedScaleTheClock) {
    struct Case {
        float timeScale, speed, normalized;
    };
    // 15 frames are 0.25 s, half of the 0.5 s state. Both factors multiply that half: a time scale
    // of 0.5 gives 0.25, and a speed of 1.5 gives 0.75.
    for (const Case& c : {Case{1, 1, 0.5f}, Case{0, 1, 0}, Case{1, 0, 0}, Case{0.5f, 1, 0.25f}, Case{1, 1.5f, 0.75f}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", speed " << c.speed);
        Animator* a = LoadDoor();
        world().SetTimeScale(c.timeScale);
        a->speed = c.speed;
        Journal().clear();
        a->Play("Opening");
        Tick(15);  // 0.25 s
        EXPECT_NEAR(a->NormalizedTime(), c.normalized, 1e-4f);
        EXPECT_NEAR(PanelX(Obj("Door/Panel")), 100 * c.normalized, 0.01f);
        EXPECT_EQ(CountNotes("hooks.Mark(start)"), c.normalized > 0 ? 1 : 0);  // frozen: not even the start
        // Back to normal for one frame. In the frozen rows the start event fires now for the first
        // time; in the others it has fired already and must not repeat, so the count is 1 in every
        // row.
        world().SetTimeScale(1);
        a->speed = 1;
        Tick();
        EXPECT_EQ(CountNotes("hooks.Mark(start)"), 1);
    }

    // Played to its end while frozen: the pose shows, but it has not played, so it does not leave.
    Animator* a = LoadDoor();
    world().SetTimeScale(0);
    // Starting at the very end separates showing a pose from playing. The panel moves to 100
    // although no time passes, and the state is left in the first frame in which time moves again.
    a->Play("Opening", 0, 1);
    Tick(3);
    EXPECT_EQ(a->currentState, "Opening");
    EXPECT_FLOAT_EQ(PanelX(Obj("Door/Panel")), 100);
    world().SetTimeScale(1);
    Tick();
    EXPECT_EQ(a->currentState, "Open");
}

TEST_F(AnimPlay, UnknownNamesAndWrongTypesAreLoggedAndChangeNothing) {
    struct Case {
        std::function<void(Animator&)> call;
        const char* message;
    };
    // Each row makes one wrong call and gives part of the warning it should cause. The getters
    // return 0 when they fail, and the last row shows that a call made by operation name is
    // checked like a direct one.
    const std::vector<Case> cases = {
        {[](Animator& a) { a.Play("Nope"); }, "no state 'Nope' in anim/Door.json (states: Closed, Opening, Open, Jammed)"},
        {[](Animator& a) { a.Play("Open", 2, 0); }, "has only layer 0"},
        {[](Animator& a) { a.SetTrigger("Nope"); }, "no parameter 'Nope' in anim/Door.json (parameters: Open: trigger"},
        {[](Animator& a) { a.SetBool("Open", true); }, "parameter 'Open' is a trigger, not a bool"},
        {[](Animator& a) { a.SetInteger("Power", 1); }, "parameter 'Power' is a float, not an int"},
        {[](Animator& a) { a.SetFloat("Level", 1); }, "parameter 'Level' is an int, not a float"},
        {[](Animator& a) { EXPECT_EQ(a.GetFloat("Nope"), 0.0f); }, "GetFloat('Nope') ignored"},
        {[](Animator& a) { EXPECT_EQ(a.GetInteger("Locked"), 0); }, "parameter 'Locked' is a bool, not an int"},
        {[](Animator& a) { a.CallOperation("Play", Arg{std::string("Nope")}); }, "no state 'Nope'"},
    };
    Animator* a = LoadDoor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Log::Clear();
        c.call(*a);
        EXPECT_EQ(Warnings(c.message), 1) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        // A frame passes after each wrong call, so a change that only takes effect in the next
        // update would be noticed as well.
        Tick();
        EXPECT_EQ(a->currentState, "Closed");
        EXPECT_EQ(a->GetInteger("Level"), 1);
    }
    a->SetEnabled(false);
    Log::Clear();
    // Both names are valid here. The calls are refused only because the animator is switched off,
    // with one warning for each.
    a->Play("Open");
    a->SetTrigger("Open");
    EXPECT_EQ(Warnings("is not playing (inactive or disabled)"), 2);
    EXPECT_EQ(a->currentState, "Closed");
}

TEST_F(AnimPlay, AMissingOrBrokenControllerFileIsLoggedOnceAndNothingPlays) {
    WriteController("Bad", "{\"states\": [\n  {\"name\": \"A\",}\n]}");
    // Two objects name the same missing controller, yet it is reported once. The log is not
    // cleared afterwards, so the later count covers the whole test.
    Load("Broken", R"({"objects": [
        {"name": "One", "components": [{"type": "Animator", "controller": "Nowhere"}]},
        {"name": "Two", "components": [{"type": "Animator", "controller": "Nowhere"}]},
        {"name": "Three", "components": [{"type": "Animator", "controller": "Bad"}]}]})");
    EXPECT_EQ(Warnings("unknown animation controller 'Nowhere'"), 1);
    EXPECT_EQ(Warnings("anim/Bad.json:2:"), 1) << LastError();
    Animator* one = AnimatorAt("One");
    EXPECT_FALSE(one->IsPlaying());
    EXPECT_EQ(one->currentState, "");
    one->Play("A");
    EXPECT_EQ(Warnings("Animator on 'One' has no controller: Play('A') ignored"), 1);
    Tick(3);
    // Enabling again is another occasion to look for the controller; it must not add a second
    // warning.
    one->SetEnabled(false);
    one->SetEnabled(true);
    EXPECT_EQ(Warnings("unknown animation controller 'Nowhere'"), 1);
}

TEST_F(AnimPlay, AnEventWithoutReceiverIsLoggedAndPlayGoesOn) {
    Animator* a = WithController("Lonely", R"({"states": [{"name": "S", "length": 1, "events": [
        {"time": 0.1, "op": "NoSuchOp"}, {"time": 0.2, "op": "Mark", "arg": "after"}]}]})");
    // 0.25 s passes both events. The first finds no receiver, and the second must still fire.
    Tick(15);
    EXPECT_EQ(Warnings("SendMessage NoSuchOp has no receiver on 'Lonely'"), 1);
    EXPECT_EQ(CountNotes("hooks.Mark(after)"), 1);
    EXPECT_EQ(a->currentState, "S");
}

// Plays a state from its OnEnable, which runs before the animator's own.
class Opener final : public Component {
public:
    void OnEnable() override { GetComponent<Animator>()->Play("Open"); }
    static void Reflect(TypeBuilder<Opener>& t) { t.Name("Opener"); }
};

TEST_F(AnimPlay, ACallFromAnEarlierComponentsOnEnableIsNotUndoneByTheAnimatorsOwn) {
    UseFixtureController("Door");
    GameObject* o = world().CreateObject("Gate");
    // The object is put together while inactive, so no OnEnable runs until everything is in place.
    // The opener is added before the animator, and its OnEnable therefore comes first.
    o->SetActive(false);
    o->AddComponent<Opener>();
    o->AddComponent<Animator>()->controller = "Door";
    o->SetActive(true);
    EXPECT_EQ(o->GetComponent<Animator>()->currentState, "Open");
    EXPECT_EQ(Warnings(""), 0) << LastError();
    // The same order must hold on a later activation, where the animator would otherwise start
    // over in its default state.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(o->GetComponent<Animator>()->currentState, "Open");
}

}  // namespace
}  // namespace engine::test
