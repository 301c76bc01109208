// Scene files: field values, references, scene settings, loading and
// unloading (now, deferred and asynchronous), kept objects and the messages
// of broken files.
#include "TestWorld.h"

namespace engine::test {
namespace {

class CoreScene : public TestWorld {};

// Uses long and short forms of the same values: a scale of one number or two, a layer by name or
// by index, a colour as hex with alpha or as three fractions. The references cover paths from the
// scene root, relative paths and null.
constexpr const char* kFields = R"({
  "resolution": [1080, 1920],
  "orientation": "landscape",
  "objects": [
    {"name": "Root", "tag": "Player", "layer": "UI", "position": [1, 2], "rotation": 30, "scale": 2,
     "components": [{"type": "Probe", "label": "main", "count": 3, "speed": 2, "flag": true,
                     "offset": [4, 5], "size": [6, 7], "tint": "#ff000080", "mood": "Sleepy",
                     "target": "Root/Kid/Leaf", "buddy": "Other", "targets": ["Other", null, "."]}],
     "children": [
       {"name": "Kid", "active": false, "scale": [3, 4], "children": [
         {"name": "Leaf", "components": [{"type": "Probe", "tint": [0.5, 0.25, 1], "target": "..",
                                          "targets": ["./", "../..", "../Leaf"]}]}
       ]}
     ]},
    {"name": "Other", "layer": 4, "components": [{"type": "Deluxe", "extra": 9, "count": 1, "enabled": false}]}
  ]
})";

TEST_F(CoreScene, FieldValuesReachComponents) {
    Load("Fields", kFields);
    GameObject* root = Obj("Root");
    ASSERT_NE(root, nullptr);
    Probe* p = root->GetComponent<Probe>();
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(root->transform().localEulerZ(), 30);
    EXPECT_EQ(root->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(p->label, "main");
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->offset, Vec3(4, 5, 0)) << "two numbers are enough for a vector3";
    EXPECT_EQ(p->size, Vec2(6, 7));
    EXPECT_FLOAT_EQ(p->tint.r, 1);
    EXPECT_FLOAT_EQ(p->tint.g, 0);
    // The hex form's last two digits are alpha: 80 hex is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->mood, Mood::Sleepy);

    GameObject* kid = root->Find("Kid");
    GameObject* leaf = root->Find("Kid/Leaf");
    GameObject* other = Obj("Other");
    ASSERT_TRUE(kid && leaf && other);
    EXPECT_FALSE(kid->activeSelf());
    // The missing third number of a scale becomes 1, where a position or offset gets 0, so the
    // object isn't flattened in z.
    EXPECT_EQ(kid->transform().localScale(), Vec3(3, 4, 1));
    EXPECT_EQ(p->target.get(), leaf) << "a reference may point into an inactive subtree";
    EXPECT_EQ(p->buddy.get(), other->GetComponent<Deluxe>()) << "a component reference takes a subtype";
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), other);
    // A null entry keeps its place in the list, so the entries after it don't move up.
    EXPECT_EQ(p->targets[1].get(), nullptr);
    EXPECT_EQ(p->targets[2].get(), root);

    Probe* lp = leaf->GetComponent<Probe>();
    // Three numbers give an opaque colour; alpha is filled in as 1.
    EXPECT_EQ(lp->tint, (Color{0.5f, 0.25f, 1, 1}));
    // These paths start at Leaf itself: ".." is Kid, "./" is Leaf, "../.." is Root, and "../Leaf"
    // goes up to Kid and back down to Leaf.
    EXPECT_EQ(lp->target.get(), kid);
    ASSERT_EQ(lp->targets.size(), 3u);
    EXPECT_EQ(lp->targets[0].get(), leaf);
    EXPECT_EQ(lp->targets[1].get(), root);
    EXPECT_EQ(lp->targets[2].get(), leaf);

    auto* s = other->GetComponent<Deluxe>();
    EXPECT_EQ(other->layer(), 4);
    EXPECT_EQ(s->extra, 9);
    EXPECT_EQ(s->count, 1);
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(s->awakes, 1) << "a disabled component is still awoken";
    EXPECT_EQ(s->enables, 0);

    EXPECT_EQ(world().sceneSettings().referenceResolution, Vec2(1080, 1920));
    EXPECT_EQ(world().sceneSettings().orientation, Orientation::Landscape);
    EXPECT_EQ(world().activeSceneName(), "Fields");
}

TEST_F(CoreScene, FieldsWriteBackAsTheyWereRead) {
    Load("Fields", kFields);
    const Component& p = *Obj("Root")->GetComponent<Probe>();
    // Looks the field up by name in the component's type description and asks it for the JSON form
    // of the value, so the name has to be a registered field.
    auto write = [&](const char* field) { return p.type().FindField(field)->write(p); };
    EXPECT_EQ(write("count"), Json(3));
    EXPECT_EQ(write("tint"), Json("#ff000080"));
    EXPECT_EQ(write("mood"), Json("Sleepy"));
    // A reference is written as the path of its object from the scene root, so the relative "." in
    // targets comes back as "Root".
    EXPECT_EQ(write("target"), Json("Root/Kid/Leaf"));
    EXPECT_EQ(write("buddy"), Json("Other"));
    EXPECT_EQ(write("targets"), Json::parse(R"(["Other", null, "Root"])"));
    // offset was read from two numbers but is held as three, so the short form isn't kept: [4, 5]
    // returns as [4.0, 5.0, 0.0].
    EXPECT_EQ(write("offset"), Json::parse("[4.0, 5.0, 0.0]"));
}

TEST_F(CoreScene, SettingsFallBackToDefaultsPerScene) {
    Load("Fields", kFields);
    // Plain names neither setting. The 1080 by 1920 and landscape of the scene before it must not
    // linger, so both go back to their defaults.
    Load("Plain", R"({"objects": []})");
    EXPECT_EQ(world().sceneSettings().referenceResolution, Vec2(800, 1400));
    EXPECT_EQ(world().sceneSettings().orientation, Orientation::Portrait);
}

TEST_F(CoreScene, UnloadDestroysAllButKeptObjects) {
    Load("One", R"({"objects": [
      {"name": "Keeper", "components": [{"type": "Probe"}], "children": [{"name": "Pocket", "components": [{"type": "Probe"}]}]},
      {"name": "Holder", "children": [{"name": "Nested", "components": [{"type": "Probe"}]}]},
      {"name": "Temp", "components": [{"type": "Probe"}]}
    ]})");
    // One frame in the first scene lets Start and Update run, so the counts at the end can tell a
    // kept object from one started afresh.
    Tick();
    // Keeping a root keeps its children with it, so Pocket needs no call of its own.
    world().KeepAcrossScenes(Obj("Keeper"));
    world().KeepAcrossScenes(Obj("Nested"));  // moved to the root, then kept
    Ref<GameObject> temp(Obj("Temp"));
    Load("Two", R"({"objects": [{"name": "Fresh", "components": [{"type": "Probe"}]}]})");
    EXPECT_FALSE(temp);
    EXPECT_EQ(CountNotes("Temp.OnDisable"), 1);
    EXPECT_EQ(CountNotes("Temp.OnDestroy"), 1);
    EXPECT_EQ(CountNotes("Keeper.OnDestroy"), 0);
    EXPECT_EQ(CountNotes("Pocket.OnDestroy"), 0);
    EXPECT_EQ(CountNotes("Nested.OnDestroy"), 0);
    // Holder goes with its scene; Nested survives because it had been moved out from under it.
    EXPECT_EQ(Obj("Holder"), nullptr);
    std::vector<std::string> roots;
    for (const auto& r : world().roots()) roots.push_back(r->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"Keeper", "Nested", "Fresh"}));
    Tick();
    EXPECT_EQ(CountNotes("Keeper.Awake"), 1);
    EXPECT_EQ(CountNotes("Keeper.Start"), 1);
    // One update before the load and one after. Awake and Start stay at 1, so a kept object
    // carries on instead of beginning again.
    EXPECT_EQ(CountNotes("Keeper.Update"), 2);
    EXPECT_EQ(world().FindObjectsOfType<Probe>().size(), 4u);
}

TEST_F(CoreScene, LoadSceneIsDeferredToTheEndOfTheFrame) {
    WriteScene("Next", R"({"objects": [{"name": "Arrival", "components": [{"type": "Probe"}]}]})");
    Load("First", R"({"objects": [
      {"name": "Switcher", "components": [{"type": "Probe"}]},
      {"name": "Bystander", "components": [{"type": "Probe"}]}
    ]})");
    // Brings updates to 1, so the hook set below acts in the second frame, when updates is 2.
    Tick();
    int loadedCalls = 0;
    // Called after the new objects exist, so Find can reach Arrival. It captures loadedCalls by
    // reference, so it must not be called once this test function has returned.
    world().onSceneLoaded = [&](World& w, const std::string& name) {
        ++loadedCalls;
        EXPECT_EQ(name, "Next");
        EXPECT_NE(w.Find("Arrival"), nullptr);
        Note("loaded");
    };
    ProbeHook() = [](Probe& p, std::string_view ev) {
        if (ev == "Update" && p.Who() == "Switcher" && p.updates == 2) {
            p.world().LoadScene("Next");
            Note("after LoadScene");
        }
    };
    // Leaves just the second frame in the journal, so the positions compared below belong to the
    // same frame.
    Journal().clear();
    Tick();
    EXPECT_EQ(world().activeSceneName(), "Next");
    EXPECT_EQ(loadedCalls, 1);
    const int after = NoteIndex("after LoadScene");
    ASSERT_GE(after, 0);
    // Directly after Switcher.Update comes the hook's note: LoadScene returned with no callback in
    // between, so it had merely queued the switch.
    EXPECT_EQ(Journal()[after - 1], "Switcher.Update");
    EXPECT_GT(NoteIndex("Bystander.LateUpdate"), after) << "the rest of the frame still runs";
    // The old scene is torn down before the new one wakes, and the new objects are enabled before
    // onSceneLoaded is called.
    EXPECT_LT(NoteIndex("Switcher.OnDestroy"), NoteIndex("Arrival.Awake"));
    EXPECT_LT(NoteIndex("Arrival.OnEnable"), NoteIndex("loaded"));
    EXPECT_EQ(Obj("Switcher"), nullptr);
}

TEST_F(CoreScene, LoadSceneAsyncCompletesAfterAFewFrames) {
    WriteScene("Next", R"({"objects": [{"name": "Arrival"}]})");
    Load("First", R"({"objects": [{"name": "Here"}]})");
    auto op = world().LoadSceneAsync("Next");
    EXPECT_FALSE(op->isDone);
    int frames = 0;
    // The limit of 10 makes a load that doesn't finish fail the test instead of looping for good.
    // Until it is done the old scene must still be there, which is checked before each frame.
    while (!op->isDone && frames < 10) {
        EXPECT_NE(Obj("Here"), nullptr);
        Tick();
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 5);
    EXPECT_NE(Obj("Arrival"), nullptr);
    EXPECT_EQ(Obj("Here"), nullptr);

    auto held = world().LoadSceneAsync("First");
    // Holds the load back before it can switch scenes. Ten frames are twice the most a free load
    // may take above, yet isDone stays false and Next stays active until the flag is set again.
    held->allowSceneActivation = false;
    Tick(10);
    EXPECT_FALSE(held->isDone);
    EXPECT_EQ(world().activeSceneName(), "Next");
    held->allowSceneActivation = true;
    Tick(5);
    EXPECT_TRUE(held->isDone);
    EXPECT_EQ(world().activeSceneName(), "First");
}

TEST_F(CoreScene, ReferencePathForms) {
    // A path whose first part is "." or ".." starts at the object that holds the component, the
    // others at the scene's root objects. For C, "../C/D" goes to B, back to C and down to D; "E"
    // is a root beside A.
    Load("Paths", R"({"objects": [
      {"name": "A", "children": [
        {"name": "B", "children": [
          {"name": "C", "components": [{"type": "Probe", "targets": [".", "..", "../..", "./D", "../C/D", "A/B", "E"]}],
           "children": [{"name": "D"}]}
        ]}
      ]},
      {"name": "E"}
    ]})");
    const Probe* p = Obj("A/B/C")->GetComponent<Probe>();
    std::vector<std::string> got;
    for (const auto& t : p->targets) got.push_back(t ? t->Path() : "(none)");
    EXPECT_EQ(got, (std::vector<std::string>{"A/B/C", "A/B", "A", "A/B/C/D", "A/B/C/D", "A/B", "E"}));
}

TEST_F(CoreScene, SceneNamesAndMissingScenes) {
    WriteScene("Real", R"({"objects": []})");
    EXPECT_TRUE(world().SceneExists("Real"));
    EXPECT_FALSE(world().SceneExists("Absent"));
    // This path would lead back to the file just written, so the refusal comes from the form of
    // the name and not from a missing file.
    EXPECT_FALSE(world().SceneExists("../scenes/Real"));
    EXPECT_FALSE(world().LoadSceneNow("Absent"));
    EXPECT_NE(LastError().find("Scene 'Absent' couldn't be loaded"), std::string::npos) << LastError();
    EXPECT_FALSE(world().LoadSceneNow("../x"));
    EXPECT_NE(LastError().find("not a valid scene name"), std::string::npos) << LastError();
}

// --- broken files ------------------------------------------------------------

struct BadScene {
    const char* what;
    const char* text;
    std::vector<std::string> message;  // parts of the error, in order
};

// A syntax error is located by line and column: in the first row column 18 is the second comma,
// and in the second row column 14 is one past the 13 characters of the text. Errors inside an
// object name it by its path. A mistake inside a prefab names the prefab's file, but a wrong
// override value names the scene's file, because that is where the value stands.
const BadScene kBadScenes[] = {
    {"syntax error", "{\n  \"objects\": [\n    {\"name\": \"A\",, \"tag\": \"x\"}\n  ]\n}\n",
     {"scenes/Bad.json:3:18: ", "syntax error"}},
    {"truncated file", "{\"objects\": [", {"scenes/Bad.json:1:14: ", "syntax error"}},
    {"not an object", "[1, 2]", {"scenes/Bad.json: ", "\"objects\""}},
    {"unknown top-level key", R"({"objects": [], "gravity": 9})", {"scenes/Bad.json: ", "unknown key 'gravity'"}},
    {"missing name", R"({"objects": [{"tag": "x"}]})", {"scenes/Bad.json: ", "\"name\""}},
    {"unknown object key", R"({"objects": [{"name": "A", "colour": "red"}]})",
     {"scenes/Bad.json: ", "unknown key 'colour'", "'A'"}},
    {"unknown component type",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
     {"scenes/Bad.json: object 'A/B': ", "unknown component type 'Nope'"}},
    {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Deluxe", "colour": 1}]}]})",
     {"scenes/Bad.json: object 'A': ", "component 'Deluxe': unknown field 'colour'",
      "(fields: label, count, speed, flag, offset, size, tint, mood, target, buddy, targets, extra)"}},
    {"unknown field, no fields", R"({"objects": [{"name": "A", "components": [{"type": "Component", "x": 1}]}]})",
     {"scenes/Bad.json: object 'A': ", "component 'Component': unknown field 'x' (it has no fields)"}},
    {"int given a string", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "3"}]}]})",
     {"scenes/Bad.json: object 'A': ", "component 'Probe': field 'count': ", "expected an integer, got a string"}},
    {"int given a fraction", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 2.5}]}]})",
     {"field 'count': ", "expected an integer, got a number"}},
    {"float given a bool", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": true}]}]})",
     {"field 'speed': ", "expected a number, got a boolean"}},
    {"vector3 given 4 numbers",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "offset": [1, 2, 3, 4]}]}]})",
     {"field 'offset': ", "expected an array of 3 numbers"}},
    {"vector2 given 3 numbers", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "size": [1, 2, 3]}]}]})",
     {"field 'size': ", "expected an array of 2 numbers"}},
    {"vector given a string", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "offset": ["x", 2]}]}]})",
     {"field 'offset': ", "expected numbers"}},
    {"position given 1 number", R"({"objects": [{"name": "A", "position": [1]}]})",
     {"scenes/Bad.json: object 'A': ", "'position'", "expected an array of 3 numbers"}},
    {"colour garbage", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "tint": "#zz0000"}]}]})",
     {"field 'tint': ", "expected a colour", "#zz0000"}},
    {"colour of 2 numbers", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "tint": [1, 0]}]}]})",
     {"field 'tint': ", "expected a colour"}},
    {"unknown enum name", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mood": "Grumpy"}]}]})",
     {"field 'mood': ", "expected one of Calm, Happy, Sleepy, got \"Grumpy\""}},
    {"unresolved reference",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "target": "A/Nope"}]}]}]})",
     {"scenes/Bad.json: object 'A/B': component 'Probe': field 'target': ", "no object at path 'A/Nope'"}},
    {"reference to an object without the component",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "buddy": "B"}]}, {"name": "B"}]})",
     {"field 'buddy': ", "'B'", "no component"}},
    {"bad list item", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "targets": ["A", 3]}]}]})",
     {"field 'targets': ", "item 1: ", "expected an object path or null"}},
    {"unknown layer", R"({"objects": [{"name": "A", "layer": "Lava"}]})", {"object 'A': ", "unknown layer \"Lava\""}},
    {"bad resolution", R"({"resolution": [100], "objects": []})", {"\"resolution\""}},
    {"bad orientation", R"({"orientation": "sideways", "objects": []})", {"\"orientation\""}},
    {"unknown prefab", R"({"objects": [{"name": "A", "children": [{"prefab": "ghost"}]}]})",
     {"scenes/Bad.json: object 'A': ", "unknown prefab 'ghost'"}},
    {"broken prefab", R"({"objects": [{"prefab": "broken"}]})", {"prefabs/broken.json:1:", "syntax error"}},
    {"error inside a prefab", R"({"objects": [{"prefab": "badfield"}]})",
     {"prefabs/badfield.json: object 'Shell': ", "unknown field 'nope'"}},
    {"override without a field", R"({"objects": [{"prefab": "bubble", "set": {"Probe": 1}}]})",
     {"scenes/Bad.json: object 'Bubble': ", "override 'Probe' must name Component.field"}},
    {"override of a missing child", R"({"objects": [{"prefab": "bubble", "set": {"Gone/Probe.count": 1}}]})",
     {"override 'Gone/Probe.count': the prefab has no object 'Gone'"}},
    {"override of a missing component", R"({"objects": [{"prefab": "bubble", "set": {"Pop/Tracker.value": 1}}]})",
     {"object 'Bubble/Pop': ", "no component 'Tracker'"}},
    {"override of an unknown field", R"({"objects": [{"prefab": "bubble", "set": {"Pop/Probe.nope": 1}}]})",
     {"object 'Bubble/Pop': ", "unknown field 'nope'"}},
    {"override with a wrong value", R"({"objects": [{"prefab": "bubble", "set": {"Pop/Probe.count": "many"}}]})",
     {"scenes/Bad.json: object 'Bubble/Pop': ", "field 'count': ", "expected an integer"}},
    {"set on a plain object", R"({"objects": [{"name": "A", "set": {"Probe.count": 1}}]})",
     {"object 'A': ", "'set'"}},
};

TEST_F(CoreScene, BrokenFilesAreReportedAndLeaveTheLoadedSceneIntact) {
    // Pop has a Probe but no Tracker, and there is no child Gone; the override rows above depend
    // on both.
    WritePrefab("bubble", R"({"name": "Bubble", "components": [{"type": "Probe"}],
                             "children": [{"name": "Pop", "components": [{"type": "Probe"}]}]})");
    WritePrefab("broken", "{\"name\": ");
    WritePrefab("badfield", R"({"name": "Shell", "components": [{"type": "Probe", "nope": 1}]})");
    // 300 by 400 differs from the default 800 by 1400, so a failed load that reset the settings
    // would show.
    Load("Good", R"({"resolution": [300, 400], "objects": [{"name": "Keeper", "components": [{"type": "Probe"}]}]})");
    Tick();
    // Kept to compare by address after each failure: the same object must survive, not one rebuilt
    // in its place.
    Probe* keeper = ProbeAt("Keeper");
    for (const auto& bad : kBadScenes) {
        SCOPED_TRACE(bad.what);
        // Clears the errors of the row before, so that LastError and the count of 1 belong to this
        // row.
        Log::Clear();
        WriteScene("Bad", bad.text);
        EXPECT_FALSE(world().LoadSceneNow("Bad"));
        const std::string error = LastError();
        // Each part is searched for from the end of the part found before it, which enforces their
        // order. A missing part leaves the position alone, so the parts after it are still
        // checked.
        size_t at = 0;
        for (const auto& part : bad.message) {
            const size_t found = error.find(part, at);
            EXPECT_NE(found, std::string::npos) << "missing \"" << part << "\" in: " << error;
            if (found != std::string::npos) at = found + part.size();
        }
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
        // The scene that was there is untouched and nothing of the broken one is left.
        EXPECT_EQ(world().activeSceneName(), "Good");
        EXPECT_EQ(world().sceneSettings().referenceResolution, Vec2(300, 400));
        ASSERT_EQ(world().roots().size(), 1u);
        EXPECT_EQ(ProbeAt("Keeper"), keeper);
        EXPECT_EQ(world().FindObjectsOfType<Probe>(true).size(), 1u);
    }
    Tick();
    // One Tick before the loop and one after it: the failed loads ran no frames and left Keeper
    // able to update.
    EXPECT_EQ(keeper->updates, 2);
    EXPECT_EQ(CountNotes("Keeper.OnDestroy"), 0);
    EXPECT_TRUE(NotesStartingWith("A.").empty()) << "no callbacks reached objects of a broken scene";
}

}  // namespace
}  // namespace engine::test
