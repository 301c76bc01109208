// Badges: the stored form, reading it back exactly, earning one (store, light
// the earlier ones, reveal the new one, open the popup) and bad indices.
#include <gtest/gtest.h>

#include "game/map/BadgesScript.h"
#include "tests/game/test_map_world.h"

namespace game::test {
namespace {

using Flags = std::array<bool, 8>;

// These tests drive the badge popup of the map scene and compare what one call leaves in three
// places: the text stored under "Badges", the active state of the popup, and the image and
// animator of each badge holder. The helpers look objects up in the loaded world, so LoadMap must
// run before them. Text to be read back is stored before LoadMap. GlobalVariables::badges is
// static and not part of the store, which is why two tests empty it to make the stored text the
// only source.
class MapBadges : public MapWorld {
public:
    BadgesScript* Badges() { return world().Find("Canvas/PopUps/PopUpBadges")->GetComponent<BadgesScript>(); }
    GameObject* Holder(int i) {
        return world().Find("Canvas/PopUps/PopUpBadges/AnimationHolder/Body/ContentHolder/Badges/BadgeHolder" + std::to_string(i));
    }
    // Lit needs both the holder's second child and that child's first child to have their image
    // enabled. Only the outer image must also be opaque white; the colour of the inner picture is
    // not compared.
    bool Lit(int i) {
        auto* image = Holder(i)->GetChild(1)->GetComponent<engine::Image>();
        auto* picture = Holder(i)->GetChild(1)->GetChild(0)->GetComponent<engine::Image>();
        return image->enabled() && picture->enabled() && image->color == engine::Color{1, 1, 1, 1};
    }
    bool Revealing(int i) { return Holder(i)->GetComponent<engine::Animator>()->enabled(); }
};

TEST_F(MapBadges, StoredFormIsEightWordsJoinedWithHashes) {
    EXPECT_EQ(BadgesScript::StoredForm(Flags{}), "false#false#false#false#false#false#false#false");
    EXPECT_EQ(BadgesScript::StoredForm(Flags{true, false, false, true, false, false, false, true}),
              "true#false#false#true#false#false#false#true");
}

TEST_F(MapBadges, OnlyAnExactTrueCountsWhenRead) {
    struct Row {
        const char* stored;
        Flags expected;
    };
    // Words are matched by position and by exact text, so "TRUE", "True" and "true " with a
    // trailing space all read as false. Missing words leave their flags false, words after the
    // eighth are dropped, and the empty word before the hash in "#true" still takes index 0, which
    // puts the true at index 1.
    const std::vector<Row> rows = {
        {"true#TRUE#True#true #false#false#false#true", {true, false, false, false, false, false, false, true}},
        {"false#false#false#true", {false, false, false, true, false, false, false, false}},
        {"true#true#true#true#true#true#true#true#true#true", {true, true, true, true, true, true, true, true}},
        {"", {}},
        {"#true", {false, true, false, false, false, false, false, false}},
        {"garbage", {}},
    };
    for (const Row& r : rows) {
        // Fresh flags for each row, because reading only ever sets flags and a true from one row
        // would carry over into the next.
        Flags flags{};
        BadgesScript::ApplyStoredForm(r.stored, flags);
        EXPECT_EQ(flags, r.expected) << r.stored;
    }
    // Reading never clears a flag that is already earned in this run.
    Flags flags{true, true};
    BadgesScript::ApplyStoredForm("false#false", flags);
    EXPECT_TRUE(flags[0] && flags[1]);
}

TEST_F(MapBadges, EarningTheFirstBadgeStoresItAndOpensThePopup) {
    LoadMap();
    // Indices start at 0, so badge 3 is the fourth word of the stored text.
    Badges()->EarnBadge(3);
    EXPECT_EQ(prefs_->GetString("Badges"), "false#false#false#true#false#false#false#false");
    EXPECT_TRUE(Log::Contains("Badges saved: false#false#false#true#false#false#false#false"));
    EXPECT_TRUE(world().Find("Canvas/PopUps/PopUpBadges")->activeSelf());
    EXPECT_TRUE(Revealing(3));
    EXPECT_FALSE(Lit(3)) << "the new badge comes in through its reveal, not the refresh";
    Seconds(1);
    EXPECT_TRUE(Holder(3)->Find("Reveal")->activeSelf());
    EXPECT_EQ(Holder(3)->GetComponent<engine::Animator>()->currentState, "BadgeReveal");
}

TEST_F(MapBadges, ABadgeThatCannotBeSavedIsNeverLoggedAsSaved) {
    LoadMap();
    // A folder where the store should be: every save fails, as on a full disk.
    std::filesystem::remove(dir_ / "prefs.txt");
    // The file has to be removed first, since a folder cannot be created where a file of that name
    // exists. The inner folder keeps prefs.txt from being empty, so a plain remove cannot clear it
    // away either.
    std::filesystem::create_directories(dir_ / "prefs.txt" / "in");
    Log::Clear();
    Badges()->EarnBadge(3);
    EXPECT_FALSE(Log::Contains("Badges saved"));
    EXPECT_TRUE(Log::Contains("preferences not saved to " + (dir_ / "prefs.txt").string()));
    // Still earned in this run, and the store tries again at its next save.
    EXPECT_EQ(prefs_->GetString("Badges"), "false#false#false#true#false#false#false#false");
    EXPECT_TRUE(prefs_->Dirty());
}

TEST_F(MapBadges, EarningAnotherLightsTheEarlierOnes) {
    prefs_->SetString("Badges", "false#false#false#true#false#false#false#false");
    prefs_->Save();
    LoadMap();
    Badges()->EarnBadge(4);
    EXPECT_TRUE(Lit(3));
    EXPECT_FALSE(Lit(4));
    EXPECT_TRUE(Revealing(4));
    // Badge 3 came from the store, so it is lit without playing its reveal.
    EXPECT_FALSE(Revealing(3));
    EXPECT_EQ(prefs_->GetString("Badges"), "false#false#false#true#true#false#false#false");
    // Earning it again stores the same text and plays the reveal again.
    Seconds(1);
    Badges()->EarnBadge(4);
    EXPECT_EQ(prefs_->GetString("Badges"), "false#false#false#true#true#false#false#false");
    EXPECT_TRUE(Lit(4));
    // The first reveal has had a full second to advance, so a time near 0 means the second call
    // started it again.
    EXPECT_LT(Holder(4)->GetComponent<engine::Animator>()->NormalizedTime(), 0.1f) << "the reveal starts over";
}

TEST_F(MapBadges, APopupNeverOpenedKeepsTheStoredBadges) {
    prefs_->SetString("Badges", "true#false#false#false#false#false#true#false");
    prefs_->Save();
    LoadMap();
    ASSERT_FALSE(world().Find("Canvas/PopUps/PopUpBadges")->activeSelf());
    GlobalVariables::badges = {};  // as at the start of a run, before any badge popup was created
    Badges()->EarnBadge(2);
    // Words 0 and 6 come from the store and word 2 from this call. Writing out just the emptied
    // flags plus badge 2 would have lost the other two.
    EXPECT_EQ(prefs_->GetString("Badges"), "true#false#true#false#false#false#true#false");
    EXPECT_TRUE(Lit(0));
    EXPECT_TRUE(Lit(6));
}

TEST_F(MapBadges, BadIndicesAreSkipped) {
    LoadMap();
    // One below the first index, one past the last, and one far outside.
    for (int bad : {-1, 8, 99}) {
        Badges()->EarnBadge(bad);
        EXPECT_FALSE(prefs_->HasKey("Badges")) << bad;
    }
    EXPECT_FALSE(world().Find("Canvas/PopUps/PopUpBadges")->activeSelf());
    EXPECT_TRUE(Log::Contains("EarnBadge: there is no badge 8"));
}

TEST_F(MapBadges, TheBadgeButtonShowsTheCollection) {
    prefs_->SetString("Badges", "false#true#false#false#false#false#false#false");
    prefs_->Save();
    LoadMap();
    GlobalVariables::badges = {};
    world().Find("Canvas/TopBar/ButtonBadges")->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(world().Find("Canvas/PopUps/PopUpBadges")->activeSelf());
    EXPECT_TRUE(Lit(1));
    EXPECT_FALSE(Lit(0));
}

}  // namespace
}  // namespace game::test
