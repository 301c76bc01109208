// The items slider: which items the three panels show, paging with wrap-around,
// swipes that page or snap back, the snap that shuts out drags, the buttons'
// input block and clicks, and the fish catalogue it reads its names from.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"
#include "game/RunReset.h"
#include "game/interaction/InteractionModule.h"
#include "game/interaction/ItemsSlider.h"
#include "game/stations/StationModules.h"
#include "game/stations/fishing/GameDataFishing.h"
#include "tests/engine/TestWorld.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Stands in for the fishing sound controller.
class ClickCounter final : public engine::Component {
public:
    // Static, so tests can read it without finding the component; SetUp() has to zero it because
    // it outlives each world.
    static inline int clicks = 0;
    void Play_ButtonClick() { ++clicks; }
    static void Reflect(engine::TypeBuilder<ClickCounter>& t) {
        t.Name("ClickCounter").Base<engine::Component>().Op("Play_ButtonClick", &ClickCounter::Play_ButtonClick);
    }
};

// The defaults put the panel centres at -10, 0 and 10. Tests override single fields by name and
// leave the rest as they are.
struct Layout {
    int items = 5;
    float sliderX = 0;
    float distance = 10;    // between panel centres
    float threshold = 1;    // nextItemTresholdX
    float speedLimit = 2;
    bool blockAll = true;
    bool sound = true;
};

// Loads a slider scene from generated JSON and drives it by calling its handlers directly. Tests
// set the static ActiveItemNo before Build(), since the slider picks its first pictures while it
// is being set up.
class SliderWorld : public engine::test::TestWorld {
public:
    void SetUp() override {
        TestWorld::SetUp();
        // ActiveItemNo and the catalogue are static and outlive a world. Resetting them before and
        // after each test keeps one test's paging out of the next; a test that sets no item starts
        // on number 1.
        RunReset::ResetAll();
        ClickCounter::clicks = 0;
        engine::RegisterUiTypes(types_);
        RegisterSliderTypes(types_);
        RegisterFishingTypes(types_);  // the catalogue the labels come from
        types_.Register<ClickCounter>();
        world().AddSystem(std::make_unique<engine::EventSystem>(world()));
    }
    void TearDown() override {
        TestWorld::TearDown();
        RunReset::ResetAll();
    }

    // A canvas with the slider (three panels, `items` pictures parked in the
    // holder), optionally "BlockAll" and a "FishingSoundManager"; set up and
    // measured (0.2 s and a frame) before returning.
    void Build(const Layout& l) {
        // Kept so that X(), SetX() and At() can convert between world positions and positions
        // relative to the slider.
        layout_ = l;
        std::ostringstream j;
        j << R"({"objects": [)";
        // The trailing comma is valid because the canvas always follows. The panels below end in a
        // comma for the same reason, with "Inactive" after them.
        if (l.sound) j << R"({"name": "FishingSoundManager", "components": [{"type": "ClickCounter"}]},)";
        j << R"({"name": "Canvas", "rect": {"size": [800, 1400]}, "components": [{"type": "Canvas"}], "children": [)";
        j << R"({"name": "Slider", "rect": {"size": [600, 300]}, "position": [)" << l.sliderX << R"(, 0],
                 "components": [{"type": "Image"}, {"type": "ItemsSlider",
                   "ItemPanels": ["Canvas/Slider/Panel0", "Canvas/Slider/Panel1", "Canvas/Slider/Panel2"],
                   "InactiveItemsHolder": "Canvas/Slider/Inactive", "nextItemTresholdX": )"
          << l.threshold << R"(, "speedLimit": )" << l.speedLimit << R"(, "ItemSprites": [)";
        for (int i = 0; i < l.items; ++i) j << (i ? ", " : "") << "\"s" << i << "\"";
        j << R"(], "Items": [)";
        for (int i = 0; i < l.items; ++i) j << (i ? ", " : "") << "\"Canvas/Slider/Inactive/Fish" << i << "\"";
        j << R"(]}], "children": [)";
        for (int p = 0; p < 3; ++p)
            j << R"({"name": "Panel)" << p << R"(", "rect": {"size": [100, 100]}, "position": [)" << (p - 1) * l.distance
              << R"(, 0], "children": [{"name": "Item", "rect": {}}, {"name": "Text", "rect": {}, "components": [{"type": "Text"}]}]},)";
        j << R"({"name": "Inactive", "rect": {}, "children": [)";
        for (int i = 0; i < l.items; ++i)
            j << (i ? ", " : "") << R"({"name": "Fish)" << i << R"(", "active": false, "rect": {}})";
        j << "]}]}";
        // Starts with blocking off, so a test can see a button press turn it on.
        if (l.blockAll) j << R"(, {"name": "BlockAll", "rect": {"stretch": true}, "components": [{"type": "CanvasGroup", "blocksRaycasts": false}]})";
        j << "]}]}";
        Load("Slider", j.str());
        Seconds(0.25f);
        // A failed ASSERT returns from Build() only; the calling test carries on.
        ASSERT_TRUE(S()->IsSetUp()) << LastError();
    }

    // Looked up on every call, because several tests call Build() more than once and a kept
    // pointer would belong to an earlier slider.
    ItemsSlider* S() { return Obj("Canvas/Slider")->GetComponent<ItemsSlider>(); }
    // The slider moves pictures between the holder and the panels, so both places are searched.
    // Null means the picture is in neither.
    GameObject* Fish(int i) {
        if (GameObject* f = Obj("Canvas/Slider/Inactive/Fish" + std::to_string(i))) return f;
        for (int p = 0; p < 3; ++p)
            if (GameObject* f = Obj("Canvas/Slider/Panel" + std::to_string(p) + "/Item/Fish" + std::to_string(i))) return f;
        return nullptr;
    }
    // The item index shown by screen panel `i` (by the slider's current panel order), or -1.
    int Shown(int i) {
        GameObject* holder = S()->ItemPanels[static_cast<size_t>(i)]->Find("Item");
        // A panel without exactly one picture gives -1, which covers both an empty panel and one
        // where an old picture was left behind.
        if (holder->childCount() != 1) return -1;
        const std::string name = holder->GetChild(0)->name();
        // Skips the four letters of "Fish", so "Fish3" gives 3.
        return std::stoi(name.substr(4));
    }
    std::string Label(int i) { return S()->ItemPanels[static_cast<size_t>(i)]->Find("Text")->GetComponent<engine::Text>()->text; }
    // Panel x relative to the slider, in screen order.
    float X(int i) { return S()->ItemPanels[static_cast<size_t>(i)]->transform().position().x - layout_.sliderX; }
    void SetX(int i, float x) {
        auto& t = S()->ItemPanels[static_cast<size_t>(i)]->transform();
        Vec3 p = t.position();
        p.x = x + layout_.sliderX;
        t.SetPosition(p);
    }

    // Converts at 60 frames a second; adding a half rounds to the nearest frame, so 0.15 s is 9
    // frames.
    void Seconds(float s) { Tick(static_cast<int>(s * 60.0f + 0.5f)); }
    // Runs frames until `n` more physics steps have run.
    void Steps(int n) {
        // Counts physics steps and not frames, because inertia and the snap are checked step by
        // step and a frame need not run exactly one.
        const auto target = world().time().fixedStepCount + n;
        while (world().time().fixedStepCount < target) Tick();
    }
    // Pointer events at a world x relative to the slider, on the slider's line.
    engine::PointerEventData At(float x) {
        engine::PointerEventData e;
        e.position = engine::WorldToScreen(world(), {x + layout_.sliderX, 0});
        return e;
    }
    // A swipe through the given x positions (the first is the press), then the release.
    void Swipe(const std::vector<float>& xs) {
        // No frame passes between the events, so the release speed depends on the distance between
        // the last two positions and not on time. Repeating the last position gives a release at
        // speed 0.
        auto e = At(xs.front());
        S()->OnBeginDrag(e);
        for (size_t i = 1; i < xs.size(); ++i) {
            e = At(xs[i]);
            S()->OnDrag(e);
        }
        S()->OnEndDrag(e);
    }
    // Runs physics steps until neither inertia nor a snap is moving the panels.
    void Settle() {
        // The limit of 200 steps turns a slider that never comes to rest into failed expectations
        // instead of an endless loop.
        for (int i = 0; i < 200 && (S()->bInertia || !S()->bEnableDrag); ++i) Steps(1);
    }

    Layout layout_;
};

TEST(FishCatalogue, HoldsTheTwentyKindsInOrder) {
    // Emptied first, so the entries checked below must come from this reset.
    GameDataFishing::ItemsDataList.clear();
    RunReset::ResetAll();
    const auto& list = GameDataFishing::ItemsDataList;
    ASSERT_EQ(list.size(), 20u);
    struct Row {
        size_t index;
        const char* name;
        int level;
    };
    // From index 4 to 17 the levels in these rows follow (index - 4) * 5, for example 35 at index
    // 11. The first entry and the last two have level 0.
    for (const Row& r : {Row{0, "clownfish", 0}, Row{4, "moorish idol", 0}, Row{5, "mantis shrimp", 5},
                         Row{7, "juvenile emperor angelfish", 15}, Row{11, "blueface angel fish", 35},
                         Row{16, "yellow longnose butterflyfish", 60}, Row{17, "fantail goldfish", 65},
                         Row{18, "octopus", 0}, Row{19, "shark", 0}}) {
        EXPECT_EQ(list[r.index].name, r.name) << r.index;
        EXPECT_EQ(list[r.index].unlocked_level, r.level) << r.index;
    }
}

TEST_F(SliderWorld, PanelsShowTheCurrentItemAndItsNeighbours) {
    struct Row {
        int active;
        int left, centre, right;
    };
    // ActiveItemNo counts from 1 and the pictures from 0. With 5 items, number 1 shows picture 0
    // in the centre and wraps to picture 4 on the left; number 5 shows picture 4 and wraps to
    // picture 0 on the right.
    for (const Row& r : {Row{1, 4, 0, 1}, Row{5, 3, 4, 0}, Row{3, 1, 2, 3}}) {
        ItemsSlider::ActiveItemNo = r.active;
        Build({});
        EXPECT_EQ(Shown(0), r.left) << "A=" << r.active;
        EXPECT_EQ(Shown(1), r.centre) << "A=" << r.active;
        EXPECT_EQ(Shown(2), r.right) << "A=" << r.active;
        EXPECT_EQ(Label(1), GameDataFishing::ItemsDataList[static_cast<size_t>(r.centre)].name);
        EXPECT_EQ(Label(0), GameDataFishing::ItemsDataList[static_cast<size_t>(r.left)].name);
        // The two pictures not on a panel are parked, hidden, in the holder.
        GameObject* parked = Obj("Canvas/Slider/Inactive");
        ASSERT_EQ(parked->childCount(), 2) << "A=" << r.active;
        for (int c = 0; c < 2; ++c) EXPECT_FALSE(parked->GetChild(c)->activeSelf());
        EXPECT_TRUE(Fish(r.centre)->activeSelf());
        EXPECT_EQ(Fish(r.centre)->transform().localPosition(), Vec3(0, 0, 0));
    }
}

TEST_F(SliderWorld, PagingWrapsAroundBothEnds) {
    ItemsSlider::ActiveItemNo = 5;
    Build({});
    // The number, pictures and labels change within the call and are checked at once. Only the
    // panels' travel takes time, which is what Settle() waits for.
    S()->ChangeNext();
    EXPECT_EQ(ItemsSlider::ActiveItemNo, 1);
    EXPECT_EQ(Shown(0), 4);
    EXPECT_EQ(Shown(1), 0);
    EXPECT_EQ(Shown(2), 1);
    EXPECT_EQ(Label(1), "clownfish");
    Settle();
    S()->ChangePrevious();
    EXPECT_EQ(ItemsSlider::ActiveItemNo, 5);
    EXPECT_EQ(Shown(0), 3);
    EXPECT_EQ(Shown(1), 4);
    EXPECT_EQ(Shown(2), 0);
    EXPECT_EQ(Label(1), "moorish idol");
    Settle();
    // The panels end in screen order around the slider's middle.
    EXPECT_FLOAT_EQ(X(0), -10);
    EXPECT_FLOAT_EQ(X(1), 0);
    EXPECT_FLOAT_EQ(X(2), 10);
}

TEST_F(SliderWorld, SwipesPageOrSnapBack) {
    struct Row {
        const char* what;
        std::vector<float> path;
        int activeAfter;
    };
    // Paging needs more than 1 of travel, glide included. The small left swipe ends at 0.5 with
    // speed 0.1 and glides about 0.2, so it stops near 0.7 and snaps back. The fast one leaves 0.8
    // at speed 0.4, and its first step of 0.32 takes it to 1.12. The last row is released at speed
    // 0 and pages by distance alone.
    for (const Row& r : {Row{"small swipe left", {0, -0.2f, -0.4f, -0.5f}, 3},
                         Row{"small swipe right", {0, 0.2f, 0.3f, 0.4f}, 3},
                         Row{"fast swipe left", {0, -0.4f, -0.8f}, 4},
                         Row{"fast swipe right", {0, 0.5f, 0.9f}, 2},
                         Row{"drag past the threshold", {0, -3, -6, -6}, 4}}) {
        ItemsSlider::ActiveItemNo = 3;
        Build({});
        Swipe(r.path);
        Settle();
        EXPECT_EQ(ItemsSlider::ActiveItemNo, r.activeAfter) << r.what;
        EXPECT_EQ(Shown(1), r.activeAfter - 1) << r.what;
        EXPECT_FLOAT_EQ(X(1), 0) << r.what;
        EXPECT_FLOAT_EQ(X(0), -10) << r.what;
        EXPECT_FLOAT_EQ(X(2), 10) << r.what;
    }
}

TEST_F(SliderWorld, InertiaSlowsAndStopsBelowTheCutOff) {
    ItemsSlider::ActiveItemNo = 3;
    Build({});
    Swipe({0, 0.1f, 0.2f});  // speed 0.1: 0.08, 0.064, then 0.0512, then below 0.05
    EXPECT_TRUE(S()->bInertia);
    EXPECT_NEAR(S()->speedX, 0.1f, 1e-4f);
    Steps(1);
    // The speed is cut to 0.8 of its value before the panel moves, so the first step adds 0.08 to
    // the release point 0.2, not 0.1.
    EXPECT_NEAR(X(1), 0.28f, 1e-4f);
    Steps(2);
    EXPECT_NEAR(X(1), 0.28f + 0.064f + 0.0512f, 1e-4f);
    EXPECT_TRUE(S()->bInertia);
    Steps(1);
    EXPECT_FALSE(S()->bInertia);
    EXPECT_FALSE(S()->bEnableDrag) << "the snap back has begun";
    EXPECT_EQ(ItemsSlider::ActiveItemNo, 3);
}

TEST_F(SliderWorld, FastSwipesAreCappedAtTheSpeedLimit) {
    ItemsSlider::ActiveItemNo = 3;
    // The default threshold of 1 would let the drag itself page. Here the drag covers 25 and the
    // capped glide adds at most 2 * (0.8 + 0.64 + ...) = 8, so it ends by 33, short of 40.
    Build({.items = 5, .distance = 100, .threshold = 40});
    Swipe({0, -5, -25});
    EXPECT_FLOAT_EQ(S()->speedX, -2) << "capped at speedLimit";
    Settle();
    EXPECT_EQ(ItemsSlider::ActiveItemNo, 3) << "about 8 more at speed 2 stays short of 40; speed 20 would page";
}

TEST_F(SliderWorld, DragsAreIgnoredWhileTheSnapRuns) {
    ItemsSlider::ActiveItemNo = 2;
    Build({});
    EXPECT_EQ(ItemsSlider::SnapSteps(), 18);
    S()->ChangeNext();
    EXPECT_FALSE(S()->bEnableDrag);
    // Stops at step 17 of 18, the last moment at which a press must still be refused. One step
    // later the same press is accepted.
    Steps(ItemsSlider::SnapSteps() - 1);
    auto e = At(0);
    S()->OnBeginDrag(e);
    EXPECT_FALSE(S()->bDrag) << "a drag one step before the snap ends";
    Steps(1);
    EXPECT_TRUE(S()->bEnableDrag);
    EXPECT_FLOAT_EQ(X(1), 0);
    S()->OnBeginDrag(e);
    EXPECT_TRUE(S()->bDrag);
}

TEST_F(SliderWorld, ADragOnTheFirstOrLastItemEndsAtTheEdge) {
    struct Row {
        int active;
        std::vector<float> path;
        int activeAfter;
    };
    // On item 1 the panel follows to 0.6 and 1.2, and the drag ends there, just past the threshold
    // of 1, so the event at 5 is ignored. Paging then wraps to item 5. The row for item 3 stays
    // below the threshold and keeps its drag until the release.
    for (const Row& r : {Row{1, {0, 0.6f, 1.2f, 5}, 5}, Row{5, {0, -0.6f, -1.2f, -5}, 1}, Row{3, {0, 0.6f, 0.65f}, 3}}) {
        ItemsSlider::ActiveItemNo = r.active;
        Build({});
        auto e = At(r.path[0]);
        S()->OnBeginDrag(e);
        for (size_t i = 1; i < r.path.size(); ++i) {
            e = At(r.path[i]);
            S()->OnDrag(e);
        }
        const bool stopped = r.active != 3;
        EXPECT_EQ(S()->bDrag, !stopped) << "A=" << r.active;
        if (stopped) {
            EXPECT_NEAR(std::abs(X(1)), 1.2f, 1e-4f) << "later drag events do not move it";
            EXPECT_TRUE(S()->bInertia);
        }
        // The release still arrives after a drag that was cut short, and must not disturb the
        // glide already under way.
        S()->OnEndDrag(e);
        Settle();
        EXPECT_EQ(ItemsSlider::ActiveItemNo, r.activeAfter) << "A=" << r.active;
    }
}

TEST_F(SliderWorld, SwitchPlaceShiftsByThreeDistancesAroundTheItemDistance) {
    // Both passes run in panel order: first x < d moves +3d, then x > d moves −3d.
    struct Row {
        float before[3];
        float after[3];
    };
    // With d = 10, a panel at -5 goes to 25 in the first pass and back to -5 in the second, while
    // one at 25 only takes the second and lands on -5 as well. A panel at exactly 10 is moved by
    // neither, which is why -20 ends at 10.
    for (const Row& r : {Row{{-10, 0, 10}, {-10, 0, 10}}, Row{{-5, 5, 25}, {-5, 5, -5}},
                         Row{{-20, -10, 0}, {10, -10, 0}}, Row{{10, 20, 45}, {10, -10, 15}}}) {
        Build({});
        for (int i = 0; i < 3; ++i) SetX(i, r.before[i]);
        S()->SwitchPlace();
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(X(i), r.after[i]) << r.before[0] << "," << r.before[1] << "," << r.before[2];
    }
}

TEST_F(SliderWorld, ButtonsBlockInputBrieflyAndClickTwice) {
    ItemsSlider::ActiveItemNo = 1;
    Build({});
    auto* block = Obj("Canvas/BlockAll")->GetComponent<engine::CanvasGroup>();
    S()->btnNext();
    EXPECT_EQ(ItemsSlider::ActiveItemNo, 2);
    EXPECT_TRUE(block->blocksRaycasts);
    EXPECT_EQ(ClickCounter::clicks, 2);
    // Still blocked after 36 frames and free after 45, so the block lasts between 0.6 and 0.75 s.
    Seconds(0.6f);
    EXPECT_TRUE(block->blocksRaycasts);
    Seconds(0.15f);
    EXPECT_FALSE(block->blocksRaycasts);
    S()->btnPrevious();
    EXPECT_EQ(ItemsSlider::ActiveItemNo, 1);
    EXPECT_EQ(ClickCounter::clicks, 4);
    // Switching the slider off while blocked does not leave the screen blocked.
    Obj("Canvas/Slider")->SetActive(false);
    EXPECT_FALSE(block->blocksRaycasts);
}

TEST_F(SliderWorld, MissingBlockerAndSoundControllerAreSkipped) {
    Build({.blockAll = false, .sound = false});
    int warnings = 0;
    for (const auto& line : engine::Log::Lines()) warnings += line.text.find("\"BlockAll\"") != std::string::npos;
    // Exactly one line names the missing object, whatever its level; the button must still page
    // afterwards.
    EXPECT_EQ(warnings, 1);
    S()->btnNext();
    EXPECT_EQ(ItemsSlider::ActiveItemNo, 2);
    EXPECT_EQ(LastError(), "");
}

TEST_F(SliderWorld, SetsTheDragThresholdFromCentimetresAndGivesItBack) {
    auto* events = world().GetSystem<engine::EventSystem>();
    // An arbitrary value that differs from the slider's own, so that giving it back can be seen.
    events->pixelDragThreshold = 7;
    Build({});
    // Half a centimetre at 96 dots per inch: 0.5 * 96 / 2.54 is about 18.9 pixels.
    EXPECT_NEAR(events->pixelDragThreshold, 0.5f * 96.0f / 2.54f, 1e-4f);
    Obj("Canvas/Slider")->SetActive(false);
    EXPECT_FLOAT_EQ(events->pixelDragThreshold, 7);
}

TEST_F(SliderWorld, SnapsToTheSlidersOwnMiddleWhereverItSits) {
    ItemsSlider::ActiveItemNo = 2;
    Build({.sliderX = 250});
    EXPECT_FLOAT_EQ(S()->itemDistanceX, 10);
    // The start position is relative to the slider, so it stays 0 although the slider sits at x =
    // 250. The centre panel must end at world x 250.
    EXPECT_EQ(S()->startPos.x, 0);
    Swipe({0, -0.4f, -0.8f});
    Settle();
    EXPECT_EQ(ItemsSlider::ActiveItemNo, 3);
    EXPECT_FLOAT_EQ(S()->ItemPanels[1]->transform().position().x, 250);
    EXPECT_FLOAT_EQ(X(0), -10);
}

// A slider whose distance, threshold and speed limit are all k times larger
// behaves the same, k times larger: the cut-off and edges follow the fields.
TEST_F(SliderWorld, ScalingTheFieldsScalesTheBehaviour) {
    // Records the centre panel's path divided by k, then the final item number, so a run that
    // pages differently fails too. Forty steps leave room for the glide and the 18-step snap.
    auto run = [this](float k, const std::vector<float>& path, std::vector<float>& track) {
        ItemsSlider::ActiveItemNo = 1;
        Build({.distance = 10 * k, .threshold = 1 * k, .speedLimit = 2 * k});
        std::vector<float> scaled;
        for (float p : path) scaled.push_back(p * k);
        Swipe(scaled);
        for (int i = 0; i < 40; ++i) {
            Steps(1);
            track.push_back(X(1) / k);
        }
        track.push_back(static_cast<float>(ItemsSlider::ActiveItemNo));
    };
    // The first path glides to about 0.70 and stays under the threshold of 1; the other two pass
    // it, one in each direction. A fixed cut-off of 0.05 would let the run at k = 40 glide on for
    // longer and the tracks would part.
    for (const auto& path : {std::vector<float>{0, -0.2f, -0.35f}, std::vector<float>{0, 0.3f, 0.7f},
                             std::vector<float>{0, -0.3f, -0.6f}}) {
        std::vector<float> small, large;
        run(1, path, small);
        run(40, path, large);
        ASSERT_EQ(small.size(), large.size());
        for (size_t i = 0; i < small.size(); ++i) EXPECT_NEAR(small[i], large[i], 1e-3f) << "step " << i;
    }
}

TEST_F(SliderWorld, BadConfigurationIsLoggedNotFatal) {
    // Three items cannot show number 9, so the slider falls back to number 1.
    ItemsSlider::ActiveItemNo = 9;  // more than this slider has
    Build({.items = 3});
    EXPECT_EQ(ItemsSlider::ActiveItemNo, 1);
    EXPECT_EQ(Shown(1), 0);
    S()->Items.pop_back();  // a picture gone
    ItemsSlider::ActiveItemNo = 2;
    S()->SetItems();
    // Number 2 puts picture 2 on the right. That entry is gone from the list, so the panel stays
    // empty while the others are filled.
    EXPECT_EQ(Shown(2), -1);
    S()->ChangeNext();
    // With two panels left, paging and pressing must still return normally. The 20 steps outlast a
    // full snap of 18, so one that was started would have run its course.
    S()->ItemPanels.pop_back();
    S()->ChangeNext();
    auto e = At(0);
    S()->OnBeginDrag(e);
    Steps(20);
    EXPECT_FALSE(S()->bDrag);
}

}  // namespace
}  // namespace game::test
