// Categories, parts, the remembered outfit and the finish.
#include "game/stations/dressup/DressUpLogic.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/RunReset.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/MiniGameManager.h"
#include "game/sound/SoundManager.h"

namespace game {

using engine::GameObject;
using engine::Log;

namespace {

// The position in this list is the character number, and the object names below use the same
// order. The number also picks the element in each array that SlotArray returns, so reordering one
// list alone would give a character someone else's clothes.
constexpr std::array<const char*, 4> kSceneOfCharacter = {"DressUpBoy", "DressUpGirl", "DressUpDad", "DressUpMom"};
constexpr std::array<const char*, 4> kObjectOfCharacter = {"CharacterBoy", "CharacterGirl", "CharacterDad",
                                                           "CharacterMom"};

// Returns a reference, so SaveClothes::Save writes straight into GlobalVariables and
// CharacterSetUp::DressOn reads the same storage. Every slot other than 0, 1 and 2 ends in
// item3Index, so callers must keep the slot within 0-3 themselves.
std::array<int, 4>& SlotArray(int slot) {
    switch (slot) {
        case 0: return GlobalVariables::item0Index;
        case 1: return GlobalVariables::item1Index;
        case 2: return GlobalVariables::item2Index;
        default: return GlobalVariables::item3Index;
    }
}

// A part is hidden by switching its object off.
bool Shown(const engine::Image* image) { return image && image->enabled() && image->gameObject().activeSelf(); }

// Showing also enables the image, because Shown asks for both an enabled image and an active
// object. Hiding only switches the object off. A null image is ignored, so optional parts can be
// passed unchecked.
void SetShown(engine::Image* image, bool shown) {
    if (!image) return;
    if (shown) image->SetEnabled(true);
    image->gameObject().SetActive(shown);
}

}  // namespace

// The name must match exactly. "DressUpDad" gives 2, while a longer or differently cased name
// gives -1, which the caller has to handle before using it as an index.
int DressUpCharacterOfScene(const std::string& sceneName) {
    for (size_t i = 0; i < kSceneOfCharacter.size(); ++i)
        if (sceneName == kSceneOfCharacter[i]) return static_cast<int>(i);
    return -1;
}

// --- DressUpLogic ------------------------------------------------------------

void DressUpLogic::Start() {
    if (world().activeSceneName() == "DressUpGirl") ShowDresses();
    else ShowShirts();
}

// Gives null for kNone and for numbers outside the enum, so ShowCategory and HideCurrentCategory
// test the result before using it. A new category needs a case here and in CategoryButton.
engine::Animator* DressUpLogic::CategoryAnimator(int k) const {
    switch (k) {
        case kHair: return categoryHairAnimator.get();
        case kDress: return categoryDressAnimator.get();
        case kShirt: return categoryShirtAnimator.get();
        case kPants: return categoryPantsAnimator.get();
        case kHeadWear: return categoryHeadWearAnimator.get();
        case kBag: return categoryBagAnimator.get();
        case kShoes: return categoryShoesAnimator.get();
        default: return nullptr;
    }
}

GameObject* DressUpLogic::CategoryButton(int k) const {
    switch (k) {
        case kHair: return categoryHairButton.get();
        case kDress: return categoryDressButton.get();
        case kShirt: return categoryShirtButton.get();
        case kPants: return categoryPantsButton.get();
        case kHeadWear: return categoryHeadWearButton.get();
        case kBag: return categoryBagButton.get();
        case kShoes: return categoryShoesButton.get();
        default: return nullptr;
    }
}

// Closes the open category before opening the next. With kDress (2) open, a call for kShirt (3)
// sends the dress panel off, which resets currentCategory to 0, and only then records 3. Asking
// for the category that is already open skips the closing step but plays "Arive" again.
void DressUpLogic::ShowCategory(int k) {
    if (currentCategory > kNone && currentCategory != k) HideCurrentCategory();
    currentCategory = k;
    if (GameObject* button = CategoryButton(k)) button->SetActive(true);
    if (engine::Animator* panel = CategoryAnimator(k)) panel->Play("Arive");
    else Log::Warning("DressUpLogic: category " + std::to_string(k) + " has no panel animator");
}

void DressUpLogic::HideCurrentCategory() {
    // The method is also bound as an operation of its own, so it can be called with nothing open;
    // then it does nothing.
    if (currentCategory <= kNone) return;
    if (GameObject* button = CategoryButton(currentCategory)) button->SetActive(false);
    if (engine::Animator* panel = CategoryAnimator(currentCategory)) panel->Play("Depart");
    // Closed now: opening another category must not play this one's "Depart" again.
    currentCategory = kNone;
}

// All the Change methods end here. A missing image is logged and returns before the sound, so a
// tap that changes nothing is also silent.
bool DressUpLogic::ChangePart(const engine::Ref<engine::Image>& part, const char* name, const std::string& sprite,
                              bool animate) {
    engine::Image* image = part.get();
    if (!image) {
        Log::Warning(std::string("DressUpLogic: the character has no ") + name + " image");
        return false;
    }
    // The animator is optional, and one that is inactive or disabled is left alone. The sprite is
    // still set in those cases, which is why a hidden dress, shirt or pants must be shown before
    // this call if its change is to be animated.
    if (animate)
        if (auto* animator = image->GetComponent<engine::Animator>(); animator && animator->isActiveAndEnabled())
            animator->Play("ChangeItem");
    image->SetSprite(sprite);
    PlayChangeSound();
    return true;
}

void DressUpLogic::PlayChangeSound() {
    if (SoundManager* sound = SoundManager::Instance(world())) sound->Play_ChangeClothes();
}

// Dress and separates exclude each other. The part that comes into view is shown
// before it changes, so that it changes with its animation like any other.
void DressUpLogic::ChangeDress(const std::string& sprite) {
    // The separates are hidden only when there is a dress to show in their place. If the character
    // has no dress image, pants and shirt stay on and ChangePart logs the missing part. A dress
    // already in view goes straight to the sprite change.
    engine::Image* dress = Character.dress.get();
    if (dress && !Shown(dress)) {
        SetShown(Character.pants.get(), false);
        SetShown(Character.shirt.get(), false);
        SetShown(dress, true);
    }
    ChangePart(Character.dress, "dress", sprite);
}

// One piece decides for both: choosing a shirt while the dress is on also brings back the pants,
// with whatever sprite they last had. A null piece returns early, so the dress is never taken off
// for a part the character lacks.
void DressUpLogic::ShowSeparates(const engine::Image* changed) {
    if (!changed || Shown(changed)) return;
    SetShown(Character.pants.get(), true);
    SetShown(Character.shirt.get(), true);
    SetShown(Character.dress.get(), false);
}

void DressUpLogic::ChangePants(const std::string& sprite) {
    ShowSeparates(Character.pants.get());
    ChangePart(Character.pants, "pants", sprite);
}

void DressUpLogic::ChangeShirt(const std::string& sprite) {
    ShowSeparates(Character.shirt.get());
    ChangePart(Character.shirt, "shirt", sprite);
}

// Passing false gives the back hair its new sprite without "ChangeItem" on its own animator; the
// change sound still plays.
void DressUpLogic::ChangeBackHair(const std::string& sprite) { ChangePart(Character.backHair, "backHair", sprite, false); }

// Character is registered as a single field and goes through FieldTraits<CharacterStruct>, defined
// at the end, so its parts are read as one nested object. headWear and bag lie outside that struct
// and are registered separately.
void DressUpLogic::Reflect(engine::TypeBuilder<DressUpLogic>& t) {
    t.Name("DressUpLogic")
        .Base<engine::Component>()
        .Field("currentCategory", &DressUpLogic::currentCategory)
        .Field("categoryHairAnimator", &DressUpLogic::categoryHairAnimator)
        .Field("categoryDressAnimator", &DressUpLogic::categoryDressAnimator)
        .Field("categoryShirtAnimator", &DressUpLogic::categoryShirtAnimator)
        .Field("categoryPantsAnimator", &DressUpLogic::categoryPantsAnimator)
        .Field("categoryHeadWearAnimator", &DressUpLogic::categoryHeadWearAnimator)
        .Field("categoryBagAnimator", &DressUpLogic::categoryBagAnimator)
        .Field("categoryShoesAnimator", &DressUpLogic::categoryShoesAnimator)
        .Field("categoryHairButton", &DressUpLogic::categoryHairButton)
        .Field("categoryDressButton", &DressUpLogic::categoryDressButton)
        .Field("categoryShirtButton", &DressUpLogic::categoryShirtButton)
        .Field("categoryPantsButton", &DressUpLogic::categoryPantsButton)
        .Field("categoryHeadWearButton", &DressUpLogic::categoryHeadWearButton)
        .Field("categoryBagButton", &DressUpLogic::categoryBagButton)
        .Field("categoryShoesButton", &DressUpLogic::categoryShoesButton)
        .Field("Character", &DressUpLogic::Character)
        .Field("headWear", &DressUpLogic::headWear)
        .Field("bag", &DressUpLogic::bag)
        .Op("ShowHairs", &DressUpLogic::ShowHairs)
        .Op("ShowDresses", &DressUpLogic::ShowDresses)
        .Op("ShowShirts", &DressUpLogic::ShowShirts)
        .Op("ShowPants", &DressUpLogic::ShowPants)
        .Op("ShowHeadWears", &DressUpLogic::ShowHeadWears)
        .Op("ShowBags", &DressUpLogic::ShowBags)
        .Op("ShowShoes", &DressUpLogic::ShowShoes)
        .Op("HideCurrentCategory", &DressUpLogic::HideCurrentCategory)
        .Op("ChangeDress", &DressUpLogic::ChangeDress)
        .Op("ChangePants", &DressUpLogic::ChangePants)
        .Op("ChangeShirt", &DressUpLogic::ChangeShirt)
        .Op("ChangeSockLeft", &DressUpLogic::ChangeSockLeft)
        .Op("ChangeSockRight", &DressUpLogic::ChangeSockRight)
        .Op("ChangePamPamLeft", &DressUpLogic::ChangePamPamLeft)
        .Op("ChangePamPamRight", &DressUpLogic::ChangePamPamRight)
        .Op("ChangeFrontHair", &DressUpLogic::ChangeFrontHair)
        .Op("ChangeBackHair", &DressUpLogic::ChangeBackHair)
        .Op("ChangeLeftShoe", &DressUpLogic::ChangeLeftShoe)
        .Op("ChangeRightShoe", &DressUpLogic::ChangeRightShoe)
        .Op("ChangeHeadWear", &DressUpLogic::ChangeHeadWear)
        .Op("ChangeBag", &DressUpLogic::ChangeBag);
}

// --- SaveClothes -------------------------------------------------------------

void SaveClothes::Awake() {
    // The button's place among its siblings is the value that gets remembered, replacing any
    // buttonIndex set earlier. CharacterSetUp later uses it as an index into a sprite list, so the
    // order of the buttons and the order of that list must agree.
    buttonIndex = gameObject().GetSiblingIndex();
    const int c = DressUpCharacterOfScene(world().activeSceneName());
    if (c < 0) Log::Warning("SaveClothes: " + world().activeSceneName() + " is no dress-up scene; character 0 is used");
    // In a scene that is not one of the four, saving still works but writes to entry 0, the boy's.
    character = c < 0 ? 0 : c;
    GameObject* panel = &gameObject();
    // Climbs five parents: the first pass reaches the direct parent and the fifth reaches the
    // panel. The loop stops early when a parent is missing. Adding or removing a layer between
    // button and panel would make the slot come from the wrong object.
    for (int up = 0; up < 5 && panel; ++up) panel = panel->parent();
    if (!panel) {
        Log::Warning("SaveClothes: " + gameObject().Path() + " has no fifth ancestor; it remembers nothing");
        return;
    }
    const int slot = panel->GetSiblingIndex();
    // The panel's place among its siblings is the slot. Only the first four panels have one, so
    // buttons under later panels get no listener.
    if (slot < 0 || slot > 3) return;
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        Log::Warning("SaveClothes: " + gameObject().Path() + " has no button");
        return;
    }
    // The listener captures this, so its id is kept for OnDestroy to remove it; otherwise the
    // button could call into a destroyed component.
    slot_ = slot;
    listener_ = button->onClick.AddListener([this] { Save(slot_); });
}

void SaveClothes::OnDestroy() {
    // Zero means that Awake returned before adding a listener, so there is nothing to remove.
    if (listener_ == 0) return;
    if (auto* button = GetComponent<engine::Button>()) button->onClick.RemoveListener(listener_);
    listener_ = 0;
}

// The slot chooses the array and the character chooses the entry. The third button (index 2) under
// panel 1 in "DressUpMom" stores item1Index[3] = 2, and CharacterMom later wears item1[2].
void SaveClothes::Save(int slot) {
    Log::Info("Item" + std::to_string(slot) + " saved for character: " + std::to_string(character) +
              "Value: " + std::to_string(buttonIndex));
    // character is a public, reflected field, so it is checked again here: a negative number cast
    // to size_t would index far outside the four entries.
    if (character < 0 || character > 3) return;
    SlotArray(slot)[static_cast<size_t>(character)] = buttonIndex;
}

// The SaveItem operations write to the slot in their name and ignore slot_, so they work even when
// Awake found no panel.
void SaveClothes::Reflect(engine::TypeBuilder<SaveClothes>& t) {
    t.Name("SaveClothes")
        .Base<engine::Component>()
        .Field("buttonIndex", &SaveClothes::buttonIndex)
        .Field("character", &SaveClothes::character)
        .Op("SaveItem0", &SaveClothes::SaveItem0)
        .Op("SaveItem1", &SaveClothes::SaveItem1)
        .Op("SaveItem2", &SaveClothes::SaveItem2)
        .Op("SaveItem3", &SaveClothes::SaveItem3);
}

// --- CharacterSetUp ----------------------------------------------------------

void CharacterSetUp::Start() {
    // The object's exact name decides which character this is. A renamed object gets only the
    // warning and keeps the sprites it already has.
    const std::string& name = gameObject().name();
    for (size_t i = 0; i < kObjectOfCharacter.size(); ++i)
        if (name == kObjectOfCharacter[i]) {
            DressOn(static_cast<int>(i));
            return;
        }
    Log::Warning("Character not found!");
}

// This can also be called as an operation with any number, so the range is checked before i is
// used as an array index.
void CharacterSetUp::DressOn(int i) {
    if (i < 0 || i > 3) {
        Log::Warning("CharacterSetUp: there is no character " + std::to_string(i));
        return;
    }
    // Holds pointers to the lists, so no strings are copied. Each list is paired with the image it
    // dresses, and the position in this table is the slot number.
    const std::array<std::pair<const std::vector<std::string>*, engine::Image*>, 4> slots = {
        std::pair{&item0, item0Obj.get()}, {&item1, item1Obj.get()}, {&item2, item2Obj.get()}, {&item3, item3Obj.get()}};
    for (int slot = 0; slot < 4; ++slot) {
        auto [list, image] = slots[static_cast<size_t>(slot)];
        // A figure need not have an image for every slot; a missing one is skipped without a
        // warning.
        if (!image) continue;
        const int index = SlotArray(slot)[static_cast<size_t>(i)];
        // The saved index comes from a button in another scene and may not fit this list. With
        // five sprites, 0 to 4 are accepted, while 5 or a negative number leaves the image as it
        // was and the remaining slots are still dressed.
        if (index < 0 || index >= static_cast<int>(list->size())) {
            Log::Warning(gameObject().Path() + ": slot " + std::to_string(slot) + " has no sprite " +
                         std::to_string(index) + "; the figure keeps its own");
            continue;
        }
        image->SetSprite((*list)[static_cast<size_t>(index)]);
    }
}

// Stops the first child's animator and lets WakeAnimatorLater switch it on after a random 0.1 to
// 1.3 seconds. Without a child or an animator there is nothing to delay.
void CharacterSetUp::OnEnable() {
    if (gameObject().childCount() == 0) return;
    auto* animator = gameObject().GetChild(0)->GetComponent<engine::Animator>();
    if (!animator) return;
    animator->SetEnabled(false);
    // Being enabled again during the delay replaces the pending wake-up; otherwise the older one
    // could start the animator before the new delay is over.
    if (wake_) StopSequence(wake_);
    // Several family members side by side must not move in step.
    wake_ = StartSequence(WakeAnimatorLater(world().random().Range(0.1f, 1.3f)));
}

engine::Task CharacterSetUp::WakeAnimatorLater(float delay) {
    co_await engine::WaitSeconds{delay};
    // The child is looked up again after the wait, because it may have been removed or replaced in
    // the meantime.
    if (gameObject().childCount() == 0) co_return;
    if (auto* animator = gameObject().GetChild(0)->GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

void CharacterSetUp::Reflect(engine::TypeBuilder<CharacterSetUp>& t) {
    t.Name("CharacterSetUp")
        .Base<engine::Component>()
        .Field("item0", &CharacterSetUp::item0)
        .Field("item1", &CharacterSetUp::item1)
        .Field("item2", &CharacterSetUp::item2)
        .Field("item3", &CharacterSetUp::item3)
        .Field("item0Obj", &CharacterSetUp::item0Obj)
        .Field("item1Obj", &CharacterSetUp::item1Obj)
        .Field("item2Obj", &CharacterSetUp::item2Obj)
        .Field("item3Obj", &CharacterSetUp::item3Obj)
        .Op("DressOn", &CharacterSetUp::DressOn);
}

// --- DressUpManager ----------------------------------------------------------

void DressUpManager::DressUpFinished() {
    // A second tap during the curtain would skip the next sub-level.
    if (finished_) return;
    MiniGameManager* progress = MiniGameManager::Instance(world());
    if (!progress) {
        Log::Warning("DressUpFinished: there is no MiniGameManager");
        return;
    }
    // Set only once a MiniGameManager has been found, so a tap that could not be reported does not
    // block a later one. Nothing here clears it, so each component reports a finish at most once.
    finished_ = true;
    progress->MiniGameFinished();
}

void DressUpManager::Reflect(engine::TypeBuilder<DressUpManager>& t) {
    t.Name("DressUpManager").Base<engine::Component>().Op("DressUpFinished", &DressUpManager::DressUpFinished);
}

}  // namespace game

namespace engine {

namespace {

using PartMember = Ref<Image> game::CharacterStruct::*;
// Read, Write and Copy all walk this table of key names and member pointers. A part added to
// CharacterStruct needs a row here, or its key is rejected on reading, left out on writing and not
// carried over to clones.
constexpr std::array<std::pair<const char*, PartMember>, 11> kParts = {{
    {"dress", &game::CharacterStruct::dress},
    {"pants", &game::CharacterStruct::pants},
    {"shirt", &game::CharacterStruct::shirt},
    {"PamPamLeft", &game::CharacterStruct::PamPamLeft},
    {"PamPamRight", &game::CharacterStruct::PamPamRight},
    {"frontHair", &game::CharacterStruct::frontHair},
    {"backHair", &game::CharacterStruct::backHair},
    {"sockLeft", &game::CharacterStruct::sockLeft},
    {"sockRight", &game::CharacterStruct::sockRight},
    {"shoeLeft", &game::CharacterStruct::shoeLeft},
    {"shoeRight", &game::CharacterStruct::shoeRight},
}};

}  // namespace

// Walks the keys that are present, not the table, so a part left out of the JSON keeps the value
// it had in out.
void FieldTraits<game::CharacterStruct>::Read(game::CharacterStruct& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected {\"dress\": path, ...}, got " + JsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const auto& [name, member] : kParts)
            if (it.key() == name) {
                FieldTraits<Ref<Image>>::Read(out.*member, it.value(), ctx);
                known = true;
            }
        // Keys are case-sensitive: "shoeleft" is refused, and the error lists the valid names.
        // Parts read before the bad key have already been stored in out by then.
        if (!known) {
            std::string names;
            for (const auto& part : kParts) names += std::string(names.empty() ? "" : ", ") + part.first;
            throw FieldError("unknown key \"" + it.key() + "\" (keys: " + names + ")");
        }
    }
}

// Writes every key in the table, including those of parts that are not set, so the output always
// has the full set of keys.
Json FieldTraits<game::CharacterStruct>::Write(const game::CharacterStruct& v) {
    Json j = Json::object();
    for (const auto& [name, member] : kParts) j[name] = FieldTraits<Ref<Image>>::Write(v.*member);
    return j;
}

// Each image is passed through the clone map instead of copying the reference as it is, so a
// cloned character can refer to its own images and not change those of the source.
void FieldTraits<game::CharacterStruct>::Copy(const game::CharacterStruct& from, game::CharacterStruct& to,
                                              const CloneMap& map) {
    for (const auto& part : kParts) to.*(part.second) = Ref<Image>(map.Map((from.*(part.second)).get()));
}

}  // namespace engine
