// The doctor's throat, torch light, x-ray window and mouth bacteria game on tiny scenes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "game/RunReset.h"
#include "game/interaction/InteractionModule.h"
#include "game/map/MapModule.h"
#include "game/stations/StationModules.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/HoldItemOverItem.h"
#include "game/stations/doctor/ItemDragScript.h"
#include "game/stations/doctor/MouthBacteria.h"
#include "game/stations/doctor/SmallTreatments.h"
#include "tests/game/test_doctor_world.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// MoveTo exists in two bases: one moves the pointer to a point, the other moves an object. Without
// both using lines the name would be ambiguous. With them MoveTo({150, 120}) drags the finger and
// MoveTo(patch, {x, 10}) shifts the patch.
class DoctorMouthWorld : public DoctorTestWorld {
public:
    using engine::test::UiTestWorld::MoveTo;
    using engine::test::PhysicsWorld::MoveTo;

    void SetUp() override {
        DoctorTestWorld::SetUp();
        // The jump loops, so a bacterium left alone stays in MouthBacteriaJump however long a test
        // steps. A change to MouthBacteriaSquashed therefore has to come from the game.
        WriteAsset("anim/germ.json", R"({"default": "MouthBacteriaJump", "states": [
            {"name": "MouthBacteriaJump", "length": 0.5, "loop": true}, {"name": "MouthBacteriaSquashed", "length": 0.4}]})");
        // A mark starts in Hidden, so finding it in ItemDoneAnimation later proves that the code
        // under test played it.
        WriteAsset("anim/mark.json", R"({"default": "Hidden", "states": [{"name": "Hidden", "length": 0.1},
            {"name": "ItemDoneAnimation", "length": 0.4}, {"name": "CheckIconFinished", "length": 0.4}]})");
    }
    GameObject* Trigger(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = Box(name, at, size, parent);
        o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        return o;
    }
    // The controller is named without folder and extension: "germ" stands for anim/germ.json
    // written in SetUp.
    engine::Animator* Animated(GameObject* o, const std::string& controller) {
        auto* a = o->AddComponent<engine::Animator>();
        a->controller = controller;
        return a;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one. The log keeps what
    // earlier steps wrote, so a test that needs an exact count over a part of its run clears it
    // first.
    static int LinesWith(const std::string& text) {
        int n = 0;
        for (const auto& line : engine::Log::Lines()) n += line.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

// --- the throat -----------------------------------------------------------------

TEST_F(DoctorMouthWorld, OnlyThePatchSwitchesTheThroatsFirstChild) {
    // onWhileOver is the state expected of the child's collider while the patch lies over the
    // throat. It means nothing in the row without a child.
    struct Row {
        const char* patch;
        bool withChild;
        bool onWhileOver;
    };
    // The name has to match in full: "Blackness" is shorter and "BlacknessHolder2" longer, and
    // neither may switch the child on. The last row has nothing to compare and shows that a throat
    // without children gets through enter and exit.
    const Row rows[] = {{"BlacknessHolder", true, true}, {"Blackness", true, false}, {"BlacknessHolder2", true, false},
                        {"BlacknessHolder", false, false}};
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.patch) + (row.withChild ? " with a child" : " without children"));
        // Objects of earlier rows stay in the world, so each row gets its own column: n = 0, 1, 2,
        // 3 gives x = -600, -200, 200, 600. At 400 apart, a patch 60 wide cannot touch the 80 wide
        // throat of a neighbour.
        const float x = 400.0f * n++ - 600;
        GameObject* throat = Trigger("Throat", {x, 0}, {80, 80});
        throat->AddComponent<ThroatObject>();
        engine::BoxCollider2D* spot = nullptr;
        if (row.withChild) {
            spot = Trigger("Spot", {0, 0}, {30, 30}, throat)->GetComponent<engine::BoxCollider2D>();
            // Starts off, so that an enabled collider later can only be the throat's doing.
            spot->SetEnabled(false);
        }
        // 300 above the throat, well beyond the 70 at which boxes 80 and 60 high would touch. The
        // two steps that follow run with them apart, so the move below is a real entry.
        GameObject* patch = Trigger(row.patch, {x, 300}, {60, 60});
        Step(2);
        MoveTo(patch, {x, 10});
        Step(2);
        if (spot) {
            EXPECT_EQ(spot->enabled(), row.onWhileOver);
        }
        // Leaving must switch the child off again in the first row, and must not switch it on in
        // the rows where it was never lit.
        MoveTo(patch, {x, 300});
        Step(2);
        if (spot) {
            EXPECT_FALSE(spot->enabled());
        }
    }
}

// --- the torch light ---------------------------------------------------------------

TEST_F(DoctorMouthWorld, TheReleasedPatchGlidesBackToItsStartAtDepth70OnlyWhenAllowed) {
    for (bool back : {true, false}) {
        SCOPED_TRACE(back ? "returns" : "stays");
        GameObject* patch = Trigger("BlacknessHolder", {-100, 0}, {60, 60});
        // The start depth of 5 differs from the 70 used in a drag, so the checks below can tell
        // which depth the patch ends up with.
        patch->transform().SetLocalPosition({-100, 0, 5});
        auto* drag = patch->AddComponent<BlacknesDragScript>();
        // Fast enough for the patch to be within half a unit of the finger after the ten steps
        // below.
        drag->draggingSpeed = 1000;
        drag->returnToStartPosition = back;
        drag->scaleWhenGrabbed = true;
        drag->scaleVector = {1.5f, 1.5f, 1};
        Step(2);
        Down({-100, 0});
        Step(1);
        ASSERT_TRUE(drag->isHoldingItem);
        EXPECT_FLOAT_EQ(patch->transform().localScale().x, 1.5f);
        MoveTo({150, 120});
        Step(10);
        EXPECT_NEAR(patch->transform().position().x, 150, 0.5);
        EXPECT_NEAR(patch->transform().position().y, 120, 0.5);
        EXPECT_FLOAT_EQ(patch->transform().position().z, 70);
        Up({150, 120});
        Step(1);
        EXPECT_FALSE(drag->isHoldingItem);
        // The grab scale lasts only as long as the hold: 1.5 while held, 1 again one step after
        // the release.
        EXPECT_FLOAT_EQ(patch->transform().localScale().x, 1);
        Step(120);
        const Vec3 at = patch->transform().localPosition();
        if (back) {
            // The glide restores x and y but not the depth: the patch began at z = 5 and comes to
            // rest at z = 70. The flag must be down too, or the glide would still count as
            // running.
            EXPECT_EQ(at, Vec3(-100, 0, 70));
            EXPECT_FALSE(drag->returningToStartPosition);
        } else {
            EXPECT_NEAR(at.x, 150, 0.5);
            EXPECT_NEAR(at.y, 120, 0.5);
        }
        // The next round builds a patch with the same name at the same place, so the old one must
        // be gone at once or two would lie under the finger.
        world().DestroyImmediate(patch);
    }
}

TEST_F(DoctorMouthWorld, APatchWhosePanelClosedWhileHeldLetsGoWhenItComesBack) {
    GameObject* panel = Box("Panel", {0, 0}, {600, 600});
    GameObject* patch = Trigger("BlacknessHolder", {0, 0}, {60, 60}, panel);
    auto* drag = patch->AddComponent<BlacknesDragScript>();
    drag->draggingSpeed = 1000;
    // With no glide home, the place of the patch at the end tells only whether it still follows
    // the finger.
    drag->returnToStartPosition = false;
    Step(2);
    Down({0, 0});
    MoveTo({100, 0});
    Step(5);
    panel->SetActive(false);
    // The finger lifts while the panel is hidden, so the hold has to be dropped without the patch
    // being active at the release.
    Up({100, 0});
    Step(2);
    panel->SetActive(true);
    Step(1);
    EXPECT_FALSE(drag->isHoldingItem);
    // A patch that still believed itself held would run after the pointer towards -200. It must
    // stay at x = 100, where it was when the panel closed.
    MoveTo({-200, -200});
    Step(5);
    EXPECT_NEAR(patch->transform().position().x, 100, 0.5);
}

// --- the x-ray window ----------------------------------------------------------------

TEST_F(DoctorMouthWorld, TheBonesPictureCountersTheWindowAndItsParent) {
    GameObject* holder = world().CreateObject("Holder");
    GameObject* parent = world().CreateObject("Parent", holder);
    GameObject* window = world().CreateObject("Window", parent);
    GameObject* bones = world().CreateObject("Bones", window);
    // Parent and window get different offsets, so the expected values show which of them enters
    // each result. Holder is not moved.
    parent->transform().SetLocalPosition({5, 0, 0});
    window->transform().SetLocalPosition({2, 1, 0});
    auto* box = window->AddComponent<engine::BoxCollider2D>();
    box->SetSize({10, 10});
    auto* r = window->AddComponent<Rendgen>();
    r->bonesImage.Reset(bones);
    Step(1);
    // The bones take the negative sum of both offsets: x = -(5 + 2) = -7 and y = -(0 + 1) = -1.
    // The stored bonesStartPosition below counters the window alone, hence -2 and not -7.
    EXPECT_EQ(bones->transform().localPosition(), Vec3(-7, -1, 0));
    EXPECT_EQ(r->rendgenStartPosition, Vec3(2, 1, 0));
    EXPECT_EQ(r->bonesStartPosition, Vec3(-2, -1, 0));
    // Wherever the window goes, the bones stay where they are in the world.
    const Vec3 fixed = bones->transform().position();
    for (Vec3 to : {Vec3(40, -30, 0), Vec3(-120, 75, 0), Vec3(0, 0, 0)}) {
        // For the window at (40, -30) the bones need the local place (-45, 30), since 5 + 40 - 45
        // = 0 and -30 + 30 = 0.
        window->transform().SetLocalPosition(to);
        Step(1);
        EXPECT_EQ(bones->transform().position(), fixed);
    }
    // The window was last put at (0, 0, 0) and its collider is now off, so SetStartPosition has
    // both to undo: it brings back the place recorded at the start and enables the collider.
    box->SetEnabled(false);
    r->SetStartPosition();
    EXPECT_EQ(window->transform().localPosition(), Vec3(2, 1, 0));
    EXPECT_TRUE(box->enabled());
}

TEST_F(DoctorMouthWorld, AWindowWithoutBonesWarnsOnce) {
    GameObject* window = world().CreateObject("Window");
    window->AddComponent<Rendgen>();
    // Five steps and still one line: the missing reference is reported once and not again at each
    // update.
    Step(5);
    EXPECT_EQ(LinesWith("has no bonesImage"), 1);
}

// --- the mouth bacteria game ----------------------------------------------------------

class DoctorBacteria : public DoctorMouthWorld {
public:
    // Null until Build has run, like the other pointers here. The tests call Manager first, so
    // that the level exists when the game is built.
    MouthBacteriaItemGameManager* game = nullptr;
    HoldItemOverItem* parent = nullptr;    // the tray item that opened the game
    HoldItemOverItem* germsTask = nullptr; // the game's sub-item
    HoldItemOverItem* otherTask = nullptr; // another sub-item beside it
    GameObject* mouth = nullptr;
    GameObject* patch = nullptr;
    // Holds the animated holders. CreateOneBacteria adds its copies here as well, so the child
    // count tells how many were made.
    GameObject* root = nullptr;
    // Shows the points still missing, not those won: one squashed of three reads "2".
    engine::Text* counter = nullptr;
    std::vector<GameObject*> germs;  // the objects with Bacteria, under their animated holders

    // A mouth target on the patient; a panel with the patch, three bacteria in a row
    // at x = -150, 0, 150 and two sub-items side by side.
    void Build(float pointsToWin) {
        // The patient at y = 500 and the tray at y = -600 lie outside the 700 high panel, which
        // ends at 350 either way, so they do not cover the game.
        GameObject* body = Box("Body", {0, 500}, {300, 100});
        mouth = Trigger("Mouth", {0, 0}, {60, 60}, body);
        GameObject* tray = Box("Tray", {0, -600}, {300, 100});
        GameObject* item = ImageBox("Torch", {0, 0}, {60, 60}, tray);
        item->AddComponent<ItemDragScript>();
        parent = item->AddComponent<HoldItemOverItem>();
        parent->allTargetItems.emplace_back(mouth);
        parent->finishedUsingItemMarkHolder.Reset(Box("TorchMark", {0, 0}, {10, 10}, tray));
        Animated(parent->finishedUsingItemMarkHolder.get(), "mark");
        // Called by hand, the drag script first, and only after the target and the mark holder
        // have been assigned.
        item->GetComponent<ItemDragScript>()->ItemDragAwake();
        parent->SetItemAwake();
        // The target that the win will finish. If it is empty, the game logs that and leaves the
        // parent open, as a test below shows.
        parent->activeGameobject.Reset(mouth);

        GameObject* panel = Box("MouthGame", {0, 0}, {700, 700});
        // Closed while it is being filled, so that the components inside start with their
        // references already set when it opens at the end of Build.
        panel->SetActive(false);
        // Before the bacteria, so that a tap in the light reaches the bacterium above it.
        patch = Trigger("BlacknessHolder", {0, 250}, {60, 60}, panel);
        root = Box("Bacterias", {0, 0}, {700, 200}, panel);
        // As in the scene: holder and bacterium at the root's origin, the place given by the
        // collider's offset, so that the squash's copying of places moves nothing.
        for (int k = 0; k < 3; ++k) {
            GameObject* holder = Box("Bacteria" + std::to_string(k), {0, 0}, {50, 50}, root);
            holder->SetTag("Bacteria");
            // Holder and bacterium each have an Animator. A tap is checked on the holder's, the
            // final squash of the untapped ones on the bacterium's own.
            Animated(holder, "germ");
            GameObject* germ = Box("Germ", {0, 0}, {40, 40}, holder);
            auto* box = germ->AddComponent<engine::BoxCollider2D>();
            box->SetIsTrigger(true);
            box->SetSize({40, 40});
            // k = 0, 1, 2 gives -150, 0, 150, the same places as At(k); change both together. A
            // patch 60 wide centred on one bacterium reaches 30 to each side and so cannot light
            // the next.
            box->SetOffset({-150.0f + 150 * k, 0});
            Animated(germ, "germ");
            germ->AddComponent<Bacteria>();
            germs.push_back(germ);
        }
        GameObject* tasks = Box("Tasks", {0, -250}, {400, 100}, panel);
        germsTask = SubItem("Germs", {-100, 0}, tasks);
        otherTask = SubItem("Throat", {100, 0}, tasks);
        counter = Box("Counter", {300, 300}, {50, 50}, panel)->AddComponent<engine::Text>();
        game = panel->AddComponent<MouthBacteriaItemGameManager>();
        // May be lower than the number of bacteria: with 2 points the third one is still alive
        // when the game is won.
        game->pointsForLevelComplete = pointsToWin;
        game->rootObjectsForBacterias.Reset(root);
        game->parentItem.Reset(parent);
        game->subitem.Reset(&germsTask->gameObject());
        game->bacteriasNumberHolder.Reset(counter);
        game->checkMark.Reset(Box("GermsMark", {0, 0}, {10, 10}, tasks));
        Animated(game->checkMark.get(), "mark");
        game->closeButtonFinishedAnimationHolder.Reset(Box("Done", {300, -300}, {40, 40}, panel));
        // Off from the start, since the tests read its active state as the sign that the parent
        // item was finished.
        game->closeButtonFinishedAnimationHolder->SetActive(false);
        panel->SetActive(true);
        Step(2);
    }
    HoldItemOverItem* SubItem(const std::string& name, Vec2 at, GameObject* tasks) {
        GameObject* o = Box(name, at, {40, 40}, tasks);
        auto* h = o->AddComponent<HoldItemOverItem>();
        h->subItem = true;
        // Both sub-items point to the same parent, which counts as finished only when the two of
        // them are done.
        h->parentItem.Reset(parent);
        // A single target, so MarkTargetDone(0) completes the whole sub-item.
        h->allTargetItems.emplace_back(Box(name + "Spot", {0, 0}, {10, 10}, o));
        return h;  // it draws its targets itself when the panel first opens
    }
    Bacteria* Germ(int k) const { return germs[static_cast<size_t>(k)]->GetComponent<Bacteria>(); }
    std::string HolderState(int k) const { return germs[static_cast<size_t>(k)]->parent()->GetComponent<engine::Animator>()->currentState; }
    static Vec2 At(int k) { return {-150.0f + 150 * k, 0}; }
    // There is one patch, so lighting one bacterium leaves the one lit before in the dark. Two
    // steps let the overlap begin and end before the test looks.
    void LightOn(int k) {
        MoveTo(patch, At(k));
        Step(2);
    }
    void Tap(int k) {
        const Vec2 at = At(k);
        Down(at);
        Up(at);
        Step(1);
    }
};

TEST_F(DoctorBacteria, OnlyABacteriumInTheLightCanBeSquashedAndOnlyOnce) {
    Manager({3});
    Build(3);
    // Build leaves the patch at y = 250, so no bacterium is lit yet and the tap must have no
    // effect.
    Tap(0);  // in the dark
    EXPECT_FALSE(Germ(0)->alreadySquashed);
    EXPECT_EQ(MouthBacteriaItemGameManager::points, 0);
    LightOn(0);
    EXPECT_TRUE(Germ(0)->visible);
    EXPECT_FALSE(Germ(1)->visible);
    Tap(1);  // lit is only its neighbour
    EXPECT_FALSE(Germ(1)->alreadySquashed);
    Tap(0);
    EXPECT_TRUE(Germ(0)->alreadySquashed);
    EXPECT_EQ(MouthBacteriaItemGameManager::points, 1);
    // Three points are needed and one is won: 3 - 1 = 2.
    EXPECT_EQ(counter->text, "2");
    EXPECT_EQ(HolderState(0), "MouthBacteriaSquashed");
    EXPECT_EQ(HolderState(1), "MouthBacteriaJump");
    Tap(0);  // squashed already
    EXPECT_EQ(MouthBacteriaItemGameManager::points, 1);
    // Visibility follows the patch even for a squashed bacterium: number 0 goes dark as the light
    // moves on.
    LightOn(1);
    EXPECT_FALSE(Germ(0)->visible);
    EXPECT_TRUE(Germ(1)->visible);
}

// Two of three bacteria squashed win a game of two points.
void WinWithTheOtherSubItem(DoctorBacteria& t, bool otherDone) {
    // One quest in the phase, so its completed count can only be read as 0, still open, or 1,
    // finished.
    DoctorLevelManager* level = t.Manager({1});
    t.Build(2);
    // Done before the win, because the parent's state is decided at the moment the game ends.
    if (otherDone) t.otherTask->MarkTargetDone(0);
    // The exact counts of "Game finished!" below need a log that starts empty here.
    engine::Log::Clear();
    t.LightOn(2);
    t.Tap(2);
    // The first of the two points must not end the game.
    EXPECT_EQ(DoctorBacteria::LinesWith("Game finished!"), 0);
    t.LightOn(1);
    t.Tap(1);
    EXPECT_EQ(t.counter->text, "0");
    EXPECT_EQ(DoctorBacteria::LinesWith("Game finished!"), 1);
    // The game's own sub-item is done in both cases. Only what concerns the parent, checked
    // further down, depends on the other one.
    EXPECT_TRUE(t.germsTask->CheckIfAllItemsAreFinished());
    EXPECT_EQ(t.game->checkMark->GetComponent<engine::Animator>()->currentState, "ItemDoneAnimation");
    // The bacterium nobody tapped is squashed with the rest.
    EXPECT_EQ(t.germs[0]->GetComponent<engine::Animator>()->currentState, "MouthBacteriaSquashed");
    EXPECT_EQ(t.parent->CheckIfAllItemsAreFinished(), otherDone);
    EXPECT_EQ(level->phaseQuestsCompleted[0], otherDone ? 1 : 0);
    EXPECT_EQ(t.game->closeButtonFinishedAnimationHolder->activeSelf(), otherDone);
    EXPECT_EQ(t.parent->finishedUsingItemMarkHolder->GetComponent<engine::Animator>()->currentState == "ItemDoneAnimation",
              otherDone);
    // No more points once the game is won.
    t.LightOn(0);
    t.Tap(0);
    EXPECT_EQ(MouthBacteriaItemGameManager::points, 2);
    // A long wait shows that nothing delayed counts the quest a second time, or finishes a parent
    // that should stay open.
    t.Step(150);
    EXPECT_EQ(level->phaseQuestsCompleted[0], otherDone ? 1 : 0);
}

TEST_F(DoctorBacteria, TheWinFinishesTheParentWhenTheOtherSubItemIsDone) { WinWithTheOtherSubItem(*this, true); }
TEST_F(DoctorBacteria, TheWinLeavesTheParentOpenWhileAnotherSubItemIsNotDone) { WinWithTheOtherSubItem(*this, false); }

TEST_F(DoctorBacteria, AParentWithoutAnActiveTargetIsLoggedAndNotFinished) {
    DoctorLevelManager* level = Manager({1});
    Build(1);
    // With the other sub-item out of the way, the missing active target is the only thing that can
    // hold the parent back.
    otherTask->MarkTargetDone(0);
    parent->activeGameobject.Reset();
    LightOn(0);
    Tap(0);
    EXPECT_GE(LinesWith("the parent item has no active target"), 1);
    EXPECT_TRUE(germsTask->CheckIfAllItemsAreFinished());
    EXPECT_FALSE(parent->CheckIfAllItemsAreFinished());
    EXPECT_EQ(level->phaseQuestsCompleted[0], 0);
}

TEST_F(DoctorBacteria, NewBacteriaAppearBetweenTheBordersWithAJump) {
    Manager({1});
    Build(3);
    GameObject* tl = Box("TopLeft", {-200, 80}, {5, 5}, root);
    GameObject* br = Box("BottomRight", {200, -80}, {5, 5}, root);
    game->topLeftBorderForBacteriaCreation.Reset(tl);
    game->bottomRightBorderForBacteriaCreation.Reset(br);
    GameObject* templ = germs[0]->parent();
    // The template is three times as large, so copies of scale 1 prove that the scale is set anew
    // and not taken over.
    templ->transform().SetLocalScale({3, 3, 1});
    game->bacterias.emplace_back(templ);
    game->minBacteriaAnimationSpeed = 0.5f;
    game->maxBacteriaAnimationSpeed = 1.5f;
    // Counted after the two corner boxes were added, since they are children of the root too: 3
    // holders + 2 corners = 5. Copies are appended, so they are the children from index 5 to 24.
    const int before = root->childCount();
    // Place and speed vary within a range, so one copy would say little; twenty give a value out
    // of bounds a chance to show.
    for (int i = 0; i < 20; ++i) game->CreateOneBacteria();
    ASSERT_EQ(root->childCount(), before + 20);
    for (int i = before; i < root->childCount(); ++i) {
        GameObject* copy = root->GetChild(i);
        const Vec2 at = copy->rectTransform()->anchoredPosition();
        EXPECT_GE(at.x, -200);
        EXPECT_LE(at.x, 200);
        EXPECT_GE(at.y, -80);
        EXPECT_LE(at.y, 80);
        EXPECT_EQ(copy->transform().localScale(), Vec3(1, 1, 1));
        // The speed is set on the Animator of the bacterium inside, the copy's first child, not on
        // the one of the copied holder.
        auto* a = copy->GetChild(0)->GetComponent<engine::Animator>();
        EXPECT_GE(a->speed, 0.5f);
        EXPECT_LE(a->speed, 1.5f);
        EXPECT_EQ(a->currentState, "MouthBacteriaJump");
    }
    // With no template left the call logs the lack and adds nothing, so the count stays at 25.
    game->bacterias.clear();
    game->CreateOneBacteria();
    EXPECT_EQ(root->childCount(), before + 20);
    EXPECT_GE(LinesWith("no bacteria templates"), 1);
}

// Points are floats but shown without padding: 5 gives "5", while a real fraction such as 2.5 is
// kept. The function is static, so no world is needed.
TEST(DoctorBacteriaCounter, ShowsAPlainNumber) {
    const std::pair<float, const char*> rows[] = {{5, "5"}, {0, "0"}, {2.5f, "2.5"}, {-1, "-1"}, {12, "12"}};
    for (auto [value, text] : rows) EXPECT_EQ(MouthBacteriaItemGameManager::PlainNumber(value), text);
}

}  // namespace
}  // namespace game::test
