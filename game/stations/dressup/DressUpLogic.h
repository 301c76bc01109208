// The dress-up station: one scene per family member, seven clothing categories
// whose item panels slide in and out, and the character's changeable parts
// that the clothing buttons put new sprites on.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

// The images of the character's changeable parts.
struct CharacterStruct {
    engine::Ref<engine::Image> dress, pants, shirt, PamPamLeft, PamPamRight, frontHair, backHair, sockLeft, sockRight,
        shoeLeft, shoeRight;
};

// 0 boy, 1 girl, 2 dad, 3 mom from a dress-up scene's name; -1 for any other scene.
int DressUpCharacterOfScene(const std::string& sceneName);

class DressUpLogic final : public engine::Component {
public:
    enum Category { kNone = 0, kHair, kDress, kShirt, kPants, kHeadWear, kBag, kShoes };

    int currentCategory = kNone;
    engine::Ref<engine::Animator> categoryHairAnimator, categoryDressAnimator, categoryShirtAnimator,
        categoryPantsAnimator, categoryHeadWearAnimator, categoryBagAnimator, categoryShoesAnimator;
    engine::Ref<engine::GameObject> categoryHairButton, categoryDressButton, categoryShirtButton, categoryPantsButton,
        categoryHeadWearButton, categoryBagButton, categoryShoesButton;
    CharacterStruct Character;
    // The two categories without a part of their own: the hat and the bag the character wears.
    engine::Ref<engine::Image> headWear, bag;

    void Start() override;

    void ShowHairs() { ShowCategory(kHair); }
    void ShowDresses() { ShowCategory(kDress); }
    void ShowShirts() { ShowCategory(kShirt); }
    void ShowPants() { ShowCategory(kPants); }
    void ShowHeadWears() { ShowCategory(kHeadWear); }
    void ShowBags() { ShowCategory(kBag); }
    void ShowShoes() { ShowCategory(kShoes); }
    void HideCurrentCategory();

    void ChangeDress(const std::string& sprite);
    void ChangePants(const std::string& sprite);
    void ChangeShirt(const std::string& sprite);
    void ChangeSockLeft(const std::string& sprite) { ChangePart(Character.sockLeft, "sockLeft", sprite); }
    void ChangeSockRight(const std::string& sprite) { ChangePart(Character.sockRight, "sockRight", sprite); }
    void ChangePamPamLeft(const std::string& sprite) { ChangePart(Character.PamPamLeft, "PamPamLeft", sprite); }
    void ChangePamPamRight(const std::string& sprite) { ChangePart(Character.PamPamRight, "PamPamRight", sprite); }
    void ChangeFrontHair(const std::string& sprite) { ChangePart(Character.frontHair, "frontHair", sprite); }
    void ChangeBackHair(const std::string& sprite);
    void ChangeLeftShoe(const std::string& sprite) { ChangePart(Character.shoeLeft, "shoeLeft", sprite); }
    void ChangeRightShoe(const std::string& sprite) { ChangePart(Character.shoeRight, "shoeRight", sprite); }
    void ChangeHeadWear(const std::string& sprite) { ChangePart(headWear, "headWear", sprite); }
    void ChangeBag(const std::string& sprite) { ChangePart(bag, "bag", sprite); }

    static void Reflect(engine::TypeBuilder<DressUpLogic>& t);

private:
    void ShowCategory(int k);
    engine::Animator* CategoryAnimator(int k) const;
    engine::GameObject* CategoryButton(int k) const;
    // "ChangeItem" on the part's animator, the sprite, the sound. False when the part is missing.
    bool ChangePart(const engine::Ref<engine::Image>& part, const char* name, const std::string& sprite,
                    bool animate = true);
    void PlayChangeSound();
    // Pants and shirt come into view and the dress goes, unless `changed` shows already.
    void ShowSeparates(const engine::Image* changed);
};

// On a clothing button: remembers the button for its outfit slot when tapped.
class SaveClothes final : public engine::Component {
public:
    int buttonIndex = 0;
    int character = 0;

    void Awake() override;
    void OnDestroy() override;

    void SaveItem0() { Save(0); }
    void SaveItem1() { Save(1); }
    void SaveItem2() { Save(2); }
    void SaveItem3() { Save(3); }

    static void Reflect(engine::TypeBuilder<SaveClothes>& t);

private:
    void Save(int slot);
    int slot_ = -1;
    int listener_ = 0;
};

// On a family member shown in another scene: wears the remembered slots 0-3.
class CharacterSetUp final : public engine::Component {
public:
    std::vector<std::string> item0, item1, item2, item3;
    engine::Ref<engine::Image> item0Obj, item1Obj, item2Obj, item3Obj;

    void Start() override;
    void OnEnable() override;

    void DressOn(int i);

    static void Reflect(engine::TypeBuilder<CharacterSetUp>& t);

private:
    engine::Task WakeAnimatorLater(float delay);
    engine::SequenceHandle wake_;
};

// The finish control's receiver.
class DressUpManager final : public engine::Component {
public:
    void DressUpFinished();

    static void Reflect(engine::TypeBuilder<DressUpManager>& t);

private:
    bool finished_ = false;
};

}  // namespace game

namespace engine {

// Scene form: {"dress": "path", "pants": "path", ...}; every key optional.
template <>
struct FieldTraits<game::CharacterStruct> {
    static std::string Kind() { return "character parts"; }
    static void Read(game::CharacterStruct& out, const Json& j, LoadContext& ctx);
    static Json Write(const game::CharacterStruct& v);
    static void Copy(const game::CharacterStruct& from, game::CharacterStruct& to, const CloneMap& map);
};

}  // namespace engine
