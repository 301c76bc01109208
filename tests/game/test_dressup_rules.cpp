// Dress-up rules a script cannot see: which outfit slot a clothing button
// remembers (by its fifth ancestor), and how a figure of another scene copes
// with remembered indices its lists lack, unset images and unknown names.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypes.h"
#include "game/shell/GlobalVariables.h"
#include "game/stations/StationModules.h"
#include "game/stations/dressup/DressUpLogic.h"
#include "tests/engine/TestWorld.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Log;

// Presses clothing buttons and dresses figures in small scenes written as JSON, then reads the
// sprites, the log and the remembered choices. The choices live in four static arrays of
// GlobalVariables, one per outfit slot and indexed by character. They outlive each test's world,
// so they are zeroed both before and after a test. A typical test loads a scene, ticks it when the
// components need a first frame, acts, and compares. Character 3 is the one dressed here; index 0
// is watched to show that other characters are left alone.
class DressUpRules : public engine::test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::RegisterUiTypes(types_);
        RegisterDressUpTypes(types_);
        // The loop runs over pointers, so fill() changes the static arrays themselves and not
        // copies of them.
        for (auto* slot : {&GlobalVariables::item0Index, &GlobalVariables::item1Index, &GlobalVariables::item2Index,
                           &GlobalVariables::item3Index})
            slot->fill(0);
    }
    void TearDown() override {
        for (auto* slot : {&GlobalVariables::item0Index, &GlobalVariables::item1Index, &GlobalVariables::item2Index,
                           &GlobalVariables::item3Index})
            slot->fill(0);
        TestWorld::TearDown();
    }
    // The path must name an object that carries an Image, since the component is used without a
    // check.
    std::string SpriteOf(const std::string& path) { return Obj(path)->GetComponent<engine::Image>()->sprite; }
    void Press(const std::string& path) { Obj(path)->GetComponent<engine::Button>()->Press(); }
};

// A clothing button five levels under a panel: Panel/A/B/C/D/Item<k>.
std::string Panel(const std::string& name, int items) {
    // Counting up from an item, D is the first ancestor, then C, B and A, and the panel is the
    // fifth, which is the one a button looks for.
    std::string buttons;
    for (int k = 0; k < items; ++k)
        buttons += std::string(k ? "," : "") + R"({"name": "Item)" + std::to_string(k) +
                   R"(", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "SaveClothes"}]})";
    // The five closing pairs end D, C, B, A and the panel, in that order; adding a level means
    // adding a pair.
    return R"({"name": ")" + name + R"(", "children": [{"name": "A", "children": [{"name": "B", "children": [
              {"name": "C", "children": [{"name": "D", "children": [)" + buttons + "]}]}]}]}]}";
}

TEST_F(DressUpRules, AButtonRemembersTheSlotOfItsPanelAndItsOwnPlace) {
    std::string panels;
    for (int p = 0; p < 6; ++p) panels += (p ? "," : "") + Panel("P" + std::to_string(p), 3);
    Load("DressUpMom", R"({"objects": [{"name": "Categories", "children": [)" + panels + R"(]},
        {"name": "Short", "children": [{"name": "Item", "components": [{"type": "Image"}, {"type": "Button"},
                                                                   {"type": "SaveClothes"}]}]}]})");
    // Logged while loading, so it has to be checked before the loop below clears the log.
    EXPECT_TRUE(Log::Contains("Short/Item has no fifth ancestor"));
    struct Row {
        int panel, item;
        const std::array<int, 4>* slot;  // null: the panel keeps no slot
        const char* line;
    };
    // No row presses item 0: the arrays start at 0, so such a press would look the same as one
    // that saved nothing.
    const std::vector<Row> rows = {
        {0, 2, &GlobalVariables::item0Index, "Item0 saved for character: 3Value: 2"},
        {1, 1, &GlobalVariables::item1Index, "Item1 saved for character: 3Value: 1"},
        {2, 2, &GlobalVariables::item2Index, "Item2 saved for character: 3Value: 2"},
        {3, 1, &GlobalVariables::item3Index, "Item3 saved for character: 3Value: 1"},
        {4, 2, nullptr, nullptr},
        {5, 1, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.panel);
        // Without this, the lines logged for panels 0 to 3 would make the "nothing saved" check
        // fail for panels 4 and 5.
        Log::Clear();
        // Holds copies of all four arrays, so a press that writes to any slot for any character
        // shows up in the comparison.
        const auto before = std::array{GlobalVariables::item0Index, GlobalVariables::item1Index,
                                       GlobalVariables::item2Index, GlobalVariables::item3Index};
        Press("Categories/P" + std::to_string(row.panel) + "/A/B/C/D/Item" + std::to_string(row.item));
        auto* save = Obj("Categories/P" + std::to_string(row.panel) + "/A/B/C/D/Item" + std::to_string(row.item))
                         ->GetComponent<SaveClothes>();
        EXPECT_EQ(save->character, 3);
        // The button learns its own place even under panels 4 and 5, whose choice is not kept.
        EXPECT_EQ(save->buttonIndex, row.item);
        if (row.slot) {
            EXPECT_TRUE(Log::Contains(row.line));
            EXPECT_EQ((*row.slot)[3], row.item);
            EXPECT_EQ((*row.slot)[0], 0) << "other characters keep theirs";
        } else {
            EXPECT_FALSE(Log::Contains("saved for character"));
            EXPECT_EQ(before, (std::array{GlobalVariables::item0Index, GlobalVariables::item1Index,
                                          GlobalVariables::item2Index, GlobalVariables::item3Index}));
        }
    }
    Press("Short/Item");  // remembers nothing, and does not fail
    // The item is the only child of Short, so its place is 0 and a wrong save would have logged
    // exactly this text.
    EXPECT_FALSE(Log::Contains("saved for character: 3Value: 0"));
}

TEST_F(DressUpRules, AFigureWearsWhatItsListsHaveAndKeepsItsOwnOtherwise) {
    // Each slot of CharacterMom lacks something different: item1 has a sprite but no image object,
    // item2 has an image but an empty list, and item0 and item3 are complete with two and three
    // sprites.
    Load("Lodge", R"({"objects": [
      {"name": "CharacterMom", "components": [{"type": "CharacterSetUp",
        "item0": ["hair0.png", "hair1.png"], "item0Obj": "CharacterMom/Hair",
        "item1": ["top0.png"],
        "item2": [], "item2Obj": "CharacterMom/Pants",
        "item3": ["shoes0.png", "shoes1.png", "shoes2.png"], "item3Obj": "CharacterMom/Shoes"}],
       "children": [{"name": "Hair", "components": [{"type": "Image", "sprite": "scene_hair.png"}]},
                    {"name": "Pants", "components": [{"type": "Image", "sprite": "scene_pants.png"}]},
                    {"name": "Shoes", "components": [{"type": "Image", "sprite": "scene_shoes.png"}]}]},
      {"name": "Auntie", "components": [{"type": "CharacterSetUp", "item0": ["hair1.png"], "item0Obj": "Auntie/Hair"}],
       "children": [{"name": "Hair", "components": [{"type": "Image", "sprite": "aunt_hair.png"}]}]}
    ]})");
    Tick();
    // Nothing chosen yet: item 0 of every slot; an empty list keeps the scene's sprite.
    EXPECT_EQ(SpriteOf("CharacterMom/Hair"), "hair0.png");
    EXPECT_EQ(SpriteOf("CharacterMom/Pants"), "scene_pants.png");
    EXPECT_EQ(SpriteOf("CharacterMom/Shoes"), "shoes0.png");
    EXPECT_TRUE(Log::Contains("CharacterMom: slot 2 has no sprite 0"));
    // Auntie has a list and an image, yet her name matches no character, so the scene's sprite
    // stays.
    EXPECT_EQ(SpriteOf("Auntie/Hair"), "aunt_hair.png");
    EXPECT_TRUE(Log::Contains("Character not found!"));

    auto* mom = Obj("CharacterMom")->GetComponent<CharacterSetUp>();
    struct Row {
        int hair, shoes;
        const char *wantHair, *wantShoes;
    };
    // The rows build on one another: "kept" means the sprite of the row before. In the third row
    // hair -1 keeps hair1.png while shoes 0 is still applied, so one bad index does not hold back
    // the other slots.
    for (const Row& row : std::vector<Row>{{1, 2, "hair1.png", "shoes2.png"},
                                           {2, 3, "hair1.png", "shoes2.png"},   // past the end: kept
                                           {-1, 0, "hair1.png", "shoes0.png"},  // negative: kept
                                           {0, 1, "hair0.png", "shoes1.png"}}) {
        SCOPED_TRACE(std::to_string(row.hair) + " " + std::to_string(row.shoes));
        GlobalVariables::item0Index[3] = row.hair;
        GlobalVariables::item3Index[3] = row.shoes;
        GlobalVariables::item0Index[0] = 1;  // the boy's choice is not Mom's
        mom->DressOn(3);
        EXPECT_EQ(SpriteOf("CharacterMom/Hair"), row.wantHair);
        EXPECT_EQ(SpriteOf("CharacterMom/Shoes"), row.wantShoes);
    }
    Log::Clear();
    // The arrays have four entries, 0 to 3, so 4 is the first index past the end; the hair stays
    // as the last row left it.
    mom->DressOn(4);
    EXPECT_TRUE(Log::Contains("there is no character 4"));
    EXPECT_EQ(SpriteOf("CharacterMom/Hair"), "hair0.png");
}

TEST_F(DressUpRules, ASceneWithoutPartsOrPanelsIsLoggedNeverACrash) {
    Load("DressUpBoy", R"({"objects": [{"name": "DressUpLogic", "components": [{"type": "DressUpLogic"}]}]})");
    Tick();
    auto* logic = Obj("DressUpLogic")->GetComponent<DressUpLogic>();
    // The category is set even though it has no panel to open; the missing animator only leaves a
    // log line.
    EXPECT_EQ(logic->currentCategory, DressUpLogic::kShirt);
    EXPECT_TRUE(Log::Contains("category 3 has no panel animator"));
    // Pointers to members let one loop call each change method with the same path while the
    // character has no images at all.
    for (auto change : {&DressUpLogic::ChangeDress, &DressUpLogic::ChangePants, &DressUpLogic::ChangeShirt,
                        &DressUpLogic::ChangeBackHair, &DressUpLogic::ChangeLeftShoe, &DressUpLogic::ChangeBag})
        (logic->*change)("art/any.png");
    EXPECT_TRUE(Log::Contains("the character has no dress image"));
    EXPECT_TRUE(Log::Contains("the character has no backHair image"));
    logic->HideCurrentCategory();
    EXPECT_EQ(logic->currentCategory, DressUpLogic::kNone);
    logic->HideCurrentCategory();  // none open: nothing happens
    EXPECT_EQ(logic->currentCategory, DressUpLogic::kNone);
}

}  // namespace
}  // namespace game::test
